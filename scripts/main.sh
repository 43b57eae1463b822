#!/usr/bin/env bash
# Builds the three gauges and the panel host, then flies the bundled
# scenarios through the host and shows everything the gauges did.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"
exec build/native/bin/tessel-panel run --trace tests/scenarios/*/*.scn
