#!/usr/bin/env bash
# Packs the Windows modules for a simmer: the three .gau files as built and
# tested by the windows preset, the panel.cfg lines and the install notes,
# in build/dist/tessel-gauges.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/lib/ensure_packages.sh g++-mingw-w64-i686 python3
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Tessel_FMA Tessel_AP Tessel_NAV2

name=tessel-gauges
stage=build/dist/$name
rm -rf "$stage" "build/dist/$name.zip"
mkdir -p "$stage"
cp build/windows/modules/Tessel_FMA.gau build/windows/modules/Tessel_AP.gau \
    build/windows/modules/Tessel_NAV2.gau "$stage/"
# Notepad's line ends.
for text in INSTALL.txt panel.cfg.txt; do
    sed 's/$/\r/' "dist/$text" >"$stage/$text"
done
(cd build/dist && /usr/bin/python3 -m zipfile -c "$name.zip" "$name")

# The package holds exactly what a simmer needs.
listing=$(/usr/bin/python3 -m zipfile -l "build/dist/$name.zip" | awk 'NR > 1 && $1 !~ /\/$/ { print $1 }' | sort)
expected=$(printf '%s\n' INSTALL.txt Tessel_AP.gau Tessel_FMA.gau Tessel_NAV2.gau panel.cfg.txt |
    sed "s|^|$name/|" | sort)
if [ "$listing" != "$expected" ]; then
    echo "dist: the package holds:" >&2
    echo "$listing" >&2
    exit 1
fi
echo "dist: build/dist/$name.zip"
