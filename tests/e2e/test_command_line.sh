#!/usr/bin/env bash
# The command line as a script sees it: exit codes and the one line on standard error
# for what it refuses, and what it reads and leaves behind.
set -u
bin="${1:?usage: $0 path/to/quorvanix}"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
completion="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/packaging/quorvanix.bash"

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
# Control bytes from the environment or a file name reach standard error escaped, never
# raw: no message can drive the terminal.
SOURCE_DATE_EPOCH=$'1\e]2;x\a' expect 2 'SOURCE_DATE_EPOCH=1\e]2;x\x07 is not' -- print --to - a.txt
expect 1 'cannot read nosuch\e[31m' -- inspect $'nosuch\e[31m'
grep -q $'\e' "$T/err" && fail "an escape byte reached standard error raw"
# A file that opens but cannot be read fails the same way in every command, naming it.
if [ -r /proc/self/mem ]; then
  for cmd in "print --to -" pages inspect; do
    expect 1 "cannot read /proc/self/mem: " -- $cmd /proc/self/mem
  done
fi
SOURCE_DATE_EPOCH=253402300799 expect 0 "" -- print --to - --header a.txt
grep -q "Dec. 31 9999" "$T/out" || fail "the last day of 9999 is not in the header"

# Page counts past 65,535.
yes x | head -n 70000 > big.txt
"$bin" pages --page-length 1 --skip 0 --no-header big.txt > counts || fail "pages failed"
grep -qx "mode 1: 70000 page(s)" counts || fail "70,000 one-line pages counted as: $(cat counts)"

# --help of the program and of each command: GNU's shape, every option with its meaning
# on its line, -h and -V too; a failed write to standard output is exit 1 with a message.
for cmd in "" print pages inspect; do
  "$bin" $cmd --help > "$T/help" 2>"$T/err" || fail "'$cmd --help' exited $?: $(cat "$T/err")"
  [ ! -s "$T/err" ] || fail "'$cmd --help' wrote to standard error: $(cat "$T/err")"
  head -1 "$T/help" | grep -q "^Usage: quorvanix${cmd:+ $cmd} " || fail "'$cmd --help' has no usage line"
  grep -q "^  -h, --help  *[a-z]" "$T/help" && grep -q "^  -V, --version  *[a-z]" "$T/help" ||
    fail "'$cmd --help' lacks -h or -V with a meaning"
  bare="$(grep -E '^  -' "$T/help" | grep -vE '^  -[^ ]*( [A-Z][A-Z,-]*)?( |, --[a-z]+ +)+[a-z(]')"
  [ -z "$bare" ] || fail "'$cmd --help' lists options without a meaning: $bare"
  [ "$(awk 'length > 79' "$T/help" | wc -l)" -eq 0 ] || fail "'$cmd --help' has lines past 79 columns"
  "$bin" $cmd -h | cmp -s - "$T/help" || fail "'$cmd -h' differs from '$cmd --help'"
  for arg in --help --version; do
    "$bin" $cmd $arg > /dev/full 2>"$T/err" && fail "'$cmd $arg' into a full disk exited 0"
    [ $? -eq 1 ] || fail "'$cmd $arg' into a full disk did not exit 1"
    grep -q "cannot write standard output" "$T/err" || fail "'$cmd $arg' into a full disk said: $(cat "$T/err")"
  done
done
grep -q -- "--encoding ENC  *read the files as" <(
  "$bin" print --help) || fail "print --help does not explain --encoding"
[ "$("$bin" print --version)" = "$("$bin" --version)" ] || fail "print --version differs"

# Bash completion: commands, each command's options, option values, device names.
# offered WORD...: what completing the last word offers (the words as bash splits them).
offered() {
  (source "$completion" && COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) && _quorvanix &&
    echo "${COMPREPLY[*]}")
}
while IFS='|' read -r words want; do
  read -ra w <<<"$words"
  [ "${w[-1]}" = "''" ] && w[-1]=""  # '' is an empty word: completing from nothing
  got="$(offered "${w[@]}")"
  [ "$got" = "$want" ] || fail "completing '$words' offered '$got', not '$want'"
done <<'CASES'
quorvanix pa|pages
quorvanix print --no|--no-header
quorvanix inspect --|--encoding --help --version
quorvanix pages --to|
quorvanix print --encoding u|utf-8
quorvanix inspect --encoding c|cp437
quorvanix print --codepage iso|iso-8859-1 iso-8859-15
quorvanix print --mode ''|0 1 2 3
quorvanix print --to LPT|LPT1 LPT2 LPT3
quorvanix print --to cups-t|cups-text:
CASES

