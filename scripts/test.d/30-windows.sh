#!/usr/bin/env bash
# The Windows modules and panel host (mingw-w64 i686), run under Wine: each
# module's image, resources, version resource and instructions (a Pentium's
# only), the status block read by a second process, and every scenario file,
# which must give the native build's trace byte for byte, both as the host
# usually calls and under --old-host in a prefix posing as Windows 98 (with
# the probe module showing each old-host condition in force). Then the
# simmer's package.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh g++-mingw-w64-i686 wine wine32:i386 xvfb xauth
# Each run starts from Wine prefixes of its own.
rm -rf build/windows/wine-prefix build/windows/wine98-prefix
cmake --preset windows >/dev/null
# Some machines' kernels run no 32-bit programs, and so no Wine: the tests that
# need it are left out at configure time, and this says so where it shows.
if ! started=$(wine --version 2>&1); then
    echo "NOTICE: Wine cannot start on this machine ($started);"
    echo "NOTICE: the Windows modules are built, scanned and packed, but not run."
fi
cmake --build --preset windows -j "$(nproc)"
# A display for the message boxes; the tests set the prefix, quiet Wine and
# give DirectSound an ALSA null device.
xvfb-run -a ctest --preset windows -j "$(nproc)"
./scripts/dist.sh
