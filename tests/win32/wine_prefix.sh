#!/usr/bin/env bash
# The Wine prefix the Windows tests run in ($WINEPREFIX), made on first use.
set -euo pipefail
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init
# No window manager runs on the test display; a window that waits for one to
# withdraw it would hold every message box for two seconds.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
