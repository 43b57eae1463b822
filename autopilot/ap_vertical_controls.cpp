// The pitch wheel, ALT HOLD, VERT SPD and the altitude knob.
#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_key_events.h"
#include "autopilot/ap_sounds.h"
#include "autopilot/ap_state.h"
#include "frame/numeric.h"
#include "frame/whole_steps.h"

namespace {

// With ALT HOLD selected the first turn of the knob starts VERT SPD one
// ft/min the knob's way; later turns only step the altitude. Without ALT
// HOLD the knob does nothing but click: both halves alike leave vs_mode_flag
// alone, so the VERT SPD lamp keeps showing what the panel last sent.
void turn_alt_knob(KeyEventId knob_event, int32_t first_vertical_speed) {
    if (ap_state.alt_hold_flag == 1 && ap_state.vs_mode_flag == 0) {
        ap_state.vs_mode_flag = 1;
        send_key_event(knob_event, 1);
        send_key_event(EVT_VS_TARGET_SET, first_vertical_speed);
    } else if (ap_state.alt_hold_flag == 1 && ap_state.vs_mode_flag == 1) {
        send_key_event(knob_event, 1);
    }
    play(ApSound::knobs);
}

} // namespace

int32_t TESSEL_CALL on_pitch_wheel_down(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_PITCH_WHEEL_DOWN, 0);
        play(ApSound::knobs);
        return 0;
    });
}

int32_t TESSEL_CALL on_pitch_wheel_up(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_PITCH_WHEEL_UP, 0);
        play(ApSound::knobs);
        return 0;
    });
}

int32_t TESSEL_CALL on_alt_hold_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        ap_state.alt_hold_flag = toggled(ap_state.alt_hold_flag);
        if (ap_state.alt_hold_flag == 1) {
            ap_state.held_altitude =
                cut_to_hundreds(saturate_to_int32(ap_host_var(AIRCRAFT_ALTITUDE)));
            send_key_event(EVT_ALT_TARGET_SET, ap_state.held_altitude);
            send_key_event(EVT_ALT_HOLD_ON, 1);
        } else {
            send_key_event(EVT_ALT_HOLD_OFF, 1);
        }
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_vert_spd_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        ap_state.vs_mode_flag = toggled(ap_state.vs_mode_flag);
        const bool vs = ap_state.vs_mode_flag == 1;
        const bool alt_hold = ap_state.alt_hold_flag == 1;
        if (!vs && alt_hold) {
            send_key_event(EVT_ALT_TARGET_SET, cut_to_hundreds(ap_state.held_altitude));
            send_key_event(EVT_VS_TARGET_SET, 1);
        } else if (vs && !alt_hold) {
            send_key_event(EVT_VS_TARGET_SET, cut_to_hundreds(ap_state.vs_current_fpm));
            send_key_event(EVT_VERT_SPD_ON, 1);
            send_key_event(EVT_VERT_SPD_ON_SECOND, 1);
        } else if (!vs && !alt_hold) {
            send_key_event(EVT_VS_TARGET_SET, 1);
            send_key_event(EVT_VERT_SPD_OFF, 1);
            send_key_event(EVT_VERT_SPD_OFF_SECOND, 1);
        }
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_alt_knob_dec(uint32_t, uint32_t) {
    return x87_guarded([&] {
        turn_alt_knob(EVT_ALT_KNOB_DOWN, -1);
        return 0;
    });
}

int32_t TESSEL_CALL on_alt_knob_inc(uint32_t, uint32_t) {
    return x87_guarded([&] {
        turn_alt_knob(EVT_ALT_KNOB_UP, 1);
        return 0;
    });
}
