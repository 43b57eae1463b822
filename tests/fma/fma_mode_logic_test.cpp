// The mode evaluation on its own: from red dashes and a set of simulator
// values to the eight windows' texts and colours and the THROTTLE flag.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "fma/fma_colors.h"
#include "fma/fma_gauge.h"
#include "fma/fma_windows.h"
#include "tests/fma/fma_test_host.h"

namespace {

// Tokens the fake host answers by number. Each row below sets values under these names through
// host.set, and the mode evaluation reads them back from the host.
constexpr uint32_t AP_HDG_HOLD = 0x6a, AP_NAV_HOLD = 0x69, AP_APPROACH_HOLD = 0x70,
                   AP_ALT_HOLD = 0x6c, AP_HEADING_TARGET = 0x6b, NAV_COURSE = 0x2d,
                   AIRCRAFT_HEADING = 0x51, LOC_DEVIATION = 0x28, GS_DEVIATION = 0x29,
                   AP_VERTICAL_SPEED = 0x78, AP_ALTITUDE_TARGET = 0x6d, AIRCRAFT_ALTITUDE = 0x4a,
                   AT_SPEED_HOLD = 0x73, AT_MACH_HOLD = 0x75, AT_TAKEOFF_GA = 0x7c,
                   AIRCRAFT_ALTITUDE_M = 0x49, GROUND_ELEVATION_M256 = 0x02, AT_SPEED_TARGET = 0x74,
                   AT_MACH_TARGET = 0x76;

// One value for the host to return for a token during the next evaluation.
struct Setting {
    uint32_t token;
    double value;
};

// The text and colour one window must show after the evaluation. The text is compared as a string
// against host.text for that window.
struct Shown {
    FmaWindow window;
    const char* text;
    uint32_t color;
};

// One row of a table-driven test. The name goes into SCOPED_TRACE, so a failing expectation names
// its row.
struct ModeCase {
    const char* name;
    std::vector<Setting> settings;
    std::vector<Shown> shown; // every window not listed keeps its red dashes
};

using enum FmaWindow;

// Feet above the ground as AIRCRAFT_ALTITUDE_M over a ground at zero.
double metres_for_feet(double feet) {
    // 3.28084 feet to the metre. 250 ft gives about 76.2 m, which is the figure the thrust column
    // compares with 250 ft when no ground elevation is set.
    return feet / 3.28084;
}

// Every evaluation starts from cleared values and dashed windows, so nothing a row sets or shows
// carries into the next row. The overlay hidden bits are not reset this way.
class ModeLogic : public ::testing::Test {
  protected:
    // Unless a case says otherwise AT_TAKEOFF_GA is 0.5: neither on nor
    // zero, so the thrust column writes nothing and the other columns can be
    // checked against untouched dashes.
    void evaluate(const std::vector<Setting>& settings) {
        host.clear_values();
        // The default is set before the case's own values, so a row that sets AT_TAKEOFF_GA to 1.0
        // or 0.0 overrides it.
        host.set(AT_TAKEOFF_GA, 0.5);
        for (const Setting& setting : settings)
            host.set(setting.token, setting.value);
        // The windows go back to red dashes before evaluate_modes runs. A window the modes leave
        // alone then shows dashes, which is what expect_windows assumes for an unlisted window.
        reset_to_dashes();
        evaluate_modes();
    }

    // Builds the expected state of all FMA_WINDOW_COUNT windows and checks each one. If a window
    // appears twice in shown, the later entry wins.
    void expect_windows(const std::vector<Shown>& shown) {
        for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
            const auto window = static_cast<FmaWindow>(i);
            // A window that takes four characters expects "----", and any other expects "---",
            // matching the dashes reset_to_dashes writes.
            std::string text = fma_max_chars(window) == 4 ? "----" : "---";
            uint32_t color = COLOR_RED;
            for (const Shown& expected : shown) {
                if (expected.window == window) {
                    text = expected.text;
                    color = expected.color;
                }
            }
            // The trace is added after the expected values are chosen, so the window index appears
            // in both failures below.
            SCOPED_TRACE(testing::Message() << "window " << i);
            EXPECT_EQ(host.text(window), text);
            EXPECT_EQ(host.color(window), color);
        }
    }

