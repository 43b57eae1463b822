#!/usr/bin/env bash
# What the native build and its tests need on a fresh Debian machine.
set -euo pipefail
exec "$(dirname "$0")/lib/ensure_packages.sh" build-essential cmake g++ libgtest-dev googletest \
    g++-mingw-w64-i686 libbenchmark-dev libstb-dev nlohmann-json3-dev fonts-liberation
