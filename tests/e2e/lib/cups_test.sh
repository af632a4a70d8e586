# The head of the CUPS end-to-end scripts, sourced by them: the program (the script's
# first argument), skip and fail (with the private server's last log lines), and the
# private tmux server and cupsd helpers; the tmux server is stopped at exit. For the
# full-screen program in session qv: screen_has TEXT, wait_screen TEXT (fails with the
# screen when TEXT never shows), and print_a_txt.
bin="${1:?usage: $0 path/to/quorvanix}"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -n "${T:-}" ] && [ -f "$T/log/error_log" ] && tail -20 "$T/log/error_log"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/tmux_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/private_cupsd.sh"
qv_cleanup() { qv_tmux_stop; }

# print_a_txt WORK SPEC: the full-screen program in session qv, started in WORK/files
# (settings in WORK/qvcfg) with LPT1 mapped to SPEC, prints A.TXT from the file list.
print_a_txt() {
  qv_tmux_start qv \
    "cd '$1/files' && env TERM=xterm-256color VOVIDADE='$1/qvcfg' CUPS_SERVER='$sock' \
     QUORVANIX_LPT1=$2 '$bin'; sleep 5" || fail "$QV_TMUX_ERROR"
  wait_screen "Press a key"
  t send-keys -t qv Space
  wait_screen "A.TXT"
  t send-keys -t qv Down Down Space; sleep 0.2
  t send-keys -t qv p
  wait_screen "[R]edirect to file"
  t send-keys -t qv p
}
screen_has() { t capture-pane -p -t qv 2>/dev/null | grep -qF -- "$1"; }
wait_screen() {
  for _ in $(seq "$QV_WAIT_TRIES"); do screen_has "$1" && return 0; sleep 0.1; done
  t capture-pane -p -t qv; qv_tmux_stop; fail "never saw '$1' on the screen"
}