    // Rows run one after another on the same fixture and host. evaluate clears the values before
    // each row.
    void run(const std::vector<ModeCase>& cases) {
        for (const ModeCase& c : cases) {
            SCOPED_TRACE(c.name);
            evaluate(c.settings);
            expect_windows(c.shown);
        }
    }

    FmaTestHost host;
};

// The cases trace the rule on whole degrees taken the short way round north. A gap under 3 holds
// and a gap under 15 captures. A gap of exactly 15 stays selected: 350 against 5 is 15 across
// north. 165.9 reads as 165, which is 15 from 180.
TEST_F(ModeLogic, heading_capture_and_hold_windows_wrap_through_north) {
    const auto heading = [](double target, double aircraft) {
        return std::vector<Setting>{
            {AP_HDG_HOLD, 1.0}, {AP_HEADING_TARGET, target}, {AIRCRAFT_HEADING, aircraft}};
    };
    // Yellow means the mode is armed but the heading is still outside the capture band.
    const std::vector<Shown> selected = {{LateralMode, "HDG", COLOR_YELLOW},
                                         {LateralState, "SEL", COLOR_YELLOW}};
    const std::vector<Shown> captured = {{LateralMode, "HDG", COLOR_GREEN},
                                         {LateralState, "SEL", COLOR_GREEN}};
    const std::vector<Shown> held = {{LateralMode, "HDG", COLOR_GREEN},
                                     {LateralState, "HLD", COLOR_GREEN}};
    // The hold flag counts only at exactly 1.0. The last two rows show that 0.9999 and 2.0 both
    // leave every window dashed.
    run({
        {"350 / 2: twelve degrees across north", heading(350, 2), captured},
        {"350 / 351", heading(350, 351), held},
        {"350 / 335: exactly fifteen is outside", heading(350, 335), selected},
        {"350 / 5: exactly fifteen across north", heading(350, 5), selected},
        {"345 / 331", heading(345, 331), captured},
        {"345 / 359", heading(345, 359), captured},
        {"345 / 0", heading(345, 0), selected},
        {"0 / 358 holds", heading(0, 358), held},
        {"0 / 357: three degrees captures only", heading(0, 357), captured},
        {"0 / 3", heading(0, 3), captured},
        {"1 / 359 holds across north", heading(1, 359), held},
        {"2 / 359: three degrees across north captures only", heading(2, 359), captured},
        {"360 reads as 0", heading(360, 358), held},
        {"180 / 180", heading(180, 180), held},
        {"180 / 165.9: whole degrees, 165 is outside", heading(180, 165.9), selected},
        {"180 / 194.9: 194 is captured", heading(180, 194.9), captured},
        {"180 / 182.9: 182 holds", heading(180, 182.9), held},
        {"target 15.7 reads as 15", heading(15.7, 0.5), selected},
        {"heading hold at 0.9999 is off", {{AP_HDG_HOLD, 0.9999}, {AIRCRAFT_HEADING, 0}}, {}},
        {"heading hold at 2.0 is off", {{AP_HDG_HOLD, 2.0}}, {}},
    });
}

