// The windows' texts by table: '=' for unlit places, integer formats of the
// vertical-speed and altitude windows, whole-number formats with halves
// away from zero, and texts too long for a window lighting none of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/autopilot/ap_panel_bench.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// NaN never compares equal to itself, so it is checked with isnan. EXPECT_DOUBLE_EQ allows a few
// ULPs and treats 0 and -0.0 as equal, so the sign of a zero result is not checked here.
void expect_same_real(double expected, double actual) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else {
        EXPECT_DOUBLE_EQ(expected, actual);
    }
}

using ApWindows = ApPanelBench;

struct AltitudeCase {
    double target;
    const char* text;
    double returned;
};

// The text is the target cut toward zero to whole hundreds, and the returned value is the target
// divided by 100. Example: 999 shows "==900" and returns 9.99. Values from 100000 up, from -10000
// down, infinities and NaN all show "=====". Small negatives show spaces rather than '='.
TEST_F(ApWindows, altitude_window_by_hundreds) {
    // clang-format off
    const AltitudeCase cases[] = {
        {0,        "=====", 0},
        {-0.0,     "=====", -0.0},
        {0.5,      "==000", 0.005},
        {50,       "==000", 0.5},
        {100,      "==100", 1},
        {500,      "==500", 5},
        {999,      "==900", 9.99},
        {999.99,   "==900", 9.9999},
        {1000,     "=1000", 10},
        {5000,     "=5000", 50},
        {9999,     "=9900", 99.99},
        {10000,    "10000", 100},
        {35000,    "35000", 350},
        {99999,    "99900", 999.99},
        {100000,   "=====", 1000},
        {-1,       "  000", -0.01},
        {-99,      "  000", -0.99},
        {-100,     " -100", -1},
        {-500,     " -500", -5},
        {-9999,    "-9900", -99.99},
        {-10000,   "=====", -100},
        {1e300,    "=====", 1e298},
        {-1e300,   "=====", -1e298},
        {INF,      "=====", INF},
        {-INF,     "=====", -INF},
        {NaN,      "=====", NaN},
    };
    // clang-format on
    for (const AltitudeCase& c : cases) {
        // The trace labels any failure with the row's target.
        SCOPED_TRACE("altitude " + std::to_string(c.target));
        set(token::AP_ALTITUDE_TARGET, c.target);
        // One frame per row makes the window redraw from the new target before it is read.
        frame();
        EXPECT_EQ(text(element::ALTITUDE_WINDOW), c.text);
        expect_same_real(c.returned, returned(element::ALTITUDE_WINDOW));
    }
}

struct VerticalSpeedCase {
    double setting;
    const char* text;
    const char* sign;
    const char* letter; // TURB not selected, no speed mode
};

// The digits are the magnitude cut to tens. The sign is "+" from 50 up and "-" from -50 down, and
// empty in between. The letter is "V" for any nonzero setting, including 9.99, and for NaN.
TEST_F(ApWindows, vertical_speed_window_sign_and_letter) {
    // clang-format off
    const VerticalSpeedCase cases[] = {
        {0,        "0000", "",  ""},
        {-0.0,     "0000", "",  ""},
        {9.99,     "0000", "",  "V"},
        {40,       "0040", "",  "V"},
        {55,       "0050", "+", "V"},
        {49.9,     "0040", "",  "V"},
        {50,       "0050", "+", "V"},
        {-49.9,    "0040", "",  "V"},
        {-50,      "0050", "-", "V"},
        {700,      "0700", "+", "V"},
        {-1500,    "1500", "-", "V"},
        {9999,     "9990", "+", "V"},
        {-9999.9,  "9990", "-", "V"},
        {10000,    "====", "+", "V"},
        {-10000,   "====", "-", "V"},
        {4e9,      "====", "+", "V"},
        {INF,      "====", "+", "V"},
        {-INF,     "====", "-", "V"},
        {NaN,      "====", "",  "V"},
    };
    // clang-format on
    for (const VerticalSpeedCase& c : cases) {
        SCOPED_TRACE("vertical speed " + std::to_string(c.setting));
        set(token::AP_VERTICAL_SPEED, c.setting);
        frame();
        EXPECT_EQ(text(element::VS_WINDOW), c.text);
        EXPECT_EQ(text(element::VS_SIGN_WINDOW), c.sign);
        EXPECT_EQ(text(element::MODE_LETTER_WINDOW), c.letter);
        // The digits window returns the magnitude. fabs keeps NaN as NaN, so the NaN row still
        // checks.
        expect_same_real(std::fabs(c.setting), returned(element::VS_WINDOW));
        expect_same_real(c.setting, returned(element::VS_SIGN_WINDOW));
        expect_same_real(c.setting, returned(element::MODE_LETTER_WINDOW));
    }
}

