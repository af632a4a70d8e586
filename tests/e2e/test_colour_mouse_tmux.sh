#!/usr/bin/env bash
# The colour and mouse screens end to end: a colour picked on the colour setup (Alt-C),
# the output device stepped on the settings screen, the scroll speed (Ctrl-S) and the
# button exchange (Ctrl-B); then quit and read the changed bytes back from the record.
# A second run without colours (NO_COLOR) keeps its colours in the monochrome file.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}" od

mkdir -p "$work/cfg" "$work/files"
printf 'Hello\r\n' > "$work/files/a.txt"

qv_start_program

past_title "A.TXT"

# The colour setup: MARK gets the palette's row 3, column 61 (attribute 21h).
keys M-c
wait_for "Pick one of these to change colors"
wait_for "in NORMAL   text."
keys m
wait_for "in MARK     text."
keys Down Down Right Enter
keys Escape
wait_for "A.TXT"
wait_gone "Pick one of these"

# The output device, one step on the settings screen.
keys s
wait_for "[S]ettings"
keys s
wait_for "DEFAULT SETTINGS  ::: [Esc] to leave"
keys t
wait_for "T-printer Lpt2"
keys Escape
keys Escape
wait_for "A.TXT"

# The scroll speed, then the buttons exchanged (send-keys gives Ctrl-B to the program,
# not to tmux's prefix).
keys C-s
wait_for "Enter mouse scroll speed (0-100)"
keys -l "45"
keys Enter
wait_gone "Enter mouse scroll speed"
keys C-b
wait_for "MOUSE BUTTONS REVERSE"
wait_gone "MOUSE BUTTONS REVERSE"

quit_for_record quor6.cfg
[ "$(stat -c %s "$cfg")" = 362 ] || fail "the record is not 362 bytes"
[ "$(bytes 2 1)" = "21" ] || fail "mark_attr: $(bytes 2 1)"
[ "$(bytes 311 1)" = "01" ] || fail "output_device: $(bytes 311 1)"
[ "$(bytes 192 1)" = "2d" ] || fail "mouse_scroll_speed: $(bytes 192 1)"
[ "$(bytes 190 1)" = "01" ] || fail "mouse_swap: $(bytes 190 1)"
colour_record=$(od -An -tx1 -v "$cfg")

# Monochrome: the first start there has no record of its own yet; NORMAL gets 10h.
qv_start_program "NO_COLOR=1"
past_title "A.TXT"
keys M-c
wait_for "in NORMAL   text."
keys Down Enter Escape
wait_gone "Pick one of these"
quit_for_record quor6m.cfg
[ "$(bytes 0 1)" = "10" ] || fail "monochrome normal_attr: $(bytes 0 1)"
[ "$(od -An -tx1 -v "$work/cfg/quor6.cfg")" = "$colour_record" ] || fail "the colour file changed"
echo "PASS"
