#!/usr/bin/env bash
# A job to a CUPS queue from `quorvanix print` against `lp -s` of the same file, on a
# private cupsd (root only): a raw queue, and a driverless queue (see below). Each round times one submission of each, interleaved, from
# start to exit (the server's own work after that is not counted); medians and their
# ratio. The file is prose whose long lines wrap, with the default settings.
# Usage: bench/cups_job_vs_lp.sh [BUILD_DIR] [ROUNDS]   (default build, 30)
set -u
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$here/../build}" && pwd)
rounds=${2:-30}
bin=$BUILD/quorvanix
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
source "$here/../tests/e2e/lib/private_cupsd.sh"
start_private_cupsd

# The driverless queue: a PPD as CUPS makes one for an IPP Everywhere printer (its make
# and model says so; the printer takes PDF and PWG raster), to a capture backend, since
# a local ippeveprinter needs DNS-SD, which a machine without avahi lacks. What is timed
# is the client's side, the same either way; a stand-in filter renders the text (no fonts).
cat > "$T/bin/filter/qvtopdf" <<'F'
#!/bin/sh
printf '%%PDF-1.4 stand-in rendering\n'
if [ $# -ge 6 ]; then cat "$6"; else cat; fi
F
chmod 755 "$T/bin/filter/qvtopdf"
sed -e 's/^\*NickName:.*/*NickName: "Bench Printer - IPP Everywhere"/' \
    -e 's/^\*ModelName:.*/*ModelName: "Bench Printer"/' \
    -e '/^\*cupsFilter/d' /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd > "$T/ipp.ppd" ||
  skip "no Generic PDF PPD (cups-filters) to build the driverless queue from"
printf '%s\n' '*cupsFilter2: "application/pdf application/pdf 0 -"' \
  '*cupsFilter2: "image/pwg-raster image/pwg-raster 0 -"' \
  '*cupsFilter2: "text/plain application/pdf 0 qvtopdf"' >> "$T/ipp.ppd"
lpadmin -p qvraw -E -v "capture:$T/out/raw" -m raw >/dev/null 2>&1 || fail "lpadmin: raw queue"
lpadmin -p qvipp -E -v "capture:$T/out/ipp" -P "$T/ipp.ppd" >/dev/null 2>&1 ||
  fail "lpadmin: the driverless queue"
for q in qvraw qvipp; do cupsenable "$q" && cupsaccept "$q" || fail "could not enable $q"; done

work="$T/work"
mkdir -p "$work" && cd "$work" || fail "no work directory"
export XDG_CONFIG_HOME="$work/cfg" SOURCE_DATE_EPOCH=1700000000 TZ=UTC
python3 - prose.txt <<'PY'
import random, sys
rnd = random.Random(7)
words = ("the quick brown fox jumps over the lazy dog while printing plain text files with "
         "margins headers page numbers and word wrap at the right margin").split()
with open(sys.argv[1], "w") as out:
    for _ in range(400):  # some 60 KB: paragraphs as single long lines
        out.write(" ".join(rnd.choice(words) for _ in range(rnd.randint(20, 40))) + "\n\n")
PY

now() { date +%s%N; }
# t COMMAND...: the run's time in microseconds on standard output; fails loudly.
t() {
  local a b
  a=$(now)
  "$@" >/dev/null 2>"$work/err" || fail "$* failed: $(cat "$work/err")"
  b=$(now)
  echo $(((b - a) / 1000))
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# cups: sends the driverless queue the program's own PDF pages; cups-text: sends it the
# text for the server to render, as lp does.
for spec in cups:qvraw cups:qvipp cups-text:qvipp; do
  q=${spec#*:}
  : >"$work/$q.qv" && : >"$work/$q.lp"
  t "$bin" print --to "$spec" prose.txt >/dev/null; t lp -s -d "$q" prose.txt >/dev/null  # warm
  for _ in $(seq "$rounds"); do
    t "$bin" print --to "$spec" prose.txt >>"$work/$q.qv"
    t lp -s -d "$q" prose.txt >>"$work/$q.lp"
  done
  qv=$(median <"$work/$q.qv") lp=$(median <"$work/$q.lp")
  printf '%s: quorvanix print %s us, lp -s %s us, ratio %s (median of %d interleaved rounds)\n' \
    "$spec" "$qv" "$lp" "$(awk -v a="$qv" -v b="$lp" 'BEGIN {printf "%.2f", a / b}')" "$rounds"
  # Instructions the client runs (load-independent; its libraries included).
  if command -v valgrind >/dev/null; then
    ir() {
      valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    qi=$(ir "$bin" print --to "$spec" prose.txt) li=$(ir lp -s -d "$q" prose.txt)
    printf '%s: instructions: quorvanix print %s, lp -s %s, ratio %s\n' "$spec" "$qi" "$li" \
      "$(awk -v a="$qi" -v b="$li" 'BEGIN {printf "%.2f", a / b}')"
  fi
  cancel -a "$q" 2>/dev/null
done
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg)"