struct LetterCase {
    double setting;
    bool speed_hold, mach_hold, turb;
    const char* letter;
};

// The rows show the precedence. A nonzero setting gives "V", or "P" under TURB. At zero, speed
// hold gives "S" ahead of mach hold "M", and both come ahead of TURB "P". With nothing selected
// the window is empty.
TEST_F(ApWindows, mode_letter_by_first_matching_row) {
    // clang-format off
    const LetterCase cases[] = {
        {-300, false, false, false, "V"},
        {-300, true,  true,  false, "V"},
        {-300, false, false, true,  "P"},
        {-300, true,  false, true,  "P"},
        {0,    true,  false, false, "S"},
        {0,    true,  true,  false, "S"},
        {0,    false, true,  false, "M"},
        {0,    false, true,  true,  "M"},
        {0,    true,  false, true,  "S"},
        {0,    false, false, true,  "P"},
        {0,    false, false, false, ""},
    };
    // clang-format on
    bool turb = false;
    for (const LetterCase& c : cases) {
        // &c - cases is the row's index within the table.
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        // TURB toggles on each click. The local flag mirrors the panel, which starts with TURB
        // off, so the test clicks only when the row wants the other state.
        if (c.turb != turb) {
            ASSERT_TRUE(click(at::TURB));
            turb = c.turb;
        }
        set(token::AP_VERTICAL_SPEED, c.setting);
        set(token::AT_SPEED_HOLD, c.speed_hold ? 1 : 0);
        set(token::AT_MACH_HOLD, c.mach_hold ? 1 : 0);
        frame();
        EXPECT_EQ(text(element::MODE_LETTER_WINDOW), c.letter);
    }
}

struct SpeedCase {
    bool speed_hold, mach_hold;
    double speed, mach;
    const char* text;
    double returned;
};

// Mach hold wins over speed hold: the row with both shows ".78". In mach mode the returned value
// is mach times 100. Halves round away from zero, so 250.5 shows "251" and 0.125 shows ".13".
TEST_F(ApWindows, speed_window_by_speed_mode) {
    // clang-format off
    const SpeedCase cases[] = {
        {false, false, 250,    0.78,  "===", 250},
        {false, false, NaN,    0.78,  "===", NaN},
        {true,  false, 250,    0.78,  "250", 250},
        {true,  false, 95,     0.78,  "095", 95},
        {true,  false, 0,      0.78,  "000", 0},
        {true,  false, 249.5,  0.78,  "250", 249.5},
        {true,  false, 250.5,  0.78,  "251", 250.5},  // away from zero, not to even
        {true,  false, 250.49, 0.78,  "250", 250.49},
        {true,  false, -0.4,   0.78,  "-00", -0.4},  // the print keeps the sign
        {true,  false, -0.0,   0.78,  "-00", -0.0},
        {true,  false, -0.5,   0.78,  "-01", -0.5},
        {true,  false, -99.4,  0.78,  "-99", -99.4},
        {true,  false, -99.5,  0.78,  "===", -99.5},
        {true,  false, 999.49, 0.78,  "999", 999.49},
        {true,  false, 999.5,  0.78,  "===", 999.5},
        {true,  false, 1e300,  0.78,  "===", 1e300},
        {true,  false, INF,    0.78,  "===", INF},
        {true,  false, NaN,    0.78,  "===", NaN},
        {false, true,  250,    0.78,  ".78", 78},
        {true,  true,  250,    0.78,  ".78", 78},
        {false, true,  250,    0.8,   ".80", 80},
        {false, true,  250,    0.05,  ".05", 5},
        {false, true,  250,    0.0,   ".00", 0},
        {false, true,  250,    0.125, ".13", 12.5},  // away from zero, not to even
        {false, true,  250,    0.375, ".38", 37.5},
        {false, true,  250,    0.994, ".99", 99.4},
        {false, true,  250,    0.996, "===", 99.6},
        {false, true,  250,    1.5,   "===", 150},
        {false, true,  250,    -0.05, ".-5", -5},
        {false, true,  250,    -0.001, ".-0", -0.1},
        {false, true,  250,    -0.5,  "===", -50},
        {false, true,  250,    NaN,   "===", NaN},
        {false, true,  250,    -INF,  "===", -INF},
    };
    // clang-format on
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        set(token::AT_SPEED_HOLD, c.speed_hold ? 1 : 0);
        set(token::AT_MACH_HOLD, c.mach_hold ? 1 : 0);
        set(token::AT_SPEED_TARGET, c.speed);
        set(token::AT_MACH_TARGET, c.mach);
        frame();
        EXPECT_EQ(text(element::SPEED_WINDOW), c.text);
        const double r = returned(element::SPEED_WINDOW);
        // Mach times 100 may not be exact in binary, so nonzero finite results get a relative
        // tolerance of 1e-12.
        if (std::isfinite(c.returned) && c.returned != 0) {
            EXPECT_NEAR(r, c.returned, std::fabs(c.returned) * 1e-12);
        } else {
            expect_same_real(c.returned, r);
        }
    }
}

