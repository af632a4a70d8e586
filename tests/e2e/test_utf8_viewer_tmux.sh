#!/usr/bin/env bash
# A UTF-8 file in the viewer end to end: the real program in tmux shows its characters
# (accents, box drawing, Cyrillic, CJK two cells wide) as they read back from the pane,
# U switches to code page 437 and back, and the list comes back unchanged.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}"

mkdir -p "$work/cfg" "$work/files"
printf 'Caf\xc3\xa9 cr\xc3\xa8me \xe2\x80\x94 na\xc3\xafve\n' > "$work/files/utf8.txt"
printf '\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90 \xd0\x96\xd0\xb8\xd0\xb2 \xe4\xb8\xad\xe6\x96\x87|end\n' >> "$work/files/utf8.txt"

qv_start_program "LANG=C.UTF-8 LC_ALL=C.UTF-8 QUORVANIX_LPT1=null"
past_title "UTF8.TXT"
sleep 0.3
list="$(screen)"
keys Down  # past the root label and ".."
keys Down
keys v
wait_for "[V]iew file"
keys Enter
row_starts 0 "Café crème — naïve"
# The wide characters take two cells each: the bar after them stands at column 13.
row_starts 1 "┌──┐ Жив 中文|end"
[[ $(row 24) == " UTF8.TXT     UTF8 "* ]] || fail "row 24 reads '$(row 24)'"
keys u
row_starts 0 "Caf├⌐ cr├¿me ΓÇö na├»ve"
[[ $(row 24) == " UTF8.TXT     437  "* ]] || fail "row 24 after U reads '$(row 24)'"
keys U
row_starts 0 "Café crème — naïve"
keys Escape
wait_gone "[~Esc~~]"
sleep 0.3
[[ "$(screen)" == "$list" ]] || fail "the list did not come back as it was"
echo "PASS: viewed a UTF-8 file with its characters, switched to code page 437 and back"
