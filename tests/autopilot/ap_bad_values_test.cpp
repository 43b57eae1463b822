// Whatever the simulator hands over, NaN, infinities and numbers past every
// window's range, in any variable the panel reads: every window holds one of
// its own texts inside its buffer (exactly max_chars + 1 bytes from the
// host; run under ASan and UBSan), and every key event is one the panel
// sends, with a parameter of the kind it sends.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/autopilot/ap_panel_bench.h"
#include "tests/support/bad_values.h"

namespace {

// Puts the panel into a busy state, then sets each variable it reads, one at a time and then all
// at once, to every value in bad_values. After each value a sweep runs two evaluations and clicks
// every area, checking that each window's text matches its own pattern and fits max_chars, and
// that each key event's parameter is of the kind its id allows. The fixture's state carries over
// from one value to the next, so later values meet whatever modes the earlier clicks left.
const uint32_t every_token[] = {
    token::ALERT_GATE_VALUE,   token::GROUND_ELEVATION_M256, token::LOC_DEVIATION,
    token::GS_DEVIATION,       token::ROLLOUT_TRIGGER,       token::ROLLOUT_END_VALUE,
    token::AIRCRAFT_MACH,      token::VERTICAL_SPEED_M256,   token::AIRCRAFT_ALTITUDE_M,
    token::AIRCRAFT_ALTITUDE,  token::AIRCRAFT_HEADING,      token::AP_ENGAGED,
    token::AP_NAV_HOLD,        token::AP_HDG_HOLD,           token::AP_HEADING_TARGET,
    token::AP_ALT_HOLD,        token::AP_ALTITUDE_TARGET,    token::AP_APPROACH_HOLD,
    token::AT_SPEED_HOLD,      token::AT_SPEED_TARGET,       token::AT_MACH_HOLD,
    token::AT_MACH_TARGET,     token::AP_VERTICAL_SPEED,     token::AT_ARMED,
    token::AUTOLAND_STEP_BASE, token::ROLLOUT_ENABLE,
};

// The same 21 click areas as the mouse list; clicks change modes, so this order fixes the state
// each later click meets.
const PanelPoint every_area[] = {
    at::AP_ON,
    at::AUTO_THROT,
    at::ALT_HOLD,
    at::VOR_LOC,
    at::ILS,
    at::SPD_SEL,
    at::MACH_SEL,
    at::PITCH_DOWN,
    at::PITCH_UP,
    at::ALT_KNOB_DEC,
    at::ALT_KNOB_INC,
    at::HDG_KNOB_DEC,
    at::HDG_KNOB_UPPER,
    at::HDG_KNOB_LOWER,
    at::HDG_KNOB_INC,
    at::SPEED_KNOB_DEC,
    at::SPEED_KNOB_INC,
    at::VERT_SPD,
    at::TURB,
    at::EPR_LIM,
    at::AUTO_LAND,
};

// The texts each window may hold.
const std::regex window_texts[] = {
    std::regex(R"(\d{3}0|====)"),                                      // vertical speed
    std::regex(R"([-+]?)"),                                            // its sign
    std::regex(R"([VPSM]?)"),                                          // mode letter
    std::regex(R"(=====|==\d00|=[ 1-9]\d00|[ -][ -1-9]\d00|\d{3}00)"), // altitude
    std::regex(R"(===|\d{3}|-\d\d|\.\d\d|\.-\d)"),                     // speed or Mach
    std::regex(R"(===|\d{3}|-\d\d)"),                                  // heading
};

// Events whose parameter is always the same.
const std::set<uint32_t> events_with_1 = {
    0x1002C, 0x10144, 0x10163, 0x1017B, 0x10241, 0x1023E, 0x1017D, 0x1017C, 0x100C1, 0x100BC,
    0x10158, 0x10157, 0x10106, 0x10110, 0x10118, 0x10243, 0x10237, 0x10244, 0x10238, 0x10165,
    0x10164, 0x10111, 0x10119, 0x10210, 0x10034, 0x10116, 0x1010D, 0x1022E, 0x10231, 0x10115};
// check_events tests these sets before any single-id rule, so an id listed here never reaches the
// computed checks.
const std::set<uint32_t> events_with_0 = {0x10167, 0x10166, 0x1011C, 0x1011D};
// Events with a computed parameter, any 32-bit value of its kind.
const std::set<uint32_t> events_computed = {0x101F5, 0x101FA, 0x1024C, 0x101F4, 0x100AA};

class ApBadValues : public ApPanelBench, public ::testing::WithParamInterface<uint32_t> {
  protected:
    // Modes on, so that the bad value meets every path that reads it.
    void busy_panel() {
        set(token::AP_ENGAGED, 1);
        set(token::AT_ARMED, 1);
        set(token::AT_SPEED_HOLD, 1);
        set(token::AT_MACH_HOLD, 1);
        set(token::AT_SPEED_TARGET, 250);
        set(token::AT_MACH_TARGET, 0.78);
        set(token::AP_VERTICAL_SPEED, -700);
        set(token::AP_ALTITUDE_TARGET, 12000);
        set(token::AP_HEADING_TARGET, 270);
        set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(2000));
        set(token::AIRCRAFT_MACH, 16000);
        set(token::ROLLOUT_ENABLE, 1);
        set(token::ROLLOUT_END_VALUE, 100);
        // Two evaluations at 2000 ft come before the clicks so AUTO_LAND arms; the setup's events
        // are not read here and fall into the first sweep's event check.
        frame(2);
        click(at::AUTO_LAND);
        click(at::ALT_HOLD);
        set(token::ROLLOUT_TRIGGER, 1.0);
        set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(30));
        // At 30 ft with the trigger set, the autoland thresholds down to 35 ft have passed and the
        // rollout is counting before any bad value arrives.
        frame(2);
    }

    void check_windows(const std::string& where) {
        // Windows are taken as consecutive indices from VS_WINDOW, so window_texts must follow
        // element order; regex_match needs the whole text to match, so the optional patterns also
        // accept an empty window, and targets such as 12000, 250, .78 and 270 fit the altitude,
        // speed, Mach and heading patterns.
        for (uint32_t i = 0; i < std::size(window_texts); ++i) {
            const uint32_t index = element::VS_WINDOW + i;
            const std::string shown = text(index);
            EXPECT_TRUE(std::regex_match(shown, window_texts[i]))
                << where << ": window " << index << " shows \"" << shown << "\"";
            // The host's buffer is max_chars + 1 bytes, so any longer text would not fit with its
            // terminating zero.
            EXPECT_LE(shown.size(), max_chars(index)) << where;
        }
    }

    void check_events(const std::string& where) {
        for (const KeyEventRecord& e : events()) {
            if (events_with_1.count(e.id) != 0) {
                EXPECT_EQ(e.param, 1) << where << ": " << format_key_event(e);
            } else if (events_with_0.count(e.id) != 0) {
                EXPECT_EQ(e.param, 0) << where << ": " << format_key_event(e);
            } else if (e.id == 0x1024C) {
                EXPECT_EQ(e.param % 100, 0) << where << ": " << format_key_event(e);
            } else if (e.id == 0x101F4) {
                EXPECT_TRUE(e.param == 1 || e.param == -1 || e.param % 100 == 0)
                    << where << ": " << format_key_event(e);
            } else {
                // The other computed ids may carry any value; an id in no set fails here.
                EXPECT_EQ(events_computed.count(e.id), 1u) << where << ": " << format_key_event(e);
            }
        }
    }

    // Windows are checked after every click, events only once after all of them, so the second
    // event check covers every click's evaluation together.
    void sweep(const std::string& where) {
        frame(2);
        check_windows(where + ", frames");
        check_events(where + ", frames");
        for (PanelPoint p : every_area) {
            EXPECT_TRUE(click(p));
            frame();
            check_windows(where + ", after a click at " + std::to_string(p.x) + "," +
                          std::to_string(p.y));
        }
        check_events(where + ", clicks");
    }
};

TEST_P(ApBadValues, one_variable_at_a_time) {
    const uint32_t variable = GetParam();
    busy_panel();
    // Nothing is reset between values, so each one meets the modes and texts the previous sweep
    // left.
    for (double value : bad_values) {
        const std::string where =
            "token " + std::to_string(variable) + " = " + std::to_string(value);
        set(variable, value);
        sweep(where);
    }
}

// One test per variable, named by its position in every_token.
INSTANTIATE_TEST_SUITE_P(EveryVariable, ApBadValues, ::testing::ValuesIn(every_token));

using ApAllBad = ApBadValues;

TEST_F(ApAllBad, every_variable_at_once) {
    busy_panel();
    for (double value : bad_values) {
        const std::string where = "all = " + std::to_string(value);
        // Every variable holds the same bad value before the sweep starts.
        for (uint32_t variable : every_token)
            set(variable, value);
        sweep(where);
    }
}

} // namespace
