#!/usr/bin/env bash
# Installs what building and testing need, with apt-get, when it is missing.
set -euo pipefail
need=(g++ cmake ninja-build pkg-config libncurses-dev libcups2-dev libgtest-dev tmux cups cups-client clang libclang-rt-14-dev
      man-db dpkg-dev gzip
      # Real driver descriptions for the raw-or-text tests, and the package check.
      printer-driver-escpr foomatic-db-compressed-ppds printer-driver-foo2zjs lintian)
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
