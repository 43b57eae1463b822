#!/usr/bin/env bash
# The Windows modules and panel host (mingw-w64 i686), run under Wine: each
# module's image and resources, the status block read by a second process,
# and every scenario file, which must give the native build's trace byte for
# byte. Then the simmer's package.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh g++-mingw-w64-i686 wine wine32:i386 xvfb xauth
# Each run starts from a Wine prefix of its own.
rm -rf build/windows/wine-prefix
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
# A display for the message boxes; the tests set the prefix, quiet Wine and
# give DirectSound an ALSA null device.
xvfb-run -a ctest --preset windows -j "$(nproc)"
./scripts/dist.sh
