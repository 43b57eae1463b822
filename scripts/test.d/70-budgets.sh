#!/usr/bin/env bash
# Instruction budgets: callgrind counts the instructions one frame of each
# gauge case executes inside gauge code (bench/frame_cost.cpp) and compares
# them with bench/budgets.txt. A case above its budget x 1.5 fails the stage.
# BUDGETS_UPDATE=1 writes the measured figures into bench/budgets.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/lib/ensure_packages.sh build-essential cmake g++ valgrind libbenchmark-dev libstb-dev nlohmann-json3-dev

build=build/bench
budgets=bench/budgets.txt
cmake --preset bench >/dev/null
cmake --build --preset budgets -j "$(nproc)" >/dev/null

out=$build/callgrind
rm -rf "$out"
mkdir -p "$out"

measure() {
    local name=$1 frames total
    frames=$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/$name.out" \
        "$build/bin/tessel-frame-cost" "$name" 2>"$out/$name.log" | awk '{print $2}')
    total=$(sed -n 's/^summary: *//p' "$out/$name.out")
    if [ -z "$frames" ] || [ -z "$total" ]; then
        cat "$out/$name.log" >&2
        echo "no count for $name" >&2
        return 1
    fi
    echo $((total / frames))
}

mapfile -t cases < <(awk '!/^#/ && NF { print $1 }' "$budgets")
if [ "${BUDGETS_UPDATE:-0}" = 1 ]; then
    mapfile -t cases < <("$build/bin/tessel-frame-cost" 2>&1 | sed -n 's/^cases: //p' | tr ' ' '\n')
    sed -i '/^[^#]/d' "$budgets"
    for name in "${cases[@]}"; do
        printf '%-12s %8d\n' "$name" "$(measure "$name")" >>"$budgets"
    done
    echo "wrote $budgets"
    cat "$budgets"
    exit 0
fi

if ((${#cases[@]} == 0)); then
    echo "no cases in $budgets"
    exit 1
fi
failed=0
printf '%-12s %10s %10s %7s\n' case measured budget ratio
for name in "${cases[@]}"; do
    budget=$(awk -v n="$name" '$1 == n { print $2 }' "$budgets")
    measured=$(measure "$name")
    verdict=ok
    if ((measured * 2 > budget * 3)); then
        verdict="OVER BUDGET x 1.5"
        failed=1
    fi
    printf '%-12s %10d %10d %7s  %s\n' "$name" "$measured" "$budget" \
        "$(awk -v m="$measured" -v b="$budget" 'BEGIN { printf "%.2f", m / b }')" "$verdict"
done
if ((failed)); then
    echo "A frame costs much more than its budget: find out why (callgrind_annotate $out/CASE.out);"
    echo "if the new cost is meant, BUDGETS_UPDATE=1 $0 and commit bench/budgets.txt."
fi
exit "$failed"
