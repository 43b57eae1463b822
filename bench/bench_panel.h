// A panel host for one benchmark: the real gauge modules, loaded from the
// build's modules folder and started by the real host library, as tessel-panel
// runs them.
#pragma once

#include <cstdint>
#include <string>

#include "host/host_services.h"
#include "host/panel.h"

namespace gauge_bench {

class BenchPanel {
  public:
    // Starts from the platform's state of a new process, with shared blocks
    // named for this process alone.
    BenchPanel();
    ~BenchPanel();
    BenchPanel(const BenchPanel&) = delete;
    BenchPanel& operator=(const BenchPanel&) = delete;

    // Loads the module and runs query, install and initialize. Aborts the
    // program when the module cannot be loaded: no figure would mean anything.
    GaugeInstance& load(const char* name);

    Panel& panel() { return panel_; }
    void set(uint32_t token, double value) { panel_.variables().set_real(token, value); }
    void set_raw(uint32_t token, uint64_t raw) { panel_.variables().set_raw(token, raw); }

    // One frame of the gauge as the host runs it: its update, generate and
    // draw routines, and everything they call.
    static void frame(GaugeInstance& gauge);
    // The host's own passes over the gauge's tree (element list update,
    // generate, plot) without the gauge's routines: with silenced callbacks,
    // what a frame costs the host alone.
    void host_passes(GaugeInstance& gauge);
    // Every element callback of the gauge becomes one that does nothing but
    // return. For the floor; the module is unloaded afterwards.
    static void silence_callbacks(GaugeInstance& gauge);

    // The host's logs grow with every key event, sound and single-element
    // call; emptied every so often so that a long run stays a steady one.
    void drain_logs_every(uint32_t iterations);

  private:
    Panel panel_;
    ServiceBinding services_{panel_};
    uint32_t since_drain_ = 0;
};

} // namespace gauge_bench
