#!/usr/bin/env bash
# cups: chooses for each queue: raw for a raw queue and for a driver that makes the
# printer's own language, the program's own PDF pages for a printer that takes PDF.
# Checked on a private cupsd by the document format each job arrives with and its bytes,
# with the choice and its reason shown by --verbose; cups-raw: forces raw, cups-text:
# text for CUPS to render; the default destination (LPT1 unmapped) chooses too. Each job is named after its file, or "N files",
# also when the full-screen program prints tagged files.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/cups_test.sh"
completion="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/packaging/quorvanix.bash"
start_private_cupsd

# A "PDF printer": its PPD says the printer takes PDF; our filter stands in for the
# text-to-PDF conversion, marking its output and passing the text on, so the test does
# not depend on fonts.
cat > "$T/bin/filter/qvtopdf" <<'F'
#!/bin/sh
printf '%%PDF-1.4 test rendering\n'
if [ $# -ge 6 ]; then cat "$6"; else cat; fi
F
chmod 755 "$T/bin/filter/qvtopdf"
ppd() {  # ppd NICKNAME FILTER-LINE...
  cat <<P
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QVTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test Printer)"
*ModelName: "$1"
*ShortNickName: "$1"
*NickName: "$1"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
P
  shift
  for line in "$@"; do printf '%s\n' "$line"; done
}
ppd "Test PDF Printer" '*cupsFilter2: "text/plain application/pdf 0 qvtopdf"' \
  '*cupsFilter2: "application/pdf application/pdf 0 -"' > "$T/pdf.ppd"
ppd "Test Dot Matrix" '*cupsFilter: "application/vnd.cups-raster 100 rastertoepson"' > "$T/dot.ppd"

out="$T/out"
lpadmin -p qvraw -E -v "capture:$out/raw" -m raw >/dev/null 2>&1 || fail "lpadmin: raw queue"
lpadmin -p qvdot -E -v "capture:$out/dot" -P "$T/dot.ppd" >/dev/null 2>&1 || fail "lpadmin: driver queue"
lpadmin -p qvpdf -E -v "capture:$out/pdf" -P "$T/pdf.ppd" >/dev/null 2>&1 || fail "lpadmin: PDF queue"
for q in qvraw qvdot qvpdf; do cupsenable "$q" && cupsaccept "$q" || fail "could not enable $q"; done

work="$T/work"
mkdir -p "$work" && cd "$work" || fail "no work directory"
export XDG_CONFIG_HOME="$work/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
printf 'Report line one\n\tbox \xc9\xcd\xbb\n' > report.txt
printf 'Second file\n' > second.txt
opts=(--header --mode 1)
"$bin" print "${opts[@]}" --to - report.txt > expected.bin || fail "print to standard output failed"
"$bin" print "${opts[@]}" --to - report.txt second.txt > expected2.bin || fail "print of two files failed"
"$bin" print "${opts[@]}" --to - "$work/report.txt" > expected_path.bin || fail "print by path failed"
# The same job as PDF pages: SOURCE_DATE_EPOCH makes the file the same every time.
"$bin" print "${opts[@]}" --to "pdf:$work/expected.pdf" report.txt || fail "print to pdf: failed"
tr -d '\000-\010\013\016-\037' < expected.bin | iconv -f CP437 -t UTF-8 > expected.utf8 ||
  fail "iconv failed"

# job SPEC CAPTURE WANT_BYTES FILE... : prints through LPT2 mapped to SPEC with --verbose,
# waits for the capture, leaves the verbose line in $said.
job() {
  local spec="$1" cap="$2" want="$3"
  shift 3
  rm -f "$cap" "$cap.type" "$cap.title"
  said=$(QUORVANIX_LPT2="$spec" "$bin" print --verbose "${opts[@]}" --to LPT2 "$@" 2>&1 >/dev/null) ||
    fail "print to $spec failed: $said"
  wait_for_bytes "$cap" "$want" || fail "$spec: the queue captured $(stat -c %s "$cap" 2>/dev/null || echo no) bytes, not $want"
}
expect() {  # expect CAPTURE TYPE TITLE VERBOSE-WORDS...
  local cap="$1" type="$2" title="$3"
  shift 3
  [ "$(cat "$cap.type")" = "$type" ] || fail "$cap: sent as $(cat "$cap.type"), not $type ($said)"
  [ "$(cat "$cap.title")" = "$title" ] || fail "$cap: job title '$(cat "$cap.title")', not '$title'"
  for w in "$@"; do grep -qF -- "$w" <<<"$said" || fail "--verbose does not say '$w': $said"; done
}

