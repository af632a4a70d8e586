#!/usr/bin/env bash
# End to end: the real program in tmux at 80x25. Title screen, the file list with its
# glyphs and colours, tagging, the sort cycle, quitting through the prompt, the
# configuration file left behind and the terminal given back.
# Usage: test_program_tmux.sh path/to/quorvanix
set -u

bin=${1:-}
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
if [[ -z $bin || ! -x $bin ]]; then
  echo "FAIL: no program binary given (got '${bin}')"
  exit 1
fi
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_server.sh"
qv_tmux_init "$work"
cleanup() {
  qv_tmux_stop
  rm -rf "$work"
}
trap cleanup EXIT

fix=$work/disk cfg=$work/config
mkdir -p "$fix/sub" "$cfg"
printf 'first line\r\nsecond line\r\n' >"$fix/notes.txt"
printf 'read me\r\n' >"$fix/readme.doc"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- the screen as cells ----------------------------------------------------------------
# CH, FG, BG, BL [row*80+col]: the character, the SGR colour numbers tmux reports and
# whether the cell blinks (1).
parse_screen() {
  local text=$1 row=0 col=0 fg=39 bg=49 bl=0 i n ch params p k
  local -a parts
  CH=() FG=() BG=() BL=()
  n=${#text}
  for ((i = 0; i < n; i++)); do
    ch=${text:i:1}
    if [[ $ch == $'\e' ]]; then
      params=
      ((i += 2))
      while ((i < n)) && [[ ${text:i:1} != m ]]; do
        params+=${text:i:1}
        ((i++))
      done
      IFS=';' read -ra parts <<<"${params:-0}"
      for ((k = 0; k < ${#parts[@]}; k++)); do
        p=${parts[k]}
        case $p in
          0 | '') fg=39 bg=49 bl=0 ;;
          5) bl=1 ;;
          25) bl=0 ;;
          3[0-7] | 9[0-7] | 39) fg=$p ;;
          4[0-7] | 10[0-7] | 49) bg=$p ;;
          38) fg="38;5;${parts[k + 2]:-}"; ((k += 2)) ;;
          48) bg="48;5;${parts[k + 2]:-}"; ((k += 2)) ;;
        esac
      done
      continue
    fi
    if [[ $ch == $'\n' ]]; then
      ((row++))
      col=0
      continue
    fi
    CH[row * 80 + col]=$ch
    FG[row * 80 + col]=$fg
    BG[row * 80 + col]=$bg
    BL[row * 80 + col]=$bl
    ((col++))
  done
}

capture() {
  SCREEN=$(t capture-pane -p -t qv)
  parse_screen "$(t capture-pane -p -e -t qv)"
}

# Waits until the plain screen holds the text.
wait_for() {
  local text=$1 tries
  for ((tries = 0; tries < QV_WAIT_TRIES; tries++)); do
    SCREEN=$(t capture-pane -p -t qv 2>/dev/null)
    [[ $SCREEN == *"$text"* ]] && { capture; return 0; }
    sleep 0.1
  done
  capture
  return 1
}

# Waits until a row of the plain screen holds the text.
wait_for_row() {
  local row=$1 text=$2 tries line
  for ((tries = 0; tries < QV_WAIT_TRIES; tries++)); do
    line=$(t capture-pane -p -t qv -S "$row" -E "$row" 2>/dev/null)
    [[ $line == *"$text"* ]] && { capture; return 0; }
    sleep 0.1
  done
  capture
  return 1
}

