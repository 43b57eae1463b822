// The twelve icon callbacks: lamps lit (1.0) or dark (-1.0), switches and
// the heading knob on their first (0.0) or second (1.0) image. Some keep a
// state word in step with their variable on the way.
#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_sequencers.h"
#include "autopilot/ap_state.h"
#include "autopilot/ap_status_block.h"
#include "frame/numeric.h"

namespace {

constexpr double LIT = 1.0;
constexpr double DARK = -1.0;
constexpr double FIRST_IMAGE = 0.0;
constexpr double SECOND_IMAGE = 1.0;

// A lit lamp returns 1.0 and a dark one returns -1.0, never the 0.0 used for a switch's first
// image.
double lamp(bool lit) {
    return lit ? LIT : DARK;
}
double switch_image(bool second) {
    return second ? SECOND_IMAGE : FIRST_IMAGE;
}

} // namespace

// Runs the disconnect watch on every evaluation. AP_DISCO can only be noticed as often as this
// element is evaluated.
double TESSEL_CALL ap_on_switch_image(HostVar* var) {
    return x87_guarded([&] {
        const double engaged = source_value(var);
        ap_disconnect_watch(engaged);
        return switch_image(is_above_zero(engaged));
    });
}

double TESSEL_CALL turb_lamp_image(HostVar*) {
    return x87_guarded([&] { return lamp(ap_state.turb_mode_flag == 1); });
}

// Stores the armed value as an int32 in at_switch_value. on_turb_click later tests it against 1.
double TESSEL_CALL auto_throt_switch_image(HostVar* var) {
    return x87_guarded([&] {
        const double armed = source_value(var);
        ap_state.at_switch_value = saturate_to_int32(armed);
        return switch_image(is_above_zero(armed));
    });
}

double TESSEL_CALL alt_hold_lamp_image(HostVar* var) {
    return x87_guarded([&] { return lamp(is_above_zero(source_value(var))); });
}

// Rewrites the shared block on every evaluation, so the block always holds the flag as of the last
// pass.
double TESSEL_CALL epr_lim_lamp_image(HostVar*) {
    return x87_guarded([&] {
        status_block_publish(ap_state.epr_lim_flag);
        return lamp(ap_state.epr_lim_flag == 1);
    });
}

double TESSEL_CALL auto_land_lamp_image(HostVar*) {
    return x87_guarded([&] { return lamp(ap_state.autoland_armed == 1); });
}

// The first image shows when heading hold is on or either centre flag is set. For example, hold 0
// with select 1 gives 0.0, and hold 0 with both flags 0 gives 1.0.
double TESSEL_CALL hdg_knob_image(HostVar* var) {
    return x87_guarded([&] {
        if (is_above_zero(source_value(var)))
            return FIRST_IMAGE;
        if (ap_state.hdg_select_flag == 1 || ap_state.hdg_sync_flag == 1)
            return FIRST_IMAGE;
        return SECOND_IMAGE;
    });
}

double TESSEL_CALL vor_loc_lamp_image(HostVar* var) {
    return x87_guarded([&] { return lamp(is_above_zero(source_value(var))); });
}

double TESSEL_CALL ils_lamp_image(HostVar* var) {
    return x87_guarded([&] { return lamp(is_above_zero(source_value(var))); });
}

// Writes speed_mode_active while the lamps run, before the windows later in the same pass read it.
double TESSEL_CALL spd_sel_lamp_image(HostVar* var) {
    return x87_guarded([&] {
        const bool on = is_above_zero(source_value(var));
        ap_state.speed_mode_active = on ? 1 : 0;
        return lamp(on);
    });
}

// Works the same way as SPD SEL, for mach_mode_active.
double TESSEL_CALL mach_sel_lamp_image(HostVar* var) {
    return x87_guarded([&] {
        const bool on = is_above_zero(source_value(var));
        ap_state.mach_mode_active = on ? 1 : 0;
        return lamp(on);
    });
}

// No source variable. The lamp follows vs_mode_flag, which other code sets.
double TESSEL_CALL vert_spd_lamp_image(HostVar*) {
    return x87_guarded([&] { return lamp(ap_state.vs_mode_flag == 1); });
}
