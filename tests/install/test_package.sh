#!/usr/bin/env bash
# Installs the way a user would: `cmake --install` into a staging root, then the Debian
# package from cpack, installed with dpkg when run as root (and removed again, so the
# machine is left as it was) or unpacked into a temporary root otherwise. The installed
# binary must run and its manual page must format without warnings.
set -u
build="${1:?usage: $0 BUILD_DIR}"
build="$(cd "$build" && pwd)"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed (not a Debian system)"
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps (dpkg-dev) is not installed"
command -v man >/dev/null || skip "man (man-db) is not installed"

T="$(mktemp -d /tmp/qv-install.XXXXXX)"
installed_here=""
cleanup() {
  if [ -n "$installed_here" ]; then dpkg_waiting -r quorvanix; fi
  rm -rf "$T"
}
trap cleanup EXIT

want_version="$("$build/quorvanix" --version)" || fail "the built binary does not run"

# The page formats cleanly: groff's warnings (bad requests, unknown escapes) count.
check_page() {
  local page="$1" out
  [ -f "$page" ] || fail "no manual page at $page"
  out="$(MANWIDTH=80 man --warnings -l "$page" 2>"$T/man.err")" || fail "man -l $page failed"
  [ -s "$T/man.err" ] && fail "man -l $page warns: $(head -5 "$T/man.err")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" <<<"$out" || fail "the manual page has no $section section"
  done
}

# 1. cmake --install: the hierarchy's places under the prefix.
DESTDIR="$T/stage" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
for f in usr/bin/quorvanix usr/share/man/man1/quorvanix.1.gz usr/share/doc/quorvanix/README.md \
         usr/share/doc/quorvanix/printing.md usr/share/doc/quorvanix/copyright \
         usr/share/doc/quorvanix/changelog.gz usr/share/bash-completion/completions/quorvanix; do
  [ -e "$T/stage/$f" ] || fail "cmake --install put no $f"
done
[ -x "$T/stage/usr/bin/quorvanix" ] || fail "the installed binary is not executable"
[ "$("$T/stage/usr/bin/quorvanix" --version)" = "$want_version" ] || fail "the staged binary's version differs"
check_page "$T/stage/usr/share/man/man1/quorvanix.1.gz"
echo "ok: cmake --install lays out bin, man1 and the doc directory"

# 2. The Debian package and its dependencies.
(cd "$T" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$T/pkg" >"$T/cpack.log" 2>&1) ||
  fail "cpack failed: $(tail -5 "$T/cpack.log")"
deb="$(ls "$T"/pkg/quorvanix_*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "cpack made no package"
depends="$(dpkg-deb -f "$deb" Depends)"
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -q "libc6" <<<"$depends" || fail "Depends lacks the C library: $depends"
grep -q "libncursesw6\|libtinfo6" <<<"$depends" || fail "Depends lacks ncurses: $depends"
grep -q "libutf8proc2" <<<"$depends" || fail "Depends lacks utf8proc: $depends"
grep -q "libcups" <<<"$depends" && fail "libcups is loaded on demand, yet Depends names it: $depends"
grep -q "libcups" <<<"$recommends" || fail "Recommends lacks libcups: $recommends"
grep -q "libcairo" <<<"$depends" && fail "libcairo is loaded on demand, yet Depends names it: $depends"
grep -q "libcairo2" <<<"$recommends" || fail "Recommends lacks libcairo2: $recommends"
grep -q "fonts-dejavu-core" <<<"$recommends" || fail "Recommends lacks the PDF pages' face: $recommends"
dpkg-deb -c "$deb" >"$T/contents" || fail "dpkg-deb -c failed"
grep -q "\./usr/bin/quorvanix$" "$T/contents" || fail "the package has no /usr/bin/quorvanix"
echo "ok: package $(basename "$deb"): Depends: $depends; Recommends: $recommends"

# What a distribution checks: lintian finds no error or warning, and no hardening missing
# (its hardening tags are informational, so they are asked for).
if command -v lintian >/dev/null; then
  lintian -I --tag-display-limit 0 "$deb" >"$T/lintian.log" 2>&1
  bad="$(grep -E '^[EW]: |hardening-' "$T/lintian.log")"
  [ -z "$bad" ] || fail "lintian: $bad"
  grep -q "^E: .*lintian" "$T/lintian.log" && fail "lintian did not run: $(cat "$T/lintian.log")"
  for f in doc/quorvanix/copyright doc/quorvanix/changelog.gz bash-completion/completions/quorvanix; do
    grep -q "\./usr/share/$f$" "$T/contents" || fail "the package has no /usr/share/$f"
  done
  echo "ok: lintian reports no error, warning or missing hardening"
else
  echo "note: lintian is not installed: the package was not checked against it"
fi

# dpkg ARGS...: waits for the package database while another dpkg run holds it.
dpkg_waiting() {
  local i
  for ((i = 0; i < 120; i++)); do
    dpkg "$@" >"$T/dpkg.log" 2>&1 && return 0
    grep -q "lock" "$T/dpkg.log" || return 1
    sleep 1
  done
  return 1
}

# 3. Installed as the system would have it. Test runs on one machine take turns here, so
# one run's removal never pulls the package from under another's checks.
if [ "$(id -u)" -eq 0 ]; then
  exec 9>/tmp/qv-package-test.lock
  flock -w 600 9 || fail "another run kept the package test's lock for ten minutes"
fi
if [ "$(id -u)" -eq 0 ] && [ "$(dpkg-query -W -f='${db:Status-Status}' quorvanix 2>/dev/null)" != installed ]; then
  installed_here=1
  dpkg_waiting -i "$deb" || fail "dpkg -i failed: $(tail -5 "$T/dpkg.log")"
  [ "$(/usr/bin/quorvanix --version)" = "$want_version" ] || fail "the installed quorvanix --version differs"
  if [ ! -e /usr/share/man/man1/quorvanix.1.gz ] &&
     grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    # This system's dpkg leaves manual pages out (a minimal image): check the packaged one.
    dpkg-deb -x "$deb" "$T/root" || fail "dpkg-deb -x failed"
    check_page "$T/root/usr/share/man/man1/quorvanix.1.gz"
    echo "note: dpkg is set to leave out manual pages here; checked the page in the package"
  else
    check_page /usr/share/man/man1/quorvanix.1.gz
    man -w quorvanix 2>/dev/null | grep -q "/usr/share/man/man1/quorvanix.1.gz" ||
      fail "man does not find the installed page"
  fi
  dpkg_waiting -r quorvanix || fail "dpkg -r failed: $(tail -5 "$T/dpkg.log")"
  installed_here=""
  [ -e /usr/bin/quorvanix ] && fail "dpkg -r left /usr/bin/quorvanix behind"
  echo "ok: dpkg -i installs a working quorvanix and its page; dpkg -r removes them"
else
  dpkg-deb -x "$deb" "$T/root" || fail "dpkg-deb -x failed"
  [ "$("$T/root/usr/bin/quorvanix" --version)" = "$want_version" ] || fail "the unpacked binary's version differs"
  check_page "$T/root/usr/share/man/man1/quorvanix.1.gz"
  echo "ok: the package unpacked into a temporary root runs and has its page (not root or already installed: no dpkg -i)"
fi
exit 0
