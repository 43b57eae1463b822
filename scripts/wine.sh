#!/usr/bin/env bash
# wine.sh PROGRAM.exe ARGS...   runs a Windows program under Wine
# wine.sh --run COMMAND ARGS... runs any command where Wine starts (ctest, a
#                               script that calls wine several times)
#
# Where this machine's kernel runs Wine, straight here. Where it runs no
# 32-bit programs (so Wine's loader fails with "Exec format error"), inside
# a virtual machine whose kernel does (scripts/lib/wine_machine.sh): the same
# files, folder, user and environment, the output and exit status passed
# back; the first run there downloads and unpacks the kernel. Wine itself is
# installed here first, from Debian's packages. Exits 125, with the reason,
# when the virtual machine does not boot or run the command.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if (($# == 0)) || [ "$1" = --run ] && (($# == 1)); then
    echo "usage: wine.sh PROGRAM.exe ARGS... | wine.sh --run COMMAND ARGS..." >&2
    exit 2
fi
command=(wine "$@")
if [ "$1" = --run ]; then
    command=("${@:2}")
fi

"$here/lib/ensure_packages.sh" wine wine32:i386 >&2
if wine --version >/dev/null 2>&1; then
    exec "${command[@]}"
fi
# Installed but its loader does not start: this kernel runs no 32-bit
# programs.
exec "$here/lib/wine_machine.sh" "${command[@]}"
