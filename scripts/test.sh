#!/usr/bin/env bash
# Every test, stage by stage (scripts/test.d, in name order), or only the
# stages named: `scripts/test.sh 30-windows` or `scripts/test.sh 30 40`.
# Each stage installs what it needs first. Stops at the first stage that
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
stages=()
if (($# == 0)); then
    stages=(scripts/test.d/*.sh)
fi
for wanted in "$@"; do
    wanted=${wanted##*/}
    wanted=${wanted%.sh}
    # A stage is named by its file name or any start of it: 30, 30-windows.
    mapfile -t found < <(compgen -G "scripts/test.d/$wanted*.sh" || true)
    if ((${#found[@]} != 1)); then
        echo "test.sh: no single stage \"$wanted\"; the stages are:" >&2
        ls scripts/test.d >&2
        exit 2
    fi
    stages+=("${found[0]}")
done
for stage in "${stages[@]}"; do
    echo "== ${stage##*/}"
    start=$SECONDS
    bash "$stage"
    echo "== ${stage##*/} passed in $((SECONDS - start)) s"
done
