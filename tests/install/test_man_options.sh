#!/usr/bin/env bash
# The manual page and `quorvanix --help` name the same options, and the page describes
# every environment variable the program reads.
set -u
bin="${1:?usage: $0 path/to/quorvanix MANPAGE}"
page="${2:?usage: $0 path/to/quorvanix MANPAGE}"
fail() { echo "FAIL: $*"; exit 1; }

T="$(mktemp -d /tmp/qv-man.XXXXXX)"
trap 'rm -rf "$T"' EXIT

{ "$bin" --help && for c in print pages inspect; do "$bin" "$c" --help; done; } > "$T/help" ||
  fail "--help failed"
grep -o -- '--[a-z][a-z-]*' "$T/help" | sort -u > "$T/help.opts"
[ -s "$T/help.opts" ] || fail "--help names no options"

# The page's own entries: the tag line after each .TP in the OPTIONS section.
section() {
  awk -v want="$1" '/^\.SH /{ on = ($0 == ".SH " want || $0 == ".SH \"" want "\"") ; next } on' "$page"
}
section OPTIONS | awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }' | sed 's/\\-/-/g' |
  grep -o -- '--[a-z][a-z-]*' | sort -u > "$T/man.opts"
[ -s "$T/man.opts" ] || fail "the manual page's OPTIONS section names no options"

if ! diff -u "$T/help.opts" "$T/man.opts" > "$T/diff"; then
  echo "--help (-) and the manual page (+) differ:"
  grep '^[-+]-' "$T/diff"
  fail "option lists differ"
fi
# The File pull-down as the page describes it holds what the pull-down itself offers.
menu="$(dirname "$page")/../src/files/file_menu.cpp"
if [ -f "$menu" ]; then
  grep -o '"  \[[A-Z]\][a-z]*' "$menu" | sed 's/.*\[\(.\)\]/\1/' | tr 'A-Z' 'a-z' | sort > "$T/file.items"
  sed -n 's/.*File (\([^;)]*\).*/\1/p' "$page" | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sort > "$T/man.items"
  [ -s "$T/file.items" ] || fail "no items found in the File pull-down"
  diff -u "$T/file.items" "$T/man.items" > "$T/diff" ||
    { cat "$T/diff"; fail "the page's File pull-down differs from the pull-down's items"; }
fi
echo "ok: --help and the manual page list the same $(wc -l < "$T/help.opts") options"

section ENVIRONMENT | sed 's/\\-/-/g; s/\\f[BIRP]//g; s/^\.[A-Z]* //' > "$T/env"
for var in QUORVANIX_DEVICE QUORVANIX_DRIVE_L VOVIDADE XDG_CONFIG_HOME NO_COLOR SOURCE_DATE_EPOCH; do
  tr -d ' ' < "$T/env" | grep -q "^$var\$" || fail "the ENVIRONMENT section has no entry for $var"
done
echo "ok: the ENVIRONMENT section covers every variable"
exit 0
