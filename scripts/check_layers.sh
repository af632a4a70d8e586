#!/usr/bin/env bash
# Fails when a library includes a header of a library above it. The layers, lowest
# first: host <- console <- browser <- print <- setup, files, viewer <- frame <- cli;
# main.cpp stands on all of them. Setup, files and the viewer do not include each other.
# The host is in rooms the same way: what src/host itself holds (the Machine interface
# and what every room shares) <- devices <- dos <- batch, headless, terminal.
# Usage: scripts/check_layers.sh [source_dir]   (default: the src/ beside this script)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"
# The layers and their ranks (equal ranks do not include each other).
export layers="host console browser print setup files viewer frame cli"
export ranks="0 1 2 3 4 4 4 5 6"
# Every folder must be a known layer; then one pass over every quoted include.
status=0
find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort |
  awk '
    BEGIN { n = split(ENVIRON["layers"], names, " "); split(ENVIRON["ranks"], ranks, " ")
            for (i = 1; i <= n; i++) rank[names[i]] = ranks[i] }
    !($0 in rank) { print "src/" $0 ": not a known layer (add it to scripts/check_layers.sh)"; bad = 1 }
    END { exit bad }' || status=1
find . -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' /dev/null |
  awk '
    BEGIN { n = split(ENVIRON["layers"], names, " "); split(ENVIRON["ranks"], ranks, " ")
            for (i = 1; i <= n; i++) rank[names[i]] = ranks[i] }
    {
      file = $0; sub(/:.*/, "", file); sub(/^\.\//, "", file)
      layer = file; sub(/\/.*/, "", layer)
      target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
      line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
      if (target == layer || !(target in rank) || !(layer in rank)) next
      if (rank[target] >= rank[layer]) {
        print file ":" line ": " layer " includes " target ", which is not below it"; bad = 1
      }
    }
    END { exit bad }' || status=1
# The host's rooms: one more pass over the includes of src/host and of host/ headers.
export rooms="host devices dos batch headless terminal"
export room_ranks="0 1 2 3 3 3"
if [ -d host ]; then
  find host -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort |
    awk '
      BEGIN { n = split(ENVIRON["rooms"], names, " ")
              for (i = 1; i <= n; i++) room[names[i]] = 1 }
      !($0 in room) { print "src/host/" $0 ": not a known room (add it to scripts/check_layers.sh)"; bad = 1 }
      END { exit bad }' || status=1
  find host -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"host/' /dev/null |
    awk '
      BEGIN { n = split(ENVIRON["rooms"], names, " "); split(ENVIRON["room_ranks"], ranks, " ")
              for (i = 1; i <= n; i++) rank[names[i]] = ranks[i] }
      function room_of(path,   parts, k) {
        k = split(path, parts, "/")
        return k > 2 ? parts[2] : "host"
      }
      {
        file = $0; sub(/:.*/, "", file)
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
        from = room_of(file); to = room_of(target)
        if (from == to || !(from in rank) || !(to in rank)) next
        if (rank[to] >= rank[from]) {
          print "src/" file ":" line ": host/" from " includes host/" to ", which is not below it"; bad = 1
        }
      }
      END { exit bad }' || status=1
fi
[ "$status" -eq 0 ] || exit 1
echo "include direction: every library includes only the layers below it"
