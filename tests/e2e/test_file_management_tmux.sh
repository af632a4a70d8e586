#!/usr/bin/env bash
# File management end to end: the real program in tmux tags files and copies them to
# another drive, moves one into a subdirectory (a rename), renames one, makes a directory
# and deletes what it made, with the host tree checked by sha256sum after every step.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}" sha256sum

mkdir -p "$work/cfg" "$work/files/sub" "$work/dest"
printf 'alpha\r\n' > "$work/files/a.txt"
head -c 300000 /dev/urandom > "$work/files/b.bin"
printf 'moved along\r\n' > "$work/files/c.txt"
sum() { sha256sum < "$1" | cut -d' ' -f1; }
sum_a=$(sum "$work/files/a.txt") sum_b=$(sum "$work/files/b.bin") sum_c=$(sum "$work/files/c.txt")

# The browser is waiting again with the list painted.
list_ready() { wait_for "$1"; sleep 0.3; }
# Puts the cursor on the list's n-th cell (1 = the first, in column order).
cell() {
  keys Home
  for ((i = 1; i < $1; i++)); do keys Down; done
}
until_true() {  # a command that must come true within the wait
  for _ in $(seq "$QV_WAIT_TRIES"); do "$@" && return 0; sleep 0.1; done
  return 1
}

qv_start_program "QUORVANIX_LPT1=null QUORVANIX_DRIVE_D='$work/dest'"
wait_for "Press a key"
keys Space
list_ready "C.TXT"
# The cells in column order: the drive's root label, "..", SUB, A.TXT, B.BIN, C.TXT.

# --- make a directory (F5) -------------------------------------------------------------
keys F5
wait_for "Enter name of the new directory to reside in"
keys -l made
keys Enter
until_true test -d "$work/files/made" || fail "F5 made no directory"
list_ready "MADE"
# Now: root label, "..", MADE, SUB, A.TXT, B.BIN, C.TXT.

# --- copy and move through the File pull-down -----------------------------------------
cell 5; keys Space  # A.TXT
cell 6; keys Space  # B.BIN
keys f
wait_for "[C]opy   tagged files"
keys c
wait_for "Enter path to copy to:"
keys -l D:
keys Enter
until_true test -f "$work/dest/b.bin" || fail "nothing was copied"
wait_gone "Copying to:"
[ "$(sum "$work/dest/a.txt")" = "$sum_a" ] || fail "the copy of a.txt differs"
[ "$(sum "$work/dest/b.bin")" = "$sum_b" ] || fail "the copy of b.bin differs"
[ "$(sum "$work/files/b.bin")" = "$sum_b" ] || fail "the source b.bin changed"
[ "$(ls -A "$work/dest" | wc -l)" -eq 2 ] || fail "dest holds more: $(ls -A "$work/dest")"

cell 7; keys Space  # C.TXT
keys f
wait_for "[M]ove   tagged files"
keys m
wait_for "Enter path to move files to:"
keys -l "${work//\//\\}\\files\\SUB"
keys Enter
until_true test -f "$work/files/sub/c.txt" || fail "nothing was moved"
[ "$(sum "$work/files/sub/c.txt")" = "$sum_c" ] || fail "the moved c.txt differs"
[ ! -e "$work/files/c.txt" ] || fail "the moved file is still in its old place"
list_ready "B.BIN"
screen | grep -qF "C.TXT" && fail "the list still shows the moved file"

# --- rename (Alt-R) --------------------------------------------------------------------
list_ready "B.BIN"
cell 6  # B.BIN
keys M-r
wait_for " RENAME "
wait_for "B.BIN>"
keys -l renamed.bin
keys Enter
until_true test -f "$work/files/renamed.bin" || fail "Alt-R renamed nothing"
[ ! -e "$work/files/b.bin" ] || fail "the old name is still there"
[ "$(sum "$work/files/renamed.bin")" = "$sum_b" ] || fail "the renamed file differs"
list_ready "RENAMED.BIN"

# --- delete what it made: the directory (Alt-D), the renamed file (tagged delete) ----
cell 3  # MADE
keys M-d
wait_for " DELETE  FILE?  (y/n) "
keys y
until_true test ! -e "$work/files/made" || fail "Alt-D left the directory"
wait_gone " DELETE  FILE?"
wait_for "MADE        ▒"  # marked as deleted until the next scan
list_ready "RENAMED.BIN"
cell 6; keys Space  # RENAMED.BIN (MADE is still listed, marked, until the rescan)
keys f
wait_for "[D]elete tagged files"
keys d
wait_for "DELETE ALL OF THE MARK FILES !! (y/n)"
keys y
until_true test ! -e "$work/files/renamed.bin" || fail "the tagged delete left the file"
wait_for "1 File(s) Deleted."
[ "$(sum "$work/files/a.txt")" = "$sum_a" ] || fail "a.txt changed"
[ "$(sum "$work/files/sub/c.txt")" = "$sum_c" ] || fail "the moved file changed"

keys Escape
wait_for "Quit"
keys y
echo "ok: copy, move, make directory, rename, Alt-D and the tagged delete"
exit 0
