#!/usr/bin/env bash
# pdf: as a user meets it: a job replaces the file only when it ends well; a write that
# fails (here the file-size limit) is the printer-error path, exit 1 with the reason,
# leaving the old file whole and no temporary file behind; a job with nothing to print
# makes no file.
set -u
bin="${1:?usage: $0 path/to/quorvanix}"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
fail() { echo "FAIL: $*"; exit 1; }
command -v pdfinfo >/dev/null || { echo "SKIP: pdfinfo (poppler-utils) is not installed"; exit 77; }
T="$(mktemp -d /tmp/qv-pdf.XXXXXX)"
trap 'rm -rf "$T"' EXIT
cd "$T" || exit 1
export TZ=UTC XDG_CONFIG_HOME="$T/cfg" SOURCE_DATE_EPOCH=1700000000
for i in $(seq 3000); do echo "Line $i of a job too long for the limit"; done > big.txt
printf 'one line\n' > small.txt

"$bin" print --to pdf:out.pdf small.txt || fail "a small job failed"
pdfinfo out.pdf | grep -q "^Pages: *1$" || fail "the small job is not one page"
cp out.pdf before.pdf

said=$( (trap '' XFSZ; ulimit -f 16; "$bin" print --to pdf:out.pdf big.txt) 2>&1)
rc=$?
[ $rc -eq 1 ] || fail "a job past the file-size limit exited $rc: $said"
grep -q "out.pdf: File too large" <<<"$said" || fail "the failure does not say why: $said"
cmp -s out.pdf before.pdf || fail "the failed job changed the old file"
[ -z "$(ls -A | grep -v -e '^big.txt$' -e '^small.txt$' -e '^out.pdf$' -e '^before.pdf$' -e '^cfg$')" ] ||
  fail "the failed job left files behind: $(ls -A)"
echo "ok: a failed write exits 1 with the reason and keeps the old PDF: $said"

"$bin" print --to pdf:out.pdf big.txt || fail "the long job failed without a limit"
pages=$("$bin" pages big.txt | sed -n 's/^mode 0: \([0-9]*\) page(s)$/\1/p')
[ "${pages:-0}" -gt 40 ] || fail "the engine counts ${pages:-no} pages for the long job"
pdfinfo out.pdf | grep -q "^Pages: *$pages$" || fail "the PDF's pages are not the engine's $pages"
echo "ok: the job replaced the file when it ended well, $pages pages"

: > empty.txt
"$bin" print --to pdf:none.pdf empty.txt || fail "an empty job failed"
[ ! -e none.pdf ] || fail "an empty job made a file"
echo "ok: an empty job makes no file"
