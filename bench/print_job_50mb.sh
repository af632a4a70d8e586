#!/usr/bin/env bash
# A print job from the full-screen program against the same job from the command line:
# a 50 MB text file to LPT1 mapped to a file, default settings, the bytes compared. The
# full-screen time runs from the print menu's P until the destination holds the whole
# job; the command line's is the whole run. Medians of interleaved rounds.
# Usage: bench/print_job_50mb.sh [BUILD_DIR] [ROUNDS]   (default build, 7)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$here/../build}" && pwd)
rounds=${2:-7}
source "$here/setup_bench.sh"
bin=$BUILD/quorvanix
job=$BENCH_ROOT/job
mkdir -p "$job"
python3 - "$job/big.txt" <<'PY'
import random, sys
rnd = random.Random(1)
words = ("the quick brown fox jumps over lazy dog printing plain text files with margins "
         "headers page numbers form feeds and word wrap at the right margin").split()
target = 50 * 1024 * 1024
with open(sys.argv[1], "w") as out:
    size = 0
    while size < target:
        line = " ".join(rnd.choice(words) for _ in range(rnd.randint(0, 14)))
        out.write(line + "\n")
        size += len(line) + 1
PY
cli_out=$BENCH_ROOT/cli.prn screen_out=$BENCH_ROOT/screen.prn
cli_run() {
  rm -f "$cli_out"
  local t0 t1
  t0=$(date +%s.%N)
  (cd "$job" && QUORVANIX_LPT1="file:$cli_out" "$bin" print --settings "$BENCH_CFG/quor6.cfg" \
    --to LPT1 big.txt)
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc -l
}
cli_run >/dev/null
size=$(stat -c %s "$cli_out")
screen_run() {
  rm -f "$screen_out"
  python3 "$here/qv_pty.py" print "$bin" "$job" "$BENCH_CFG" "$screen_out" "$size"
}
cli=() screen=()
for ((i = 0; i < rounds; i++)); do
  cli+=("$(cli_run)")
  screen+=("$(screen_run)")
done
cmp -s "$cli_out" "$screen_out" || echo "WARNING: the two jobs' bytes differ"
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
c=$(median "${cli[@]}") s=$(median "${screen[@]}")
echo "input $(stat -c %s "$job/big.txt") bytes, job $size bytes, $rounds rounds"
echo "command line: median $c s   (${cli[*]})"
echo "full screen:  median $s s   (${screen[*]})"
echo "ratio full screen / command line: $(echo "$s / $c" | bc -l | cut -c1-5)"
