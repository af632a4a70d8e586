#!/usr/bin/env bash
# The redirect command end to end: R on a file in the full-screen program writes the
# formatted text into a new file; R to the same name asks before overwriting, and N
# leaves the file as it was while Y writes it anew (not appended).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}"

mkdir -p "$work/cfg" "$work/files"
printf 'Hello redirect\r\nSecond line\r\n' > "$work/files/a.txt"

qv_start_program "QUORVANIX_LPT1=null"

past_title "A.TXT"

printf 'Hello redirect\r\nSecond line\r\n' > "$work/expected"
same() { cmp -s "$work/expected" "$work/files/OUT.TXT"; }
redirect() {  # name
  # The first cells are the root label and "..": the file is the third (after a rescan
  # too, which puts the cursor back on the first cell).
  keys Home Down Down
  keys r
  wait_for "Enter Filename to Redirect"
  keys -l "$1"
  keys Enter
}

redirect OUT.TXT
for _ in $(seq "$QV_WAIT_TRIES"); do [ -f "$work/files/OUT.TXT" ] && break; sleep 0.1; done
wait_gone "Enter Filename to Redirect"
[ -f "$work/files/OUT.TXT" ] || fail "the redirect file was not created"
same || fail "redirect file holds: $(od -c "$work/files/OUT.TXT" | head -5)"
wait_for "OUT.TXT"  # the list was read again: the new file shows

printf 'keep me' > "$work/files/OUT.TXT"
redirect OUT.TXT
wait_for "File Exist!  Overwrite? (y/n)"
keys x  # other keys are ignored
screen | grep -qF "Overwrite?" || fail "the question went away on another key"
keys n
wait_gone "Overwrite?"
[ "$(cat "$work/files/OUT.TXT")" = "keep me" ] || fail "N changed the file"

redirect OUT.TXT
wait_for "File Exist!  Overwrite? (y/n)"
keys y
wait_gone "Overwrite?"
for _ in $(seq "$QV_WAIT_TRIES"); do same && break; sleep 0.1; done
same || fail "Y did not write the file anew: $(od -c "$work/files/OUT.TXT" | head -5)"

# Quit through the quit prompt.
keys Escape
wait_for "Quit Quorvanix?"
keys y
for _ in $(seq "$QV_WAIT_TRIES"); do t has-session -t "$session" 2>/dev/null || break; screen | grep -q "Quit" || break; sleep 0.1; done
echo "ok: redirect writes, asks before overwriting, N keeps, Y rewrites"
exit 0
