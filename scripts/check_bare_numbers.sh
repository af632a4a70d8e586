#!/usr/bin/env bash
# Fails when a folder above the console writes what has a name as a bare number: Esc's
# character 0x1B (key::esc_chr, key::is_esc), a chime as a digit (chime::high, chime::low),
# or a video-memory offset worked out by hand (cell_at, cell_offset).
# Usage: scripts/check_bare_numbers.sh [source_dir]   (default: the src/ beside this script)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"
folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name host ! -name console -printf '%f\n' | sort)
bad=0
report() {  # pattern, what to use instead
  local hits
  # shellcheck disable=SC2086
  hits=$(grep -rnE "$1" --include='*.h' --include='*.cpp' $folders || true)
  if [[ -n $hits ]]; then
    sed "s|\$|   <- $2|" <<<"$hits"
    bad=1
  fi
}
report '\b0x1[bB]\b' "a bare Esc: key::esc_chr or key::is_esc"
report 'beep\([^,()]+, *[0-9]' "a bare chime: chime::high or chime::low"
report '\* *(80|kCols) *\+|\b80 *\* *2\b' "video memory by hand: cell_at or cell_offset"
[[ $bad == 0 ]] || exit 1
echo "bare numbers: none above the console"