// The gap is taken from NAV_COURSE. The heading target of 90 is far from every aircraft heading
// here, so a row that read it would show SEL. The bands match the heading test, named CAP and TRK.
TEST_F(ModeLogic, nav_mode_reads_the_course_and_names_capture_and_track) {
    const auto nav = [](double course, double aircraft) {
        return std::vector<Setting>{{AP_NAV_HOLD, 1.0},
                                    {NAV_COURSE, course},
                                    {AIRCRAFT_HEADING, aircraft},
                                    {AP_HEADING_TARGET, 90}};
    };
    run({
        {"350 / 2",
         nav(350, 2),
         {{LateralMode, "NAV", COLOR_GREEN}, {LateralState, "CAP", COLOR_GREEN}}},
        {"350 / 351",
         nav(350, 351),
         {{LateralMode, "NAV", COLOR_GREEN}, {LateralState, "TRK", COLOR_GREEN}}},
        {"350 / 335",
         nav(350, 335),
         {{LateralMode, "NAV", COLOR_YELLOW}, {LateralState, "SEL", COLOR_YELLOW}}},
        {"0 / 357",
         nav(0, 357),
         {{LateralMode, "NAV", COLOR_GREEN}, {LateralState, "CAP", COLOR_GREEN}}},
    });
}

// The bounds are checked on real values, and a deviation exactly on a bound falls into the wider
// band. The localizer tracks under 5 and captures under 30. The glide slope tracks under 25 and
// captures under 80. Approach hold always lights the vertical column as well.
TEST_F(ModeLogic, localizer_and_glide_slope_bounds) {
    const auto approach = [](double localizer, double glide_slope) {
        return std::vector<Setting>{
            {AP_APPROACH_HOLD, 1.0}, {LOC_DEVIATION, localizer}, {GS_DEVIATION, glide_slope}};
    };
    const Shown gs_sel[] = {{VerticalMode, "G/S", COLOR_YELLOW},
                            {VerticalState, "SEL", COLOR_YELLOW}};
    const Shown gs_cap[] = {{VerticalMode, "G/S", COLOR_GREEN},
                            {VerticalState, "CAP", COLOR_GREEN}};
    const Shown gs_trk[] = {{VerticalMode, "G/S", COLOR_GREEN},
                            {VerticalState, "TRK", COLOR_GREEN}};
    const Shown loc_sel[] = {{LateralMode, "LOC", COLOR_YELLOW},
                             {LateralState, "SEL", COLOR_YELLOW}};
    const Shown loc_cap[] = {{LateralMode, "LOC", COLOR_GREEN}, {LateralState, "CAP", COLOR_GREEN}};
    const Shown loc_trk[] = {{LateralMode, "LOC", COLOR_GREEN}, {LateralState, "TRK", COLOR_GREEN}};
    // Taking fixed arrays of two keeps each mode-and-state pair together when joining a lateral
    // pair and a vertical pair.
    const auto both = [](const Shown(&lateral)[2], const Shown(&vertical)[2]) {
        return std::vector<Shown>{lateral[0], lateral[1], vertical[0], vertical[1]};
    };
    run({
        {"loc 29.9", approach(29.9, 100), both(loc_cap, gs_sel)},
        {"loc 30.0", approach(30.0, 100), both(loc_sel, gs_sel)},
        {"loc -29.9", approach(-29.9, 100), both(loc_cap, gs_sel)},
        {"loc -30.0", approach(-30.0, 100), both(loc_sel, gs_sel)},
        {"loc -4.99", approach(-4.99, 100), both(loc_trk, gs_sel)},
        {"loc -5.0", approach(-5.0, 100), both(loc_cap, gs_sel)},
        {"loc 5.0", approach(5.0, 100), both(loc_cap, gs_sel)},
        {"gs 80.0", approach(0, 80.0), both(loc_trk, gs_sel)},
        {"gs -80.0", approach(0, -80.0), both(loc_trk, gs_sel)},
        {"gs 79.99", approach(0, 79.99), both(loc_trk, gs_cap)},
        {"gs -79.99", approach(0, -79.99), both(loc_trk, gs_cap)},
        {"gs -25.0", approach(0, -25.0), both(loc_trk, gs_cap)},
        {"gs 25.0", approach(0, 25.0), both(loc_trk, gs_cap)},
        {"gs 24.99: a real, not truncated", approach(0, 24.99), both(loc_trk, gs_trk)},
        {"gs -24.99", approach(0, -24.99), both(loc_trk, gs_trk)},
    });
}

