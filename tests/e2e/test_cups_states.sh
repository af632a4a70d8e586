#!/usr/bin/env bash
# A CUPS queue's states as a print administrator sets them, on a private cupsd: a stopped
# queue (cupsdisable) still takes the job, which waits there and prints after cupsenable,
# and the program says it is held and why; a queue that rejects jobs (cupsreject -r) gives
# its reason, on the command line and in the full-screen program; no server is not a
# missing queue; a server that stops during a job from a pipe is reported at once and
# leaves no job behind; a slow pipe's output reaches standard output as it comes.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/cups_test.sh"
start_private_cupsd

out="$T/out"
lpadmin -p qvstate -E -v "capture:$out/state" -m raw >/dev/null 2>&1 || fail "lpadmin: raw queue"
cupsenable qvstate && cupsaccept qvstate || fail "could not enable qvstate"

work="$T/work"
mkdir -p "$work" && cd "$work" || fail "no work directory"
export XDG_CONFIG_HOME="$work/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
printf 'A line to print\n' > job.txt
"$bin" print --to - job.txt > expected.bin || fail "print to standard output failed"
want=$(stat -c %s expected.bin)
export QUORVANIX_LPT1=cups:qvstate

# Jobs the server still holds, one per line.
open_jobs() { lpstat -o qvstate 2>/dev/null; }

# A stopped queue that still accepts jobs: the job is held there, and prints once enabled.
cupsdisable -r "out of paper" qvstate || fail "cupsdisable failed"
said=$("$bin" print --to LPT1 job.txt 2>&1) || fail "a stopped queue refused the job: $said"
grep -q "held" <<<"$said" && grep -qF "out of paper" <<<"$said" ||
  fail "no word that the job is held and why: $said"
[ -n "$(open_jobs)" ] || fail "the stopped queue holds no job"
[ -f "$out/state" ] && fail "the stopped queue printed at once"
cupsenable qvstate || fail "cupsenable failed"
wait_for_bytes "$out/state" "$want" || fail "the held job did not print after cupsenable"
cmp expected.bin "$out/state" || fail "the held job's bytes differ"
echo "ok: a stopped queue holds the job until enabled: $said"

# A queue that rejects jobs gives its reason.
cupsreject -r "maintenance" qvstate || fail "cupsreject failed"
if said=$("$bin" print --to LPT1 job.txt 2>&1); then fail "a rejecting queue claimed success"; fi
grep -q "not accepting jobs" <<<"$said" && grep -qF "maintenance" <<<"$said" ||
  fail "the reject reason is not given: $said"
echo "ok: a rejecting queue gives its reason: $said"

# ... and so does the full-screen program, below its not-ready notice.
if command -v tmux >/dev/null; then
  mkdir -p "$work/files" "$work/qvcfg"
  printf 'text\r\n' > "$work/files/a.txt"
  qv_tmux_init "$work"
  print_a_txt "$work" cups:qvstate
  wait_screen "Printer not ready"
  screen=$(t capture-pane -p -t qv)
  row=$(sed -n 4p <<<"$screen")
  grep -qF "not accepting jobs (maintenance)" <<<"$row" || fail "the notice lacks the reason: $screen"
  [ "${row:3:1}" != " " ] || fail "the reason does not start in column 4: '$row'"
  [ -n "${QV_SHOW:-}" ] && echo "$screen"
  qv_tmux_stop
  echo "ok: the full-screen notice gives the reason: $(sed 's/^ *//' <<<"$row")"
fi
cupsaccept qvstate || fail "cupsaccept failed"

# The full-screen program says so too when its job is held on a stopped queue.
if command -v tmux >/dev/null; then
  rm -f "$out/state"
  cupsdisable -r "toner low" qvstate || fail "cupsdisable failed"
  print_a_txt "$work" cups:qvstate
  wait_screen "Job qvstate-"
  screen=$(t capture-pane -p -t qv)
  grep -qF "is stopped (toner low)" <<<"$screen" && grep -qF "cupsenable qvstate). Press a key" <<<"$screen" ||
    fail "the held notice lacks why or what to do: $screen"
  [ -n "${QV_SHOW:-}" ] && echo "$screen"
  qv_tmux_stop
  cupsenable qvstate || fail "cupsenable failed"
  wait_for_bytes "$out/state" 1 || fail "the full-screen program's held job did not print after cupsenable"
  echo "ok: the full-screen program says its job is held and why"
fi

# No server at all is said as such, not as a missing queue.
if said=$(CUPS_SERVER="$T/no-such.sock" "$bin" print --to LPT1 job.txt 2>&1); then
  fail "printing with no server claimed success"
fi
grep -q "print server.*cannot be reached" <<<"$said" || fail "no server looks like: $said"
echo "ok: no server: $said"

# A server that stops during a job from a pipe: reported at once (the pipe's writer has
# some 20 seconds to go), and the job is cancelled rather than left held on the server.
fifo="$work/slow.fifo"
mkfifo "$fifo"
(for i in $(seq 200); do printf 'line %d\n' "$i"; sleep 0.1; done) > "$fifo" &
writer=$!
QUORVANIX_LPT1=cups-raw:qvstate "$bin" print --to LPT1 - < "$fifo" > "$work/stream.out" 2>&1 &
printer=$!
# The job's request is under way once the server has seen its first lines.
started() { grep -q "POST /printers/qvstate" "$T/log/error_log" 2>/dev/null; }
for _ in $(seq 50); do started && break; sleep 0.1; done
started || fail "the streamed job never reached the server"
sleep 0.5
stop_cupsd_now
for _ in $(seq 50); do kill -0 "$printer" 2>/dev/null || break; sleep 0.1; done
launch_private_cupsd fail
if kill -0 "$printer" 2>/dev/null; then
  kill "$printer" "$writer" 2>/dev/null
  fail "the program did not stop when the server went away"
fi
wait "$printer" && fail "a job whose server went away claimed success"
kill "$writer" 2>/dev/null
grep -q "failed" "$work/stream.out" || fail "no message: $(cat "$work/stream.out")"
[ -z "$(open_jobs)" ] || fail "a job is left on the server: $(open_jobs); $(cat "$work/stream.out")"
echo "ok: the server going away ends the job at once, none left: $(cat "$work/stream.out")"
exit 0
