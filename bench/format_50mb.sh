#!/usr/bin/env bash
# Formatting speed: `quorvanix print` of a 50 MB text file to a file, against
# `fold -s -w 80` and GNU `pr` on the same file in the same run, with the default
# settings and with line numbers, margins 8 and 72 and headers. Also the peak memory
# of a 5 MB and a 50 MB job, which must not grow with the file.
# Usage: bench/format_50mb.sh [path/to/quorvanix]   (needs hyperfine and /usr/bin/time)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../build/quorvanix}"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
[ -x "$bin" ] || { echo "no binary at $bin (build first, or pass its path)"; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is not installed"; exit 1; }

T="$(mktemp -d /tmp/qv-bench.XXXXXX)"
trap 'rm -rf "$T"' EXIT
export XDG_CONFIG_HOME="$T/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
unset VOVIDADE

# Prose-like text: lines of 0 to 14 words, some indented by a tab, empty lines between
# paragraphs; the same bytes on every run.
make_text() {  # size_in_mb file
  python3 - "$1" "$2" <<'PY'
import random, sys
mb, path = int(sys.argv[1]), sys.argv[2]
rnd = random.Random(1)
words = ("the quick brown fox jumps over lazy dog printing plain text files with margins "
         "headers page numbers form feeds and word wrap at the right margin, one chunk at "
         "a time; nothing lost.").split()
target = mb * 1024 * 1024
with open(path, "w") as out:
    size = 0
    while size < target:
        n = rnd.randint(0, 14)
        line = " ".join(rnd.choice(words) for _ in range(n))
        if rnd.random() < 0.1:
            line = "\t" + line
        out.write(line + "\n")
        size += len(line) + 1
PY
}
make_text 50 "$T/in50.txt"
make_text 5 "$T/in5.txt"
echo "input: $(stat -c %s "$T/in50.txt") bytes, $(wc -l < "$T/in50.txt") lines"

out="$T/out.prn"
hyperfine --warmup 1 --runs 5 --export-json "$T/times.json" \
  --prepare "rm -f $out" \
  -n "quorvanix default" "$bin print --to $out $T/in50.txt" \
  -n "quorvanix numbered" "$bin print --line-numbers --margins 8,72 --header --to $out $T/in50.txt" \
  -n "fold -s -w 80" "fold -s -w 80 $T/in50.txt > $out" \
  -n "pr" "pr $T/in50.txt > $out"

python3 - "$T/times.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
fold, pr = r["fold -s -w 80"], r["pr"]
print()
print(f"{'command':22} {'mean s':>8} {'vs fold':>8} {'vs pr':>8}")
for name, t in r.items():
    print(f"{name:22} {t:8.3f} {t / fold:8.2f} {t / pr:8.2f}")
ok = all(r[n] <= fold for n in ("quorvanix default", "quorvanix numbered"))
print("\nquorvanix at least as fast as fold:", "yes" if ok else "NO")
PY

rss() {  # file -> peak resident kB of one default job
  rm -f "$out"
  /usr/bin/time -v "$bin" print --line-numbers --margins 8,72 --header --to "$out" "$1" 2>&1 >/dev/null |
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}
r5=$(rss "$T/in5.txt")
r50=$(rss "$T/in50.txt")
echo
echo "peak RSS: 5 MB file ${r5} kB, 50 MB file ${r50} kB"
if [ "$r50" -le $((r5 + 1024)) ]; then echo "memory does not grow with the file: yes"; else echo "memory does not grow with the file: NO"; fi
