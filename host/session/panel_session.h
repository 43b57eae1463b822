// One panel as a new process sees it: the platform reset, shared blocks under
// a namespace of the session's own, the gauges, the optional built-in
// aircraft answering their key events, and the one frame order. Every driver
// of the host (the runner, the browser panel, benchmarks, tests, fuzzers)
// goes through it. One live session at a time: it binds the host's services
// and the platform's observer to its panel, and a second one is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/aircraft/aircraft_model.h"
#include "host/runtime/host_services.h"
#include "host/runtime/panel.h"

// Told of every click made through the session, before and after the
// gauge's callback: the browser panel marks them on the page.
class ClickListener {
  public:
    virtual ~ClickListener() = default;
    virtual void before_click() = 0;
    virtual void after_click(const GaugeInstance& gauge, int32_t x, int32_t y, bool took) = 0;
};

class PanelSession {
  public:
    explicit PanelSession(const std::string& modules_dir = {});
    // Unloads every module, then resets the platform: faults, sounds and the
    // session's shared blocks go with it.
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    Panel& panel() { return *panel_; }
    VariableStore& variables() { return panel_->variables(); }
    ObservationLog& log() { return panel_->log(); }
    const AircraftModel& aircraft() const { return aircraft_; }

    // Loads the module and runs query, install and initialize, as the
    // `gauge` command does. Returns an error text, empty on success.
    std::string load_gauge(const std::string& name);

    // Starts the built-in aircraft from a preset (empty: the default).
    // Returns an error text naming the presets, empty on success.
    std::string start_aircraft(const std::string& preset);
    void stop_aircraft() { aircraft_.stop(); }
    // The aircraft flying on from a saved state (the variables are restored
    // apart).
    void resume_aircraft(const AircraftState& state) { aircraft_.resume(state); }

    // One frame: the aircraft's step when it flies (the simulator moves
    // first), then each running gauge's update, generate and draw in load
    // order.
    void step();
    // One frame with the aircraft held where it is: the gauges run, so what
    // a click did while the flight is paused reaches their windows.
    void step_held();
    // A left single click at gauge pixel (x, y). True when a callback ran.
    bool click(GaugeInstance& gauge, int32_t x, int32_t y);
    void set_click_listener(ClickListener* listener) { click_listener_ = listener; }

    // Frames stepped since the session began: the tick of what the gauges
    // do in the frame, and after it until the next.
    int64_t frames() const { return frames_; }

    // The panel light for pictures, 0 to 1 (1, the start, is full light).
    double light() const { return light_; }
    void set_light(double light) { light_ = light; }

    // What went wrong outside the gauges' calls since the last take: key
    // events the flying aircraft does not know. Each one a sentence.
    std::vector<std::string> take_problems();

  private:
    std::optional<Panel> panel_;
    std::optional<ServiceBinding> services_; // binds panel_; ends before it
    AircraftModel aircraft_;
    int64_t frames_ = 0;
    double light_ = 1.0;
    ClickListener* click_listener_ = nullptr;
    std::vector<std::string> problems_;
};
