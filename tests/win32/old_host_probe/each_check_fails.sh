#!/usr/bin/env bash
# each_check_fails.sh WINE PANEL SCENARIO
#
# Runs the probe's scenario without --old-host: the host's usual calls give
# none of the old host's conditions, so every `expect` line of the file must
# fail on its own, or its check could not tell the condition from its
# absence.
set -uo pipefail
wine=$1 panel=$2 scenario=$3
output=$("$wine" "$panel" run "$scenario" 2>&1)
status=0
while IFS=: read -r line _; do
    if ! grep -q "^FAIL .*:$line: " <<<"$output"; then
        echo "the check on line $line passed without --old-host"
        status=1
    fi
done < <(grep -n '^expect ' "$scenario")
[ $status -eq 0 ] && echo "each of $(grep -c '^expect ' "$scenario") checks fails without --old-host"
[ $status -eq 0 ] || echo "$output"
exit $status
