#!/usr/bin/env bash
# The viewer's search against less in the same run: from the first page of a 50 MB file of
# 600,000 lines, find a line ten lines before its end. Usage: bench/viewer_search.sh
# [BUILD_DIR] [ROUNDS]  (default build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$here/../build}" && pwd)
ROUNDS=${2:-5}
/usr/bin/python3 -c 'import pyte' 2>/dev/null || apt-get install -y -qq python3-pyte >/dev/null
source "$here/setup_bench.sh"
mkdir -p "$BENCH_ROOT/big"
python3 - "$BENCH_ROOT" <<'PY'
import os, sys
filler = "the quick brown fox jumps over the lazy dog 0123456789 " * 2
with open(os.path.join(sys.argv[1], "big", "BIG.TXT"), "w") as f:
    for i in range(600_000):
        f.write("L%07d %s\n" % (i, filler[:78]))
PY
/usr/bin/python3 "$here/viewer_pty.py" search "$BUILD/quorvanix" "$BENCH_CFG" "$BENCH_ROOT/big" "$ROUNDS"
