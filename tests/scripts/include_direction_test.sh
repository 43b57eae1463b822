#!/usr/bin/env bash
# include_direction_test.sh SOURCE_DIR
#
# The project's includes point one way (scripts/lib/check_include_direction.sh),
# and the check fails where they do not: a runtime file that includes a
# scenario header, a gauge that includes the host, a host file in no part, a
# tree with nothing to check.
set -uo pipefail
source_dir=$1
check=$source_dir/scripts/lib/check_include_direction.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
cases=0
expect() { # WANTED_STATUS WANTED_TEXT ROOT
    local wanted=$1 text=$2 root=$3 output status
    cases=$((cases + 1))
    output=$("$check" "$root" 2>&1)
    status=$?
    if { [ "$wanted" = zero ] && ((status != 0)); } || { [ "$wanted" = non-zero ] && ((status == 0)); } ||
        ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL: check of $root exited $status, wanted $wanted with \"$text\":"
        echo "$output" | head -20
        failures=$((failures + 1))
    fi
}
tree() { # NAME FILE=INCLUDE...: a small source tree, each FILE including INCLUDE
    local root=$work/$1 entry
    shift
    for entry in "$@"; do
        mkdir -p "$(dirname "$root/${entry%%=*}")"
        printf '#include "%s"\n' "${entry#*=}" >>"$root/${entry%%=*}"
    done
    printf '%s' "$root"
}

expect zero ", 0 in the wrong direction" "$source_dir"
expect zero "includes: 3 checked, 0 in the wrong direction" "$(tree layered \
    host/scenario/scenario_apply.cpp=host/runtime/panel.h \
    host/runtime/panel.cpp=host/text/c_text.h \
    fma/fma.cpp=frame/gauge_frame.h)"
expect non-zero "host/runtime/panel.cpp includes host/scenario/scenario_command.h: host/runtime/ may include only" \
    "$(tree runtime-up host/runtime/panel.cpp=host/scenario/scenario_command.h)"
expect non-zero "host/render/picture.cpp includes host/scenario/snapshot_sink.h" \
    "$(tree render-up host/render/picture.cpp=host/scenario/snapshot_sink.h)"
expect non-zero "nav2/nav2_gauge.cpp includes host/runtime/panel.h" \
    "$(tree gauge-host nav2/nav2_gauge.cpp=host/runtime/panel.h)"
expect non-zero "frame/gauge_frame.cpp includes host/text/c_text.h" \
    "$(tree frame-host frame/gauge_frame.cpp=host/text/c_text.h)"
expect non-zero "host/loose.cpp: in no part of the host" "$(tree loose host/loose.cpp=host/text/c_text.h)"
expect non-zero "no includes checked under $work/nothing" "$(tree nothing host/text/c_text.cpp=string)"

if ((failures > 0)); then
    echo "$failures of $cases cases failed"
    exit 1
fi
echo "$cases cases passed"
