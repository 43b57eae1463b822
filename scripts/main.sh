#!/usr/bin/env bash
# Builds everything (the native build with its tests and tools, the
# WebAssembly build with the browser panel) and serves the live panel on
# this machine: open the address it prints. The page flies the built-in
# aircraft; "Fly the built-in flight" plays the bundled ILS approach and
# autoland. PORT chooses the port (default 8000, a free one if that is busy).
#
# Every page opened from it joins one flight. With --lan it listens on every
# interface and prints the address to open on another device (a tablet for
# the panel, say), with a pairing code made at this start, also as a QR
# code; without the code the server answers 403.
set -euo pipefail
cd "$(dirname "$0")/.."
network=()
for argument in "$@"; do
    case $argument in
    --lan) network=(--lan) ;;
    *)
        echo "usage: ./scripts/main.sh [--lan]" >&2
        exit 2
        ;;
    esac
done
./scripts/setup.sh
./scripts/lib/ensure_packages.sh emscripten node-acorn
command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs
command -v npm >/dev/null || ./scripts/lib/ensure_packages.sh npm
# The server's own packages (the WebSocket relay, the QR code), as locked.
if [ ! -d web/node_modules/ws ] || [ ! -d web/node_modules/qrcode ]; then
    (cd web && npm ci --omit=dev --no-audit --no-fund)
fi

cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$(nproc)"

if [ -n "${PORT:-}" ]; then
    exec node web/serve.js build/wasm/panel --port "$PORT" --shared "${network[@]}"
fi
exec node web/serve.js build/wasm/panel --port 8000 --any-port-if-busy --shared "${network[@]}"
