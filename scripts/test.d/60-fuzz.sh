#!/usr/bin/env bash
# Every fuzz target for a bounded time, built with clang, libFuzzer, ASan and
# UBSan (preset fuzz, build/fuzz). FUZZ_SECONDS per target (60), FUZZ_JOBS
# targets at once (one per core). A crash or a sanitizer report fails the
# stage; the input that caused it is kept in build/fuzz/crashes/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/lib/ensure_packages.sh build-essential cmake clang libclang-rt-14-dev libstb-dev nlohmann-json3-dev

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The targets and the seed folders besides each one's own corpus, as
# fuzz/CMakeLists.txt lists them: "NAME SEED...", one target a line.
declare -A seeds=()
targets=()
while read -r name folders; do
    targets+=("$name")
    seeds[$name]=$folders
done < build/fuzz/fuzz_targets.txt
if ((${#targets[@]} == 0)); then
    echo "no fuzz targets listed in build/fuzz/fuzz_targets.txt"
    exit 1
fi

out=build/fuzz/run
rm -rf "$out"
mkdir -p "$out"

fuzz_one() {
    local name=$1
    # New inputs go to a scratch folder: the committed corpus stays as it is.
    mkdir -p "$out/$name/new" "$out/$name/crashes"
    local status=0
    # shellcheck disable=SC2086
    build/fuzz/bin/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -use_value_profile=1 -print_final_stats=1 -dict="fuzz/dictionaries/$name.dict" \
        -artifact_prefix="$out/$name/crashes/" \
        "$out/$name/new" "fuzz/corpus/$name" ${seeds[$name]} >"$out/$name/log" 2>&1 || status=$?
    echo "$status" >"$out/$name/status"
}

for name in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    fuzz_one "$name" &
done
wait

failed=0
for name in "${targets[@]}"; do
    status=$(cat "$out/$name/status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/$name/log")
    added=$(sed -n 's/^stat::new_units_added: *//p' "$out/$name/log")
    if [ "$status" = 0 ]; then
        printf '%-16s %10s runs  %7s/s  %5s new inputs  ok\n' "$name" "${runs:-?}" "${rate:-?}" "${added:-?}"
    else
        failed=1
        printf '%-16s FAILED (exit %s)\n' "$name" "$status"
        grep -E 'ERROR|SUMMARY|runtime error|gauge fuzzer|wav_image_parse:|parse_scenario:' "$out/$name/log" | head -20
        for crash in "$out/$name"/crashes/*; do
            [ -e "$crash" ] || continue
            echo "  input: $crash"
            echo "  keep it as a regression case: cp $crash fuzz/corpus/$name/regression-WHAT"
        done
        echo "  full log: $out/$name/log"
    fi
done
exit "$failed"
