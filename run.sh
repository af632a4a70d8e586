#!/usr/bin/env bash
# Builds Quorvanix (installing what is missing) and starts it in the current directory.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/build.sh" >&2
exec "$here/build/quorvanix" "$@"
