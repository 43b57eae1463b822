#!/usr/bin/env bash
# wine_prefix.sh [win98]: the Wine prefix the Windows tests run in
# ($WINEPREFIX), made on first use; with win98, one that poses as Windows 98.
set -euo pipefail
if ! started=$(wine --version 2>&1); then
    echo "$started"
    grep -q 'Exec format error' <<<"$started" &&
        echo "Wine cannot start: this machine's kernel runs no 32-bit (i386) programs"
    exit 1
fi
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init
# No window manager runs on the test display; a window that waits for one to
# withdraw it would hold every message box for two seconds.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
if [ "${1:-}" = win98 ]; then
    wine winecfg -v win98
    version=$(wine cmd /c ver | tr -d '\r')
    echo "$version"
    grep -q '4\.10' <<<"$version" || { echo "the prefix does not pose as Windows 98"; exit 1; }
fi
