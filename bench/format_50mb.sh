#!/usr/bin/env bash
# Formatting speed on 50 MB files, against one-pass peer tools measured in the same run:
#   print (defaults) of a CRLF text            vs  tr -d '\r'         goal <= 1.0
#   print --header --line-numbers --margins    vs  tr -d '\r'         goal <= 1.3
#   print --box                                vs  print (defaults)   goal <= 1.05
#   print of a file of zeros (control bytes)   vs  fold -s -w 80      goal <= 1.0
#   pages (all four print modes)               vs  print (defaults)   goal <= 1.5
# and the first two again on prose whose long lines wrap, into a file and into a pipe.
# Every command runs once a round, the rounds interleaved, and the medians are compared,
# so a load that comes and goes on a shared machine hits all of them alike. With a
# second binary its jobs run in the same rounds and its ratios show beside.
# Also the peak memory of a 5 MB and a 50 MB job, which must not grow with the file.
# Usage: bench/format_50mb.sh [path/to/quorvanix [path/to/other/quorvanix]] (ROUNDS=7)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
bin="$(abs "${1:-$here/../build/quorvanix}")"
other="${2:+$(abs "$2")}"
for b in "$bin" ${other:+"$other"}; do
  [ -x "$b" ] || { echo "no binary at $b (build first, or pass its path)"; exit 1; }
done
rounds="${ROUNDS:-7}"

T="$(mktemp -d /tmp/qv-bench.XXXXXX)"
trap 'rm -rf "$T"' EXIT
export XDG_CONFIG_HOME="$T/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC

# Prose-like text with CR LF line ends: lines of 0 to 14 words, some indented by a tab;
# prose whose paragraphs are single lines (about 5% of the lines over 200 characters,
# which wrap), with blank lines and tabs; the same bytes on every run. And a file of zeros.
python3 - "$T" <<'PY'
import random, sys
d = sys.argv[1]
words = ("the quick brown fox jumps over lazy dog printing plain text files with margins "
         "headers page numbers form feeds and word wrap at the right margin, one chunk at "
         "a time; nothing lost.").split()
def short_line(rnd):
    return " ".join(rnd.choice(words) for _ in range(rnd.randint(0, 14)))
def long_line(rnd):
    r = rnd.random()
    if r < 0.08:
        return ""
    n = rnd.randint(35, 120) if r < 0.13 else rnd.randint(3, 14)
    return " ".join(rnd.choice(words) for _ in range(n))
def make(mb, path, line):
    rnd = random.Random(1)
    target, size, out = mb * 1024 * 1024, 0, []
    while size < target:
        text = line(rnd)
        if rnd.random() < 0.1:
            text = "\t" + text
        out.append(text + "\r\n")
        size += len(text) + 2
    open(path, "wb").write("".join(out).encode())
make(50, f"{d}/in50.txt", short_line)
make(5, f"{d}/in5.txt", short_line)
make(50, f"{d}/long50.txt", long_line)
open(f"{d}/zeros50.bin", "wb").write(bytes(50 * 1024 * 1024))
PY
for f in in50.txt long50.txt; do
  echo "input $f: $(stat -c %s "$T/$f") bytes, $(wc -l <"$T/$f") lines," \
    "$(awk 'length($0) > 200 { n++ } END { printf "%.1f%%", 100 * n / NR }' "$T/$f") over 200 characters"
done
echo "zeros: $(stat -c %s "$T/zeros50.bin") bytes"
echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

python3 - "$T" "$rounds" "$bin" "$other" <<'PY'
import os, statistics, subprocess, sys, time
d, rounds, bins = sys.argv[1], int(sys.argv[2]), [b for b in sys.argv[3:] if b]
text, long, zeros, out = f"{d}/in50.txt", f"{d}/long50.txt", f"{d}/zeros50.bin", f"{d}/out"
numbered = ["print", "--header", "--line-numbers", "--margins", "8,72", "--to", "-"]
def jobs(b, tag):
    return {
        f"print{tag}": ([b, "print", "--to", "-", text], None, "file"),
        f"numbered{tag}": ([b] + numbered + [text], None, "file"),
        f"box{tag}": ([b, "print", "--box", "--to", "-", text], None, "file"),
        f"zeros{tag}": ([b, "print", "--to", "-", zeros], None, "file"),
        f"pages{tag}": ([b, "pages", text], None, "file"),
        f"long print{tag}": ([b, "print", "--to", "-", long], None, "file"),
        f"long numbered{tag}": ([b] + numbered + [long], None, "file"),
        f"long print pipe{tag}": ([b, "print", "--to", "-", long], None, "pipe"),
        f"long numbered pipe{tag}": ([b] + numbered + [long], None, "pipe"),
    }
