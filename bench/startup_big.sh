#!/usr/bin/env bash
# Start-up in a big directory: the time to the browser's first frame and its peak memory,
# against `ls` and `ls -f` listing the same directory, medians of interleaved rounds.
# Half the entries have short names, half long ones (which get aliases).
# Usage: bench/startup_big.sh [BUILD_DIR [OTHER_BINARY]]   (ENTRIES=100000 ROUNDS=7)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$here/../build}" && pwd)
other="${2:-}"
source "$here/setup_bench.sh"
big="$BENCH_ROOT/big"
mkdir "$big"
python3 - "$big" "${ENTRIES:-100000}" <<'PY'
import os, sys
d, n = sys.argv[1], int(sys.argv[2])
for i in range(n):
    name = "F%07d.TXT" % i if i % 2 == 0 else "quarterly report %07d final.text" % i
    os.close(os.open(os.path.join(d, name), os.O_CREAT | os.O_WRONLY, 0o644))
PY
echo "directory: $(find "$big" -mindepth 1 -maxdepth 1 | wc -l) entries"
python3 - "$here" "$BUILD/quorvanix" "$other" "$big" "$BENCH_CFG" "${ROUNDS:-7}" <<'PY'
import os, statistics, subprocess, sys, time
here, binary, other, big, cfg, rounds = sys.argv[1:7]
sys.path.insert(0, here)
import qv_pty
def startup(b):
    t0 = time.monotonic()
    pid, fd = qv_pty.spawn(b, big, cfg)
    try:
        qv_pty.wait_browser(fd, limit=60, marker=b"F0000000")
        seconds = time.monotonic() - t0
        qv_pty.wait_quiet(fd)
        return seconds, qv_pty.peak_kb(pid)
    finally:
        qv_pty.finish(pid, fd)
def peer(argv):
    t0 = time.monotonic()
    subprocess.run(argv, stdout=subprocess.DEVNULL, check=True, cwd=big)
    return time.monotonic() - t0, 0
runs = {"quorvanix": lambda: startup(binary), "ls": lambda: peer(["ls", big]),
        "ls -f": lambda: peer(["ls", "-f", big])}
if other:
    runs["other"] = lambda: startup(other)
for f in runs.values():
    f()
times = {k: [] for k in runs}
peaks = {k: [] for k in runs}
for _ in range(int(rounds)):
    for k, f in runs.items():
        s, kb = f()
        times[k].append(s)
        peaks[k].append(kb)
med = {k: statistics.median(v) for k, v in times.items()}
print(f"medians of {rounds} interleaved rounds (load average {os.getloadavg()[0]:.1f})")
for k in runs:
    extra = f", peak memory {max(peaks[k]) / 1024:.1f} MB" if max(peaks[k]) else ""
    print(f"  {k:10} {med[k] * 1000:8.1f} ms{extra}")
for k in [k for k in runs if k not in ("ls", "ls -f")]:
    print(f"  {k} / ls = {med[k] / med['ls']:.2f}, {k} / ls -f = {med[k] / med['ls -f']:.2f}"
          " (at most 1.0 against ls wanted)")
PY
