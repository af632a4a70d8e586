# The head that the full-screen end-to-end tests share, sourced by the test scripts: the
# program to run, a temporary directory with a private tmux server (both gone at exit),
# the program started in that server, and the ways to read and drive its screen.
#
#   qv_screen_setup BIN [TOOL...]  BIN is the program (the script's first argument); the
#                                  test skips (77) when tmux or a TOOL is missing. Sets bin,
#                                  work (the temporary directory) and session.
#   qv_start_program [ENV...]      the program in $work/files with its configuration in
#                                  $work/cfg, TERM=xterm-256color and ENV (NAME=value words)
#   fail TEXT                      says what failed with the screen, and ends the test
#   screen / row N                 the screen as text / its row N (0 = the top)
#   seen TEXT [TRIES]              TEXT on the screen within TRIES tenths of a second
#   wait_for TEXT / wait_gone TEXT fail unless TEXT comes / goes within QV_WAIT_TRIES
#   row_starts N TEXT              fail unless row N comes to start with TEXT
#   keys KEY...                    sends keys and gives the program a moment
#   past_title TEXT                the title screen waits for a key; then TEXT shows
#   quit_for_record FILE           quits through the prompt; sets cfg to $work/cfg/FILE and
#                                  fails unless the program wrote it
#   bytes OFFSET COUNT             those bytes of $cfg in hex ("1b 40")

source "$(dirname "${BASH_SOURCE[0]}")/tmux_server.sh"

qv_screen_setup() {
  local name tool
  name=$(basename "$0")
  bin=${1:?usage: $name path/to/quorvanix}
  shift
  bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
  [ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }
  for tool in tmux "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  work=$(mktemp -d)
  session="qv"
  qv_tmux_init "$work"
  trap 'qv_tmux_stop; rm -rf "$work"' EXIT
}

qv_start_program() {
  qv_tmux_start "$session" \
    "cd '$work/files' && env TERM=xterm-256color VOVIDADE='$work/cfg' $* '$bin'; sleep 5" ||
    { echo "FAIL: $QV_TMUX_ERROR"; exit 1; }
}

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  t capture-pane -p -t "$session" 2>/dev/null
  exit 1
}

screen() { t capture-pane -p -t "$session"; }
row() { screen | sed -n "$(($1 + 1))p"; }

seen() {
  for _ in $(seq "${2:-$QV_WAIT_TRIES}"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

wait_for() { seen "$1" || fail "never saw '$1'"; }

wait_gone() {
  for _ in $(seq "$QV_WAIT_TRIES"); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "'$1' stayed on the screen"
}

row_starts() {
  for _ in $(seq "$QV_WAIT_TRIES"); do
    [[ $(row "$1") == "$2"* ]] && return 0
    sleep 0.1
  done
  fail "row $1 does not start with '$2' (it reads '$(row "$1")')"
}

keys() { t send-keys -t "$session" "$@"; sleep 0.2; }

past_title() {
  wait_for "Press a key"
  keys Space
  wait_for "$1"
}

quit_for_record() {
  keys Escape
  wait_for "Quit Quorvanix?"
  keys y
  cfg="$work/cfg/$1"
  for _ in $(seq "$QV_WAIT_TRIES"); do [ -s "$cfg" ] && break; sleep 0.1; done
  [ -s "$cfg" ] || fail "no configuration file $1 written"
}

bytes() { od -An -tx1 -v -j "$1" -N "$2" "$cfg" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
