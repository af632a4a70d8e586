#!/usr/bin/env bash
# Builds Quorvanix alone (installing only what building and running need) and starts it
# in the current directory. ./test.sh builds and runs the tests.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
QV_TESTS=OFF bash "$here/scripts/build.sh" >&2
exec "$here/build/quorvanix" "$@"
