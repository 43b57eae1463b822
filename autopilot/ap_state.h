// The panel's module-wide state words. They hold their start values when the
// module is loaded; no routine resets them, so a panel killed and installed
// again carries on with the modes it had.
#pragma once

#include <cstdint>

// How far the armed autoland has come down, each stage entered once on the
// way down (autoland_step).
enum class AutolandStage : int32_t {
    not_begun = 0,      // disarmed, or still above 350 ft
    land_mode = 1,      // below 350 ft: LAND mode, first pitch trim
    flare_trim = 2,     // below 100 ft: second pitch trim
    throttles_idle = 3, // below 35 ft: autothrottle off, throttles to idle
    done = 99,          // below 10 ft: ground spoilers armed, ALT HOLD off
};

struct ApPanelState {
    int32_t speed_select = 110;    // whole knots the SPD/MACH knob steps
    int32_t epr_lim_flag = 0;      // EPR LIM selected
    int32_t turb_mode_flag = 0;    // TURB selected
    int32_t vs_mode_flag = 0;      // VERT SPD selected
    int32_t alt_hold_flag = 0;     // ALT HOLD selected on the panel
    int32_t held_altitude = 0;     // whole hundreds of feet, from ALT HOLD
    int32_t vs_current_fpm = 0;    // present vertical speed, ft/min
    int32_t hdg_sync_flag = 0;     // upper centre of the heading knob
    int32_t hdg_select_flag = 0;   // lower centre of the heading knob
    int32_t speed_mode_active = 0; // AT_SPEED_HOLD above 0
    int32_t mach_mode_active = 0;  // AT_MACH_HOLD above 0
    int32_t at_switch_value = 0;   // AT_ARMED truncated
    int32_t ap_engaged_latch = 0;  // AP_ENGAGED last seen non-zero
    int32_t autoland_armed = 0;
    AutolandStage autoland_stage = AutolandStage::not_begun;
    int32_t height_above_ground = 0; // whole feet
    int32_t rollout_latch = 0;       // rollout primed
    double rollout_counter = 0.0;    // rollout events since the last reset
};

extern ApPanelState ap_state;

// Panel flags hold 0 or 1; anything but 1 toggles to 1.
constexpr int32_t toggled(int32_t flag) {
    return flag == 1 ? 0 : 1;
}
