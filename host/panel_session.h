// One panel as a new process sees it: the platform reset, shared blocks under
// a namespace of the session's own, the gauges, the optional built-in
// aircraft answering their key events, and the one frame order. Every driver
// of the host (the runner, the browser panel, benchmarks, tests, fuzzers)
// goes through it. One live session at a time: its panel binds the host's
// services and the platform's observer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/aircraft/aircraft_model.h"
#include "host/panel.h"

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

    // One frame: the aircraft's step when it flies (the simulator moves
    // first), then each running gauge's update, generate and draw in load
    // order.
    void step();
    // Frames stepped since the session began: the tick of what the gauges
    // do in the frame, and after it until the next.
    int64_t frames() const { return frames_; }

    // What went wrong outside the gauges' calls since the last take: key
    // events the flying aircraft does not know. Each one a sentence.
    std::vector<std::string> take_problems();

  private:
    std::optional<Panel> panel_;
    AircraftModel aircraft_;
    int64_t frames_ = 0;
    std::vector<std::string> problems_;
};