job cups:qvraw "$out/raw" "$(stat -c %s expected.bin)" report.txt
cmp expected.bin "$out/raw" || fail "the raw queue's job differs from the job on standard output"
expect "$out/raw" application/vnd.cups-raw report.txt "LPT2 (cups:qvraw)" "raw" "a raw queue"
echo "ok: raw queue gets the job raw: $said"

job cups:qvdot "$out/dot" "$(stat -c %s expected2.bin)" report.txt second.txt
cmp expected2.bin "$out/dot" || fail "the driver queue's job differs from the job on standard output"
expect "$out/dot" application/vnd.cups-raw "2 files" "raw" "driver"
echo "ok: driver queue gets the job raw, named '2 files': $said"

# Its size differs from the pdf: file's (its pages are scaled): the job is whole at its end.
job cups:qvpdf "$out/pdf" 1 report.txt
wait_for_pdf "$out/pdf" || fail "the PDF queue's job never ended"
expect "$out/pdf" application/pdf report.txt "PDF pages drawn by the program" "PDF"
if command -v pdftotext >/dev/null; then
  # The same text as the pdf: file, scaled inside the queue's printable area (its PPD's
  # ImageableArea: 18 points at the sides, 36 at top and bottom), which the file, knowing
  # no printer, fills to the edges.
  [ "$(pdftotext "$out/pdf" -)" = "$(pdftotext expected.pdf -)" ] || fail "the PDF queue's pages hold other text"
  inside() {  # inside PDF: every word within the printable area
    pdftotext -bbox "$1" - | awk -F'"' '/<word/ { if ($2 < 18 || $4 < 36 || $6 > 577 || $8 > 806) bad = 1 }
                                           END { exit bad }'
  }
  inside "$out/pdf" || fail "the PDF queue's pages reach into the printer's margins"
  inside expected.pdf && fail "the pdf: file's header does not reach the margins, so the check proves nothing"
fi
echo "ok: PDF queue gets the program's own pages: $said"

# A UTF-8 file reaches the PDF queue through cups: with every character, also those code
# page 437 lacks: the engine hands the pages UTF-8 on this path too, as for cups-text:.
if command -v pdftotext >/dev/null; then
  printf '\xd0\x96\xd0\xb8\xd0\xb2 \xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 caf\xc3\xa9 \xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82\n' > utf8.txt
  job cups:qvpdf "$out/pdf" 1 utf8.txt
  wait_for_pdf "$out/pdf" || fail "the UTF-8 job's PDF never ended"
  expect "$out/pdf" application/pdf utf8.txt "PDF pages drawn by the program"
  text=$(pdftotext "$out/pdf" - 2>/dev/null)
  for w in "$(printf '\xd0\x96\xd0\xb8\xd0\xb2')" "$(printf '\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90')" \
    "$(printf 'caf\xc3\xa9')" "$(printf '\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82')"; do
    grep -qF -- "$w" <<<"$text" || fail "the PDF queue's pages lack '$w': $text"
  done
  echo "ok: a UTF-8 file reaches the PDF queue through cups: with all its characters"
fi

pdf_want=$(( $(stat -c %s expected.utf8) + 24 ))
job cups-text:qvpdf "$out/pdf" "$pdf_want" report.txt
expect "$out/pdf" text/plain report.txt "text for CUPS to render" "cups-text:"
head -c 8 "$out/pdf" | grep -q '^%PDF' || fail "the PDF queue's job was not rendered by its filter"
tail -c +25 "$out/pdf" | cmp - expected.utf8 || fail "the PDF queue did not get the job's text as UTF-8"
echo "ok: cups-text: sends the text for CUPS to render: $said"

job cups-raw:qvpdf "$out/pdf" "$(stat -c %s expected_path.bin)" "$work/report.txt"
cmp expected_path.bin "$out/pdf" || fail "cups-raw: did not send the job as it is"
expect "$out/pdf" application/vnd.cups-raw report.txt "raw" "cups-raw:"
echo "ok: cups-raw: forces raw; a file given by its path names the job without the directories: $said"

