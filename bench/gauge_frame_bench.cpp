// Each gauge's full frame (update with all its callbacks, generate, draw)
// beside the floor: the host's own passes over the same tree with callbacks
// that do nothing. scripts/bench.sh prints each frame as a multiple of its
// floor.
#include <benchmark/benchmark.h>

#include "bench/bench_panel.h"
#include "bench/bench_settings.h"

namespace gauge_bench {
namespace {

// Five untimed frames settle the gauge before the timed loop; each iteration then counts as one
// item, one frame.
void run_frames(benchmark::State& state, BenchPanel& bench) {
    for (int i = 0; i < 5; ++i)
        bench.frame();
    for (auto _ : state) {
        bench.frame();
        // The log is cleared every 1024 iterations so its growth does not skew later iterations.
        bench.drain_logs_every(1024);
    }
    state.SetItemsProcessed(state.iterations());
}

void run_floor(benchmark::State& state, BenchPanel& bench, GaugeInstance& gauge) {
    // Callbacks are silenced before the timed loop, so every iteration runs only the host's
    // passes; there is no warm-up here because no gauge routine runs.
    BenchPanel::silence_callbacks(gauge);
    for (auto _ : state)
        bench.host_passes(gauge);
    state.SetItemsProcessed(state.iterations());
}

// The annunciator with nothing new to show: evaluation, no commit.
void fma_steady(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_FMA");
    apply(bench, fma_modes);
    run_frames(state, bench);
}

// A new speed target every frame: evaluation, commit, the seven windows
// updated, erased and plotted through the host, and the STOP click.
void fma_commit(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_FMA");
    apply(bench, fma_modes);
    for (int i = 0; i < 5; ++i)
        bench.frame();
    double speed = 250.0;
    for (auto _ : state) {
        // The speed target (0x74) flips between 250 and 251 every iteration, so no frame sees the
        // same value as the one before it.
        speed = speed == 250.0 ? 251.0 : 250.0;
        bench.set(0x74, speed);
        bench.frame();
        // This loop clears the log every 256 iterations, more often than the 1024 in run_frames.
        bench.drain_logs_every(256);
    }
    state.SetItemsProcessed(state.iterations());
}

void fma_extreme(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_FMA");
    apply(bench, fma_modes);
    // Settings apply in sequence, so the extremes overwrite the shared tokens: 0x74 becomes 1e308
    // and 0x6b NaN.
    apply(bench, fma_extremes);
    run_frames(state, bench);
}

void fma_blank(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_FMA");
    // Only 0x67 is set, to 0, and everything else keeps the host's start values.
    apply(bench, fma_disengaged);
    run_frames(state, bench);
}

void fma_floor(benchmark::State& state) {
    BenchPanel bench;
    GaugeInstance& gauge = bench.load("Tessel_FMA");
    apply(bench, fma_modes);
    run_floor(state, bench, gauge);
}

void ap_cruise_frame(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_AP");
    apply(bench, ap_cruise);
    run_frames(state, bench);
}

void ap_extreme_frame(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_AP");
    apply(bench, ap_cruise);
    // This replaces the cruise values of 0x74, 0x6d, 0x6b, 0x4a, 0x51, 0x41, 0x49 and 0x78 with
    // values no window can show.
    apply(bench, ap_extremes);
    run_frames(state, bench);
}

void ap_floor(benchmark::State& state) {
    BenchPanel bench;
    GaugeInstance& gauge = bench.load("Tessel_AP");
    apply(bench, ap_cruise);
    run_floor(state, bench, gauge);
}

void nav2_frame(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_NAV2");
    // The frequency is written as a raw 64-bit word, not as a real number.
    bench.set_raw(NAV2_FREQUENCY, NAV2_11795);
    run_frames(state, bench);
}

void nav2_floor(benchmark::State& state) {
    BenchPanel bench;
    GaugeInstance& gauge = bench.load("Tessel_NAV2");
    bench.set_raw(NAV2_FREQUENCY, NAV2_11795);
    run_floor(state, bench, gauge);
}

// All three gauges on one panel, as tessel-panel runs a frame.
void panel_frame(benchmark::State& state) {
    BenchPanel bench;
    bench.load("Tessel_FMA");
    bench.load("Tessel_AP");
    // All three gauges load into the same session and panel, so one frame steps them together.
    bench.load("Tessel_NAV2");
    apply(bench, fma_modes);
    apply(bench, ap_cruise);
    bench.set_raw(NAV2_FREQUENCY, NAV2_11795);
    for (int i = 0; i < 5; ++i)
        bench.frame();
    for (auto _ : state) {
        bench.frame();
        bench.drain_logs_every(1024);
    }
    state.SetItemsProcessed(state.iterations());
}

void panel_floor(benchmark::State& state) {
    BenchPanel bench;
    // Each load returns its own instance; they are kept so that each gauge can be silenced and
    // passed over separately.
    GaugeInstance* gauges[] = {&bench.load("Tessel_FMA"), &bench.load("Tessel_AP"),
                               &bench.load("Tessel_NAV2")};
    apply(bench, fma_modes);
    apply(bench, ap_cruise);
    bench.set_raw(NAV2_FREQUENCY, NAV2_11795);
    for (GaugeInstance* gauge : gauges)
        BenchPanel::silence_callbacks(*gauge);
    for (auto _ : state) {
        // The panel floor is the sum of the host passes over the three gauges in load order.
        for (GaugeInstance* gauge : gauges)
            bench.host_passes(*gauge);
    }
    state.SetItemsProcessed(state.iterations());
}

// The lambda runs during static initialisation, so all twelve benchmarks are registered before the
// benchmark library's main runs.
[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("frame/fma/steady", fma_steady);
    benchmark::RegisterBenchmark("frame/fma/commit", fma_commit);
    benchmark::RegisterBenchmark("frame/fma/extreme", fma_extreme);
    benchmark::RegisterBenchmark("frame/fma/blank", fma_blank);
    benchmark::RegisterBenchmark("floor/fma", fma_floor);
    benchmark::RegisterBenchmark("frame/ap/cruise", ap_cruise_frame);
    benchmark::RegisterBenchmark("frame/ap/extreme", ap_extreme_frame);
    benchmark::RegisterBenchmark("floor/ap", ap_floor);
    benchmark::RegisterBenchmark("frame/nav2/pass", nav2_frame);
    benchmark::RegisterBenchmark("floor/nav2", nav2_floor);
    benchmark::RegisterBenchmark("frame/panel/three_gauges", panel_frame);
    benchmark::RegisterBenchmark("floor/panel", panel_floor);
    return true;
}();

} // namespace
} // namespace gauge_bench