cmds = {"tr": (["tr", "-d", "\r"], text, "file"),
        "tr long": (["tr", "-d", "\r"], long, "file"),
        "tr long pipe": (["tr", "-d", "\r"], long, "pipe"),
        "fold zeros": (["fold", "-s", "-w", "80", zeros], None, "file")}
tags = ["", " (other)"]
for b, tag in zip(bins, tags):
    cmds.update(jobs(b, tag))
def run(argv, stdin, sink):
    # A file sink, or a pipe that a reader empties as a spooler would.
    with open(stdin or os.devnull, "rb") as i:
        if sink == "file":
            with open(out, "wb") as o:
                t = time.perf_counter()
                subprocess.run(argv, stdin=i, stdout=o, check=True)
                return time.perf_counter() - t
        t = time.perf_counter()
        job = subprocess.Popen(argv, stdin=i, stdout=subprocess.PIPE)
        reader = subprocess.Popen(["cat"], stdin=job.stdout, stdout=subprocess.DEVNULL)
        job.stdout.close()
        if job.wait() != 0 or reader.wait() != 0:
            sys.exit(f"{argv} failed")
        return time.perf_counter() - t
for argv, stdin, sink in cmds.values():  # warm-up: caches and page cache
    run(argv, stdin, sink)
times = {k: [] for k in cmds}
for _ in range(rounds):
    for k, (argv, stdin, sink) in cmds.items():
        times[k].append(run(argv, stdin, sink))
med = {k: statistics.median(v) for k, v in times.items()}
print(f"\nmedians of {rounds} interleaved rounds (load average now {os.getloadavg()[0]:.1f})")
for k, v in med.items():
    spread = (max(times[k]) - min(times[k])) / v
    print(f"  {k:26} {v:7.3f} s   (min {min(times[k]):.3f}, max {max(times[k]):.3f}, spread {spread:4.0%})")
table = [
    ("print (defaults) vs tr -d '\\r'", "print", "tr", 1.0),
    ("--header --line-numbers --margins 8,72 vs tr", "numbered", "tr", 1.3),
    ("--box vs the default job", "box", "print", 1.05),
    ("zeros vs fold -s -w 80 on them", "zeros", "fold zeros", 1.0),
    ("pages (four modes) vs one print", "pages", "print", 1.5),
    ("long lines: print vs tr, file", "long print", "tr long", 1.0),
    ("long lines: numbered vs tr, file", "long numbered", "tr long", 1.3),
    ("long lines: print vs tr, pipe", "long print pipe", "tr long pipe", 1.0),
    ("long lines: numbered vs tr, pipe", "long numbered pipe", "tr long pipe", 1.3),
]
peers = ("tr", "tr long", "tr long pipe", "fold zeros")
for b, tag in zip(bins, tags):
    print(f"\nratios for {b}")
    print(f"  {'job':46} {'ratio':>6} {'goal':>6}")
    for name, a, c, goal in table:
        ca = c if c in peers else c + tag
        r = med[a + tag] / med[ca]
        print(f"  {name:46} {r:6.2f} {goal:6.2f}  {'met' if r <= goal else 'NOT met'}")
PY

rss() {  # file -> peak resident kB of one job
  /usr/bin/time -v "$bin" print --line-numbers --margins 8,72 --header --to - "$1" 2>&1 >/dev/null |
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}
r5=$(rss "$T/in5.txt")
r50=$(rss "$T/in50.txt")
echo
echo "peak RSS: 5 MB file ${r5} kB, 50 MB file ${r50} kB"
if [ "$r50" -le $((r5 + 1024)) ]; then echo "memory does not grow with the file: yes"; else echo "memory does not grow with the file: NO"; fi
