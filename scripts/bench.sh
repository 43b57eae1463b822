#!/usr/bin/env bash
# Benchmarks: builds tessel-bench (preset bench, build/bench), runs every
# benchmark (three repetitions, medians) and prints each figure with its
# ratio to the host's floor for the same gauge: the host's own passes over
# the gauge's tree with callbacks that do nothing.
#
#   scripts/bench.sh [--benchmark_filter=REGEX] [other Google Benchmark options]
#
# The full results are kept in build/bench/bench.json.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/lib/ensure_packages.sh build-essential cmake g++ libbenchmark-dev libstb-dev nlohmann-json3-dev

build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null

"$build/bin/tessel-bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/bench.json" --benchmark_out_format=json "$@" >"$build/bench.log" 2>&1 ||
    { cat "$build/bench.log"; exit 1; }

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
/usr/bin/python3 - "$build/bench.json" <<'PY'
import json, sys

rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name", "median") != "median":
        continue
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    rows[b["run_name"]] = b["cpu_time"] * scale

def floor_of(name):
    parts = name.split("/")
    return rows.get("floor/" + parts[1]) if len(parts) > 2 else None

print("%-34s %12s  %10s  %s" % ("benchmark (CPU time, median of 3)", "ns", "x floor", "note"))
for name, ns in rows.items():
    floor = floor_of(name)
    ratio = "%10.1f" % (ns / floor) if floor else "%10s" % ""
    note = ""
    if name.endswith("/worst"):
        typical = rows.get(name[: -len("worst")] + "typical")
        if typical:
            note = "%.1f x typical" % (ns / typical)
    print("%-34s %12.1f  %s  %s" % (name, ns, ratio, note))
PY