TEST_F(ModeLogic, lateral_precedence_heading_then_nav_then_localizer) {
    // Each value alone is set to show its mode's result plainly. Heading 90 on target 90 holds,
    // and course 200 is 110 degrees off. Deviations of 100 lie beyond both approach bounds. The
    // winning mode is therefore readable from its text and colour.
    const std::vector<Setting> heading_held = {{AP_HEADING_TARGET, 90},
                                               {AIRCRAFT_HEADING, 90},
                                               {NAV_COURSE, 200},
                                               {LOC_DEVIATION, 100},
                                               {GS_DEVIATION, 100}};
    // Copies the shared values and adds the hold flags under test. The values change per row, so
    // one row's flags never reach another.
    auto with = [&](std::initializer_list<Setting> extra) {
        std::vector<Setting> settings = heading_held;
        settings.insert(settings.end(), extra);
        return settings;
    };
    run({
        {"heading alone",
         with({{AP_HDG_HOLD, 1}}),
         {{LateralMode, "HDG", COLOR_GREEN}, {LateralState, "HLD", COLOR_GREEN}}},
        {"nav over heading",
         with({{AP_HDG_HOLD, 1}, {AP_NAV_HOLD, 1}}),
         {{LateralMode, "NAV", COLOR_YELLOW}, {LateralState, "SEL", COLOR_YELLOW}}},
        {"localizer over both",
         with({{AP_HDG_HOLD, 1}, {AP_NAV_HOLD, 1}, {AP_APPROACH_HOLD, 1}}),
         {{LateralMode, "LOC", COLOR_YELLOW},
          {LateralState, "SEL", COLOR_YELLOW},
          {VerticalMode, "G/S", COLOR_YELLOW},
          {VerticalState, "SEL", COLOR_YELLOW}}},
    });
}

// A gap under 100 feet holds and a gap under 700 captures. At 700 or beyond, only AltitudeMode
// turns yellow and AltitudeState keeps its red dashes. 99.5 holds while 100 captures, so the
// comparison is on reals.
TEST_F(ModeLogic, altitude_bounds_are_strict_on_reals) {
    const auto altitude = [](double target, double aircraft) {
        return std::vector<Setting>{
            {AP_ALT_HOLD, 1.0}, {AP_ALTITUDE_TARGET, target}, {AIRCRAFT_ALTITUDE, aircraft}};
    };
    const std::vector<Shown> armed = {{AltitudeMode, "ALT", COLOR_YELLOW}};
    const std::vector<Shown> captured = {{AltitudeMode, "ALT", COLOR_GREEN},
                                         {AltitudeState, "CAP", COLOR_GREEN}};
    const std::vector<Shown> held = {{AltitudeMode, "ALT", COLOR_GREEN},
                                     {AltitudeState, "HLD", COLOR_GREEN}};
    run({
        {"700 below: armed over red dashes", altitude(10000, 9300), armed},
        {"699.5 below", altitude(10000, 9300.5), captured},
        {"700 above", altitude(10000, 10700), armed},
        {"699.5 above", altitude(10000, 10699.5), captured},
        {"100 above", altitude(10000, 10100), captured},
        {"99.5 above", altitude(10000, 10099.5), held},
        {"99.5 below", altitude(10000, 9900.5), held},
        {"at the target", altitude(10000, 10000), held},
        {"far away", altitude(35000, 2000), armed},
        {"negative target", altitude(-500, -450), held},
    });
}

