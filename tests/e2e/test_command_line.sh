#!/usr/bin/env bash
# The command line as a script sees it: exit codes and the one line on standard error
# for what it refuses, and what it reads and leaves behind.
set -u
bin="${1:?usage: $0 path/to/quorvanix}"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"

fail() { echo "FAIL: $*"; exit 1; }
T="$(mktemp -d /tmp/qv-cli.XXXXXX)"
trap 'rm -rf "$T"' EXIT
cd "$T" || exit 1
export TZ=UTC XDG_CONFIG_HOME="$T/cfg" TMPDIR="$T/tmp"
mkdir -p "$T/tmp"
printf 'one\ntwo\n' > a.txt

# expect CODE LINE-PART -- ARGS...: the run exits CODE with one line on standard error
# that holds LINE-PART (no line when LINE-PART is empty).
expect() {
  local code="$1" part="$2"
  shift 3
  "$bin" "$@" >"$T/out" 2>"$T/err"
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "$* exited $rc, not $code: $(cat "$T/err")"
  if [ -z "$part" ]; then
    [ ! -s "$T/err" ] || fail "$* said: $(cat "$T/err")"
  else
    [ "$(wc -l <"$T/err")" -eq 1 ] || fail "$* wrote not one line: $(cat "$T/err")"
    grep -qF -- "$part" "$T/err" || fail "$* said '$(cat "$T/err")', not '$part'"
  fi
}

# SOURCE_DATE_EPOCH outside what the header shows is refused, before any work.
for bad in 9223372036854775807 253402300800 -1 12abc; do
  SOURCE_DATE_EPOCH=$bad expect 2 "SOURCE_DATE_EPOCH=$bad" -- print --to - a.txt
  [ ! -s "$T/out" ] || fail "SOURCE_DATE_EPOCH=$bad still printed"
done
SOURCE_DATE_EPOCH=253402300799 expect 0 "" -- print --to - --header a.txt
grep -q "Dec. 31 9999" "$T/out" || fail "the last day of 9999 is not in the header"

echo "command line: all checks passed"
