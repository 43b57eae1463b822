// A test bed for the autopilot panel: the real Tessel_AP module loaded by the
// real panel host over the real platform library, with a variable store to
// set, frames to step, clicks, and what the panel sent and played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/session/panel_session.h"

// Tokens of the simulator values the panel reads.
namespace token {
constexpr uint32_t ALERT_GATE_VALUE = 0x01;
constexpr uint32_t GROUND_ELEVATION_M256 = 0x02;
constexpr uint32_t LOC_DEVIATION = 0x28;
constexpr uint32_t GS_DEVIATION = 0x29;
constexpr uint32_t ROLLOUT_TRIGGER = 0x3c;
constexpr uint32_t ROLLOUT_END_VALUE = 0x3d;
constexpr uint32_t AIRCRAFT_MACH = 0x40;
constexpr uint32_t VERTICAL_SPEED_M256 = 0x41;
constexpr uint32_t AIRCRAFT_ALTITUDE_M = 0x49;
constexpr uint32_t AIRCRAFT_ALTITUDE = 0x4a;
constexpr uint32_t AIRCRAFT_HEADING = 0x51;
constexpr uint32_t AP_ENGAGED = 0x67;
constexpr uint32_t AP_NAV_HOLD = 0x69;
constexpr uint32_t AP_HDG_HOLD = 0x6a;
constexpr uint32_t AP_HEADING_TARGET = 0x6b;
constexpr uint32_t AP_ALT_HOLD = 0x6c;
constexpr uint32_t AP_ALTITUDE_TARGET = 0x6d;
constexpr uint32_t AP_APPROACH_HOLD = 0x70;
constexpr uint32_t AT_SPEED_HOLD = 0x73;
constexpr uint32_t AT_SPEED_TARGET = 0x74;
constexpr uint32_t AT_MACH_HOLD = 0x75;
constexpr uint32_t AT_MACH_TARGET = 0x76;
constexpr uint32_t AP_VERTICAL_SPEED = 0x78;
constexpr uint32_t AT_ARMED = 0x7b;
constexpr uint32_t AUTOLAND_STEP_BASE = 0x13e;
constexpr uint32_t ROLLOUT_ENABLE = 0x14e;
} // namespace token

// Element positions in the root's child list.
namespace element {
constexpr uint32_t AP_ON_SWITCH = 1;
constexpr uint32_t TURB_LAMP = 2;
constexpr uint32_t AUTO_THROT_SWITCH = 3;
constexpr uint32_t ALT_HOLD_LAMP = 4;
constexpr uint32_t EPR_LIM_LAMP = 5;
constexpr uint32_t AUTO_LAND_LAMP = 6;
constexpr uint32_t HDG_KNOB = 7;
constexpr uint32_t VOR_LOC_LAMP = 8;
constexpr uint32_t ILS_LAMP = 9;
constexpr uint32_t SPD_SEL_LAMP = 10;
constexpr uint32_t MACH_SEL_LAMP = 11;
constexpr uint32_t VERT_SPD_LAMP = 12;
constexpr uint32_t VS_WINDOW = 13;
constexpr uint32_t VS_SIGN_WINDOW = 14;
constexpr uint32_t MODE_LETTER_WINDOW = 15;
constexpr uint32_t ALTITUDE_WINDOW = 16;
constexpr uint32_t SPEED_WINDOW = 17;
constexpr uint32_t HEADING_WINDOW = 18;
} // namespace element

// A pixel inside each click area, on gauge coordinates.
struct PanelPoint {
    int32_t x;
    int32_t y;
};
namespace at {
constexpr PanelPoint AP_ON{320, 50};
constexpr PanelPoint AUTO_THROT{110, 55};
constexpr PanelPoint ALT_HOLD{310, 12};
constexpr PanelPoint VOR_LOC{140, 15};
constexpr PanelPoint ILS{140, 35};
constexpr PanelPoint SPD_SEL{40, 15};
constexpr PanelPoint MACH_SEL{40, 40};
constexpr PanelPoint PITCH_DOWN{262, 35};
constexpr PanelPoint PITCH_UP{262, 70};
constexpr PanelPoint ALT_KNOB_DEC{370, 50};
constexpr PanelPoint ALT_KNOB_INC{390, 50};
constexpr PanelPoint HDG_KNOB_DEC{162, 45};
constexpr PanelPoint HDG_KNOB_UPPER{178, 40};
constexpr PanelPoint HDG_KNOB_LOWER{178, 55};
constexpr PanelPoint HDG_KNOB_INC{190, 45};
constexpr PanelPoint SPEED_KNOB_DEC{60, 50};
constexpr PanelPoint SPEED_KNOB_INC{80, 50};
constexpr PanelPoint VERT_SPD{290, 12};
constexpr PanelPoint TURB{410, 60};
constexpr PanelPoint EPR_LIM{40, 62};
constexpr PanelPoint AUTO_LAND{140, 60};
} // namespace at

// AIRCRAFT_ALTITUDE_M (metres) that puts the aircraft half a foot above the
// given whole height over ground at elevation 0.
double metres_for_height(int32_t feet);

class ApPanelBench : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void set(uint32_t token, double value) { panel().variables().set_real(token, value); }
    void frame(int count = 1);
    // True when the click reached a callback.
    bool click(PanelPoint point);
    bool click(int32_t x, int32_t y) { return click(PanelPoint{x, y}); }

    std::string text(uint32_t index);
    // The window's whole buffer, as the host gave it: max_chars + 1 bytes.
    uint32_t buffer_size(uint32_t index);
    uint32_t max_chars(uint32_t index);
    double image(uint32_t index);
    double returned(uint32_t index);

    std::vector<KeyEventRecord> events() { return panel().log().take_key_events(); }
    std::vector<std::string> sounds() { return panel().log().take_sounds(); }
    // The value a reader of "TesselTRP" sees; -1 when there is no block.
    int64_t block();

    void kill() { panel().kill(*gauge_); }
    void install_and_initialize() {
        panel().install(*gauge_, 0);
        panel().initialize(*gauge_);
    }

    GaugeInstance& gauge() { return *gauge_; }
    Panel& panel() { return session_->panel(); }

    // Called in SetUp before the gauge is started, for faults.
    virtual void before_start() {}

  private:
    std::optional<PanelSession> session_;
    GaugeInstance* gauge_ = nullptr;
};

using Events = std::vector<KeyEventRecord>;
using Sounds = std::vector<std::string>;
