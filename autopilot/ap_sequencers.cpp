/*
 * Runs the panel's stepwise behaviours from inside element callbacks, without a timer of its own.
 * All of them share state through ap_state. autoland_step writes height_above_ground, which
 * on_auto_land_click reads, and moves autoland_stage through its stages only while autoland_armed
 * is 1. rollout_step can clear autoland_armed, which also resets the autoland stage on its next
 * evaluation. Both steps refresh the host records they read, so they work on values from the
 * current pass.
 */
#include "autopilot/ap_sequencers.h"

#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_key_events.h"
#include "autopilot/ap_sounds.h"
#include "autopilot/ap_state.h"
#include "frame/numeric.h"

namespace {

// B + k as a real, truncated to 32 bits.
int32_t step_base_plus(double k) {
    // For example, a base of 1000 with k = 80 sends 1080.
    return saturate_to_int32(ap_host_var(AUTOLAND_STEP_BASE) + k);
}

} // namespace

void ap_disconnect_watch(double ap_engaged) {
    // Any nonzero value counts as engaged. The latch makes AP_DISCO play only on the evaluation
    // where the value first reads 0.0; later zero evaluations play nothing.
    if (ap_engaged != 0.0) {
        ap_state.ap_engaged_latch = 1;
    } else {
        if (ap_state.ap_engaged_latch == 1)
            play(ApSound::ap_disco);
        ap_state.ap_engaged_latch = 0;
    }
    // Clears the ALT HOLD state on every evaluation while disengaged.
    if (ap_engaged == 0.0)
        ap_state.alt_hold_flag = 0;
}

void rollout_step() {
    // Refreshes all three records so this evaluation reads values from the current pass.
    ap_host_var_refresh(ROLLOUT_TRIGGER);
    ap_host_var_refresh(ROLLOUT_ENABLE);
    ap_host_var_refresh(ROLLOUT_END_VALUE);
    const double trigger = ap_host_var(ROLLOUT_TRIGGER);
    const double enable = ap_host_var(ROLLOUT_ENABLE);
    const double end_value = ap_host_var(ROLLOUT_END_VALUE);

    // The latch arms while the trigger is below 1.0 and drops once the end value falls under 48. A
    // firing therefore needs the trigger to have been below 1.0 earlier, with the end value not
    // under 48 since.
    if (trigger < 1.0)
        ap_state.rollout_latch = 1;
    if (end_value < 48.0)
        ap_state.rollout_latch = 0;
    if (ap_state.autoland_armed != 1)
        return;

    bool fired = false;
    // Fires on every evaluation with the trigger at exactly 1.0, each time adding one to the
    // counter.
    if (enable != 0.0 && trigger == 1.0 && ap_state.rollout_latch == 1) {
        send_key_event(EVT_WHEEL_BRAKES, 1);
        ap_state.rollout_counter += 1.0;
        fired = true;
    }
    // On the fourth firing the counter reaches 4.0. That sends the reverse-thrust event and resets
    // the counter to 0.
    if (ap_state.rollout_counter > 3.0) {
        send_key_event(EVT_REVERSE_THRUST, 1);
        ap_state.rollout_counter = 0.0;
    }
    // Because the latch drops below 48, this end only happens on a firing evaluation with the end
    // value from 48 up to just under 60. For example, a value of 55 ends it.
    if (end_value < 60.0 && fired) {
        ap_state.autoland_armed = 0;
        send_key_event(EVT_TURB_OFF, 1);
    }
    // With the enable at 0.0, the count starts again from zero.
    if (enable == 0.0)
        ap_state.rollout_counter = 0.0;
}

void autoland_step() {
    using enum AutolandStage;
    ap_host_var_refresh(GROUND_ELEVATION_M256);
    ap_host_var_refresh(AIRCRAFT_ALTITUDE_M);
    // 0.012815792 is about 3.280843 / 256: both terms in feet.
    ap_state.height_above_ground =
        saturate_to_int32(ap_host_var(AIRCRAFT_ALTITUDE_M) * 3.280843 -
                          ap_host_var(GROUND_ELEVATION_M256) * 0.012815792 - 6.0);
    // Resetting the stage while disarmed makes every new arming start from not_begun.
    if (ap_state.autoland_armed != 1) {
        ap_state.autoland_stage = not_begun;
        return;
    }

    // Each row sees the state the rows above left, so one evaluation can pass
    // several thresholds.
    const int32_t height = ap_state.height_above_ground;
    // A height of 20 reached from not_begun passes land_mode, flare_trim and throttles_idle in one
    // evaluation, sending all their events. done waits until the height is under 10.
    if (height < 350 && ap_state.autoland_stage == not_begun) {
        ap_state.autoland_stage = land_mode;
        send_key_event(EVT_AUTOLAND_STAGE, 1);
        send_key_event(EVT_LAND_MODE, 1);
        send_key_event(EVT_PITCH_TRIM, step_base_plus(80.0));
    }
    if (height < 100 && ap_state.autoland_stage == land_mode) {
        ap_state.autoland_stage = flare_trim;
        send_key_event(EVT_PITCH_TRIM, step_base_plus(300.0));
    }
    if (height < 35 && ap_state.autoland_stage == flare_trim) {
        ap_state.autoland_stage = throttles_idle;
        send_key_event(EVT_AT_SPEED_HOLD_OFF, 1);
        send_key_event(EVT_AT_MACH_HOLD_OFF, 1);
        send_key_event(EVT_PITCH_TRIM, step_base_plus(200.0));
        send_key_event(EVT_THROTTLE_1_SET, 0);
        send_key_event(EVT_THROTTLE_2_SET, 0);
        send_key_event(EVT_TURB, 1);
    }
    if (height < 10 && ap_state.autoland_stage == throttles_idle) {
        ap_state.autoland_stage = done;
        send_key_event(EVT_AUTOLAND_STAGE, 1);
        send_key_event(EVT_GROUND_SPOILERS_ARM, 1);
        send_key_event(EVT_ALT_HOLD_OFF, 1);
    }
}
