#!/usr/bin/env bash
# The settings screens end to end: the Set pull-down, the default settings screen (the
# output device stepped to a typed file name, headers on, the user's box set, the copy
# date through its caution), the Help pull-down and help page; then quit and read the
# changed bytes back from the 362-byte record.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}" od

mkdir -p "$work/cfg" "$work/files"
printf 'Hello\r\n' > "$work/files/a.txt"

qv_start_program

# No configuration file yet: the title screen waits.
past_title "A.TXT"

keys s
wait_for "[S]ettings"
keys s
wait_for "DEFAULT SETTINGS  ::: [Esc] to leave"
screen | grep -qF "T-printer Lpt1" || fail "the device is not Lpt1 at first"
keys t t
keys M-s
wait_for "Input the output device here."
keys -l "out.prn"
keys Enter
wait_for "T-printer out.prn"
keys h b
wait_for "User Defined Graphics"
screen | grep -qF "Header     ON" || fail "header not shown on"
keys n
wait_for "CAUTION: unconventional setup. Press a key."
keys y
wait_for "New copy date ON"
keys Escape
keys Escape
wait_for "A.TXT"

# The Help pull-down and its page, reached with H (F1 may belong to the terminal).
keys h
wait_for "[H]elp screen"
keys h
wait_for "Use the cursor keys to move to the file you want to print."
screen | grep -qF "F10 Mouse Help" || fail "no function key panel"
keys x
keys Escape
wait_for "A.TXT"

quit_for_record quor6.cfg
[ "$(stat -c %s "$cfg")" = 362 ] || fail "the record is not 362 bytes"
[ "$(bytes 311 1)" = "02" ] || fail "output_device: $(bytes 311 1)"
[ "$(bytes 318 11)" = "28 07 6f 75 74 2e 70 72 6e 00 00" ] || fail "device_name: $(bytes 318 11)"
[ "$(bytes 5 1)" = "00" ] || fail "header_off: $(bytes 5 1)"
[ "$(bytes 93 1)" = "01" ] || fail "box_mode: $(bytes 93 1)"
[ "$(bytes 193 1)" = "01" ] || fail "new_copy_date: $(bytes 193 1)"
echo "PASS"
