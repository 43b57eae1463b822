// What a click on a control would do now, worked out from what the host
// sees of the present state: the variables, the lamps as the last frame
// left them, and what the panel's own clicks sent. A fresh load would tell
// what the first click of a flight sends; the pilot wants the next one.
// Doing the click on a copy of the gauge is not open to the host (the
// gauge's words live in its module), so the host reads its conditions from
// the same state the handlers read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/observation_log.h"
#include "host/panel.h"

struct ControlPreview {
    bool known = false;             // false: the host cannot tell for this area
    std::vector<Observation> sends; // key events and sounds, in order
    std::string effect;             // on the panel itself, when it sends nothing for it
    std::string refusal;            // why the press does not do what its name says now
};

// The autopilot panel keeps two words that no lamp shows: ALT HOLD as
// selected on the panel (the aircraft's AP_ALT_HOLD drops at the glide-slope
// capture while it stays) and the altitude it held. The predictor follows
// them from what the ALT HOLD presses send and from the frames.
class ControlPredictor {
  public:
    void after_click(std::string_view gauge, std::size_t position,
                     std::span<const Observation> sent);
    // After each frame: the panel lets go of ALT HOLD while the autopilot
    // is off.
    void after_frame(const VariableStore& variables);

    ControlPreview predict(Panel& panel, std::string_view gauge, std::size_t position) const;

  private:
    bool alt_hold_selected_ = false;
    int32_t held_altitude_ = 0;
};
