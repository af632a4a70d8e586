#!/usr/bin/env bash
# UTF-8 formatting speed on 50 MB of prose whose long lines wrap, against the same job on
# the same text without UTF-8, measured in the same run:
#   accented prose in UTF-8 (1 character in 20 beyond ASCII)  vs  its code page 437 copy   goal <= 1.3
#   Cyrillic prose in UTF-8                                   vs  each letter made ASCII   goal <= 2.5
#   ASCII prose                                               vs  OTHER binary (before)    goal <= 1.02
# each printed with a right margin (--margins 0,72) into a file, and the Cyrillic also to
# a UTF-8 printer (--codepage utf-8). Rounds interleaved, medians compared; peak memory
# of every job.
# Usage: bench/format_utf8.sh [path/to/quorvanix [path/to/other/quorvanix]] (ROUNDS=7)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
bin="$(abs "${1:-$here/../build/quorvanix}")"
other="${2:+$(abs "$2")}"
for b in "$bin" ${other:+"$other"}; do
  [ -x "$b" ] || { echo "no binary at $b (build first, or pass its path)"; exit 1; }
done
rounds="${ROUNDS:-7}"

T="$(mktemp -d /tmp/qv-bench-utf8.XXXXXX)"
trap 'rm -rf "$T"' EXIT
export XDG_CONFIG_HOME="$T/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC

python3 - "$T" <<'PY'
import random, sys
d = sys.argv[1]
plain = ("le la les un une de des et en du que qui dans pour sur par avec plus tout mais "
         "comme nous vous ils elles fait dit bien sans sous entre encore jamais toujours "
         "maison chemin jardin matin soir porte fenetre livre papier lettre").split()
accented = ("été déjà très où là à ça crème café naïve élève fenêtre forêt château "
            "garçon noël français théâtre première déçu").split()
def paragraph(rnd, pick):
    n = rnd.randint(3, 14) if rnd.random() < 0.87 else rnd.randint(35, 120)
    return " ".join(pick(rnd) for _ in range(n))
# One text, 50 MB in UTF-8, written in each encoding of the pair.
def make(paths, pick, encodes, mb=50):
    rnd = random.Random(1)
    target, size, out = mb * 1024 * 1024, 0, []
    while size < target:
        line = (paragraph(rnd, pick) if rnd.random() > 0.08 else "") + "\n"
        out.append(line)
        size += len(line.encode("utf-8"))
    text = "".join(out)
    for path, encode in zip(paths, encodes):
        open(path, "wb").write(encode(text))
def french(rnd):
    return rnd.choice(accented) if rnd.random() < 0.2 else rnd.choice(plain)
make([f"{d}/accented.utf8", f"{d}/accented.437"], french,
     [lambda s: s.encode("utf-8"), lambda s: s.encode("cp437")])
cyr = "абвгдежзийклмнопрстуфхцчшщыэюя"
asc = "abvgdejzijklmnoprstufhccssyeua"
def russian(rnd):
    return "".join(rnd.choice(cyr) for _ in range(rnd.randint(2, 9)))
make([f"{d}/cyrillic.utf8", f"{d}/cyrillic.ascii"], russian,
     [lambda s: s.encode("utf-8"), lambda s: s.translate(str.maketrans(cyr, asc)).encode()])
make([f"{d}/ascii.txt"], lambda r: r.choice(plain), [lambda s: s.encode()])
PY
for f in accented.utf8 accented.437 cyrillic.utf8 cyrillic.ascii ascii.txt; do
  echo "input $f: $(stat -c %s "$T/$f") bytes, $(wc -l <"$T/$f") lines"
done
python3 -c "
import sys
t = open('$T/accented.utf8', encoding='utf-8').read()
print('accented: %.1f%% of the characters beyond ASCII' % (100 * sum(c > '\x7f' for c in t) / len(t)))"
echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

python3 - "$T" "$rounds" "$bin" "$other" <<'PY'
import os, statistics, subprocess, sys, time
d, rounds, b, other = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
wrap = ["print", "--margins", "0,72"]
jobs = {
    "accented utf-8": [b] + wrap + ["--to", f"{d}/out", f"{d}/accented.utf8"],
    "accented cp437": [b] + wrap + ["--to", f"{d}/out", f"{d}/accented.437"],
    "cyrillic utf-8": [b] + wrap + ["--to", f"{d}/out", f"{d}/cyrillic.utf8"],
    "cyrillic to utf-8": [b] + wrap + ["--codepage", "utf-8", "--to", f"{d}/out", f"{d}/cyrillic.utf8"],
    "cyrillic ascii": [b] + wrap + ["--to", f"{d}/out", f"{d}/cyrillic.ascii"],
    "ascii": [b] + wrap + ["--to", f"{d}/out", f"{d}/ascii.txt"],
}
if other:
    jobs["ascii (other)"] = [other] + wrap + ["--to", f"{d}/out", f"{d}/ascii.txt"]
times = {k: [] for k in jobs}
peak = {k: 0 for k in jobs}
for _ in range(rounds):
    for name, cmd in jobs.items():
        try:
            os.unlink(f"{d}/out")
        except FileNotFoundError:
            pass
        t0 = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL)
        _, status, ru = os.wait4(p.pid, 0)
        times[name].append(time.perf_counter() - t0)
        if status != 0:
            sys.exit(f"{name} failed")
        peak[name] = max(peak[name], ru.ru_maxrss)
med = {k: statistics.median(v) for k, v in times.items()}
for k in jobs:
    print(f"{k:20s} median {med[k]:.3f} s   peak {peak[k] / 1024:.1f} MB")
def ratio(a, base, goal):
    r = med[a] / med[base]
    print(f"{a} / {base}: {r:.3f} (goal <= {goal}) {'ok' if r <= goal else 'MISSED'}")
ratio("accented utf-8", "accented cp437", 1.3)
ratio("cyrillic utf-8", "cyrillic ascii", 2.5)
ratio("cyrillic to utf-8", "cyrillic ascii", 2.5)
if other:
    ratio("ascii", "ascii (other)", 1.02)
PY
