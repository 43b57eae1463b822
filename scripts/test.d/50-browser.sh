#!/usr/bin/env bash
# The browser panel in Debian's Chromium, driven by playwright-core: the page
# loads the WebAssembly build, clicks on AP ON and ALT HOLD reach the
# autopilot panel through the canvas, the annunciator answers, the built-in
# flight plays to its end; a session recorded on the page replays on the
# native host. Screenshots go to build/wasm/browser-test.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh emscripten node-acorn chromium
command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs
command -v npm >/dev/null || ./scripts/lib/ensure_packages.sh npm

cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$(nproc)"
# The recorder's file is replayed by the native host (the native stage has
# built this folder before in a whole run).
cmake --preset native >/dev/null
cmake --build --preset native -j"$(nproc)" --target tessel-panel Tessel_FMA Tessel_AP Tessel_NAV2
(cd web && npm ci --no-audit --no-fund)

if ! compgen -G 'web/tests/*.test.js' >/dev/null; then
    echo "no browser tests in web/tests"
    exit 1
fi
TESSEL_PANEL_DIR=build/wasm/panel TESSEL_SCREENSHOT_DIR=build/wasm/browser-test \
    TESSEL_NATIVE_PANEL=build/native/bin/tessel-panel node --test web/tests/
