// The mode texts and colours of the four columns. Each column is decided by
// its own tests in a fixed order; within a column a later write replaces an
// earlier one, so the order of the steps is the precedence between modes.
// Whatever is not written keeps the red dashes written just before.
#include "fma/fma_colors.h"
#include "fma/fma_compass.h"
#include "fma/fma_gauge.h"
#include "fma/fma_layout.h"
#include "fma/fma_thrust_number.h"
#include "fma/fma_variables.h"
#include "fma/fma_windows.h"
#include "frame/numeric.h"

namespace {

// Negative zero included; NaN is not zero.
constexpr bool is_zero(double value) {
    return value == 0.0;
}

constexpr int32_t CAPTURE_DEGREES = 15;
constexpr int32_t HOLD_DEGREES = 3;

// One lateral mode: the variable whose value is compared with the aircraft heading, the mode word,
// and the state words for inside the capture and hold windows.
struct LateralModeWords {
    FmaVar reference;
    const char* mode;
    const char* within_capture;
    const char* within_hold;
};

constexpr LateralModeWords heading_words = {FmaVar::AP_HEADING_TARGET, "HDG", "SEL", "HLD"};
constexpr LateralModeWords nav_words = {FmaVar::NAV_COURSE, "NAV", "CAP", "TRK"};

// Yellow mode over yellow SEL is written first and kept when neither test passes. Inside both
// windows the hold test runs last and its word stays; with heading_words the capture word is SEL
// again, only now green.
void evaluate_lateral_mode(const LateralModeWords& words) {
    write_window(FmaWindow::LateralMode, words.mode, COLOR_YELLOW);
    write_window(FmaWindow::LateralState, "SEL", COLOR_YELLOW);

    // Both values are turned into int32 before the compass test, which takes whole numbers.
    const int32_t reference = saturate_to_int32(refresh(words.reference));
    const int32_t heading = saturate_to_int32(refresh(FmaVar::AIRCRAFT_HEADING));

    if (within_compass_window(reference, heading, CAPTURE_DEGREES)) {
        write_window(FmaWindow::LateralMode, words.mode, COLOR_GREEN);
        write_window(FmaWindow::LateralState, words.within_capture, COLOR_GREEN);
    }
    if (within_compass_window(reference, heading, HOLD_DEGREES)) {
        write_window(FmaWindow::LateralMode, words.mode, COLOR_GREEN);
        write_window(FmaWindow::LateralState, words.within_hold, COLOR_GREEN);
    }
}

void evaluate_heading_mode() {
    evaluate_lateral_mode(heading_words);
}
void evaluate_nav_mode() {
    evaluate_lateral_mode(nav_words);
}

// Localizer deviation within 30 either way (exclusive) gives green CAP, within 5 gives green TRK.
// For example, 12 gives CAP, 4 gives TRK, and exactly -30 stays yellow SEL.
void evaluate_approach_mode() {
    write_window(FmaWindow::LateralMode, "LOC", COLOR_YELLOW);
    write_window(FmaWindow::LateralState, "SEL", COLOR_YELLOW);

    const int32_t localizer = saturate_to_int32(refresh(FmaVar::LOC_DEVIATION));
    if (-30 < localizer && localizer < 30) {
        write_window(FmaWindow::LateralMode, "LOC", COLOR_GREEN);
        write_window(FmaWindow::LateralState, "CAP", COLOR_GREEN);
    }
    if (-5 < localizer && localizer < 5) {
        write_window(FmaWindow::LateralMode, "LOC", COLOR_GREEN);
        write_window(FmaWindow::LateralState, "TRK", COLOR_GREEN);
    }

    // The glide slope stays a real.
    const double glide_slope = refresh(FmaVar::GS_DEVIATION);
    // Deviation at or beyond 80 either way leaves yellow G/S SEL and ends the evaluation; anything
    // else is at least green CAP, and within 25 it is TRK. For example, -80 gives SEL, 30 gives
    // CAP and 24.9 gives TRK. A NaN fails every comparison and so shows green CAP.
    if (glide_slope <= -80.0 || glide_slope >= 80.0) {
        write_window(FmaWindow::VerticalMode, "G/S", COLOR_YELLOW);
        write_window(FmaWindow::VerticalState, "SEL", COLOR_YELLOW);
        return;
    }
    write_window(FmaWindow::VerticalMode, "G/S", COLOR_GREEN);
    write_window(FmaWindow::VerticalState, "CAP", COLOR_GREEN);
    if (-25.0 < glide_slope && glide_slope < 25.0) {
        write_window(FmaWindow::VerticalMode, "G/S", COLOR_GREEN);
        write_window(FmaWindow::VerticalState, "TRK", COLOR_GREEN);
    }
}

// For example, with a target of 10000, an altitude of 9400 shows green ALT CAP, 9950 shows HLD,
// and 9300 shows only yellow ALT over dashes. Both windows are exclusive.
void evaluate_altitude_mode() {
    const double vertical_speed = refresh(FmaVar::AP_VERTICAL_SPEED);
    const double target = refresh(FmaVar::AP_ALTITUDE_TARGET);
    const double altitude = refresh(FmaVar::AIRCRAFT_ALTITUDE);

    // A nonzero vertical speed puts yellow VERT SPD in the vertical column, replacing any G/S
    // words written by the approach step, which runs earlier.
    if (!is_zero(vertical_speed)) {
        write_window(FmaWindow::VerticalMode, "VERT", COLOR_YELLOW);
        write_window(FmaWindow::VerticalState, "SPD", COLOR_YELLOW);
    }
    // The state below "ALT" keeps its dashes until the capture window.
    write_window(FmaWindow::AltitudeMode, "ALT", COLOR_YELLOW);
    if (target + 700.0 > altitude && target - 700.0 < altitude) {
        write_window(FmaWindow::AltitudeMode, "ALT", COLOR_GREEN);
        write_window(FmaWindow::AltitudeState, "CAP", COLOR_GREEN);
    }
    if (target + 100.0 > altitude && target - 100.0 < altitude) {
        write_window(FmaWindow::AltitudeMode, "ALT", COLOR_GREEN);
        write_window(FmaWindow::AltitudeState, "HLD", COLOR_GREEN);
    }
}

// Height above the ground in whole feet, from metres and 1/256 metres.
int32_t height_above_ground_feet() {
    const double altitude_m = refresh(FmaVar::AIRCRAFT_ALTITUDE_M);
    const double ground_m256 = refresh(FmaVar::GROUND_ELEVATION_M256);
    // For example, 500 m of altitude over a ground reading of 25600 (100 m) leaves 400 m, which is
    // about 1312 feet.
    return saturate_to_int32((altitude_m - ground_m256 / 256.0) * 3.28084);
}

// The steps run in this order: take-off or go-around, CLMP, SPD, then MACH. A later one replaces
// the mode word, so with speed and Mach hold both on, MACH shows. CLMP writes only the mode word
// and leaves the state dashes unless SPD or MACH follows.
void evaluate_thrust_modes() {
    const double speed_hold = refresh(FmaVar::AT_SPEED_HOLD);
    const double mach_hold = refresh(FmaVar::AT_MACH_HOLD);
    const double takeoff_ga = refresh(FmaVar::AT_TAKEOFF_GA);

    if (is_exactly_on(takeoff_ga)) {
        set_hidden(ThrottleFlagOverlay, true);
        // Read unsigned, a negative height is a large one: below the ground
        // counts as go-around, not take-off.
        if (static_cast<uint32_t>(height_above_ground_feet()) < 250u) {
            write_window(FmaWindow::ThrustMode, "TAKE", COLOR_YELLOW);
            write_window(FmaWindow::ThrustState, "OFF", COLOR_GREEN);
        } else {
            // The spaces make the word fill the four-character window.
            write_window(FmaWindow::ThrustMode, " GO ", COLOR_YELLOW);
            write_window(FmaWindow::ThrustState, "RND", COLOR_GREEN);
        }
    }
    if (is_zero(takeoff_ga)) {
        write_window(FmaWindow::ThrustMode, "CLMP", COLOR_GREEN);
    }
    if (is_exactly_on(speed_hold)) {
        set_hidden(ThrottleFlagOverlay, true);
        const double speed_target = refresh(FmaVar::AT_SPEED_TARGET);
        write_window(FmaWindow::ThrustMode, "SPD", COLOR_GREEN);
        // speed_target_number clamps to what three characters show, so a target of 1200 appears as
        // 999.
        write_window_number(FmaWindow::ThrustState, speed_target_number(speed_target), COLOR_GREEN);
    }
    if (is_exactly_on(mach_hold)) {
        set_hidden(ThrottleFlagOverlay, true);
        const double mach_target = refresh(FmaVar::AT_MACH_TARGET);
        write_window(FmaWindow::ThrustMode, "MACH", COLOR_GREEN);
        write_window_number(FmaWindow::ThrustState, mach_target_number(mach_target), COLOR_GREEN);
    }
    // Neither on nor zero (0.5, NaN) leaves the flag as it was.
    if (is_zero(speed_hold) && is_zero(mach_hold) && is_zero(takeoff_ga)) {
        set_hidden(ThrottleFlagOverlay, false);
    }
}

} // namespace

// Each test reads its hold flag afresh. Lateral writes go in heading, nav, approach order, so when
// several holds are on, the last one wins. The thrust column is evaluated whatever the autopilot
// holds are.
void evaluate_modes() {
    if (is_exactly_on(refresh(FmaVar::AP_HDG_HOLD)))
        evaluate_heading_mode();
    if (is_exactly_on(refresh(FmaVar::AP_NAV_HOLD)))
        evaluate_nav_mode();
    if (is_exactly_on(refresh(FmaVar::AP_APPROACH_HOLD)))
        evaluate_approach_mode();
    if (is_exactly_on(refresh(FmaVar::AP_ALT_HOLD)))
        evaluate_altitude_mode();
    evaluate_thrust_modes();
}