# Unknown options and commands: one line, pointing at --help.
expect 2 "unknown option '--colour' (try --help)" -- print --colour a.txt
expect 2 "unknown command 'bogus' (try --help)" -- bogus
expect 2 "unknown option '--bogus' (try --help)" -- --bogus

# --settings: what cannot be read says why; a record of another size is read as far
# as it goes, and the run goes on.
mkfifo "$T/fifo"
expect 2 "/dev/null: a device" -- print --to - --settings /dev/null a.txt
expect 2 "$T: a directory" -- print --to - --settings "$T" a.txt
expect 2 "fifo: a pipe" -- print --to - --settings "$T/fifo" a.txt
expect 2 "nosuch.cfg: No such file" -- print --to - --settings nosuch.cfg a.txt
head -c 100 /dev/zero > short.cfg
expect 0 "short.cfg is 100 bytes, not 362" -- print --to - --settings short.cfg a.txt
[ -s "$T/out" ] || fail "a short settings file stopped the run"

# --to takes a back end as the variables name it; a plain name stays a file.
"$bin" print --to - a.txt > to_stdout
"$bin" print --to "file:$T/backend.prn" a.txt || fail "--to file:PATH failed"
cmp -s to_stdout "$T/backend.prn" || fail "--to file:PATH wrote otherwise than standard output"
expect 1 "file:: names no file" -- print --to file: a.txt
"$bin" print --to null a.txt && [ -s null ] || fail "--to null did not write the file 'null'"

# A device mapped to an empty path names the variable.
QUORVANIX_LPT1=file: expect 1 "QUORVANIX_LPT1='file:'" -- print --to lpt1 a.txt

# "-" is standard input, printed as the same file would be.
"$bin" print --to - --no-header a.txt > from_file
printf 'one\ntwo\n' | "$bin" print --to - --no-header - > from_stdin || fail "print - failed"
cmp -s from_file from_stdin || fail "standard input printed otherwise than the file"
# Copies read it again: every copy is whole.
"$bin" print --to - --no-header --copies 2 a.txt > from_file
printf 'one\ntwo\n' | "$bin" print --to - --no-header --copies 2 - > from_stdin
cmp -s from_file from_stdin || fail "the second copy of standard input is not whole"

# A pipe read once streams: output comes at once, nothing is kept on disk.
got="$(timeout 10 "$bin" print --to - --no-header <(yes text) | head -c 60 | wc -c)"
[ "$got" -eq 60 ] || fail "an endless pipe printed $got bytes, not 60 at once"
[ -z "$(ls -A "$T/tmp")" ] || fail "streaming left files in TMPDIR: $(ls "$T/tmp")"

# A slow writer's lines come out while it pauses, not at 64 KiB or its end: the first
# line is out within 2 s of a writer that sleeps 4 s before its second.
(printf 'first line\n'; sleep 4; printf 'second line\n') |
  "$bin" print --to - --no-header - > "$T/slow.out" &
slow=$!
for _ in $(seq 20); do grep -q "first line" "$T/slow.out" && break; sleep 0.1; done
grep -q "first line" "$T/slow.out" || fail "a slow pipe's first line was held back"
grep -q "second line" "$T/slow.out" && fail "the slow writer's second line came too soon"
wait "$slow" || fail "printing a slow pipe failed"
grep -q "second line" "$T/slow.out" || fail "a slow pipe's second line is missing"

# A pipe read twice with no room for its copy says which input and why, in one line.
TMPDIR="$T/none" expect 1 "cannot read standard input: cannot keep a copy to read it again in $T/none" \
  -- pages - < <(printf 'a\n')

# A FIFO nobody writes, or a pipe kept for a second read, ends at Ctrl-C with nothing
# left behind. (timeout sends the SIGINT: a background job here would ignore it.)
for cmd in "print --to - $T/fifo" "pages $T/fifo" "pages -"; do
  (printf 'a\n'; sleep 3) | timeout -s INT 1 "$bin" $cmd >/dev/null 2>&1
  rc=$?
  [ "$rc" -eq 124 ] || fail "$cmd did not wait for its input (exit $rc)"
  [ -z "$(ls -A "$T/tmp")" ] || fail "$cmd left files in TMPDIR after Ctrl-C: $(ls "$T/tmp")"
done

# A start directory too deep for the system's path limit says so instead of an empty list.
deep="$T/deep"
mkdir "$deep"
cd "$deep" || exit 1
part="$(printf 'd%.0s' $(seq 200))"
for _ in $(seq 22); do mkdir "$part" && cd "$part" || fail "cannot make the deep directory"; done
expect 1 "longer than this system takes" -- </dev/null
cd "$T" || exit 1

echo "command line: all checks passed"
