#!/usr/bin/env bash
# ensure_packages.sh PACKAGE... — installs the Debian packages that are not
# installed yet, and does nothing when all are. Architecture-qualified names
# (wine32:i386) add their architecture first.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
((${#missing[@]})) || exit 0

for package in "${missing[@]}"; do
    case "$package" in
    *:*)
        arch=${package#*:}
        dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
        ;;
    esac
done
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
