#!/usr/bin/env bash
# The private tmux server that the end-to-end tests run in: started again and again while
# the previous server is still shutting down, every start must succeed; a start that
# cannot succeed must say what went wrong.
set -u
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux_server.sh"
trap 'qv_tmux_stop; rm -rf "$work"' EXIT
qv_tmux_init "$work"

# Each session ends by itself after a moment, so its server exits just when the next
# start comes in.
failed=0
for round in $(seq 15); do
  if ! qv_tmux_start qv "sleep 0.3"; then
    echo "FAIL: start $round: $QV_TMUX_ERROR"
    failed=1
  fi
  sleep "0.$((25 + RANDOM % 10))"
done
((failed)) && exit 1
[[ $QV_TMUX_SOCK == "$work"/* ]] || { echo "FAIL: socket $QV_TMUX_SOCK outside the test's directory"; exit 1; }

# A socket path no server can bind (far too long for a Unix socket): a plain message.
qv_tmux_init "$work/$(printf 'x%.0s' {1..120})"
if QV_TMUX_ATTEMPTS=2 qv_tmux_start qv "sleep 5"; then
  echo "FAIL: a start on an impossible socket claimed success"
  exit 1
fi
[[ $QV_TMUX_ERROR == "tmux could not start after 2 attempts: "?* ]] ||
  { echo "FAIL: unclear message: '$QV_TMUX_ERROR'"; exit 1; }
echo "PASS: 15 quick restarts; a failed start says: $QV_TMUX_ERROR"
