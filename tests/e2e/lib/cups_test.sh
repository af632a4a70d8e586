# The head of the CUPS end-to-end scripts, sourced by them: the program (the script's
# first argument), skip and fail (with the private server's last log lines), and the
# private tmux server and cupsd helpers; the tmux server is stopped at exit. For the
# full-screen program in session qv: screen_has TEXT, and wait_screen TEXT (fails with
# the screen when TEXT never shows).
bin="${1:?usage: $0 path/to/quorvanix}"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -n "${T:-}" ] && [ -f "$T/log/error_log" ] && tail -20 "$T/log/error_log"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/tmux_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/private_cupsd.sh"
qv_cleanup() { qv_tmux_stop; }

screen_has() { t capture-pane -p -t qv 2>/dev/null | grep -qF -- "$1"; }
wait_screen() {
  for _ in $(seq "$QV_WAIT_TRIES"); do screen_has "$1" && return 0; sleep 0.1; done
  t capture-pane -p -t qv; qv_tmux_stop; fail "never saw '$1' on the screen"
}
