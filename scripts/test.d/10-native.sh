#!/usr/bin/env bash
# The native build: unit tests, scenario files, the 32-bit layout check.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"
ctest --preset native -j "$(nproc)"
