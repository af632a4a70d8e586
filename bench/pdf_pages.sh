#!/usr/bin/env bash
# PDF pages against the peers that lay out text themselves, measured in the same run:
#   a 50-page job to pdf:                 vs  texttopdf as CUPS runs it on the same job's
#                                             text (cups-filters)          goal <= 1.0
#   a 5 MB file (about 1,000 pages) to pdf: vs  GNU enscript writing PostScript of it
#                                                                          goal <= 1.0
# and the peak memory of jobs of 0.5, 5 and 50 MB, which must not grow with the job.
# The input is prose whose long lines wrap. Every command runs once a round, the rounds
# interleaved, and the medians are compared; callgrind's instruction counts (of the 50-page
# job against texttopdf, of the 5 MB file against enscript: all threads, and the main
# thread alone, as the program packs pages on a second one) are load-independent and show
# beside them when valgrind is there.
# Usage: bench/pdf_pages.sh [path/to/quorvanix] (ROUNDS=5)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "$(dirname "${1:-$here/../build/quorvanix}")" && pwd)/$(basename "${1:-quorvanix}")"
[ -x "$bin" ] || { echo "no binary at $bin (build first, or pass its path)"; exit 1; }
rounds="${ROUNDS:-5}"
texttopdf=/usr/lib/cups/filter/texttopdf
# The peers, installed here rather than for the tests.
need=()
[ -x "$texttopdf" ] || need+=(cups-filters)
command -v enscript >/dev/null || need+=(enscript)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

T="$(mktemp -d /tmp/qv-bench.XXXXXX)"
trap 'rm -rf "$T"' EXIT
export XDG_CONFIG_HOME="$T/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC LC_PAPER=C

python3 - "$T" <<'PY'
import random, sys
d = sys.argv[1]
words = ("the quick brown fox jumps over lazy dog printing plain text files with margins "
         "headers page numbers form feeds and word wrap at the right margin, one chunk at "
         "a time; nothing lost.").split()
def line(rnd):
    r = rnd.random()
    if r < 0.08:
        return ""
    n = rnd.randint(35, 120) if r < 0.13 else rnd.randint(3, 14)
    return " ".join(rnd.choice(words) for _ in range(n))
def make(size, path):
    rnd = random.Random(1)
    out, n = [], 0
    while n < size:
        t = line(rnd) + "\n"
        out.append(t)
        n += len(t)
    open(path, "w").write("".join(out))
make(160 * 1024, f"{d}/job50.txt")
make(512 * 1024, f"{d}/in0_5.txt")
make(5 * 1024 * 1024, f"{d}/in5.txt")
make(50 * 1024 * 1024, f"{d}/in50.txt")
PY
opts=(--header --mode 1)
# The 50-page job's text as cups-text: sends it to CUPS: the engine's own lines, in UTF-8.
"$bin" print "${opts[@]}" --to - "$T/job50.txt" | tr -d '\000-\010\013\016-\037' |
  iconv -f CP437 -t UTF-8 > "$T/job50.utf8"
"$bin" print "${opts[@]}" --to "pdf:$T/check.pdf" "$T/job50.txt"
"$bin" print "${opts[@]}" --to "pdf:$T/check5.pdf" "$T/in5.txt"
echo "50-page job: $(pdfinfo "$T/check.pdf" | awk '/^Pages/ {print $2}') pages from $(stat -c %s "$T/job50.txt") bytes"
echo "5 MB job: $(pdfinfo "$T/check5.pdf" | awk '/^Pages/ {print $2}') pages from $(stat -c %s "$T/in5.txt") bytes"
echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

python3 - "$T" "$rounds" "$bin" "$texttopdf" <<'PY'
import os, statistics, subprocess, sys, time
d, rounds, b, t2p = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
env = dict(os.environ, CONTENT_TYPE="text/plain", CHARSET="utf-8", FINAL_CONTENT_TYPE="application/pdf")
cmds = {
    "pdf: 50 pages": [b, "print", "--header", "--mode", "1", "--to", f"pdf:{d}/o1.pdf", f"{d}/job50.txt"],
    "texttopdf 50 pages": [t2p, "1", "user", "job", "1", "", f"{d}/job50.utf8"],
    "pdf: 5 MB": [b, "print", "--header", "--mode", "1", "--to", f"pdf:{d}/o2.pdf", f"{d}/in5.txt"],
    "enscript 5 MB": ["enscript", "-q", "-p", f"{d}/o2.ps", f"{d}/in5.txt"],
}
def run(argv):
    with open(f"{d}/stdout", "wb") as o:
        t = time.perf_counter()
        subprocess.run(argv, stdout=o, stderr=subprocess.DEVNULL, env=env, check=True)
        return time.perf_counter() - t
for argv in cmds.values():
    run(argv)
times = {k: [] for k in cmds}
for _ in range(rounds):
    for k, argv in cmds.items():
        times[k].append(run(argv))
med = {k: statistics.median(v) for k, v in times.items()}
print(f"\nmedians of {rounds} interleaved rounds (load average now {os.getloadavg()[0]:.1f})")
for k, v in med.items():
    print(f"  {k:20} {v:7.3f} s   (min {min(times[k]):.3f}, max {max(times[k]):.3f})")
for name, a, c in [("50 pages: pdf: vs texttopdf", "pdf: 50 pages", "texttopdf 50 pages"),
                   ("5 MB: pdf: vs enscript", "pdf: 5 MB", "enscript 5 MB")]:
    r = med[a] / med[c]
    print(f"  {name:32} {r:5.2f}  goal <= 1.00  {'met' if r <= 1.0 else 'NOT met'}")
PY

if command -v valgrind >/dev/null; then
  count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
              awk '/Collected/ {print $4}'; }
  a=$(count "$bin" print "${opts[@]}" --to "pdf:$T/o3.pdf" "$T/job50.txt")
  c=$(CONTENT_TYPE=text/plain CHARSET=utf-8 count "$texttopdf" 1 user job 1 "" "$T/job50.utf8")
  echo "callgrind, 50 pages: pdf: $a instructions, texttopdf $c, ratio $(awk -v a="$a" -v c="$c" 'BEGIN{printf "%.2f", a/c}')"
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$T/cg" \
    "$bin" print "${opts[@]}" --to "pdf:$T/o4.pdf" "$T/in5.txt" >/dev/null 2>&1
  all=$(cat "$T"/cg-* | awk '/^summary:/ {n += $2} END {print n}')
  main=$(awk '/^summary:/ {print $2}' "$T/cg-01")
  e=$(count enscript -q -p "$T/o4.ps" "$T/in5.txt")
  echo "callgrind, 5 MB: pdf: $all instructions ($main in the main thread), enscript $e," \
       "ratios $(awk -v a="$all" -v m="$main" -v e="$e" 'BEGIN{printf "%.2f (%.2f)", a/e, m/e}')"
fi

echo
for f in in0_5.txt in5.txt in50.txt; do
  kb=$(/usr/bin/time -v "$bin" print "${opts[@]}" --to "pdf:$T/m.pdf" "$T/$f" 2>&1 >/dev/null |
         awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
  echo "peak memory, $(stat -c %s "$T/$f") bytes ($(pdfinfo "$T/m.pdf" | awk '/^Pages/ {print $2}') pages): $kb kB"
done
