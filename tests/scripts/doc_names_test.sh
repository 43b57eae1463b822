#!/usr/bin/env bash
# doc_names_test.sh SOURCE_DIR
#
# docs/architecture.md names only functions and files that exist, each function
# in the file its row gives (scripts/lib/check_doc_names.sh); and the check
# fails on a missing file, a function moved out of its file, an unknown name,
# a page that names nothing.
set -uo pipefail
source_dir=$1
check=$source_dir/scripts/lib/check_doc_names.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
cases=0
expect() { # WANTED_STATUS WANTED_TEXT ROOT DOC
    local wanted=$1 text=$2 root=$3 doc=$4 output status
    cases=$((cases + 1))
    output=$("$check" "$root" "$doc" 2>&1)
    status=$?
    if { [ "$wanted" = zero ] && ((status != 0)); } || { [ "$wanted" = non-zero ] && ((status == 0)); } ||
        ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL: check of $root/$doc exited $status, wanted $wanted with \"$text\":"
        echo "$output" | head -20
        failures=$((failures + 1))
    fi
}

expect zero ", 0 not found" "$source_dir" docs/architecture.md

# A small project: one source file and pages about it.
mkdir -p "$work/host/runtime"
printf 'void Panel::run_frame() {}\nint walk_element_tree(int);\n' >"$work/host/runtime/panel.cpp"
page() { # NAME LINE: a page of one line
    printf '%s\n' "$2" >"$work/$1.md"
    printf '%s.md' "$1"
}
expect zero "3 names checked, 0 not found" "$work" \
    "$(page right '| frame | `Panel::run_frame`, `walk_element_tree` | `host/runtime/panel.cpp` |')"
expect non-zero "no file or folder host/runtime/panel.h" "$work" \
    "$(page no-file 'the panel, `host/runtime/panel.h`')"
expect non-zero "Panel::click is in none of host/runtime/panel.cpp" "$work" \
    "$(page moved '| click | `Panel::click` | `host/runtime/panel.cpp` |')"
expect non-zero "find_click_target is in no source file" "$work" \
    "$(page unknown 'then `find_click_target` finds the area')"
expect non-zero "names nothing to check" "$work" "$(page nothing 'a page without names')"

# The page's names: a method in its class's file, a function in camel case.
mkdir -p "$work/web"
printf 'export class FlightCore {\n  submit(lines) {}\n}\nfunction installPanelInput() {}\n' >"$work/web/core.js"
expect zero "2 names checked, 0 not found" "$work" \
    "$(page script '| press | `FlightCore.submit` | `web/core.js` |')"
expect non-zero "FlightCore.press is in none of web/core.js" "$work" \
    "$(page script-moved '| press | `FlightCore.press` | `web/core.js` |')"
expect non-zero "installPanelOutput is in no source file" "$work" \
    "$(page script-unknown 'then `installPanelOutput` takes it')"

# Every part of the host is on this page and in the README's layout.
for part in "$source_dir"/host/*/; do
    part=$(basename "$part")
    cases=$((cases + 1))
    if ! grep -qF "\`host/$part/\`" "$source_dir/docs/architecture.md" ||
        ! sed -n '/^## Layout/,/^## /p' "$source_dir/README.md" | grep -qE "(^|[^a-z_])$part/"; then
        echo "FAIL: host/$part/ is not both in docs/architecture.md and in the README's layout"
        failures=$((failures + 1))
    fi
done

if ((failures > 0)); then
    echo "$failures of $cases cases failed"
    exit 1
fi
echo "$cases cases passed"
