#!/usr/bin/env bash
# compare_scenario_traces.sh [--reference-option OPT]... [--candidate-option OPT]...
#                            [--folders-only] REFERENCE CANDIDATE [SCENARIO_DIR]
#
# Runs every scenario file with `tessel-panel run --trace` on two builds of
# the panel host and its modules, each file alone and each folder as one
# run, and compares what they print and their exit statuses byte for byte.
# Prints a diff for each difference, then "traces: N passed, N failed" with
# what was run. The options go to the one build's runs only: against a build
# that prints the trace without lines and ticks, give the candidate
# --plain-trace. --folders-only leaves out the runs of single files, for a
# candidate that is slow to start (Wine): a folder's run prints each file's
# trace and result in turn, so any difference a file's own run shows shows
# there too. Finding no scenario file, or a folder whose files it cannot
# list, is a failure: a comparison of nothing has checked nothing.
set -uo pipefail
reference_options=()
candidate_options=()
folders_only=0
while (($# > 0)); do
    case $1 in
    --reference-option) reference_options+=("$2"); shift 2 ;;
    --candidate-option) candidate_options+=("$2"); shift 2 ;;
    --folders-only) folders_only=1; shift ;;
    *) break ;;
    esac
done
if (($# < 2)); then
    echo "usage: compare_scenario_traces.sh [OPTIONS] REFERENCE CANDIDATE [SCENARIO_DIR]" >&2
    exit 2
fi
reference=$1
candidate=$2
scenarios=${3:-tests/scenarios}

work=$(mktemp -d) || exit 1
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

# Lists go through files, not process substitution: where /dev/fd is
# missing that fails quietly and would leave the lists empty.
if ! find "$scenarios" -name '*.scn' >"$work/found"; then
    echo "cannot list the scenario files under $scenarios"
    exit 1
fi
LC_ALL=C sort "$work/found" >"$work/files"
mapfile -t files <"$work/files"
if ((${#files[@]} == 0)); then
    echo "no scenario files under $scenarios"
    exit 1
fi
if ((!folders_only)); then
    for file in "${files[@]}"; do
        compare "$file" "$file"
    done
fi
for file in "${files[@]}"; do
    dirname "$file"
done | LC_ALL=C sort -u >"$work/folders"
mapfile -t folders <"$work/folders"
for folder in "${folders[@]}"; do
    batch=()
    for file in "${files[@]}"; do
        [ "$(dirname "$file")" = "$folder" ] && batch+=("$file")
    done
    if ((${#batch[@]} == 0)); then
        echo "no scenario files listed in $folder"
        exit 1
    fi
    compare "$folder (one run of ${#batch[@]} files)" "${batch[@]}"
done

count() { # N THING
    if (($1 == 1)); then echo "1 $2"; else echo "$1 ${2}s"; fi
}
runs=$(count "${#folders[@]}" "folder run")
((folders_only)) || runs="$(count "${#files[@]}" "file run") and $runs"
echo "traces: $passed passed, $failed failed ($runs)"
((failed == 0 && passed > 0))
