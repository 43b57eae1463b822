#!/usr/bin/env bash
# Writes the built-in flight's snapshots as the reference pictures that the
# test run compares them with (tests/references/flight), after a change that
# alters the panel's pictures on purpose. It lists each reference it writes,
# new or changed; commit them with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native -j2 --target tessel-panel Tessel_FMA Tessel_AP Tessel_NAV2
build/native/bin/tessel-panel render tests/scenarios/flight/ils_autoland.scn \
    --out build/native/reference-pictures --compare tests/references/flight --update
