// A panel host for one benchmark: the real gauge modules, loaded from the
// build's modules folder and started by the real host library, as tessel-panel
// runs them.
#pragma once

#include <cstdint>
#include <string>

#include "host/session/panel_session.h"

namespace gauge_bench {

class BenchPanel {
  public:
    BenchPanel();

    // Loads the module and runs query, install and initialize. Aborts the
    // program when the module cannot be loaded: no figure would mean anything.
    GaugeInstance& load(const char* name);

    // Starts the built-in aircraft; aborts, as load does, when it cannot.
    void start_aircraft(const char* preset);

    Panel& panel() { return session_.panel(); }
    void set(uint32_t token, double value) { session_.variables().set_real(token, value); }
    void set_raw(uint32_t token, uint64_t raw) { session_.variables().set_raw(token, raw); }

    // One frame as the host runs it: the aircraft's step when it flies, then
    // each gauge's update, generate and draw routines and what they call.
    void frame() { session_.step(); }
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
    PanelSession session_;
    uint32_t since_drain_ = 0;
};

} // namespace gauge_bench