# The text of a row from a column, as long as want.
expect_text() {
  local row=$1 col=$2 want=$3 got= i
  for ((i = 0; i < ${#want}; i++)); do got+=${CH[row * 80 + col + i]:- }; done
  [[ $got == "$want" ]] || fail "row $row col $col: want '$want', got '$got'"
}

# A cell's character and colours (SGR numbers: foreground, background).
expect_cell() {
  local row=$1 col=$2 ch=$3 fg=$4 bg=$5 at=$(($1 * 80 + $2))
  local got="${CH[at]:-?} ${FG[at]:-?}/${BG[at]:-?}"
  [[ $got == "$ch $fg/$bg" ]] || fail "cell $row,$col: want '$ch $fg/$bg', got '$got'"
}

# Waits until a cell shows the colours, then checks it.
wait_cell() {
  local row=$1 col=$2 fg=$4 bg=$5 tries at=$(($1 * 80 + $2))
  for ((tries = 0; tries < QV_WAIT_TRIES; tries++)); do
    capture
    [[ ${FG[at]:-} == "$fg" && ${BG[at]:-} == "$bg" ]] && break
    sleep 0.1
  done
  expect_cell "$@"
}

dump_on_failure() {
  ((failures)) && { echo "--- screen ---"; echo "$SCREEN"; }
}

# --- run -------------------------------------------------------------------------------
# Starts the program in a fresh tmux session "qv" with the configuration directory given,
# and the terminal type (xterm-256color unless given) and more variables after it.
start_program() {
  qv_tmux_start qv \
    "cd '$fix' && env TERM=${2:-xterm-256color} ${3:-} LANG=C.UTF-8 VOVIDADE='$1' \
     QUORVANIX_DRIVE_D='$fix' QUORVANIX_LPT1=null QUORVANIX_LPT2=null '$bin'; \
     echo QV-EXIT \$?; exec sleep 600" || { echo "FAIL: $QV_TMUX_ERROR"; exit 1; }
}

# Checks that the program ended with status 0 and gave the terminal back.
expect_ended() {
  if ! wait_for "QV-EXIT"; then
    fail "the program did not end"
    return
  fi
  [[ $SCREEN == *"QV-EXIT 0"* ]] || fail "exit status: $(grep QV-EXIT <<<"$SCREEN")"
  [[ $SCREEN == *"QUORVANIX"* || $SCREEN == *"Quit Quorvanix"* || $SCREEN == *"VOVIDADE"* ]] &&
    fail "the program's screen is still in the pane"
  local alt
  alt=$(t display-message -p -t qv '#{alternate_on}')
  [[ $alt == 0 ]] || fail "the alternate screen is still on"
}

start_program "$cfg"

# The title screen, drawn on the bright-background colours of a first start.
if ! wait_for "Press a key"; then
  fail "no title screen"
else
  expect_text 18 6 "░▒▓█ Version 6.60 █▓▒░"
  expect_text 18 42 "(tm)"
  expect_text 1 59 "V6.6"
  expect_cell 0 0 "▒" 34 106  # the background pattern in HIGHLITE (B1h)
  [[ $SCREEN == *"██┐"* ]] || fail "no block letters on the title screen"
fi
dump_on_failure
t send-keys -t qv Enter

# The list on drive D:, directories first, each cell with its marker and colour.
if ! wait_for "NOTES.TXT"; then
  fail "the file list did not appear"
else
  expect_text 0 1 " QUORVANIX V6.6 "
  expect_text 0 22 "D:\\"
  expect_text 3 17 "View"
  expect_text 5 1 "SUB"
  # The cursor bar (CURSOR 0Ah) on the first cell: the browser draws it once the turn
  # has discarded waiting keys, so keys sent from here on are taken.
  wait_cell 5 1 "S" 92 40
  expect_text 6 1 "NOTES.TXT"
  expect_cell 6 1 "N" 93 47     # written today: TODAY (7Eh)
  expect_cell 6 13 "²" 93 47
  expect_text 7 1 "README.DOC"
  expect_cell 7 13 "²" 93 47
  expect_text 24 0 "INS"
  expect_cell 24 0 "I" 34 106   # the status line in HIGHLITE (B1h)
fi
dump_on_failure

# Tag NOTES.TXT and move on: its marker becomes the tagged-today arrow in MARK (E4h).
t send-keys -t qv Down Space
wait_for_row 6 "←" || fail "Space did not tag NOTES.TXT"
t send-keys -t qv Down
wait_cell 6 1 "N" 31 103
expect_cell 6 13 "←" 31 103
expect_cell 7 1 "R" 92 40
dump_on_failure

# Ctrl-X: sorting by extension puts .DOC before .TXT; the rescan drops the tags.
t send-keys -t qv C-x
wait_for_row 6 "README.DOC" || fail "Ctrl-X did not sort by extension"
wait_cell 5 1 "S" 92 40  # back in the browser after the rescan
expect_text 6 1 "README.DOC"
expect_text 7 1 "NOTES.TXT"
expect_cell 7 13 "²" 93 47
dump_on_failure

# Q opens the quit prompt, Y ends the program.
t send-keys -t qv q
if ! wait_for "Quit Quorvanix?"; then
  fail "no quit prompt"
else
  expect_text 5 57 "  Quit Quorvanix?"
  expect_text 7 64 "[Y]es"  # column 57 holds the mouse pointer
fi
t send-keys -t qv y
expect_ended
dump_on_failure

# The configuration file: the whole record, with the new sort mode in it.
conf=$cfg/quor6.cfg
if [[ ! -f $conf ]]; then
  fail "no configuration file at $conf"
else
  size=$(stat -c %s "$conf")
  [[ $size == 362 ]] || fail "configuration file is $size bytes, not 362"
  normal=$(od -An -tu1 -j0 -N1 "$conf" | tr -d ' ')
  sort_mode=$(od -An -tu1 -j204 -N1 "$conf" | tr -d ' ')
  [[ $normal == 112 ]] || fail "NORMAL colour saved as $normal, not 70h"
  [[ $sort_mode == 1 ]] || fail "sort mode saved as $sort_mode, not 1"
fi

# A configuration directory that cannot be made (a file stands in its way): the settings
# cannot be saved, the data-path screen says so and waits, and the program still ends.
printf 'x' >"$work/blocker"
start_program "$work/blocker/config"
wait_for "Press a key" && t send-keys -t qv Enter
wait_for "NOTES.TXT" || fail "the file list did not appear (second run)"
wait_cell 5 1 "S" 92 40
t send-keys -t qv Escape
wait_for "Quit Quorvanix?" && t send-keys -t qv y
if ! wait_for "could not find the following path"; then
  fail "no data-path error screen"
else
  expect_text 8 9 "Your SET VOVIDADE=  statement is not set up correctly!"
  shown=$work/blocker/config/quor6.cfg
  ((${#shown} > 64)) && shown="...${shown: -61}"  # a long path shows its tail
  expect_text 14 9 "$shown"
  expect_text 17 9 "Press a key."
fi
dump_on_failure
t send-keys -t qv Enter
expect_ended
[[ -e $work/blocker/config ]] && fail "a configuration directory appeared under a file"
dump_on_failure

# The colours saved above on a 256-colour terminal, shown where terminfo describes eight
# colours (tmux's default TERM=screen, plain xterm): bright backgrounds stay bright
# through the family's richer description, never blinking text; QUORVANIX_COLORS=8 shows
# the dim background, still not blinking.
for run in "screen::106" "xterm::106" "screen:QUORVANIX_COLORS=8:46"; do
  IFS=: read -r term extra bg <<<"$run"
  start_program "$cfg" "$term" "$extra"
  if ! wait_for "Press a key"; then
    fail "no title screen with TERM=$term $extra"
  else
    expect_cell 0 0 "▒" 34 "$bg"
    ((${BL[0]:-0} == 0)) || fail "TERM=$term $extra: the bright background blinks"
  fi
  dump_on_failure
done

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: title, list, tagging, sort cycle, quit, configuration file, terminal restored, data-path screen, colours on eight-colour terminals"
