#!/usr/bin/env bash
# Installs what building and running need, with apt-get, when it is missing; and what the
# tests add, unless QV_TESTS=OFF (./run.sh builds the program alone). With --list, prints
# the packages it would look for and installs nothing.
set -euo pipefail
# Building and running the program.
need=(g++ cmake ninja-build pkg-config libncurses-dev libcups2-dev libutf8proc-dev
      # PDF pages: the monospaced face, found through fontconfig, streams packed with zlib
      # (both loaded when the first page is made), and cairo where the face cannot be embedded.
      libfontconfig-dev zlib1g-dev libcairo2-dev fonts-dejavu-core)
# What the tests add: GoogleTest, tmux, a CUPS server and its client, clang for the
# sanitizer and fuzz builds, the manual and package checks, and real driver descriptions
# for the raw-or-text tests.
tests=(libgtest-dev tmux cups cups-client clang libclang-rt-14-dev
       man-db dpkg-dev gzip
       printer-driver-escpr foomatic-db-compressed-ppds printer-driver-foo2zjs lintian
       poppler-utils cups-ipp-utils avahi-daemon dbus)  # PDF pages read back; an IPP Everywhere printer
[ "${QV_TESTS:-ON}" = OFF ] || need+=("${tests[@]}")
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${need[@]}"
  exit 0
fi
missing=()
for pkg in "${need[@]}"; do
  # Installed, or installed and being reconfigured by another dpkg run (a trigger).
  case "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" in
    installed | triggers-pending | triggers-awaited | half-configured) ;;
    *) missing+=("$pkg") ;;
  esac
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
