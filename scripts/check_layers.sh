#!/usr/bin/env bash
# Fails when a library includes a header of a library above it. The layers, lowest
# first: host <- console <- browser <- print <- setup, files, viewer <- frame <- cli;
# main.cpp stands on all of them. Setup, files and the viewer do not include each other.
# Usage: scripts/check_layers.sh [source_dir]   (default: the src/ beside this script)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

rank() {
  case "$1" in
    host) echo 0 ;; console) echo 1 ;; browser) echo 2 ;; print) echo 3 ;;
    setup | files | viewer) echo 4 ;; frame) echo 5 ;; cli) echo 6 ;; *) echo -1 ;;
  esac
}

bad=0
for dir in "$src"/*/; do
  layer=$(basename "$dir")
  own=$(rank "$layer")
  if [ "$own" -lt 0 ]; then
    echo "src/$layer: not a known layer (add it to scripts/check_layers.sh)"
    bad=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$layer" ] && continue
    other=$(rank "$target")
    [ "$other" -lt 0 ] && continue  # not one of ours
    if [ "$other" -ge "$own" ]; then
      echo "${file#"$src"/}:$line: $layer includes $target, which is not below it"
      bad=1
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$dir"* 2>/dev/null || true)
done
[ "$bad" -eq 0 ] && echo "include direction: every library includes only the layers below it"
exit "$bad"
