#!/usr/bin/env bash
# compare_trace.sh NATIVE_PANEL WINE WINDOWS_PANEL FILE...
#
# Runs the scenario files through the native host, and under Wine through the
# Windows host with the real .gau modules: both runs must pass, and print the
# same trace byte for byte.
set -u
native=$1 wine=$2 windows=$3
shift 3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$native" run --trace "$@" >"$out/native" 2>"$out/native.err"
native_status=$?
"$wine" "$windows" run --trace "$@" >"$out/windows" 2>"$out/windows.err"
windows_status=$?

status=0
if ! cmp -s "$out/native" "$out/windows"; then
    echo "the traces differ:"
    diff -u --label native --label "windows (wine)" "$out/native" "$out/windows" | head -n 80
    status=1
fi
for run in native windows; do
    run_status=native_status
    [ $run = windows ] && run_status=windows_status
    if [ "${!run_status}" -ne 0 ]; then
        echo "the $run run failed (exit ${!run_status}):"
        grep '^FAIL' "$out/$run" | head -n 20
        tail -n 20 "$out/$run.err"
        status=1
    fi
done
[ $status -eq 0 ] && echo "same trace, $(wc -l <"$out/native") lines; $(tail -n 1 "$out/windows")"
exit $status
