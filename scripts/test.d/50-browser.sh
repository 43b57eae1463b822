#!/usr/bin/env bash
# The browser panel in Debian's Chromium, driven by playwright-core: the page
# loads the WebAssembly build, clicks on AP ON and ALT HOLD reach the
# autopilot panel through the canvas, the annunciator answers, the built-in
# flight plays to its end. Screenshots go to build/wasm/browser-test.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh emscripten node-acorn chromium
command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs
command -v npm >/dev/null || ./scripts/lib/ensure_packages.sh npm

cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$(nproc)"
(cd web && npm ci --no-audit --no-fund)

TESSEL_PANEL_DIR=build/wasm/panel TESSEL_SCREENSHOT_DIR=build/wasm/browser-test \
    node --test web/tests/
