// tessel-frame-cost CASE: runs one gauge case and, under callgrind, collects
// the instructions executed inside gauge code only (bench/gauge_gate.h) over
// the measured frames. Warm-up frames and all host code are not collected,
// so a change in the host does not move the figure.
//
//   valgrind --tool=callgrind --collect-atstart=no bin/tessel-frame-cost CASE
//
// Prints "CASE FRAMES": the callgrind total divided by FRAMES is the cost
// of one frame. Without valgrind it runs the same frames, uncounted.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_panel.h"
#include "bench/bench_settings.h"
#include "bench/gauge_gate.h"

namespace {

using gauge_bench::BenchPanel;
using gauge_bench::Settings;

constexpr int WARM_UP_FRAMES = 5;
constexpr int MEASURED_FRAMES = 10;

bool measuring = false;

void collect_inside_gauge(bool) {
    // Every change flips collection: on entering gauge code, off on leaving.
    if (measuring)
        CALLGRIND_TOGGLE_COLLECT;
}

struct Case {
    const char* name;
    const char* module;
    Settings settings;
    // Host-side work before each measured frame (new values, clicks).
    std::function<void(BenchPanel&, GaugeInstance&, int frame)> before_frame;
};

void click_every_area(BenchPanel& bench, GaugeInstance& gauge) {
    for (const PlacedArea& area : gauge.mouse_layout.children) {
        bench.panel().click(gauge, static_cast<int32_t>(area.left) + 1,
                            static_cast<int32_t>(area.top) + 1);
    }
}

std::vector<Case> cases() {
    using namespace gauge_bench;
    Settings fma_worst = fma_modes;
    fma_worst.insert(fma_worst.end(), fma_extremes.begin(), fma_extremes.end());
    Settings ap_worst = ap_cruise;
    ap_worst.insert(ap_worst.end(), ap_extremes.begin(), ap_extremes.end());
    const auto nothing = [](BenchPanel&, GaugeInstance&, int) {};
    return {
        {"fma.steady", "Tessel_FMA", fma_modes, nothing},
        {"fma.commit", "Tessel_FMA", fma_modes,
         [](BenchPanel& bench, GaugeInstance&, int frame) {
             bench.set(0x74, frame % 2 == 0 ? 251.0 : 250.0);
         }},
        {"fma.extreme", "Tessel_FMA", fma_worst, nothing},
        {"fma.blank", "Tessel_FMA", fma_disengaged, nothing},
        {"ap.cruise", "Tessel_AP", ap_cruise, nothing},
        {"ap.extreme", "Tessel_AP", ap_worst, nothing},
        {"ap.clicks", "Tessel_AP", ap_cruise,
         [](BenchPanel& bench, GaugeInstance& gauge, int) { click_every_area(bench, gauge); }},
        {"nav2.pass", "Tessel_NAV2", {}, nothing},
        {"nav2.clicks",
         "Tessel_NAV2",
         {{NAV2_FREQUENCY, 0.0}},
         [](BenchPanel& bench, GaugeInstance& gauge, int) { click_every_area(bench, gauge); }},
    };
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<Case> all = cases();
    const Case* chosen = nullptr;
    for (const Case& c : all) {
        if (argc == 2 && std::strcmp(argv[1], c.name) == 0)
            chosen = &c;
    }
    if (chosen == nullptr) {
        std::fprintf(stderr, "usage: %s CASE\ncases:", argv[0]);
        for (const Case& c : all)
            std::fprintf(stderr, " %s", c.name);
        std::fprintf(stderr, "\n");
        return 2;
    }

    BenchPanel bench;
    GaugeInstance& gauge = bench.load(chosen->module);
    gauge_bench::apply(bench, chosen->settings);
    if (std::strcmp(chosen->module, "Tessel_NAV2") == 0)
        bench.set_raw(gauge_bench::NAV2_FREQUENCY, gauge_bench::NAV2_11795);
    if (!gauge_gate::attach(gauge, collect_inside_gauge)) {
        std::fprintf(stderr, "tessel-frame-cost: cannot gate %s\n", chosen->module);
        return 1;
    }
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        chosen->before_frame(bench, gauge, frame);
        bench.frame();
    }
    for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
        measuring = true;
        chosen->before_frame(bench, gauge, frame);
        bench.frame();
        measuring = false;
        bench.drain_logs_every(1);
    }
    gauge_gate::detach();
    if (!bench.panel().take_complaints().empty()) {
        std::fprintf(stderr, "tessel-frame-cost: the host found fault with %s\n", chosen->module);
        return 1;
    }
    std::printf("%s %d\n", chosen->name, MEASURED_FRAMES);
    return 0;
}
