#!/usr/bin/env bash
# The page's JavaScript under Node's own test runner, without a browser: the
# server against malformed requests, and the page's pure modules.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v node >/dev/null || ./scripts/lib/ensure_packages.sh nodejs
# The server's packages (its WebSocket relay, its QR code), where the
# format stage has not installed them already.
if [ ! -d web/node_modules/ws ] || [ ! -d web/node_modules/qrcode ]; then
    command -v npm >/dev/null || ./scripts/lib/ensure_packages.sh npm
    (cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

if ! compgen -G 'web/unit/*.test.js' >/dev/null; then
    echo "no tests in web/unit"
    exit 1
fi
node --test web/unit/
