#!/usr/bin/env bash
# The viewer's figures: End, Page Up, Page Down and a line move on a 50 MB file of 600,000
# lines against less in the same run; peak memory for 10 KB, 50 MB and a 4.5 GB sparse
# file; CPU while idle. Usage: bench/viewer.sh [BUILD_DIR] [ROUNDS]  (default build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$here/../build}" && pwd)
ROUNDS=${2:-5}
# The measuring side reads both tools' screens through a terminal emulator.
/usr/bin/python3 -c 'import pyte' 2>/dev/null || apt-get install -y -qq python3-pyte >/dev/null
source "$here/setup_bench.sh"
mkdir -p "$BENCH_ROOT/big" "$BENCH_ROOT/small" "$BENCH_ROOT/sparse"
python3 - "$BENCH_ROOT" <<'PY'
import os, sys
root = sys.argv[1]
filler = "the quick brown fox jumps over the lazy dog 0123456789 " * 2
with open(os.path.join(root, "big", "BIG.TXT"), "w") as f:
    for i in range(600_000):
        f.write("L%07d %s\n" % (i, filler[:78]))
with open(os.path.join(root, "small", "SMALL.TXT"), "w") as f:
    for i in range(120):
        f.write("L%07d %s\n" % (i, filler[:75]))
# 4.5 GB: text lines at the start and the end, a hole between them.
path = os.path.join(root, "sparse", "SPARSE.TXT")
head = "".join("L%07d head\n" % i for i in range(100))
tail = "".join("L%07d tail\n" % i for i in range(100))
with open(path, "w") as f:
    f.write(head)
    f.truncate(4_500_000_000 - len(tail))
    f.seek(4_500_000_000 - len(tail))
    f.write(tail)
PY
/usr/bin/python3 "$here/viewer_pty.py" moves "$BUILD/quorvanix" "$BENCH_CFG" "$BENCH_ROOT/big" "$ROUNDS"
/usr/bin/python3 "$here/viewer_pty.py" memory "$BUILD/quorvanix" "$BENCH_CFG" \
  "$BENCH_ROOT/small" "$BENCH_ROOT/big" "$BENCH_ROOT/sparse"
/usr/bin/python3 "$here/viewer_pty.py" idle "$BUILD/quorvanix" "$BENCH_CFG" "$BENCH_ROOT/big"
