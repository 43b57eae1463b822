/*
 * A benchmark host built on one PanelSession: load and start_aircraft turn any error the session
 * reports into a stderr line and exit status 1. frame hands the session a full step, while
 * host_passes runs only the panel's update, generate and plot passes over one gauge. Paired with
 * silence_callbacks, which swaps element callbacks for stubs, those passes give the floor.
 * drain_logs_every empties the session log on a call counter.
 */
#include "bench/bench_panel.h"

#include <cstdio>
#include <cstdlib>

namespace gauge_bench {
namespace {

// A string callback's stub hands its input straight back.
double TESSEL_CALL silent_window(double value) {
    return value;
}
// An icon callback's stub always answers -1.0.
double TESSEL_CALL silent_icon(HostVar*) {
    return -1.0;
}

} // namespace

BenchPanel::BenchPanel() : session_(TESSEL_MODULES_DIR) {}

GaugeInstance& BenchPanel::load(const char* name) {
    const std::string error = session_.load_gauge(name);
    if (!error.empty()) {
        std::fprintf(stderr, "tessel-bench: %s\n", error.c_str());
        std::exit(1);
    }
    return *session_.panel().current();
}

void BenchPanel::start_aircraft(const char* preset) {
    const std::string error = session_.start_aircraft(preset);
    if (!error.empty()) {
        std::fprintf(stderr, "tessel-bench: %s\n", error.c_str());
        std::exit(1);
    }
}

void BenchPanel::host_passes(GaugeInstance& gauge) {
    Panel& panel = session_.panel();
    // The three passes run in the host's order, update then generate then plot, over the gauge's
    // root.
    panel.element_list_update(gauge.root());
    panel.element_list_generate(gauge.root(), 0);
    panel.element_list_plot(gauge.root());
}

void BenchPanel::silence_callbacks(GaugeInstance& gauge) {
    for (ElementSlot& slot : gauge.elements) {
        if (slot.element->kind == KIND_STRING) {
            // Only string and icon elements are retargeted; elements of any other kind keep their
            // callbacks.
            reinterpret_cast<StringElement&>(*slot.element).callback = silent_window;
        } else if (slot.element->kind == KIND_ICON) {
            reinterpret_cast<IconElement&>(*slot.element).callback = silent_icon;
        }
    }
}

void BenchPanel::drain_logs_every(uint32_t iterations) {
    // With 1024 the log is forgotten on every 1024th call; with 1, on every call.
    if (++since_drain_ < iterations)
        return;
    since_drain_ = 0;
    session_.log().forget_unchecked();
}

} // namespace gauge_bench
