#!/usr/bin/env bash
# Browse and view end to end: the real program in tmux enters a directory through Enter
# and the Dir pull-down, views a file through Enter and the View pull-down, pages, goes to
# the end and back, and returns to the list exactly as it was.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}"

mkdir -p "$work/cfg" "$work/files/docs"
for i in $(seq 0 299); do printf 'L%04d line of the long file\r\n' "$i"; done > "$work/files/docs/long.txt"

qv_start_program "QUORVANIX_LPT1=null"
past_title "DOCS"
sleep 0.3
# The cells: the drive's root label, "..", DOCS.
keys Down
keys Down
keys Enter
wait_for "[D] change Dir"
keys Enter
wait_for 'DOCS═'
wait_for "LONG.TXT"
sleep 0.3
keys Down  # past the root label and ".."
keys Down
keys Enter
wait_for "[V]iew file"
keys Enter
row_starts 0 "L0000 line of the long file"
row_starts 23 "L0023"
# The mouse pointer stands between the arrows.
[[ $(row 24) == " LONG.TXT     437  [~Esc~~]  [~Page∙Up~] [↑]"?"[↓] [~Page∙Dn~]    [~Home~] [~End~]" ]] ||
  fail "row 24 reads '$(row 24)'"
keys PageDown
row_starts 0 "L0024"
keys Down
row_starts 0 "L0025"
row_starts 23 "L0048"
keys End
row_starts 22 "L0299"
row_starts 0 "L0277"
[[ -z $(row 23 | tr -d ' ') ]] || fail "the row after the last line is not empty"
keys PageUp
row_starts 0 "L0253"
keys Home
row_starts 0 "L0000"
keys Escape
wait_for "LONG.TXT"
seen "[~Esc~~]" 3 && fail "the viewer's bar is still on the screen"
screen | grep -qF 'DOCS' || fail "the path is no longer the entered directory"
# Back in the list: it still takes keys (the View pull-down opens and closes again).
keys v
wait_for "[V]iew file"
keys Escape
sleep 0.3
seen "[V]iew file" 3 && fail "the View pull-down did not close"
echo "PASS: entered a directory, viewed, paged, went to the end and back, returned to the list"
