#!/usr/bin/env bash
# wine_prefixes.sh start PREFIX WIN98_PREFIX
# wine_prefixes.sh stop PREFIX WIN98_PREFIX
#
# start: the two Wine prefixes the Windows tests run in, the second posing
# as Windows 98 for the old host, and for each a Wine server that stays up
# until `stop`. A prefix takes minutes to make where Wine runs emulated, so
# the second is a copy of the first, and each is kept from one run to the
# next while its registry reads. A Wine process that finds its server and
# the prefix's services running starts in seconds rather than most of a
# minute. stop: ends both servers and whatever runs under them.
#
# The copy shares the first prefix's files by hard links, but for the
# registry, which is what tells the two apart: Wine's server writes a
# registry file with more than one link in place, so each prefix has its own.
set -euo pipefail
action=$1
# Wine takes only absolute prefixes.
prefix=$(realpath -m "$2")
win98_prefix=$(realpath -m "$3")

if [ "$action" = stop ]; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$win98_prefix wineserver -k 2>/dev/null || true
    echo "Wine servers stopped"
    exit 0
fi
[ "$action" = start ] || { echo "usage: wine_prefixes.sh start|stop PREFIX WIN98_PREFIX" >&2; exit 2; }

if ! started=$(wine --version 2>&1); then
    echo "$started"
    grep -q 'Exec format error' <<<"$started" &&
        echo "Wine cannot start: this machine's kernel runs no 32-bit (i386) programs (scripts/wine.sh runs it in a virtual machine)"
    exit 1
fi

registry_reads() { # PREFIX: a prefix left whole by its last server
    head -c 64 "$1/system.reg" 2>/dev/null | grep -q '^WINE REGISTRY Version'
}

# The services these start outlive this script and keep whatever output they
# were given: a log file, not the test runner's pipe, which would otherwise
# stay open and hold the test until its timeout.
log=$(dirname "$prefix")/wine-prefixes.log
# errexit holds inside the subshell only where the subshell's own status is
# not tested, so it is read afterwards.
set +e
(
    set -e
    if ! registry_reads "$prefix" || ! registry_reads "$win98_prefix"; then
        rm -rf "$prefix" "$win98_prefix"
        # Without the .NET and HTML engines, which the tests do not use.
        WINEPREFIX=$prefix WINEDLLOVERRIDES='mscoree,mshtml=' wineboot --init
        # No window manager runs on the test display; a window that waits for
        # one to withdraw it would hold every message box for two seconds.
        WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
        # The registry reaches the disk as the server ends.
        WINEPREFIX=$prefix wineserver -w
        cp -al "$prefix" "$win98_prefix"
        for registry in "$prefix"/*.reg; do
            cp --remove-destination "$registry" "$win98_prefix/"
        done
        WINEPREFIX=$win98_prefix wine winecfg -v win98
        WINEPREFIX=$win98_prefix wineserver -w
    fi
    for each in "$prefix" "$win98_prefix"; do
        WINEPREFIX=$each wineserver -p
        # Started once here, the services stay for every later process.
        WINEPREFIX=$each wine cmd /c ver
    done
) </dev/null >"$log" 2>&1
status=$?
set -e
tr -d '\r' <"$log"
((status == 0)) || { echo "making the Wine prefixes failed (status $status)"; exit 1; }
version=$(WINEPREFIX=$win98_prefix wine cmd /c ver </dev/null 2>&1 | tr -d '\r')
grep -q '4\.10' <<<"$version" || { echo "the second prefix does not pose as Windows 98: $version"; exit 1; }
echo "Wine prefixes ready: $prefix, and $win98_prefix posing as Windows 98 ($version)"
