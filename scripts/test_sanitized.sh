#!/usr/bin/env bash
# Builds the unit and screen tests with AddressSanitizer and UBSan and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-asan -G Ninja -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"${QV_JOBS:-$(nproc)}"
cd build-asan
# The end-to-end scripts and the package check run on the normal build (a package built
# with the sanitizers links their runtimes and drops the hardening the check asks for).
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp" ctest --output-on-failure -j"${QV_JOBS:-$(nproc)}" -E '^(e2e_|install_package$)'