// VERT SPD needs altitude hold at exactly 1 and a vertical speed not equal to zero. 1e-300 counts
// as nonzero, while -0.0 compares equal to zero. With no altitude target set, an aircraft at 5000
// sits beyond the capture band, hence the yellow ALT.
TEST_F(ModeLogic, vertical_speed_needs_altitude_hold_and_replaces_glide_slope) {
    const std::vector<Shown> vert = {{VerticalMode, "VERT", COLOR_YELLOW},
                                     {VerticalState, "SPD", COLOR_YELLOW}};
    std::vector<Shown> alt_and_vert = vert;
    alt_and_vert.push_back({AltitudeMode, "ALT", COLOR_YELLOW});
    // With the approach on and both deviations at 0, LOC still tracks, but the vertical column
    // shows VERT SPD where G/S TRK would be.
    std::vector<Shown> loc_alt_vert = alt_and_vert;
    loc_alt_vert.push_back({LateralMode, "LOC", COLOR_GREEN});
    loc_alt_vert.push_back({LateralState, "TRK", COLOR_GREEN});
    run({
        {"no altitude hold, vertical speed set", {{AP_VERTICAL_SPEED, 1500}}, {}},
        {"altitude hold at 0.5", {{AP_ALT_HOLD, 0.5}, {AP_VERTICAL_SPEED, 1500}}, {}},
        {"vertical speed with altitude hold",
         {{AP_ALT_HOLD, 1}, {AP_VERTICAL_SPEED, -700}, {AIRCRAFT_ALTITUDE, 5000}},
         alt_and_vert},
        {"tiny vertical speed is not zero",
         {{AP_ALT_HOLD, 1}, {AP_VERTICAL_SPEED, 1e-300}, {AIRCRAFT_ALTITUDE, 5000}},
         alt_and_vert},
        {"negative zero is zero",
         {{AP_ALT_HOLD, 1}, {AP_VERTICAL_SPEED, -0.0}, {AIRCRAFT_ALTITUDE, 5000}},
         {{AltitudeMode, "ALT", COLOR_YELLOW}}},
        {"VERT SPD replaces a tracked glide slope",
         {{AP_ALT_HOLD, 1},
          {AP_VERTICAL_SPEED, 800},
          {AIRCRAFT_ALTITUDE, 5000},
          {AP_APPROACH_HOLD, 1},
          {LOC_DEVIATION, 0},
          {GS_DEVIATION, 0}},
         loc_alt_vert},
    });
}

