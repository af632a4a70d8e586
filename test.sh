#!/usr/bin/env bash
# Builds Quorvanix (installing what is missing) and runs every test: unit, screen and
# end-to-end. End-to-end tests that need what this machine lacks say so and skip.
set -euo pipefail
cd "$(dirname "$0")"
QV_TESTS=ON bash scripts/build.sh
cd build
ctest --output-on-failure -j"${QV_JOBS:-$(nproc)}" "$@"
