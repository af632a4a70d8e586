#!/usr/bin/env bash
# Printing through a real cupsd: a private server (own configuration, socket, spool),
# a raw queue whose backend appends each job to a file, and the bytes it captured
# compared with the same job written to standard output; the full-screen program's job
# is named after its file. A missing queue must fail with a message and a non-zero exit
# (stopped and rejecting queues: test_cups_states.sh).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/cups_test.sh"
start_private_cupsd

cap="$T/out/captured.bin"
lpadmin -p qvraw -E -v "capture:$cap" -m raw >/dev/null 2>&1 ||
  lpadmin -p qvraw -E -v "capture:$cap" >/dev/null 2>&1 || fail "lpadmin could not add the raw queue"
cupsenable qvraw && cupsaccept qvraw || fail "could not enable the queue"

# A job with printer codes, a header, line numbers, a tab, line-drawing bytes and two
# pages, so raw must mean raw.
work="$T/work"
mkdir -p "$work" && cd "$work" || fail "no work directory"
export XDG_CONFIG_HOME="$work/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
{
  printf 'First line\n\tindented by a tab\nbox \xc9\xcd\xbb bytes\n'
  for i in $(seq 70); do printf 'line %d of the job\n' "$i"; done
  printf '\x0cafter a form feed\n'
} > job.txt
opts=(--header --line-numbers --mode 1 --copies 2)

expected="$work/expected.bin"
"$bin" print "${opts[@]}" --to - job.txt > "$expected" || fail "print to standard output failed"
[ -s "$expected" ] || fail "nothing was printed to standard output"

QUORVANIX_LPT1=cups:qvraw "$bin" print "${opts[@]}" --to LPT1 job.txt || fail "print --to LPT1 failed"
want=$(stat -c %s "$expected")
for _ in $(seq "$QV_WAIT_TRIES"); do
  [ -f "$cap" ] && [ "$(stat -c %s "$cap")" -ge "$want" ] && break
  sleep 0.1
done
[ -f "$cap" ] || fail "the queue captured nothing"
cmp "$expected" "$cap" || fail "the captured job differs from the same job on standard output"
echo "ok: raw CUPS job matches ($want bytes)"

# The configured device (no --to): LPT1 is the default output device.
rm -f "$cap" "$cap.title" "$cap.type"
QUORVANIX_LPT1=cups:qvraw "$bin" print "${opts[@]}" job.txt || fail "print to the configured LPT1 failed"
for _ in $(seq "$QV_WAIT_TRIES"); do
  [ -f "$cap" ] && [ "$(stat -c %s "$cap")" -ge "$want" ] && break
  sleep 0.1
done
cmp "$expected" "$cap" || fail "the job on the configured device differs"
echo "ok: configured device LPT1 reaches the queue"

# Text mode: the code page 437 text arrives as UTF-8 (a raw queue passes it on as it
# came), printer control bytes other than line ends and form feeds left out, and no line
# end behind a form feed (a renderer would start the next page a line lower).
if command -v iconv >/dev/null; then
  rm -f "$cap" "$cap.title" "$cap.type"
  QUORVANIX_LPT2=cups-text:qvraw "$bin" print "${opts[@]}" --to LPT2 job.txt || fail "print to cups-text failed"
  perl -0777 -ne 'exit(/\f\r\n/ ? 0 : 1)' "$expected" || fail "the job has no page break to check"
  tr -d '\000-\010\013\016-\037' < "$expected" | perl -0777 -pe 's/\f(?:\r\n|\r|\n)/\f/g' |
    iconv -f CP437 -t UTF-8 > "$work/expected.utf8" || fail "iconv failed"
  want_text=$(stat -c %s "$work/expected.utf8")
  for _ in $(seq "$QV_WAIT_TRIES"); do
    [ -f "$cap" ] && [ "$(stat -c %s "$cap")" -ge "$want_text" ] && break
    sleep 0.1
  done
  perl -0777 -ne 'exit(/\f[\r\n]/ ? 0 : 1)' "$cap" && fail "a line end follows a form feed in the text job"
  cmp "$work/expected.utf8" "$cap" || fail "the text job is not the UTF-8 of the raw job"
  echo "ok: cups-text sends the text as UTF-8 ($want_text bytes)"

  # A UTF-8 file reaches a text queue with every character, also those code page 437
  # lacks: the same job as a UTF-8 printer gets it.
  rm -f "$cap" "$cap.title" "$cap.type"
  printf '\xd0\x96\xd0\xb8\xd0\xb2 \xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 caf\xc3\xa9 \xe4\xb8\xad\n' > utf8.txt
  "$bin" print --no-header --codepage utf-8 --to - utf8.txt | tr -d '\000-\010\013\016-\037' > "$work/expected.u8"
  grep -q "$(printf '\xd0\x96\xd0\xb8\xd0\xb2')" "$work/expected.u8" || fail "the UTF-8 job lost its Cyrillic"
  QUORVANIX_LPT2=cups-text:qvraw "$bin" print --no-header --to LPT2 utf8.txt || fail "print of UTF-8 to cups-text failed"
  want_u8=$(stat -c %s "$work/expected.u8")
  for _ in $(seq "$QV_WAIT_TRIES"); do
    [ -f "$cap" ] && [ "$(stat -c %s "$cap")" -ge "$want_u8" ] && break
    sleep 0.1
  done
  cmp "$work/expected.u8" "$cap" || fail "the text queue did not get the UTF-8 file's characters"
  echo "ok: a UTF-8 file reaches cups-text with all its characters"