// Mach outranks speed, and speed outranks AT_TAKEOFF_GA. AT_TAKEOFF_GA at 1 shows TAKE OFF below
// 250 ft above the ground and GO RND from 250 up. At 0 it writes CLMP and leaves ThrustState
// dashed. The height is cut to whole unsigned feet: -0.5 becomes 0, but -1.2 becomes a huge value.
// Mach shows thousandths plus one: 0.7999 gives 799 + 1 = 800.
TEST_F(ModeLogic, thrust_column_precedence_and_formats) {
    const auto takeoff = [](double feet) {
        return std::vector<Setting>{{AT_TAKEOFF_GA, 1.0},
                                    {AIRCRAFT_ALTITUDE_M, metres_for_feet(feet)}};
    };
    const std::vector<Shown> take_off = {{ThrustMode, "TAKE", COLOR_YELLOW},
                                         {ThrustState, "OFF", COLOR_GREEN}};
    const std::vector<Shown> go_round = {{ThrustMode, " GO ", COLOR_YELLOW},
                                         {ThrustState, "RND", COLOR_GREEN}};
    run({
        {"249.9 ft", takeoff(249.9), take_off},
        {"250.0 ft", takeoff(250.0), go_round},
        {"-0.5 ft truncates to 0", takeoff(-0.5), take_off},
        {"-1.2 ft is a large unsigned height", takeoff(-1.2), go_round},
        {"ground elevation in 1/256 m",
         {{AT_TAKEOFF_GA, 1.0},
          {AIRCRAFT_ALTITUDE_M, 100 + metres_for_feet(100)},
          {GROUND_ELEVATION_M256, 100 * 256.0}},
         take_off},
        {"clamp", {{AT_TAKEOFF_GA, 0.0}}, {{ThrustMode, "CLMP", COLOR_GREEN}}},
        {"clamp at negative zero", {{AT_TAKEOFF_GA, -0.0}}, {{ThrustMode, "CLMP", COLOR_GREEN}}},
        {"speed over clamp: leading space",
         {{AT_TAKEOFF_GA, 0.0}, {AT_SPEED_HOLD, 1}, {AT_SPEED_TARGET, 85.7}},
         {{ThrustMode, "SPD", COLOR_GREEN}, {ThrustState, " 85", COLOR_GREEN}}},
        {"speed over take-off",
         {{AT_TAKEOFF_GA, 1.0}, {AT_SPEED_HOLD, 1}, {AT_SPEED_TARGET, 250}},
         {{ThrustMode, "SPD", COLOR_GREEN}, {ThrustState, "250", COLOR_GREEN}}},
        {"mach: thousandths plus one",
         {{AT_MACH_HOLD, 1}, {AT_MACH_TARGET, 0.7999}},
         {{ThrustMode, "MACH", COLOR_GREEN}, {ThrustState, "800", COLOR_GREEN}}},
        {"mach over speed",
         {{AT_SPEED_HOLD, 1}, {AT_SPEED_TARGET, 280}, {AT_MACH_HOLD, 1}, {AT_MACH_TARGET, 0.78}},
         {{ThrustMode, "MACH", COLOR_GREEN}, {ThrustState, "781", COLOR_GREEN}}},
        {"mach 0",
         {{AT_MACH_HOLD, 1}},
         {{ThrustMode, "MACH", COLOR_GREEN}, {ThrustState, "  1", COLOR_GREEN}}},
        {"speed hold at 0.9999 is off", {{AT_SPEED_HOLD, 0.9999}, {AT_SPEED_TARGET, 250}}, {}},
    });
}

// Numbers fill three places, right-aligned, and saturate at 999 above and -99 below. A NaN speed
// shows 0, and a NaN mach shows 0 + 1. Mach 0.9975 gives 997 + 1 = 998, and 0.9985 gives 998 + 1 =
// 999.
TEST_F(ModeLogic, thrust_numbers_saturate_at_three_places) {
    const auto speed = [](double target) {
        return std::vector<Setting>{{AT_SPEED_HOLD, 1}, {AT_SPEED_TARGET, target}};
    };
    const auto mach = [](double target) {
        return std::vector<Setting>{{AT_MACH_HOLD, 1}, {AT_MACH_TARGET, target}};
    };
    const auto spd = [](const char* number) {
        return std::vector<Shown>{{ThrustMode, "SPD", COLOR_GREEN},
                                  {ThrustState, number, COLOR_GREEN}};
    };
    const auto mch = [](const char* number) {
        return std::vector<Shown>{{ThrustMode, "MACH", COLOR_GREEN},
                                  {ThrustState, number, COLOR_GREEN}};
    };
    run({
        {"speed 999.9", speed(999.9), spd("999")},
        {"speed 1000", speed(1000), spd("999")},
        {"speed 1e12", speed(1e12), spd("999")},
        {"speed -99.9", speed(-99.9), spd("-99")},
        {"speed -150", speed(-150), spd("-99")},
        {"speed NaN", speed(NAN), spd("  0")},
        {"speed -inf", speed(-INFINITY), spd("-99")},
        {"mach 0.9975", mach(0.9975), mch("998")},
        {"mach 0.9985", mach(0.9985), mch("999")},
        {"mach 0.999", mach(0.999), mch("999")},
        {"mach 1.5", mach(1.5), mch("999")},
        {"mach inf: the sum is not taken in 32 bits", mach(INFINITY), mch("999")},
        {"mach -inf", mach(-INFINITY), mch("-99")},
        {"mach NaN", mach(NAN), mch("  1")},
    });
}

