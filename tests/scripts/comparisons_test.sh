#!/usr/bin/env bash
# comparisons_test.sh PANEL SCENARIO_DIR (a folder of scenario files, none below)
#
# The trace and picture comparisons that the WebAssembly and Windows stages
# rest on: a build matches itself, a build that prints otherwise does not,
# and a comparison that finds nothing to compare fails rather than passing.
set -uo pipefail
panel=$1
scenarios=$2
scripts=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
# A candidate that differs in one byte: the trace without lines and ticks.
cat >"$work/plain-panel" <<PLAIN
#!/usr/bin/env bash
exec "$panel" "\$@" --plain-trace
PLAIN
chmod +x "$work/plain-panel"

failures=0
expect() { # WANTED_STATUS WANTED_TEXT COMMAND...: zero or non-zero status, text in the output
    local wanted=$1 text=$2 output status
    shift 2
    output=$("$@" 2>&1)
    status=$?
    if { [ "$wanted" = zero ] && ((status != 0)); } || { [ "$wanted" = non-zero ] && ((status == 0)); } ||
        ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL: $* exited $status, wanted $wanted with \"$text\":"
        echo "$output" | head -20
        failures=$((failures + 1))
    fi
}
traces=$scripts/compare_scenario_traces.sh
files=$(find "$scenarios" -maxdepth 1 -name '*.scn' | wc -l)
expect zero "traces: $((files + 1)) passed, 0 failed ($files file runs and 1 folder run)" \
    "$traces" "$panel" "$panel" "$scenarios"
expect zero "traces: 1 passed, 0 failed (1 folder run)" "$traces" --folders-only "$panel" "$panel" "$scenarios"
expect non-zero "DIFFERENT $scenarios (one run of $files files)" "$traces" --folders-only "$panel" "$work/plain-panel" "$scenarios"
expect non-zero "no scenario files under $work/empty" "$traces" "$panel" "$panel" "$work/empty"
expect non-zero "cannot list the scenario files under $work/missing" "$traces" "$panel" "$panel" "$work/missing"
pictures=$scripts/compare_scenario_pictures.sh
expect non-zero "no scenario file under $work/empty takes a snapshot" "$pictures" "$panel" "$panel" "$work/empty"

((failures == 0)) && echo "every comparison case as expected"
((failures == 0))
