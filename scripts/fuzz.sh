#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: skipped, clang++ is not installed"
  exit 0
fi
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
status=0
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  if "$target" -max_total_time="$secs" -timeout=10 -rss_limit_mb=4096 "$corpus" \
      >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz: $name ran ${secs}s clean ($(ls "$corpus" | wc -l) inputs in its corpus)"
  else
    echo "fuzz: $name FOUND A FAULT, see build-fuzz/$name.log"
    tail -30 "build-fuzz/$name.log"
    status=1
  fi
done
exit $status
