#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [one target's name]
# QV_FUZZ_SEED fixes the fuzzer's random seed (CI sets it, so that a run on the same
# code explores the same inputs and its verdict can be repeated); unset, each run
# starts from a new seed and explores further.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
only="${2:-}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: skipped, clang++ is not installed"
  exit 0
fi
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
if ! cmake --build build-fuzz -j"${QV_JOBS:-$(nproc)}" >build-fuzz/build.log 2>&1; then
  echo "fuzz: the targets do not build:"
  grep -E 'error|FAILED' build-fuzz/build.log | head -20
  exit 1
fi
status=0
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  [ -z "$only" ] || [ "$name" = "$only" ] || continue
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  # A target's dictionary and starting corpus, when it has them: the corpus grows in
  # build-fuzz, the seeds in fuzz/seeds are only read.
  extra=()
  [ -z "${QV_FUZZ_SEED:-}" ] || extra+=(-seed="$QV_FUZZ_SEED")
  [ -f "fuzz/$name.dict" ] && extra+=(-dict="fuzz/$name.dict")
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  if "$target" -max_total_time="$secs" -timeout=10 -artifact_prefix="build-fuzz/$name-" -rss_limit_mb=4096 -print_final_stats=1 \
      "${extra[@]}" "$corpus" $seeds >"build-fuzz/$name.log" 2>&1; then
    # The last status line: executions, coverage (cov: edges, ft: features), corpus.
    stats="$(grep -E '^#[0-9]+' "build-fuzz/$name.log" | tail -1 || true)"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log")"
    echo "fuzz: $name ran ${secs}s clean, ${runs:-?} executions ($(ls "$corpus" | wc -l) inputs in its corpus)"
    echo "      last status: ${stats:-none}"
  elif known="$(grep -E "^$name " fuzz/open_findings 2>/dev/null)"; then
    echo "fuzz: $name found its known open fault (${known#"$name "}), see build-fuzz/$name.log"
    tail -30 "build-fuzz/$name.log"
  else
    echo "fuzz: $name FOUND A FAULT, see build-fuzz/$name.log"
    tail -30 "build-fuzz/$name.log"
    status=1
  fi
done
exit $status
