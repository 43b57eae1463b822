#!/usr/bin/env bash
# check_include_direction.sh [ROOT]
#
# Holds the project's includes to one direction. Each folder below may include
# its own files and those of the folders named beside it; the host's parts
# stand in layers, each over the ones before it:
#
#   text < names < runtime (with the system folders) < aircraft < session
#        < controls < render < scenario
#
# so the runtime, the aircraft and the renderer include nothing of the
# scenario language, and no gauge, frame or platform file includes the host.
# tools/, web/, tests/, bench/ and fuzz/ drive everything and are not held.
# A host file outside every part fails too, as does a run that checks no
# include at all. Prints one line per wrong include.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

gauge_base="frame/ platform/"
host_layers=(text names runtime aircraft session controls render scenario)
# The folders where each system implements the runtime's interfaces.
system_folders="host/win32/ host/posix/ host/wasm/"

declare -A allowed=(
    [frame/]="frame/ platform/"
    # The platform shares only the calling-convention word with the frame.
    [platform/]="platform/ frame/call_convention.h"
    # Linked into each module (not the platform library): the module's side of
    # the POSIX loader, which hands the platform the module's entry.
    [platform/posix/module_loader_glue.cpp]="platform/ frame/"
    [fma/]="fma/ $gauge_base"
    [autopilot/]="autopilot/ $gauge_base"
    [nav2/]="nav2/ $gauge_base"
)
below=""
for layer in "${host_layers[@]}"; do
    below="${below:+$below }host/$layer/"
    case $layer in
    text) allowed[host/$layer/]="$below" ;;
    names) allowed[host/$layer/]="$below frame/" ;;
    runtime)
        below="$below $system_folders"
        allowed[host/$layer/]="$below $gauge_base"
        for system in $system_folders; do allowed[$system]="$below $gauge_base"; done
        ;;
    *) allowed[host/$layer/]="$below $gauge_base" ;;
    esac
done

held_folder_of() { # FILE: the longest entry of the table (a folder or the file) that holds FILE
    local file=$1 folder best=""
    for folder in "${!allowed[@]}"; do
        if [[ $file == "$folder"* ]] && ((${#folder} > ${#best})); then best=$folder; fi
    done
    printf '%s' "$best"
}

project_folders=" frame platform fma autopilot nav2 host tools web tests bench fuzz "
checked=0
wrong=0
sources=$(find frame platform fma autopilot nav2 host -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.cpp.in' \) 2>/dev/null | sort)
for file in $sources; do
    folder=$(held_folder_of "$file")
    if [ -z "$folder" ]; then
        echo "$file: in no part of the host (place it in one of: ${host_layers[*]})"
        wrong=$((wrong + 1))
        continue
    fi
    includes=$(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
    for included in $includes; do
        top=${included%%/*}
        [[ $project_folders == *" $top "* ]] || continue
        checked=$((checked + 1))
        ok=0
        for prefix in ${allowed[$folder]}; do
            if [[ $included == "$prefix"* ]]; then ok=1; break; fi
        done
        if ((!ok)); then
            echo "$file includes $included: $folder may include only ${allowed[$folder]}"
            wrong=$((wrong + 1))
        fi
    done
done

if ((checked == 0)); then
    echo "no includes checked under $root"
    exit 1
fi
echo "includes: $checked checked, $wrong in the wrong direction"
((wrong == 0))