// The flag is shown when AT_TAKEOFF_GA, AT_SPEED_HOLD and AT_MACH_HOLD all equal zero, where unset
// or -0.0 counts. It is hidden when any of them is exactly 1. Values such as 0.5 or NaN leave it
// as it was, since NaN never equals zero.
TEST_F(ModeLogic, throttle_flag_shows_when_all_three_are_zero_and_otherwise_keeps_its_state) {
    struct FlagCase {
        const char* name;
        bool hidden_before;
        std::vector<Setting> settings;
        bool hidden_after;
    };
    const std::vector<Setting> all_zero = {{AT_TAKEOFF_GA, 0}};
    const FlagCase cases[] = {
        {"all zero shows a hidden flag", true, all_zero, false},
        {"all zero keeps it shown", false, all_zero, false},
        {"negative zeros count as zero",
         true,
         {{AT_TAKEOFF_GA, -0.0}, {AT_SPEED_HOLD, -0.0}, {AT_MACH_HOLD, -0.0}},
         false},
        {"take-off 0.5 keeps it hidden", true, {{AT_TAKEOFF_GA, 0.5}}, true},
        {"take-off 0.5 keeps it shown", false, {{AT_TAKEOFF_GA, 0.5}}, false},
        {"speed 0.5 keeps it shown", false, {{AT_TAKEOFF_GA, 0}, {AT_SPEED_HOLD, 0.5}}, false},
        {"mach NaN is not zero", true, {{AT_TAKEOFF_GA, 0}, {AT_MACH_HOLD, NAN}}, true},
        {"take-off hides it", false, {{AT_TAKEOFF_GA, 1}}, true},
        {"speed hides it", false, {{AT_TAKEOFF_GA, 0}, {AT_SPEED_HOLD, 1}}, true},
        {"mach hides it", false, {{AT_TAKEOFF_GA, 0}, {AT_MACH_HOLD, 1}}, true},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hidden bits live in the shared element records and survive evaluate. Each case
        // therefore seeds them itself: the THROTTLE flag as the row needs, the other two opposite
        // ways.
        set_hidden(ThrottleFlagOverlay, c.hidden_before);
        set_hidden(ApFlagOverlay, false);
        set_hidden(ButtonFrameOverlay, true);
        evaluate(c.settings);
        EXPECT_EQ(FmaTestHost::hidden(ThrottleFlagOverlay), c.hidden_after);
        // Only the THROTTLE flag belongs to the mode evaluation.
        EXPECT_FALSE(FmaTestHost::hidden(ApFlagOverlay));
        EXPECT_TRUE(FmaTestHost::hidden(ButtonFrameOverlay));
        // The other drawing bits stay as declared.
        EXPECT_EQ(ThrottleFlagOverlay.header.image_flags & ~ELEMENT_HIDDEN, 0x6u);
    }
    // The button frame is left visible again for the tests that follow, since these records
    // outlast the fixture.
    set_hidden(ButtonFrameOverlay, false);
}

// The target is read at each evaluation. At 12000 against 12000 the altitude holds. After the
// target drops to 5000, the 7000 ft gap shows only the armed ALT.
TEST_F(ModeLogic, altitude_test_reads_the_target_live_at_every_evaluation) {
    std::vector<Setting> settings = {
        {AP_ALT_HOLD, 1}, {AIRCRAFT_ALTITUDE, 12000}, {AP_ALTITUDE_TARGET, 12000}};
    evaluate(settings);
    expect_windows({{AltitudeMode, "ALT", COLOR_GREEN}, {AltitudeState, "HLD", COLOR_GREEN}});
    // The target is the last entry in settings, so back() changes only it.
    settings.back().value = 5000;
    evaluate(settings);
    expect_windows({{AltitudeMode, "ALT", COLOR_YELLOW}});
}

} // namespace
