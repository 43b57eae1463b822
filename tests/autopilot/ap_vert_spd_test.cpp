// VERT SPD by its table: the row chosen by the words after the toggle, with
// the present vertical speed and the held altitude cut to whole hundreds.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/autopilot/ap_panel_bench.h"

namespace {

// NaN and infinity feed the press values that no real vertical speed could have.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Each row gives the state before the press under test and the events that press must send.
// Example: 2015.744 / 1.30048 = 1550 ft/min, which is cut to 1500. An infinite or -1e12 speed
// becomes ±2147483600, the whole hundred nearest the 32-bit limits.
struct VertSpdCase {
    const char* name;
    bool vs_selected_before;
    bool alt_hold_selected;
    double vertical_speed_m256; // ft/min times 1.30048
    double aircraft_altitude;
    Events sent; // by the press under test
};

// clang-format off
const VertSpdCase vert_spd_cases[] = {
    {"selecting_climbing",            false, false,  2015.744,  0,       {{0x101F4, 1500}, {0x10243, 1}, {0x10237, 1}}},
    {"selecting_descending",          false, false, -2015.744,  0,       {{0x101F4, -1500}, {0x10243, 1}, {0x10237, 1}}},
    {"selecting_below_a_hundred",     false, false,  127.0,     0,       {{0x101F4, 0}, {0x10243, 1}, {0x10237, 1}}},
    {"selecting_level",               false, false,  0,         0,       {{0x101F4, 0}, {0x10243, 1}, {0x10237, 1}}},
    {"selecting_past_32_bits",        false, false,  INF,       0,       {{0x101F4, 2147483600}, {0x10243, 1}, {0x10237, 1}}},
    {"selecting_past_32_bits_down",   false, false, -1e12,      0,       {{0x101F4, -2147483600}, {0x10243, 1}, {0x10237, 1}}},
    {"selecting_without_a_value",     false, false,  NaN,       0,       {{0x101F4, 0}, {0x10243, 1}, {0x10237, 1}}},
    {"deselecting",                   true,  false,  2015.744,  0,       {{0x101F4, 1}, {0x10244, 1}, {0x10238, 1}}},
    {"selecting_with_alt_hold",       false, true,   2015.744,  12345.9, {}},
    {"deselecting_with_alt_hold",     true,  true,   2015.744,  12345.9, {{0x1024C, 12300}, {0x101F4, 1}}},
    {"deselecting_with_alt_hold_low", true,  true,   2015.744,  -149,    {{0x1024C, -100}, {0x101F4, 1}}},
};
// clang-format on

class ApVertSpd : public ApPanelBench, public ::testing::WithParamInterface<VertSpdCase> {};

// Builds the state, optionally selects ALT HOLD and VERT SPD, and drains the logs. Only the press
// under test is then compared.
TEST_P(ApVertSpd, sends_its_row) {
    const VertSpdCase& c = GetParam();
    set(token::AP_ENGAGED, 1);          // keeps ALT HOLD through the frames
    set(token::AP_VERTICAL_SPEED, 800); // keeps VERT SPD through the frames
    set(token::VERTICAL_SPEED_M256, c.vertical_speed_m256);
    set(token::AIRCRAFT_ALTITUDE, c.aircraft_altitude);
    // Two frames let the panel take up the values set above before any click.
    frame(2);
    // With ALT HOLD selected, the table expects no events when VERT SPD is selected. Deselecting
    // sends the held altitude cut toward zero: 12345.9 gives 12300 and -149 gives -100.
    if (c.alt_hold_selected) {
        ASSERT_TRUE(click(at::ALT_HOLD));
    }
    if (c.vs_selected_before) {
        ASSERT_TRUE(click(at::VERT_SPD));
    }
    frame();
    // The logs are drained so that events and sounds from the setup clicks do not reach the
    // comparison.
    events();
    sounds();

    // This press is the one under test. Its events are compared straight away, before the next
    // frame.
    ASSERT_TRUE(click(at::VERT_SPD));
    EXPECT_EQ(events(), c.sent);
    EXPECT_EQ(sounds(), Sounds{"BUTTONS_SOUND"});
    frame();
    // 1.0 is the lit lamp image and -1.0 the dark one, so the press always inverts the earlier
    // selection.
    EXPECT_EQ(image(element::VERT_SPD_LAMP), c.vs_selected_before ? -1.0 : 1.0);
}

// The lambda uses each row's name as the test name, so a failure names its row.
INSTANTIATE_TEST_SUITE_P(Rows, ApVertSpd, ::testing::ValuesIn(vert_spd_cases),
                         [](const auto& row) { return std::string(row.param.name); });

using ApVerticalControls = ApPanelBench;

TEST_F(ApVerticalControls, a_level_setting_drops_vert_spd_after_its_lamp_was_drawn) {
    ASSERT_TRUE(click(at::VERT_SPD));
    frame();
    EXPECT_EQ(image(element::VERT_SPD_LAMP), 1.0);
    frame();
    EXPECT_EQ(image(element::VERT_SPD_LAMP), -1.0);
    set(token::AP_VERTICAL_SPEED, -0.0);
    ASSERT_TRUE(click(at::VERT_SPD));
    frame(2);
    EXPECT_EQ(image(element::VERT_SPD_LAMP), -1.0);
    set(token::AP_VERTICAL_SPEED, NaN);
    ASSERT_TRUE(click(at::VERT_SPD));
    frame(2);
    EXPECT_EQ(image(element::VERT_SPD_LAMP), 1.0);
}

// half is the side of the altitude knob that is clicked. vs_after is whether the VERT SPD lamp
// must be lit one frame later.
struct AltKnobCase {
    const char* name;
    bool alt_hold, vs_before;
    PanelPoint half;
    Events sent;
    bool vs_after;
};

// clang-format off
const AltKnobCase alt_knob_cases[] = {
    {"right_starts_climb",        true,  false, at::ALT_KNOB_INC, {{0x10164, 1}, {0x101F4, 1}},  true},
    {"left_starts_descent",       true,  false, at::ALT_KNOB_DEC, {{0x10165, 1}, {0x101F4, -1}}, true},
    {"right_steps_up",            true,  true,  at::ALT_KNOB_INC, {{0x10164, 1}},                true},
    {"left_steps_down",           true,  true,  at::ALT_KNOB_DEC, {{0x10165, 1}},                true},
    {"right_idle_without_hold",   false, false, at::ALT_KNOB_INC, {},                            false},
    {"left_idle_without_hold",    false, false, at::ALT_KNOB_DEC, {},                            false},
    {"right_keeps_vert_spd",      false, true,  at::ALT_KNOB_INC, {},                            true},
    {"left_keeps_vert_spd",       false, true,  at::ALT_KNOB_DEC, {},                            true},
};
// clang-format on

class ApAltKnob : public ApPanelBench, public ::testing::WithParamInterface<AltKnobCase> {};

// The setup matches the VERT SPD test. The knob sends events only while ALT HOLD is selected, and
// it starts a climb or descent only when VERT SPD was not already selected.
TEST_P(ApAltKnob, turns) {
    const AltKnobCase& c = GetParam();
    set(token::AP_ENGAGED, 1);
    set(token::AP_VERTICAL_SPEED, 800);
    frame(2);
    if (c.alt_hold) {
        ASSERT_TRUE(click(at::ALT_HOLD));
    }
    if (c.vs_before) {
        ASSERT_TRUE(click(at::VERT_SPD));
    }
    frame();
    events();
    sounds();

    // Clicking either half always plays the knob sound, even in the rows that send no events.
    ASSERT_TRUE(click(c.half));
    EXPECT_EQ(events(), c.sent);
    EXPECT_EQ(sounds(), Sounds{"KNOBS_SOUND"});
    frame();
    // Without ALT HOLD, the knob leaves the VERT SPD selection as it was.
    EXPECT_EQ(image(element::VERT_SPD_LAMP), c.vs_after ? 1.0 : -1.0);
}

// Each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(States, ApAltKnob, ::testing::ValuesIn(alt_knob_cases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
