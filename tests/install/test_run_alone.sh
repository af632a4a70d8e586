#!/usr/bin/env bash
# ./run.sh builds the program alone: it installs only what building and running need, and
# a build without the tests configures no test target, so the program builds in minutes
# on a small machine. ./test.sh keeps installing and building everything.
set -u
src="${1:?usage: $0 SOURCE_DIR}"
fail() { echo "FAIL: $*"; exit 1; }

T="$(mktemp -d /tmp/qv-run.XXXXXX)"
trap 'rm -rf "$T"' EXIT

QV_TESTS=OFF bash "$src/scripts/deps.sh" --list > "$T/run" || fail "deps.sh --list failed"
bash "$src/scripts/deps.sh" --list > "$T/all" || fail "deps.sh --list failed"
for pkg in g++ cmake ninja-build libncurses-dev libcups2-dev libutf8proc-dev; do
  grep -qx -- "$pkg" "$T/run" || fail "building the program needs $pkg"
done
for pkg in libgtest-dev tmux cups clang lintian; do
  grep -qx -- "$pkg" "$T/run" && fail "$pkg is for the tests, not for running"
  grep -qx -- "$pkg" "$T/all" || fail "the tests need $pkg"
done
grep -q 'QV_TESTS=OFF' "$src/run.sh" || fail "run.sh builds the tests"

cmake -S "$src" -B "$T/build" -G Ninja -DQV_TESTS=OFF > "$T/log" 2>&1 || { cat "$T/log"; fail "configure"; }
ninja -C "$T/build" -t targets all > "$T/targets" || fail "no target list"
grep -q '^quorvanix:' "$T/targets" || fail "no quorvanix target"
if grep -q '^test_' "$T/targets"; then fail "a build without the tests has test targets"; fi
echo "ok: run.sh installs $(wc -l < "$T/run") of $(wc -l < "$T/all") packages and builds the program alone"
