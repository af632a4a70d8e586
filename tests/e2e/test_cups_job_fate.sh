#!/usr/bin/env bash
# A job the print server took but will not print is reported as failed, with the
# server's reason, not as printed: back ends that abort, cancel, hold or stop, a filter
# that fails. A queue that holds every job until released is a notice, as a stopped
# queue is; a job still printing when the short wait is over counts as sent, and Esc
# ends that wait in the full-screen program. On a private cupsd.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/cups_test.sh"
start_private_cupsd

# fate:CODE ends every job with the back end's exit code CODE (its meaning to CUPS: 1
# failed, 3 hold, 4 stop the queue, 5 cancel), saying why; fate:slow takes 8 seconds.
cat > "$T/bin/backend/fate" <<'BE'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct fate "Unknown" "Quorvanix test fate"'; exit 0; fi
cat > /dev/null
code="${DEVICE_URI#fate:}"
if [ "$code" = slow ]; then sleep 8; exit 0; fi
echo "ERROR: the test printer ends the job with $code" >&2
exit "$code"
BE
chmod 700 "$T/bin/backend/fate"
# A filter that fails on every job, behind a driver description of its own.
cat > "$T/bin/filter/qvfailing" <<'F'
#!/bin/sh
echo "ERROR: the test filter cannot read the job" >&2
exit 1
F
chmod 755 "$T/bin/filter/qvfailing"
cat > "$T/failing.ppd" <<'P'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QVFAIL.PPD"
*Manufacturer: "Test"
*Product: "(Test Printer)"
*ModelName: "Failing Filter"
*ShortNickName: "Failing Filter"
*NickName: "Failing Filter"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*cupsFilter2: "text/plain application/vnd.cups-raw 0 qvfailing"
*cupsFilter2: "application/pdf application/vnd.cups-raw 0 qvfailing"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
P

out="$T/out"
add_queue() {  # add_queue NAME URI LPADMIN-ARGS...
  local q="$1" uri="$2"
  shift 2
  lpadmin -p "$q" -E -v "$uri" "$@" >/dev/null 2>&1 || fail "lpadmin: $q"
  cupsenable "$q" && cupsaccept "$q" || fail "could not enable $q"
}
add_queue qvabort fate:1 -m raw -o printer-error-policy=abort-job
add_queue qvcancel fate:5 -m raw
add_queue qvhold fate:3 -m raw
add_queue qvstop fate:4 -m raw
add_queue qvfilter "capture:$out/filter" -P "$T/failing.ppd"
add_queue qvkept "capture:$out/kept" -m raw -o job-hold-until-default=indefinite
add_queue qvgood "capture:$out/good" -m raw
add_queue qvslow fate:slow -m raw

work="$T/work"
mkdir -p "$work" && cd "$work" || fail "no work directory"
export XDG_CONFIG_HOME="$work/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
printf 'A line to print\n' > job.txt

# DESTINATION  EXIT  WORDS THE PROGRAM SAYS (a grep -E pattern)
cases=(
  "cups-raw:qvabort   1 job qvabort-[0-9]+ did not print, the server aborted it: .*ends the job with 1"
  "cups-raw:qvcancel  1 did not print, it was cancelled: .*ends the job with 5"
  "cups-raw:qvhold    1 did not print, the server holds it: .*ends the job with 3"
  "cups-raw:qvstop    1 did not print, the queue stopped \(cupsenable qvstop .*ends the job with 4"
  "cups-text:qvfilter 1 did not print, it stopped: .*[Ff]ilter"
  "cups:qvfilter      1 did not print, it stopped: .*[Ff]ilter"
  "cups-raw:qvkept    0 job qvkept-[0-9]+ is held until it is released; .*lp -i qvkept-[0-9]+ -H resume"
  "cups-raw:qvgood    0 ^$"
)
for c in "${cases[@]}"; do
  read -r dest want_rc words <<<"$c"
  said=$("$bin" print --to "$dest" job.txt 2>&1)
  rc=$?
  [ "$rc" -eq "$want_rc" ] || fail "$dest: exit $rc, not $want_rc: $said"
  grep -qE -- "$words" <<<"$said" || fail "$dest: the program said '$said', not /$words/"
  echo "ok: $dest: exit $rc: ${said:-(nothing)}"
done
[ -n "$(lpstat -o qvkept 2>/dev/null)" ] || fail "the queue's hold did not keep the job"
[ -f "$out/kept" ] && fail "the held job printed all the same"
wait_for_bytes "$out/good" 1 || fail "the good queue printed nothing"

# A job still printing when the wait is over went: exit 0, after a few seconds at most.
start=$(date +%s)
said=$("$bin" print --to cups-raw:qvslow job.txt 2>&1) || fail "a slow job counted as failed: $said"
took=$(($(date +%s) - start))
[ "$took" -lt 8 ] || fail "the program waited ${took}s for a slow printer"
echo "ok: a job still printing went (the program waited ${took}s)"

# The full-screen program: the red notice gives the server's reason; while it waits for
# a slow job it says so, and Esc ends the wait.
if command -v tmux >/dev/null; then
  mkdir -p "$work/files" "$work/qvcfg"
  printf 'text\r\n' > "$work/files/a.txt"
  qv_tmux_init "$work"
  print_a_txt "$work" cups-raw:qvabort
  wait_screen "Printer not ready"
  row=$(t capture-pane -p -t qv | sed -n 4p)
  grep -qE "aborted it: .*ends the job with 1" <<<"$row" || fail "the notice lacks the reason: '$row'"
  qv_tmux_stop
  echo "ok: the full-screen notice gives the reason: $(sed 's/^ *//' <<<"$row")"

  print_a_txt "$work" cups-raw:qvslow
  wait_screen "Checking that the print server prints the job"
  t send-keys -t qv Escape
  # The wait would last 3 seconds; Esc ends it well before.
  for _ in $(seq 20); do screen_has "Checking that the print server" || break; sleep 0.1; done
  screen_has "Checking that the print server" && fail "Esc did not end the wait: $(t capture-pane -p -t qv)"
  screen_has "Printer not ready" && fail "a job still printing showed as failed"
  wait_screen "A.TXT"
  qv_tmux_stop
  echo "ok: the full-screen program shows its wait for the server, and Esc ends it"
fi
exit 0
