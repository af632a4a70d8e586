#!/usr/bin/env bash
# Output equality: runs `print` and `pages` of two builds over many inputs, settings
# records and option sets, and reports every case whose bytes differ. Used to check that
# a change to the formatter's speed changes nothing it prints.
# Usage: bench/compare_output.sh OLD_BINARY [NEW_BINARY]   (new: build/quorvanix)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
old="${1:?usage: compare_output.sh OLD_BINARY [NEW_BINARY]}"
new="${2:-$here/../build/quorvanix}"
build="$(cd "$(dirname "$new")" && pwd)"
for b in "$old" "$new"; do [ -x "$b" ] || { echo "no binary at $b"; exit 1; }; done

T="$(mktemp -d /tmp/qv-compare.XXXXXX)"
trap 'rm -rf "$T"' EXIT
export XDG_CONFIG_HOME="$T/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
mkdir -p "$T/in" "$T/rec" "$T/cfg"

# The default record, from the build's own libraries (whichever holds it).
make_config() {
  g++ -std=c++20 -O1 "$@" -I "$here/../src" "$here/make_config.cpp" -Wl,--start-group \
    "$build"/libqv_*.a -Wl,--end-group -ldl $(pkg-config --libs libutf8proc) -o "$T/make_config"
}
make_config 2>/dev/null || make_config -fsanitize=address,undefined
"$T/make_config" "$T/rec/default.cfg"

# Settings records beyond what the options reach: byte offsets of the record's fields.
python3 - "$T/rec" <<'PY'
import sys, struct
d = sys.argv[1]
base = bytearray(open(f"{d}/default.cfg", "rb").read())
def variant(name, **fields):
    offs = {"trim_leading": (307, 1), "lf_strip": (308, 1), "smart_mode": (304, 1),
            "delete_left_margin": (361, 1), "compress_on": (188, 1), "filter_on": (189, 1),
            "compress_left_margin": (305, 2), "compress_right_margin": (302, 2),
            "box_table0": (81, 1), "box_table11": (92, 1)}
    r = bytearray(base)
    for k, v in fields.items():
        at, size = offs[k]
        r[at:at + size] = v.to_bytes(size, "little")
    open(f"{d}/{name}.cfg", "wb").write(r)
variant("trim", trim_leading=1)
variant("strip", lf_strip=1)
variant("nosmart", smart_mode=0)
variant("delmargin", delete_left_margin=1, trim_leading=1)
variant("compress", compress_on=1, compress_left_margin=3, compress_right_margin=40)
variant("boxff", box_table0=0x0C, box_table11=0x0A)
PY

# Inputs: the same bytes on every run.
python3 - "$T/in" <<'PY'
import random, sys
d = sys.argv[1]
rnd = random.Random(7)
words = ("the quick brown fox jumps over lazy dog printing plain-text files_with margins, "
         "headers. page numbers {form} feeds and word wrap at the right margin; ~nothing~ lost").split()
def prose(n, nl, tabs=0.1, indent=0):
    out, size = [], 0
    while size < n:
        k = rnd.randint(0, 16)
        line = " " * indent + " ".join(rnd.choice(words) for _ in range(k))
        if rnd.random() < tabs:
            line = "\t" * rnd.randint(1, 3) + line
        if rnd.random() < 0.05:
            line += "   "
        out.append(line + nl)
        size += len(line) + len(nl)
    return "".join(out).encode()
files = {
    "prose_crlf": prose(60000, "\r\n"),
    "prose_lf": prose(60000, "\n"),
    "indented": prose(30000, "\r\n", 0, 4),
    "tabs": prose(30000, "\n", 0.9),
    "long_words": b"".join(bytes(rnd.choice(b"abcdefghij") for _ in range(rnd.randint(50, 300))) + b" \r\n"
                            for _ in range(300)),
    "very_long": (b"word " * 3000 + b"\n" + b"x" * 9000 + b"\n" + b" " * 5000 + b"end\n" +
                  b"\t" * 700 + b"tab\n") * 3,
    "blank_runs": b"".join(b"line %d\n" % i + b"\n" * (i % 5) + b"   \n" * (i % 3) for i in range(400)),
    "form_feeds": b"".join(b"page text %d\n" % i + (b"\x0c" if i % 7 == 0 else b"") +
                           (b"\n\x0c\n" if i % 11 == 0 else b"") for i in range(500)),
    "controls": bytes(rnd.choice(b"abc  \x01\x02\x1b\x07\x08\x0b\x0e\x1f\r\n\t") for _ in range(40000)),
    "high_bytes": bytes(rnd.choice(list(range(0x7a, 0x100)) + [0x20, 0x0a, 0x0d, 0x41]) for _ in range(40000)),
    "box_drawing": ("\u250c" + "\u2500" * 30 + "\u2510\r\n\u2502 cell \u2502\r\n").encode("cp437") * 400,
    "random": bytes(rnd.randrange(256) for _ in range(60000)),
    "zeros": bytes(30000),
    "cr_only": b"one\rtwo\rthree\r" * 2000,
    "no_final_newline": b"last line without a line feed   ",
    "empty": b"",
    "ff_bytes": b"ab\xffcd\xff\xff \xff\n" * 3000,
}
for name, data in files.items():
    open(f"{d}/{name}.txt", "wb").write(data)
PY

option_sets=(
  ""
  "--header"
  "--line-numbers"
  "--margins 8,72"
  "--header --line-numbers --margins 8,72"
  "--margins 0,0"
  "--margins 5,0 --line-numbers"
  "--margins 0,20"
  "--margins 30,52"
  "--box"
  "--box --header --line-numbers"
  "--filter"
  "--filter --box --margins 3,40"
  "--page-length 10 --skip 2"
  "--page-length 3 --skip 0 --line-numbers"
  "--page-length 6 --skip 6"
  "--pages 2-3"
  "--pages 3-3 --page-length 12 --skip 3 --header"
  "--copies 2 --header"
  "--redirect --header"
)

# One settings record's cases; several records run side by side.
run_record() {  # record file -> one line per run: "same|differ label"
  local rec="$1" r a b
  r="$(basename "$rec" .cfg)"
  a="$T/a.$r" b="$T/b.$r"
  run_case() {  # label, then the arguments
    local label="$1"
    shift
    "$old" "$@" >"$a" 2>&1 || true
    "$new" "$@" >"$b" 2>&1 || true
    if cmp -s "$a" "$b"; then echo "same $label"; else echo "differ $label"; fi
  }
  for f in "$T"/in/*.txt; do
    n="$(basename "$f" .txt)"
    run_case "pages $r $n" pages --settings "$rec" "$f"
    for mode in 0 1 2 3; do
      for opts in "${option_sets[@]}"; do
        # shellcheck disable=SC2086
        run_case "print $r $n --mode $mode $opts" print --settings "$rec" --mode "$mode" $opts --to - "$f"
      done
    done
  done
  # Several files as one job, as if tagged.
  for mode in 0 1 2 3; do
    run_case "print $r job of three, mode $mode" print --settings "$rec" --mode "$mode" --header \
      --to - "$T/in/prose_crlf.txt" "$T/in/empty.txt" "$T/in/form_feeds.txt"
  done
}

for rec in "$T"/rec/*.cfg; do
  run_record "$rec" >"$rec.result" &
done
wait
cat "$T"/rec/*.result >"$T/results"
cases=$(wc -l <"$T/results")
diffs=$(grep -c '^differ' "$T/results" || true)
echo "compared $cases runs: $diffs differ"
if [ "$diffs" -ne 0 ]; then
  grep '^differ' "$T/results" | head -40
  exit 1
fi
