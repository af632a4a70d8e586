#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info): the program and its tests,
# or with QV_TESTS=OFF the program alone (and only what building and running it need is
# installed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
tests="${QV_TESTS:-ON}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TESTS="$tests" >/dev/null
if [ "$tests" = OFF ]; then
  cmake --build build -j"${QV_JOBS:-$(nproc)}" --target quorvanix
else
  cmake --build build -j"${QV_JOBS:-$(nproc)}"
fi
