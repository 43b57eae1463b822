// VOR LOC, ILS, AUTO LAND, the heading knob, AP ON and TURB.
#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_key_events.h"
#include "autopilot/ap_sounds.h"
#include "autopilot/ap_state.h"
#include "frame/numeric.h"

namespace {

// Compared with height_above_ground, which autoland_step works out in feet.
constexpr int32_t AUTOLAND_GATE_FT = 1500;

// Both deviations strictly inside their windows.
bool on_the_beams() {
    const double gs = ap_host_var(GS_DEVIATION);
    const double loc = ap_host_var(LOC_DEVIATION);
    // The bounds are strict: a glideslope deviation of exactly 30 or a localizer deviation of
    // exactly 10 counts as off the beam.
    return gs > -30.0 && gs < 30.0 && loc > -10.0 && loc < 10.0;
}

} // namespace

int32_t TESSEL_CALL on_vor_loc_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_VOR_LOC, 1);
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_ils_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_ILS, 1);
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_auto_land_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        // The height is the one the last heading-window evaluation worked out.
        const int32_t height = ap_state.height_above_ground;
        // Above 1500 ft and on both beams, each click flips the arming. At exactly 1500 neither
        // branch runs, and the click only plays its clip.
        if (height > AUTOLAND_GATE_FT && on_the_beams()) {
            ap_state.autoland_armed = toggled(ap_state.autoland_armed);
        }
        // Below the gate a click can only disarm. For example, at 1200 ft an armed autoland is
        // cleared, and an unarmed one stays unarmed.
        if (height < AUTOLAND_GATE_FT && ap_state.autoland_armed == 1)
            ap_state.autoland_armed = 0;
        play(ApSound::buttons);
        return 0;
    });
}

int32_t TESSEL_CALL on_hdg_knob_dec(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_HEADING_TARGET_DEC, 1);
        play(ApSound::knobs);
        return 0;
    });
}

int32_t TESSEL_CALL on_hdg_knob_inc(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_HEADING_TARGET_INC, 1);
        play(ApSound::knobs);
        return 0;
    });
}

// The two centre areas exclude each other.
int32_t TESSEL_CALL on_hdg_knob_upper(uint32_t, uint32_t) {
    return x87_guarded([&] {
        ap_state.hdg_select_flag = 0;
        // Clears select, so at most one centre flag is set. It then sets the heading target to the
        // aircraft heading from the last refresh, saturated to int32.
        ap_state.hdg_sync_flag = toggled(ap_state.hdg_sync_flag);
        send_key_event(EVT_HEADING_TARGET_SET, saturate_to_int32(ap_host_var(AIRCRAFT_HEADING)));
        send_key_event(EVT_HEADING_MODE, 1);
        play(ApSound::at_sound);
        return 0;
    });
}

int32_t TESSEL_CALL on_hdg_knob_lower(uint32_t, uint32_t) {
    return x87_guarded([&] {
        ap_state.hdg_sync_flag = 0;
        // Mirrors the upper area: clears sync and flips select. It does not move the target.
        ap_state.hdg_select_flag = toggled(ap_state.hdg_select_flag);
        send_key_event(EVT_HEADING_MODE, 1);
        play(ApSound::at_sound);
        return 0;
    });
}

int32_t TESSEL_CALL on_ap_on_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        send_key_event(EVT_AP_MASTER, 1);
        play(ApSound::ap_master);
        return 0;
    });
}

int32_t TESSEL_CALL on_turb_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        // The flag is flipped before anything is sent, so the TURB_OFF test below sees the new
        // state.
        ap_state.turb_mode_flag = toggled(ap_state.turb_mode_flag);
        send_key_event(EVT_TURB, 1);
        // TURB takes the autothrottle out: its clip, then its event.
        if (ap_state.at_switch_value == 1) {
            play(ApSound::at_sound);
            send_key_event(EVT_AT_ARM, 1);
        }
        // Sent only when this click just switched TURB off.
        if (ap_state.turb_mode_flag == 0)
            send_key_event(EVT_TURB_OFF, 1);
        // Plays on every click. With the autothrottle armed, the AT clip has already played as
        // well.
        play(ApSound::buttons);
        return 0;
    });
}
