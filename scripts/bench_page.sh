#!/usr/bin/env bash
# The live page's benchmark in Debian's Chromium: the busy share of a core
# while flying and the time from a press on AP ON to its pixels, at this
# machine's speed and with the CPU 4x slower, then Lighthouse as a phone and
# as a desktop. A benchmark, not a test: no figure is held to a limit.
#
#   scripts/bench_page.sh [--panel DIR] [--url-query '?view=...'] [--out FILE] [--no-lighthouse]
#
# Without --panel it builds the page (preset wasm) and measures
# build/wasm/panel. The figures go to build/bench-page/page.json (or --out).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

panel_given=false
lighthouse=true
for arg in "$@"; do
    case "$arg" in
    --panel | --panel=*) panel_given=true ;;
    --no-lighthouse) lighthouse=false ;;
    esac
done

"$repo/scripts/lib/ensure_packages.sh" chromium
command -v node >/dev/null || "$repo/scripts/lib/ensure_packages.sh" nodejs
command -v npm >/dev/null || "$repo/scripts/lib/ensure_packages.sh" npm

if ! $panel_given; then
    "$repo/scripts/setup.sh"
    "$repo/scripts/lib/ensure_packages.sh" emscripten node-acorn
    mkdir -p "$repo/build"
    log="$repo/build/bench-page-build.log"
    (cd "$repo" && cmake --preset wasm && cmake --build --preset wasm -j "$(nproc)") >"$log" 2>&1 ||
        { cat "$log"; exit 1; }
fi

(cd "$repo/web" && npm ci --no-audit --no-fund --silent)
if $lighthouse; then
    (cd "$repo/web/bench" && npm ci --no-audit --no-fund --silent)
fi

# Paths given on the command line are the caller's.
exec node "$repo/web/bench/bench_page.js" "$@"
