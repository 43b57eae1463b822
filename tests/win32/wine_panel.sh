#!/usr/bin/env bash
# wine_panel.sh ARG...: the Windows tessel-panel ($TESSEL_WINDOWS_PANEL) under
# Wine, standing in for a native one in scripts/lib/compare_scenario_traces.sh.
# TESSEL_PANEL_OPTIONS adds options to every run (--old-host).
# shellcheck disable=SC2086 # the options are words
exec wine "$TESSEL_WINDOWS_PANEL" "$@" ${TESSEL_PANEL_OPTIONS:-}
