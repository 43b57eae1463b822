// What a click on a control would do now, worked out from what the host
// sees of the present state. A fresh load would tell what the first click
// of a flight sends; the pilot wants the next one. Clicking a copy of the
// gauge is not open to the host (the gauge's words live in its module), so
// the host follows the words that decide what a press sends: at each frame
// it reads them from the lamps and the variables the panel evaluated, and
// between frames it applies each press's own change to them, as a press
// changes them before the next frame shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/observation_log.h"
#include "host/runtime/panel.h"

struct ControlPreview {
    bool known = false;             // false: the host cannot tell for this area
    std::vector<Observation> sends; // key events and sounds, in order
    std::string effect;             // on the panel itself, when it sends nothing for it
    std::string refusal;            // why the press does not do what its name says now
};

class ControlPredictor {
  public:
    // After each frame of the panel.
    void after_frame(Panel& panel);
    // After each press, with what it sent.
    void after_click(Panel& panel, std::string_view gauge, std::size_t position,
                     std::span<const Observation> sent);

    ControlPreview predict(Panel& panel, std::string_view gauge, std::size_t position) const;

  private:
    // The autopilot panel's words as the host follows them, at their
    // values when the module loads.
    struct PanelWords {
        // ALT HOLD as selected on the panel: it outlives the aircraft's
        // AP_ALT_HOLD at the glide-slope capture, and no lamp shows it.
        bool alt_hold = false;
        int32_t held_altitude = 0;
        bool vs_mode = false;
        bool turb = false;
        bool auto_land = false;
        bool speed_mode = false;
        bool mach_mode = false;
        int32_t at_switch = 0;
        int32_t speed_select = 110;
    };
    // AUTO LAND's arming after a press, from the words and the variables.
    static bool auto_land_after(const PanelWords& words, const VariableStore& variables);

    PanelWords words_;
};
