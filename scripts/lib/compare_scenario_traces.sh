#!/usr/bin/env bash
# compare_scenario_traces.sh [--reference-option OPT]... [--candidate-option OPT]...
#                            REFERENCE CANDIDATE [SCENARIO_DIR]
#
# Runs every scenario file with `tessel-panel run --trace` on two builds of
# the panel host and its modules, each file alone and each folder as one
# run, and compares what they print and their exit statuses byte for byte.
# Prints a diff for each difference, then "traces: N passed, N failed".
# The options go to the one build's runs only: against a build that prints
# the trace without lines and ticks, give the candidate --plain-trace.
set -uo pipefail
reference_options=()
candidate_options=()
while (($# > 0)); do
    case $1 in
    --reference-option) reference_options+=("$2"); shift 2 ;;
    --candidate-option) candidate_options+=("$2"); shift 2 ;;
    *) break ;;
    esac
done
reference=$1
candidate=$2
scenarios=${3:-tests/scenarios}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
compare() { # LABEL FILE...
    local label=$1
    shift
    "$reference" run --trace "${reference_options[@]}" "$@" >"$work/reference" 2>&1
    echo "exit status $?" >>"$work/reference"
    "$candidate" run --trace "${candidate_options[@]}" "$@" >"$work/candidate" 2>&1
    echo "exit status $?" >>"$work/candidate"
    if cmp -s "$work/reference" "$work/candidate"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "DIFFERENT $label"
        diff -u --label "$reference" --label "$candidate" "$work/reference" "$work/candidate" | head -40
    fi
}

mapfile -t files < <(find "$scenarios" -name '*.scn' | LC_ALL=C sort)
if ((${#files[@]} == 0)); then
    echo "no scenario files under $scenarios"
    exit 1
fi
for file in "${files[@]}"; do
    compare "$file" "$file"
done
mapfile -t folders < <(printf '%s\n' "${files[@]}" | xargs -n1 dirname | LC_ALL=C sort -u)
for folder in "${folders[@]}"; do
    mapfile -t batch < <(printf '%s\n' "${files[@]}" | grep "^$folder/[^/]*$")
    compare "$folder (one run)" "${batch[@]}"
done

echo "traces: $passed passed, $failed failed"
((failed == 0))
