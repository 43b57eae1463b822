#!/usr/bin/env bash
# The Windows modules and panel host (mingw-w64 i686), run under Wine: each
# module's image, resources, version resource and instructions (a Pentium's
# only), the x87 entry guard, the status block read by a second process, and
# every scenario folder, which must give the native build's trace byte for
# byte, both as the host usually calls and under --old-host in a prefix
# posing as Windows 98 (with the probe module showing each old-host condition
# in force). Then the simmer's package. Where this machine's kernel runs no
# 32-bit programs, the tests run in the virtual machine of scripts/wine.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
./scripts/lib/ensure_packages.sh g++-mingw-w64-i686 wine wine32:i386 xvfb xauth
# Each run starts from Wine prefixes of its own.
rm -rf build/windows/wine-prefix build/windows/wine98-prefix
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"

# A stage that ran none of its Wine tests has checked nothing.
trace_tests=$(ctest --preset windows -N | grep -cE 'Test +#[0-9]+: windows/(old-host-)?trace/') || true
if ((trace_tests == 0)); then
    echo "no trace tests under Wine are configured (is Wine installed?)"
    exit 1
fi
# A display for the message boxes; the tests set the prefix, quiet Wine and
# give DirectSound an ALSA null device.
tests=(xvfb-run -a ctest --preset windows -j "$(nproc)")
status=0
rm -f build/windows/Testing/Temporary/LastTest.log
if wine --version >/dev/null 2>&1; then
    "${tests[@]}" || status=$?
else
    echo "Wine cannot start on this machine's kernel ($(wine --version 2>&1 | tail -n 1));"
    echo "the Windows tests run in a virtual machine whose kernel can (scripts/wine.sh)"
    ./scripts/wine.sh --run "${tests[@]}" || status=$?
fi
# What the trace comparisons compared, each test's closing line: none may
# have compared nothing.
if [ ! -f build/windows/Testing/Temporary/LastTest.log ]; then
    echo "the Windows tests did not run (status $status)"
    exit 1
fi
awk '/^[0-9]+\/[0-9]+ Testing: windows\/(old-host-)?trace\// { test = $3 }
     /^traces: / && test != "" { print test ": " $0; test = "" }' \
    build/windows/Testing/Temporary/LastTest.log | LC_ALL=C sort >build/windows/trace-counts.txt
cat build/windows/trace-counts.txt
compared=$(grep -c ': traces: [1-9][0-9]* passed, 0 failed' build/windows/trace-counts.txt) || true
if ((compared != trace_tests)); then
    echo "$compared of $trace_tests trace tests compared traces and passed"
    exit 1
fi
((status == 0)) || exit "$status"
./scripts/dist.sh
