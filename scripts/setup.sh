#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian machine, and
# nothing when it is all there already.
set -euo pipefail

packages=(build-essential cmake g++ libgtest-dev googletest g++-mingw-w64-i686)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