# --to names a back end itself: the queue, with no variable to map a device.
rm -f "$out/raw" "$out/raw.type" "$out/raw.title"
said=$("$bin" print --verbose "${opts[@]}" --to cups:qvraw report.txt 2>&1 >/dev/null) ||
  fail "print --to cups:qvraw failed: $said"
wait_for_bytes "$out/raw" "$(stat -c %s expected.bin)" || fail "--to cups:qvraw: the queue captured nothing"
cmp expected.bin "$out/raw" || fail "--to cups:qvraw: the job differs"
grep -qF "cups:qvraw: CUPS queue 'qvraw', raw" <<<"$said" || fail "--to cups:qvraw: --verbose said: $said"
echo "ok: --to cups:QUEUE prints to the queue: $said"

# The default LPT1 is the default destination, and chooses for it as well.
lpadmin -d qvpdf || fail "lpadmin -d failed"
rm -f "$out/pdf" "$out/pdf.type" "$out/pdf.title"
said=$(env -u QUORVANIX_LPT1 "$bin" print --verbose "${opts[@]}" --to LPT1 report.txt 2>&1 >/dev/null) ||
  fail "print to the default LPT1 failed: $said"
wait_for_pdf "$out/pdf" || fail "the default destination captured no whole PDF"
expect "$out/pdf" application/pdf report.txt "LPT1 (cups:)" "the default CUPS destination" "PDF"
echo "ok: the default LPT1 chooses pages for a default PDF queue: $said"

# The full-screen program: every file tagged (Tab) and printed to the PDF queue.
if command -v tmux >/dev/null; then
  mkdir -p "$work/files" "$work/qvcfg"
  printf 'first file\r\n' > "$work/files/a.txt"
  printf 'second file\r\n' > "$work/files/b.txt"
  rm -f "$out/pdf" "$out/pdf.type" "$out/pdf.title"
  qv_tmux_init "$work"
  qv_tmux_start qv \
    "cd '$work/files' && env TERM=xterm-256color VOVIDADE='$work/qvcfg' CUPS_SERVER='$sock' \
     QUORVANIX_LPT1=cups:qvpdf '$bin'; sleep 5" || fail "$QV_TMUX_ERROR"
  wait_screen "Press a key"
  t send-keys -t qv Space
  wait_screen "B.TXT"
  t send-keys -t qv Tab; sleep 0.2
  t send-keys -t qv p
  wait_screen "[R]edirect to file"
  t send-keys -t qv p
  for _ in $(seq "$QV_WAIT_TRIES"); do [ -s "$out/pdf.title" ] && break; sleep 0.1; done
  qv_tmux_stop
  [ -s "$out/pdf.title" ] || fail "the full-screen program's job never reached the queue"
  [ "$(cat "$out/pdf.title")" = "2 files" ] || fail "the full-screen job is named '$(cat "$out/pdf.title")', not '2 files'"
  [ "$(cat "$out/pdf.type")" = application/pdf ] || fail "the full-screen job went as $(cat "$out/pdf.type") to the PDF queue"
  if command -v pdftotext >/dev/null; then
    wait_for_pdf "$out/pdf" || fail "the full-screen job's PDF never ended"
    text=$(pdftotext "$out/pdf" - 2>/dev/null)
    grep -q "first file" <<<"$text" && grep -q "second file" <<<"$text" || fail "the full-screen job lacks a file: $text"
  fi
  echo "ok: the full-screen program sends two tagged files to the PDF queue as pages, named '2 files'"
fi
# Bash completion offers the server's queues after --to cups: and its kin (bash splits
# "cups:qv" into three words).
offered() {
  (source "$completion" && COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) && _quorvanix &&
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
}
got="$(offered quorvanix print --to cups : qv)"
[ "$got" = "qvdot qvpdf qvraw " ] || fail "completing --to cups:qv offered '$got'"
got="$(offered quorvanix print --to cups-raw : qvp)"
[ "$got" = "qvpdf " ] || fail "completing --to cups-raw:qvp offered '$got'"
echo "ok: bash completion offers the CUPS queues: $got"
exit 0
