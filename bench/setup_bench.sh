#!/usr/bin/env bash
# Shared by the benchmarks: a directory of 853 entries and a configuration without the
# title screen. Usage: source it with BUILD set; it sets BENCH_DIR and BENCH_CFG.
set -euo pipefail
BENCH_ROOT=$(mktemp -d /tmp/qv-bench.XXXXXX)
trap 'rm -rf "$BENCH_ROOT"' EXIT
BENCH_DIR=$BENCH_ROOT/files
BENCH_CFG=$BENCH_ROOT/config
mkdir -p "$BENCH_DIR" "$BENCH_CFG"
for i in $(seq -w 1 52); do mkdir "$BENCH_DIR/DIR00$i"; done
for i in $(seq -w 1 800); do printf 'line %s\r\n' "$i" > "$BENCH_DIR/FILE0$i.TXT"; done
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_helper() {
  g++ -std=c++20 -O1 "$@" -I "$src/src" "$src/bench/make_config.cpp" "$BUILD/libqv_console.a" "$BUILD/libqv_core.a" \
    -o "$BENCH_ROOT/make_config" 2>/dev/null
}
# A sanitizer build's library needs the sanitizer runtime too.
build_helper || build_helper -fsanitize=address,undefined
"$BENCH_ROOT/make_config" "$BENCH_CFG/quor6.cfg"
