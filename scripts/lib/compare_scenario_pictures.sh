#!/usr/bin/env bash
# compare_scenario_pictures.sh REFERENCE CANDIDATE [SCENARIO_DIR]
#
# Draws every scenario file that takes snapshots with `tessel-panel render`
# on two builds and compares the PNG files byte for byte: the renderer is one
# code path, natively and in WebAssembly (and so in the browser). Prints
# "pictures: N passed, N failed", a file being one. Finding no file that
# takes snapshots is a failure: a comparison of nothing has checked nothing.
set -uo pipefail
reference=$1
candidate=$2
scenarios=${3:-tests/scenarios}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! grep -rlE '^[[:space:]]*snapshot[[:space:]]' --include='*.scn' "$scenarios" >"$work/found"; then
    echo "no scenario file under $scenarios takes a snapshot"
    exit 1
fi
LC_ALL=C sort "$work/found" >"$work/files"

passed=0
failed=0
count=0
while IFS= read -r file; do
    count=$((count + 1))
    out="$work/$count"
    "$reference" render "$file" --out "$out/reference" >/dev/null 2>&1
    "$candidate" render "$file" --out "$out/candidate" >/dev/null 2>&1
    if [ -z "$(find "$out/reference" -name '*.png' 2>/dev/null)" ]; then
        failed=$((failed + 1))
        echo "NO PICTURES $file"
    elif diff -r "$out/reference" "$out/candidate" >/dev/null; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "DIFFERENT PICTURES $file"
        diff -rq "$out/reference" "$out/candidate" | head -10
    fi
done <"$work/files"

echo "pictures: $passed passed, $failed failed"
((failed == 0 && passed > 0))
