#!/usr/bin/env bash
# Usage: bench/idle_cpu.sh [BUILD_DIR]  (default build). See qv_pty.py for what is measured.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$here/../build}" && pwd)
source "$here/setup_bench.sh"
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG"
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" p  # the print menu
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" ss  # the settings screen
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" hh  # the help page
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" $'\x1bc'  # colour setup
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" ssu  # pointer screen
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" $'\x13'  # scroll speed
python3 "$here/qv_pty.py" idle "$BUILD/quorvanix" "$BENCH_DIR" "$BENCH_CFG" $'\x1b[Fvv'  # the viewer
python3 "$here/qv_pty.py" less "$BENCH_DIR/FILE0800.TXT"  # the peer, showing a file