fi

# Rendered by CUPS's own text filter: the pages of a cups-text: job start at the same
# height as those of lp of the same file. The engine's own bytes, with the line end it
# puts behind each form feed, start pages 2 and on a line lower: that shows the check
# can see the difference.
pdf_ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
if [ -x /usr/lib/cups/filter/texttopdf ] && [ -f "$pdf_ppd" ] && command -v pdftotext >/dev/null; then
  lpadmin -p qvtext -E -v "capture:$T/out/text.pdf" -P "$pdf_ppd" >/dev/null 2>&1 || fail "lpadmin: text queue"
  cupsenable qvtext && cupsaccept qvtext || fail "could not enable qvtext"
  for i in $(seq 100); do printf 'line %d of the rendered job\n' "$i"; done > pages.txt
  "$bin" print --no-header --mode 1 --page-length 40 --to - pages.txt > engine.txt
  # rendered NAME COMMAND...: runs the job, keeps its PDF as NAME.pdf.
  rendered() {
    local name="$1"
    shift
    rm -f "$T/out/text.pdf"
    "$@" >/dev/null || fail "$name: the job failed"
    for _ in $(seq 100); do pdfinfo "$T/out/text.pdf" >/dev/null 2>&1 && break; sleep 0.1; done
    mv "$T/out/text.pdf" "$name.pdf" 2>/dev/null || fail "$name: nothing rendered"
  }
  # tops NAME: the height of each page's first word.
  tops() {
    local n pg
    n=$(pdfinfo "$1.pdf" | awk '/^Pages:/ {print $2}')
    for pg in $(seq "$n"); do
      pdftotext -f "$pg" -l "$pg" -bbox "$1.pdf" - | grep -m1 '<word' | grep -o 'yMin="[0-9.]*"'
    done | tr '\n' ' '
  }
  rendered by_lp lp -s -d qvtext engine.txt
  rendered by_lp_file lp -s -d qvtext pages.txt
  rendered by_qv "$bin" print --no-header --mode 1 --page-length 40 --to cups-text:qvtext pages.txt
  [ "$(pdfinfo by_qv.pdf | awk '/^Pages:/ {print $2}')" -ge 3 ] || fail "the rendered job has under 3 pages"
  want_tops=$(tops by_lp_file | cut -d' ' -f1)
  for top in $(tops by_qv); do
    [ "$top" = "$want_tops" ] || fail "a cups-text: page starts at $top, lp's at $want_tops: $(tops by_qv)"
  done
  [ "$(tops by_lp | cut -d' ' -f2)" != "$want_tops" ] ||
    fail "the engine's own bytes render their second page as high as lp's: the check sees nothing"
  echo "ok: cups-text: pages start where lp's do (first words at $want_tops)"
else
  echo "note: texttopdf, the Generic PDF PPD or pdftotext is missing: rendered pages not compared"
fi

# The full-screen program prints a tagged file to the same queue through the DOS layer;
# its job is closed (and so sent) when the print path closes the handles.
if command -v tmux >/dev/null; then
  rm -f "$cap" "$cap.title" "$cap.type"
  mkdir -p "$work/files" "$work/qvcfg"
  printf 'Printed from the browser\r\nwith a second line\r\n' > "$work/files/a.txt"
  qv_tmux_init "$work"
  qv_tmux_start qv \
    "cd '$work/files' && env TERM=xterm-256color VOVIDADE='$work/qvcfg' CUPS_SERVER='$sock' \
     QUORVANIX_LPT1=cups:qvraw '$bin'; sleep 5" || fail "$QV_TMUX_ERROR"
  wait_screen "Press a key"
  t send-keys -t qv Space; sleep 0.2
  wait_screen "A.TXT"
  t send-keys -t qv Down Down Space; sleep 0.2
  t send-keys -t qv p; sleep 0.2
  wait_screen "[R]edirect to file"
  t send-keys -t qv p; sleep 0.2
  (cd "$work/files" && VOVIDADE="$work/qvcfg" "$bin" print --to - a.txt) > "$work/browser_expected.bin" ||
    fail "print of the browser's file to standard output failed"
  want_b=$(stat -c %s "$work/browser_expected.bin")
  for _ in $(seq "$QV_WAIT_TRIES"); do
    [ -f "$cap" ] && [ "$(stat -c %s "$cap")" -ge "$want_b" ] && break
    sleep 0.1
  done
  qv_tmux_stop
  cmp "$work/browser_expected.bin" "$cap" || fail "the browser's job differs from the command line's"
  [ "$(cat "$cap.title")" = "A.TXT" ] || fail "the browser's job is named '$(cat "$cap.title")', not A.TXT"
  echo "ok: the full-screen program's job reaches the queue, as the command line sends it, named A.TXT"
fi

# A queue that does not exist.
if msg=$(QUORVANIX_LPT1=cups:nosuchqueue "$bin" print --to LPT1 job.txt 2>&1); then
  fail "printing to a missing queue claimed success"
fi
echo "$msg" | grep -q "nosuchqueue" || fail "no clear message for a missing queue: $msg"
echo "ok: missing queue refused: $msg"
exit 0
