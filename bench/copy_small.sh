#!/usr/bin/env bash
# Many small tagged files: 112 files of 100 bytes to 16 KB copied into an empty directory
# of the same file system through the program's copy path (as the copy screen runs it,
# every check kept), against `cp -p` of the same files, medians of interleaved rounds.
# Also the system calls each makes per file.
# Usage: bench/copy_small.sh [build dir]   (ROUNDS=15, FILES=112)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
for lib in libqv_files.a libqv_core.a; do
  [ -f "$build/$lib" ] || { echo "no $lib in $build (build first)"; exit 1; }
done
T="$(mktemp -d "${QV_BENCH_DIR:-/tmp}/qv-small.XXXXXX")"
trap 'rm -rf "$T"' EXIT
g++ -std=c++20 -O2 -I "$here/../src" "$here/copy_file.cpp" "$build/libqv_files.a" \
  "$build/libqv_core.a" -ldl $(pkg-config --libs libutf8proc) -o "$T/copy_file"
mkdir "$T/src"
python3 - "$T/src" "${FILES:-112}" <<'PY'
import random, sys
rnd = random.Random(5)
for i in range(int(sys.argv[2])):
    name = "note%03d.txt" % i if i % 3 else "letter to the office %d.txt" % i
    open(f"{sys.argv[1]}/{name}", "wb").write(bytes(rnd.randrange(32, 127) for _ in range(rnd.randint(100, 16384))))
PY
echo "$(ls "$T/src" | wc -l) files, $(du -sk "$T/src" | cut -f1) kB"
python3 - "$T" "${ROUNDS:-15}" <<'PY'
import filecmp, glob, os, shutil, statistics, subprocess, sys, time
t, rounds = sys.argv[1], int(sys.argv[2])
src, dst = f"{t}/src", f"{t}/dst"
names = sorted(os.listdir(src))
runs = {
    "quorvanix": [f"{t}/copy_file", "copy-all", src, dst],
    "cp -p": ["cp", "-p"] + [f"{src}/{n}" for n in names] + [dst],
}
def once(argv):
    shutil.rmtree(dst, ignore_errors=True)
    os.mkdir(dst)
    start = time.perf_counter()
    subprocess.run(argv, check=True)
    took = time.perf_counter() - start
    # Every file whole, under its own name (a copy's case kept), with its time.
    for n in names:
        a, b = os.stat(f"{src}/{n}"), os.stat(f"{dst}/{n}")
        if not filecmp.cmp(f"{src}/{n}", f"{dst}/{n}", shallow=False) or a.st_mtime_ns != b.st_mtime_ns:
            sys.exit(f"{argv[0]}: {n} differs")
    return took
for argv in runs.values():
    once(argv)
times = {k: [] for k in runs}
for _ in range(rounds):
    for k, argv in runs.items():
        times[k].append(once(argv))
med = {k: statistics.median(v) for k, v in times.items()}
print(f"medians of {rounds} interleaved rounds (load average {os.getloadavg()[0]:.1f})")
for k in runs:
    print(f"  {k:10} {med[k] * 1000:7.1f} ms")
print(f"  quorvanix / cp -p = {med['quorvanix'] / med['cp -p']:.2f} (at most 2 wanted)")
for k, argv in runs.items():
    shutil.rmtree(dst, ignore_errors=True)
    os.mkdir(dst)
    out = subprocess.run(["strace", "-f", "-c", "-o", f"{t}/calls"] + argv, check=True)
    lines = open(f"{t}/calls").read().splitlines()
    total = [l for l in lines if l.strip().endswith("total")]
    calls = int(total[0].split()[3]) if total else 0
    top = sorted((l.split() for l in lines[2:-2] if len(l.split()) >= 5),
                 key=lambda f: -int(f[3]))[:6]
    print(f"  {k}: {calls / len(names):.1f} system calls a file; most: " +
          ", ".join(f"{f[-1]} {int(f[3]) / len(names):.1f}" for f in top))
PY
