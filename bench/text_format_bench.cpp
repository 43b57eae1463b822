// Window texts at typical values and at the values that cost the most: the
// ones no window can show (a real formatted to hundreds of digits before it
// is found too long, integers at the 32-bit limits). Each window's callback
// is called the way the host calls it, into the host's own buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

#include "bench/bench_panel.h"
#include "bench/bench_settings.h"
#include "frame/bounded_text.h"

namespace gauge_bench {
namespace {

// Positions in the root's child list.
constexpr uint32_t FMA_LATERAL_STATE = 9;
constexpr uint32_t AP_VS_WINDOW = 13;
constexpr uint32_t AP_ALTITUDE_WINDOW = 16;
constexpr uint32_t AP_SPEED_WINDOW = 17;
constexpr uint32_t AP_HEADING_WINDOW = 18;
constexpr uint32_t NAV2_FREQUENCY_WINDOW = 1;

struct WindowCase {
    const char* gauge;
    uint32_t window;
    const Settings* settings;
    double value;
};

void window_text(benchmark::State& state, WindowCase c) {
    BenchPanel bench;
    GaugeInstance& gauge = bench.load(c.gauge);
    apply(bench, *c.settings);
    // A few frames first: the lamps set the modes the windows read.
    for (int i = 0; i < 3; ++i)
        bench.frame();
    auto& window = reinterpret_cast<StringElement&>(*gauge.slot_at(c.window)->element);
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.callback(c.value));
        bench.drain_logs_every(256);
    }
    state.SetLabel(window.text);
}

const Settings none = {};
const Settings fma_worst = [] {
    Settings settings = fma_modes;
    settings.insert(settings.end(), fma_extremes.begin(), fma_extremes.end());
    return settings;
}();
const Settings ap_mach = [] {
    Settings settings = ap_cruise;
    settings.push_back({0x75, 1.0});
    settings.push_back({0x76, 0.78});
    return settings;
}();

double raw_real(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void bounded(benchmark::State& state, double value) {
    char window[7];
    for (auto _ : state) {
        bounded_format(window, 6, "%.2f", value);
        benchmark::DoNotOptimize(window);
        benchmark::ClobberMemory();
    }
    state.SetLabel(window);
}

void bounded_int(benchmark::State& state, int32_t value) {
    char window[4];
    for (auto _ : state) {
        bounded_format(window, 3, "%3d", value);
        benchmark::DoNotOptimize(window);
        benchmark::ClobberMemory();
    }
    state.SetLabel(window);
}

[[maybe_unused]] const bool registered = [] {
    const auto add = [](const char* name, WindowCase c) {
        benchmark::RegisterBenchmark(name, window_text, c);
    };
    // The annunciator's texts are written by its whole evaluation.
    add("text/fma/evaluation/typical", {"Tessel_FMA", FMA_LATERAL_STATE, &fma_modes, 0.0});
    add("text/fma/evaluation/worst", {"Tessel_FMA", FMA_LATERAL_STATE, &fma_worst, 0.0});
    add("text/ap/vertical_speed/typical", {"Tessel_AP", AP_VS_WINDOW, &ap_cruise, -1500.0});
    add("text/ap/vertical_speed/worst", {"Tessel_AP", AP_VS_WINDOW, &ap_cruise, 1e308});
    add("text/ap/altitude/typical", {"Tessel_AP", AP_ALTITUDE_WINDOW, &ap_cruise, 35000.0});
    add("text/ap/altitude/worst", {"Tessel_AP", AP_ALTITUDE_WINDOW, &ap_cruise, -1e308});
    add("text/ap/speed/typical", {"Tessel_AP", AP_SPEED_WINDOW, &ap_cruise, 250.0});
    add("text/ap/speed/worst", {"Tessel_AP", AP_SPEED_WINDOW, &ap_cruise, 1e308});
    add("text/ap/mach/typical", {"Tessel_AP", AP_SPEED_WINDOW, &ap_mach, 250.0});
    add("text/ap/heading/typical", {"Tessel_AP", AP_HEADING_WINDOW, &ap_cruise, 90.0});
    add("text/ap/heading/worst", {"Tessel_AP", AP_HEADING_WINDOW, &ap_cruise, -1e308});
    add("text/nav2/frequency/typical",
        {"Tessel_NAV2", NAV2_FREQUENCY_WINDOW, &none, raw_real(0x1795)});
    add("text/nav2/frequency/worst",
        {"Tessel_NAV2", NAV2_FREQUENCY_WINDOW, &none, raw_real(0xFFFFFFFFFFFFFFFF)});
    // The frame's bounded formatter itself, on what no window could hold.
    benchmark::RegisterBenchmark("text/frame/bounded_real/typical", bounded, 117.95);
    benchmark::RegisterBenchmark("text/frame/bounded_real/worst", bounded,
                                 -std::numeric_limits<double>::max());
    benchmark::RegisterBenchmark("text/frame/bounded_int/typical", bounded_int, 250);
    benchmark::RegisterBenchmark("text/frame/bounded_int/worst", bounded_int,
                                 std::numeric_limits<int32_t>::min());
    return true;
}();

} // namespace
} // namespace gauge_bench
