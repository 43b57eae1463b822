#!/usr/bin/env bash
# The WebAssembly build: tessel-panel and the three gauges as side modules,
# run under Node. Every scenario file must print the same trace and end
# with the same status as on the native build, file by file and folder by
# folder, and every snapshot must be the same PNG file.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh emscripten node-acorn
command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs

cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target tessel-panel Tessel_FMA Tessel_AP Tessel_NAV2
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$(nproc)"

status=0
./scripts/lib/compare_scenario_traces.sh build/native/bin/tessel-panel build/wasm/bin/tessel-panel ||
    status=1
./scripts/lib/compare_scenario_pictures.sh build/native/bin/tessel-panel build/wasm/bin/tessel-panel ||
    status=1
exit $status
