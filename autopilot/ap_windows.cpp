// The six string callbacks: speed, heading, mode letter, vertical-speed sign
// and value, and altitude. The altitude and heading windows also carry the
// rollout and autoland steps.
#include <cmath>

#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_sequencers.h"
#include "autopilot/ap_state.h"
#include "autopilot/ap_window_text.h"
#include "frame/numeric.h"

// Besides the window, each pass clamps speed_select to 110 to 550 and refreshes vs_current_fpm,
// which the VERT SPD click reads; the host gets back the unsigned magnitude.
double TESSEL_CALL vs_window_text(double vertical_speed) {
    return x87_guarded(vertical_speed, [&] {
        // The speed knob's range, kept here once per pass before the speed window
        // overwrites the word.
        if (ap_state.speed_select < 110)
            ap_state.speed_select = 110;
        if (ap_state.speed_select > 550)
            ap_state.speed_select = 550;
        ap_state.vs_current_fpm = saturate_to_int32(ap_host_var(VERTICAL_SPEED_M256) / 1.30048);

        const double magnitude = vertical_speed < 0.0 ? -vertical_speed : vertical_speed;
        // A zero vertical speed clears VERT SPD, so the next VERT SPD click turns it on again.
        if (magnitude == 0.0)
            ap_state.vs_mode_flag = 0;

        // "0000" has no conversion, so the value is ignored and the window shows four zeros for
        // the whole autoland. Otherwise 80 ft/min gives 8, printed "008" plus the painted "0" as
        // "0080".
        if (ap_state.autoland_stage > AutolandStage::not_begun) {
            write_integer(VsWindow, "0000", 0);
        } else if (!std::isfinite(magnitude)) {
            write_unlit(VsWindow);
        } else {
            // Tens of feet per minute, the units place painted as 0.
            write_integer(VsWindow, "%03d0", saturate_to_int32(magnitude / 10.0));
        }
        return magnitude;
    });
}

double TESSEL_CALL vs_sign_window_text(double vertical_speed) {
    return x87_guarded(vertical_speed, [&] {
        // Anything strictly between -50 and +50 leaves the sign blank, and so does NaN, which
        // fails both tests.
        if (vertical_speed <= -50.0) {
            write_text(VsSignWindow, "-");
        } else if (vertical_speed >= 50.0) {
            write_text(VsSignWindow, "+");
        } else {
            write_text(VsSignWindow, "");
        }
        return vertical_speed;
    });
}

double TESSEL_CALL mode_letter_window_text(double vertical_speed) {
    return x87_guarded(vertical_speed, [&] {
        const bool turb = ap_state.turb_mode_flag == 1;
        const char* letter = "";
        // The letter is chosen in order: a non-zero vertical speed (NaN counts) gives P with TURB
        // or V, then S, then M, then P for TURB alone, else blank.
        if (vertical_speed != 0.0) {
            letter = turb ? "P" : "V";
        } else if (ap_state.speed_mode_active == 1) {
            letter = "S";
        } else if (ap_state.mach_mode_active == 1) {
            letter = "M";
        } else if (turb) {
            letter = "P";
        }
        write_text(ModeLetterWindow, letter);
        return vertical_speed;
    });
}

double TESSEL_CALL altitude_window_text(double altitude_target) {
    return x87_guarded(altitude_target, [&] {
        // The rollout sequencer is advanced once per pass from this callback.
        rollout_step();
        // A target below 100 times the least double is 0 hundreds, blank.
        const double hundreds = in_double_range(altitude_target / 100.0);
        const int32_t n = saturate_to_int32(hundreds);
        // Each case fills five places: 500 gives 5 and "==500", 3500 gives 35 and "=3500", and a
        // negative -500 falls to the last case as " -500". The host gets back hundreds, not feet.
        if (hundreds == 0.0) {
            write_text(AltitudeWindow, "=====");
        } else if (!std::isfinite(hundreds)) {
            write_unlit(AltitudeWindow);
        } else if (hundreds > 0.0 && hundreds < 10.0) {
            write_integer(AltitudeWindow, "==%1d00", n);
        } else if (hundreds >= 10.0 && hundreds < 100.0) {
            write_integer(AltitudeWindow, "=%2d00", n);
        } else {
            write_integer(AltitudeWindow, "%3d00", n);
        }
        return hundreds;
    });
}

double TESSEL_CALL speed_window_text(double speed_target) {
    return x87_guarded(speed_target, [&] {
        // This is the write that replaces speed_select with the host's target every pass.
        ap_state.speed_select = saturate_to_int32(speed_target);
        if (ap_state.mach_mode_active == 1) {
            // The Mach target comes from the window's second variable, for example 0.78 becomes 78
            // and prints ".78"; the hundredths go back to the host.
            const double mach_hundredths = value_as_real(SpeedWindow.vars[1].value) * 100.0;
            write_whole(SpeedWindow, ".%02.0f", mach_hundredths);
            return mach_hundredths;
        }
        if (ap_state.speed_mode_active == 1) {
            write_whole(SpeedWindow, "%03.0f", speed_target);
            return speed_target;
        }
        // With neither speed nor Mach hold, the window's three places are left unlit.
        write_text(SpeedWindow, "===");
        return speed_target;
    });
}

double TESSEL_CALL heading_window_text(double heading_target) {
    return x87_guarded(heading_target, [&] {
        // The autoland sequencer is advanced once per pass from this callback.
        autoland_step();
        // North shows as 360, never as 000.
        const double heading = heading_target == 0.0 ? 360.0 : heading_target;
        // A heading of 5 prints as "005"; one that rounds past three digits or is not finite is
        // unlit by write_whole.
        write_whole(HeadingWindow, "%03.0f", heading);
        return heading;
    });
}
