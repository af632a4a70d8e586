#!/usr/bin/env bash
# The Print pull-down end to end: install a printer model with F4, switch NLQ on in the
# print menu, print a tagged file to LPT1 (mapped to a file) and check the bytes: the
# start codes carry the model's Initialize and NLQ codes, the job ends with its End code,
# and the choices are in the configuration record written at exit.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_screen.sh"
qv_screen_setup "${1:-}" od

mkdir -p "$work/cfg" "$work/files"
printf 'Hello printer\r\nSecond line\r\n' > "$work/files/a.txt"

qv_start_program "QUORVANIX_LPT1='file:$work/out.prn'"

past_title "A.TXT"

keys F4
wait_for "Choose number of printer to install."
wait_for "3. Epson LQ"
keys 3
wait_for "A.TXT"

# The cursor starts on the first cell (the root label, then ".."): down to the file, tag it.
keys Down Down Space
keys p
wait_for "[R]edirect to file"
screen | grep -qF "Lpt1" || fail "no device label in the menu's tab"
screen | grep -qF "Filter OFF" || fail "no filter indicator"
keys n
keys p
for _ in $(seq "$QV_WAIT_TRIES"); do
  [ -s "$work/out.prn" ] && break
  sleep 0.1
done
sleep 0.5  # the End code follows the job
[ -s "$work/out.prn" ] || fail "nothing was printed"

hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
got=$(hex "$work/out.prn")
# Initialize of the model (ESC @ ESC t 1), then NLQ (ESC x 1), the text, the last page's
# eject and the End code (ESC @).
init_nlq="1b 40 1b 74 01 1b 78 01"
case "$got" in
  "$init_nlq 48 65 6c 6c 6f"*) ;;
  *) fail "start codes wrong: $got" ;;
esac
case "$got" in
  *"0c 1b 40") ;;
  *) fail "no End code at the end: $got" ;;
esac

quit_for_record quor6.cfg
record=$(bytes 96 11)
[ "$record" = "1b 40 1b 74 01 ff ff ff ff ff ff" ] || fail "Initialize in the record: $record"
switches=$(bytes 186 3)
[ "$switches" = "00 01 00" ] || fail "pica, nlq, compress in the record: $switches"
echo "PASS"
