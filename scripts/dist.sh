#!/usr/bin/env bash
# Packs the Windows modules for a simmer: the three .gau files as built and
# tested by the windows preset, stripped, with the panel.cfg lines and the
# install notes (version filled in), in build/dist/tessel-gauges.zip. Each
# module's debug information goes beside the zip (build/dist/NAME.gau.debug,
# found by its debug link), for reading crash reports. The packed modules
# are checked: a Pentium's instructions only, no debug sections, a version
# resource.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/lib/ensure_packages.sh g++-mingw-w64-i686 python3
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Tessel_FMA Tessel_AP Tessel_NAV2

tools=i686-w64-mingw32
version=$(sed -n 's/^project(tessel_gauges VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
modules=(Tessel_FMA Tessel_AP Tessel_NAV2)
name=tessel-gauges
stage=build/dist/$name
rm -rf build/dist
mkdir -p "$stage"
for module in "${modules[@]}"; do
    built=build/windows/modules/$module.gau
    $tools-objcopy --only-keep-debug "$built" "build/dist/$module.gau.debug"
    (cd build/dist && $tools-objcopy --strip-all --add-gnu-debuglink="$module.gau.debug" \
        "../../$built" "$name/$module.gau")
done
# Notepad's line ends.
for text in INSTALL.txt panel.cfg.txt; do
    sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "dist/$text" >"$stage/$text"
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
for module in "${modules[@]}"; do
    packed=$stage/$module.gau
    tests/win32/pentium_instructions.sh $tools-objdump "$packed"
    sections=$($tools-objdump -h "$packed" | awk '$2 ~ /^\./ { print $2 }')
    if grep -q '^\.debug' <<<"$sections"; then
        echo "dist: $packed keeps debug sections:" $sections >&2
        exit 1
    fi
    resources=$($tools-windres -i "$packed" -O rc 2>/dev/null || true)
    if ! grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$resources"; then
        echo "dist: $packed carries no version resource of $version" >&2
        exit 1
    fi
    echo "dist: $module.gau $(stat -c %s "$packed") bytes stripped"
done
echo "dist: build/dist/$name.zip, debug information in build/dist/*.gau.debug"
