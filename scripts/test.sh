#!/usr/bin/env bash
# Every test, stage by stage (scripts/test.d, in name order). Each stage
# installs what it needs first. Stops at the first stage that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
for stage in scripts/test.d/*.sh; do
    echo "== ${stage##*/}"
    start=$SECONDS
    bash "$stage"
    echo "== ${stage##*/} passed in $((SECONDS - start)) s"
done
