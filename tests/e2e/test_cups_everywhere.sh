#!/usr/bin/env bash
# An IPP Everywhere printer: ippeveprinter (Letter paper, taking PDF and PWG raster,
# quarter-inch margins) behind a queue the private cupsd made with `-m everywhere`.
# cups: sends it the program's own PDF pages, one page per engine page, on the printer's
# Letter paper inside its margins; cups-raw: is refused before any job is made, naming
# what the printer takes. ippeveprinter announces itself through DNS-SD: where no Avahi
# daemon runs, a private one (on a private D-Bus, on the loopback interface only) serves.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/cups_test.sh"
command -v ippeveprinter >/dev/null || skip "ippeveprinter (cups-ipp-utils) is not installed"
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || skip "poppler-utils is not installed"
start_private_cupsd

dnssd_pids=()
ipp_pid=""
qv_cleanup() {
  qv_tmux_stop
  [ -n "$ipp_pid" ] && kill "$ipp_pid" 2>/dev/null
  for p in "${dnssd_pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "$ipp_pid" ] && wait "$ipp_pid" 2>/dev/null
  return 0
}

# start_printer PORT: ippeveprinter on PORT, answering; false when it does not come up.
start_printer() {
  mkdir -p "$T/ippspool"
  ippeveprinter -k -d "$T/ippspool" -n localhost -p "$1" -f application/pdf,image/pwg-raster \
    "QV Everywhere" >"$T/log/ippeveprinter" 2>&1 &
  ipp_pid=$!
  for _ in $(seq 50); do
    ipptool -q "ipp://localhost:$1/ipp/print" get-printer-attributes.test 2>/dev/null && return 0
    kill -0 "$ipp_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$ipp_pid" 2>/dev/null
  wait "$ipp_pid" 2>/dev/null
  ipp_pid=""
  return 1
}

# A private D-Bus and Avahi for ippeveprinter's DNS-SD, published on loopback only.
start_private_dnssd() {
  command -v dbus-daemon >/dev/null && command -v avahi-daemon >/dev/null ||
    skip "no Avahi daemon runs and avahi-daemon or dbus-daemon is not installed"
  mkdir -p "$T/dnssd"
  cat > "$T/dnssd/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$T/dnssd/bus.sock</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
  cat > "$T/dnssd/avahi.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
CONF
  dbus-daemon --config-file="$T/dnssd/bus.conf" --nofork >"$T/log/dbus" 2>&1 &
  dnssd_pids+=($!)
  for _ in $(seq 50); do [ -S "$T/dnssd/bus.sock" ] && break; sleep 0.1; done
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$T/dnssd/bus.sock"
  avahi-daemon -f "$T/dnssd/avahi.conf" --no-drop-root --no-chroot --no-rlimits >"$T/log/avahi" 2>&1 &
  dnssd_pids+=($!)
  for _ in $(seq 50); do grep -q "startup complete" "$T/log/avahi" && return 0; sleep 0.1; done
  skip "the private Avahi daemon did not start: $(tail -2 "$T/log/avahi")"
}

port=$(( 20000 + RANDOM % 20000 ))
if ! start_printer "$port"; then
  grep -q "DNS-SD" "$T/log/ippeveprinter" || fail "ippeveprinter did not start: $(cat "$T/log/ippeveprinter")"
  start_private_dnssd
  start_printer "$port" || fail "ippeveprinter did not start: $(cat "$T/log/ippeveprinter")"
fi
ln -s /usr/lib/cups/backend/ipp "$T/bin/backend/ipp"
lpadmin -p qvipp -E -v "ipp://localhost:$port/ipp/print" -m everywhere >/dev/null 2>&1 ||
  fail "lpadmin: the IPP Everywhere queue"
cupsenable qvipp && cupsaccept qvipp || fail "could not enable qvipp"
# cupsd makes the queue's PPD from the printer's answers in the background: until then
# the queue is a raw one ("Local Raw Printer").
made() { lpoptions -p qvipp 2>/dev/null | grep -q "printer-make-and-model='Local Raw Printer'" && return 1; return 0; }
for _ in $(seq 100); do made && break; sleep 0.1; done
made || fail "cupsd never made the IPP Everywhere queue's PPD"

work="$T/work"
mkdir -p "$work" && cd "$work" || fail "no work directory"
export XDG_CONFIG_HOME="$work/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
for i in $(seq 150); do printf 'Line %d of the report\n' "$i"; done > report.txt
opts=(--header --mode 1 --page-length 72 --skip 6)
engine_pages=$("$bin" print "${opts[@]}" --to - report.txt | tr -cd '\f' | wc -c)
[ "$engine_pages" -eq 3 ] || fail "the engine's job has $engine_pages pages, not 3"

# The job as PDF pages: the printer keeps what it received (-k).
said=$(QUORVANIX_LPT2=cups:qvipp "$bin" print --verbose "${opts[@]}" --to LPT2 report.txt 2>&1 >/dev/null) ||
  fail "print to cups:qvipp failed: $said"
grep -qF "PDF pages drawn by the program" <<<"$said" || fail "--verbose does not say pages: $said"
got=""
for _ in $(seq "$QV_WAIT_TRIES"); do
  got=$(ls "$T/ippspool"/*.pdf 2>/dev/null | head -1)
  [ -n "$got" ] && pdfinfo "$got" >/dev/null 2>&1 && break
  sleep 0.1
done
[ -n "$got" ] || fail "the printer received no PDF: $(ls "$T/ippspool")"
info=$(pdfinfo "$got")
grep -q "^Pages: *$engine_pages$" <<<"$info" || fail "the printer got other than $engine_pages pages: $info"
grep -q "^Page size: *612 x 792" <<<"$info" || fail "the pages are not on the printer's Letter paper: $info"
"$bin" print "${opts[@]}" --to "pdf:$work/expected.pdf" report.txt || fail "print to pdf: failed"
words() { pdftotext -layout "$1" - | tr -s ' \n\f' '   '; }  # the text, spacing aside
[ "$(words "$got")" = "$(words expected.pdf)" ] || fail "the printer's pages hold other text than the job's"
# Every word inside the printer's quarter-inch margins.
pdftotext -bbox "$got" - | awk -F'"' '/<word/ { if ($2 < 18 || $4 < 18 || $6 > 594 || $8 > 774) bad = 1 }
                                        END { exit bad }' || fail "the pages reach into the printer's margins"
echo "ok: the IPP Everywhere printer gets $engine_pages PDF pages on Letter, inside its margins: $said"

# Raw bytes the printer cannot take: refused before a job is made.
jobs_before=$(lpstat -W all -o qvipp 2>/dev/null | wc -l)
said=$(QUORVANIX_LPT2=cups-raw:qvipp "$bin" print "${opts[@]}" --to LPT2 report.txt 2>&1 >/dev/null) &&
  fail "cups-raw: to a PDF printer claimed success"
grep -qF "PDF" <<<"$said" || fail "the refusal does not name what the printer takes: $said"
[ "$(lpstat -W all -o qvipp 2>/dev/null | wc -l)" -eq "$jobs_before" ] || fail "cups-raw: made a job all the same"
echo "ok: cups-raw: to a printer that takes only pages is refused before the job: $said"
exit 0
