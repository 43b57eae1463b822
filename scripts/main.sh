#!/usr/bin/env bash
# Builds everything (the native build with its tests and tools, the
# WebAssembly build with the browser panel) and serves the live panel on
# this machine: open the address it prints. The page flies the built-in
# aircraft; "Fly the built-in flight" plays the bundled ILS approach and
# autoland. PORT chooses the port (default 8000, a free one if that is busy).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh emscripten node-acorn
command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs

cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$(nproc)"

if [ -n "${PORT:-}" ]; then
    exec node web/serve.js build/wasm/panel --port "$PORT"
fi
exec node web/serve.js build/wasm/panel --port 8000 --any-port-if-busy
