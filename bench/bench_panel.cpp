#include "bench/bench_panel.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform_control.h"

namespace gauge_bench {
namespace {

double TESSEL_CALL silent_window(double value) { return value; }
double TESSEL_CALL silent_icon(HostVar*) { return -1.0; }

} // namespace

BenchPanel::BenchPanel() {
    platform_reset();
    const std::string prefix = "tessel-bench-" + std::to_string(::getpid()) + "-";
    platform_set_shared_namespace(prefix.c_str());
    panel_.set_modules_dir(TESSEL_MODULES_DIR);
}

BenchPanel::~BenchPanel() {
    panel_.unload_all();
    platform_reset();
}

GaugeInstance& BenchPanel::load(const char* name) {
    const std::string error = panel_.load_module(name);
    if (!error.empty()) {
        std::fprintf(stderr, "tessel-bench: %s\n", error.c_str());
        std::exit(1);
    }
    GaugeInstance& gauge = *panel_.current();
    panel_.start(gauge);
    return gauge;
}

void BenchPanel::frame(GaugeInstance& gauge) {
    gauge.header->update();
    gauge.header->generate(0);
    gauge.header->draw();
}

void BenchPanel::host_passes(GaugeInstance& gauge) {
    panel_.element_list_update(gauge.root());
    panel_.element_list_generate(gauge.root(), 0);
    panel_.element_list_plot(gauge.root());
}

void BenchPanel::silence_callbacks(GaugeInstance& gauge) {
    for (ElementSlot& slot : gauge.elements) {
        if (slot.element->kind == KIND_STRING) {
            reinterpret_cast<StringElement&>(*slot.element).callback = silent_window;
        } else if (slot.element->kind == KIND_ICON) {
            reinterpret_cast<IconElement&>(*slot.element).callback = silent_icon;
        }
    }
}

void BenchPanel::drain_logs_every(uint32_t iterations) {
    if (++since_drain_ < iterations) return;
    since_drain_ = 0;
    ObservationLog& log = panel_.log();
    log.take_key_events();
    log.take_sounds();
    log.take_message_boxes();
    for (const auto& gauge : panel_.gauges()) log.take_element_calls(gauge->name);
}

} // namespace gauge_bench
