# A private tmux server for one end-to-end test, sourced by the test scripts.
#
# The server's socket lives in the test's own temporary directory, so no other test, user
# or leftover server shares it. Every start gets a fresh socket name, after the previous
# server has been stopped and seen to be gone: a server that is still shutting down can
# never answer the new start ("server exited unexpectedly"). A start that fails anyway
# (a busy machine) is retried a few times with growing pauses; a start that keeps failing
# says what tmux answered.
#
#   qv_tmux_init DIR            sockets go under DIR (the test's temporary directory)
#   qv_tmux_start SESSION CMD   a new server with one 80x25 session running CMD
#   t ARGS...                   tmux on the current server
#   qv_tmux_stop                stops the current server and waits until it is gone
#
# QV_WAIT_TRIES is how many tenths of a second a test waits for something on the screen
# before it calls it missing: long enough for a machine busy with a parallel build.
#
# QV_TMUX_ERROR holds the last start's error text when qv_tmux_start returns non-zero.

QV_TMUX_DIR=
QV_TMUX_SOCK=
QV_TMUX_COUNT=0
QV_TMUX_ERROR=
QV_TMUX_ATTEMPTS=${QV_TMUX_ATTEMPTS:-5}
QV_WAIT_TRIES=${QV_WAIT_TRIES:-300}

qv_tmux_init() {
  QV_TMUX_DIR=$1/tmux
  mkdir -p "$QV_TMUX_DIR" && chmod 700 "$QV_TMUX_DIR"
}

t() { tmux -S "$QV_TMUX_SOCK" -f /dev/null "$@"; }

# Waits (up to about 10 s) until no server answers on the current socket.
qv_tmux_stop() {
  [[ -n $QV_TMUX_SOCK ]] || return 0
  t kill-server >/dev/null 2>&1
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -S $QV_TMUX_SOCK ]] || return 0
    t list-sessions >/dev/null 2>&1 || { rm -f "$QV_TMUX_SOCK"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits (up to about 10 s) until the server lists the session.
qv_tmux_wait_session() {
  local i
  for ((i = 0; i < 100; i++)); do
    t has-session -t "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

qv_tmux_start() {
  local session=$1 cmd=$2 attempt pause=0.2
  [[ -n $QV_TMUX_DIR ]] || { QV_TMUX_ERROR="qv_tmux_init was not called"; return 1; }
  for ((attempt = 1; attempt <= QV_TMUX_ATTEMPTS; attempt++)); do
    qv_tmux_stop
    QV_TMUX_COUNT=$((QV_TMUX_COUNT + 1))
    QV_TMUX_SOCK=$QV_TMUX_DIR/s$QV_TMUX_COUNT
    if QV_TMUX_ERROR=$(t new-session -d -x 80 -y 25 -s "$session" "$cmd" 2>&1); then
      qv_tmux_wait_session "$session" && return 0
      QV_TMUX_ERROR="the server started but never listed session '$session'"
    fi
    sleep "$pause"
    pause=$(awk -v p="$pause" 'BEGIN { print p * 2 }')
  done
  QV_TMUX_ERROR="tmux could not start after $QV_TMUX_ATTEMPTS attempts: ${QV_TMUX_ERROR:-no message}"
  return 1
}