struct HeadingCase {
    double target;
    const char* text;
    double returned;
};

// A zero or -0.0 target shows "360" and returns 360. Any other target is returned unchanged, and
// 359.5 rounds up to "360". Values past 999.49 or below -99.49 show "===".
TEST_F(ApWindows, heading_window_in_whole_degrees) {
    // clang-format off
    const HeadingCase cases[] = {
        {0,      "360", 360},
        {-0.0,   "360", 360},
        {0.4,    "000", 0.4},
        {0.5,    "001", 0.5},
        {2.5,    "003", 2.5},
        {5,      "005", 5},
        {90,     "090", 90},
        {359.4,  "359", 359.4},
        {359.5,  "360", 359.5},
        {360,    "360", 360},
        {-0.4,   "-00", -0.4},
        {-5,     "-05", -5},
        {-99.49, "-99", -99.49},
        {-99.5,  "===", -99.5},
        {999.49, "999", 999.49},
        {999.5,  "===", 999.5},
        {-1e300, "===", -1e300},
        {INF,    "===", INF},
        {NaN,    "===", NaN},
    };
    // clang-format on
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.target));
        set(token::AP_HEADING_TARGET, c.target);
        frame();
        EXPECT_EQ(text(element::HEADING_WINDOW), c.text);
        expect_same_real(c.returned, returned(element::HEADING_WINDOW));
    }
}

// Before AUTO LAND, -1234 shows "1230", cut to tens. Once the autoland runs, the digits read
// "0000" while the sign stays "-" at each height. A later NaN setting still shows zeros.
TEST_F(ApWindows, vertical_speed_window_shows_zeros_while_the_autoland_runs) {
    set(token::AP_VERTICAL_SPEED, -1234);
    set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(2000));
    frame();
    EXPECT_EQ(text(element::VS_WINDOW), "1230");
    ASSERT_TRUE(click(at::AUTO_LAND));
    // Each height is set through metres_for_height, so it lands half a foot above the whole
    // height. Two frames are stepped per height.
    const int32_t heights[] = {349, 99, 34, 9};
    for (int32_t height : heights) {
        SCOPED_TRACE("height " + std::to_string(height));
        set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(height));
        frame(2);
        EXPECT_EQ(text(element::VS_WINDOW), "0000");
        EXPECT_EQ(text(element::VS_SIGN_WINDOW), "-");
    }
    set(token::AP_VERTICAL_SPEED, NaN);
    frame();
    EXPECT_EQ(text(element::VS_WINDOW), "0000");
}

} // namespace
