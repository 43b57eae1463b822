// The speed column, the SPD/MACH knob and the AUTO THROT switch.
#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_key_events.h"
#include "autopilot/ap_sounds.h"
#include "autopilot/ap_state.h"
#include "frame/whole_steps.h"

namespace {

// AIRCRAFT_MACH is Mach times 20480.
constexpr double MACH_PER_UNIT = 0.000048828;

// Mach is stepped by its own inc/dec event rather than a value, and when both modes are active
// both steps are sent; the knob click plays in every case.
void step_speed(int32_t knots, KeyEventId mach_event) {
    if (ap_state.speed_mode_active == 1) {
        // speed_select can go out of the 110 to 550 knob range here; the vertical-speed window
        // callback clamps it on its next pass.
        ap_state.speed_select = add_saturating(ap_state.speed_select, knots);
        send_key_event(EVT_SPEED_TARGET_SET, ap_state.speed_select);
    }
    if (ap_state.mach_mode_active == 1)
        send_key_event(mach_event, 1);
    play(ApSound::knobs);
}

} // namespace

int32_t TESSEL_CALL on_spd_sel_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_SPD_SEL, 1);
        // Choosing SPD drops EPR LIM, so the two never stay selected together.
        if (ap_state.epr_lim_flag == 1)
            ap_state.epr_lim_flag = 0;
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_mach_sel_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        // The raw word must reach 10241 (about Mach 0.50005); 10240 gives 0.49999872 and is
        // refused, though the button still clears EPR LIM and clicks.
        if (ap_host_var(AIRCRAFT_MACH) * MACH_PER_UNIT >= 0.5)
            send_key_event(EVT_MACH_SEL, 1);
        if (ap_state.epr_lim_flag == 1)
            ap_state.epr_lim_flag = 0;
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_epr_lim_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        // Both EPR LIM events go out whichever way the flag now points.
        ap_state.epr_lim_flag = toggled(ap_state.epr_lim_flag);
        send_key_event(EVT_EPR_LIM, 1);
        send_key_event(EVT_EPR_LIM_SECOND, 1);
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_speed_knob_dec(uint32_t, uint32_t) {
    return x87_guarded([&] {
        step_speed(-1, EVT_MACH_TARGET_DEC);
        return 0;
    });
}

int32_t TESSEL_CALL on_speed_knob_inc(uint32_t, uint32_t) {
    return x87_guarded([&] {
        step_speed(+1, EVT_MACH_TARGET_INC);
        return 0;
    });
}

int32_t TESSEL_CALL on_auto_throt_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        // With TURB selected the arm event is withheld, but the switch sound still plays.
        if (ap_state.turb_mode_flag == 0)
            send_key_event(EVT_AT_ARM, 1);
        play(ApSound::at_sound);
        return 0;
    });
}
