/*
 * Maps each key event id the gauges send to its effect on the aircraft model or the variable
 * store, and exposes that table. The effects are static members of AircraftEventEffects, a friend
 * of AircraftModel, so they can reach its private state_. Each effect takes the model, the event
 * parameter and the store, and most only flip, step or bound store variables that the model reads
 * on its next step. AIRCRAFT_EVENTS pairs every id with its descriptive texts and an apply pointer
 * that is null for ignored events. find_aircraft_event searches it for AircraftModel::key_event,
 * which calls apply only while the model is running, and aircraft_event_table_markdown renders the
 * same rows as a table.
 */
#include "host/aircraft/aircraft_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/key_events.h"
#include "host/aircraft/aircraft_model.h"
#include "host/aircraft/autothrottle_targets.h"
#include "host/aircraft/flight_math.h"
#include "host/aircraft/flight_variables.h"
#include "host/aircraft/nav_radio.h"

namespace fv = flight_var;

namespace {

// Every write of AP_ALTITUDE_TARGET goes through bounded() with this range, so 60000 is stored as
// 50000.
constexpr double ALTITUDE_TARGET_MIN = -1000.0;
constexpr double ALTITUDE_TARGET_MAX = 50000.0;
constexpr double ALTITUDE_KNOB_STEP_FT = 100.0;
constexpr double PITCH_WHEEL_STEP_FPM = 100.0;
// Both the pitch wheel and EVT_VS_TARGET_SET keep AP_VERTICAL_SPEED within plus or minus this
// value.
constexpr double VS_TARGET_LIMIT = 6000.0;
constexpr double VS_DEFAULT_FPM = 1000.0;
// A token vertical-speed start only picks a climb or descent when the altitude target is more than
// this far away.
constexpr double VS_START_BAND_FT = 100.0;
// Throttle parameters are divided by this to give a lever fraction, so 8192 becomes 0.5.
constexpr double LEVER_FULL_TRAVEL = 16384.0;
// The model decrements reverse_ticks once per step, so one event gives four steps of reverse
// thrust.
constexpr int32_t REVERSE_PULSE_TICKS = 4;

// A flag counts as set only when strictly positive, so 0, negative values and NaN all read as off.
bool on(const VariableStore& store, uint32_t token) {
    return store.real(token) > 0.0;
}
// Flags are only ever written as exactly 1.0 or 0.0.
void set_flag(VariableStore& store, uint32_t token, bool value) {
    store.set_real(token, value ? 1.0 : 0.0);
}
// Because on() treats NaN and negatives as off, toggling such a value always gives 1.0.
void toggle(VariableStore& store, uint32_t token) {
    set_flag(store, token, !on(store, token));
}
// std::clamp passes NaN through, so non-finite values are mapped to the low bound instead; note
// that +infinity also becomes low, not high.
double bounded(double value, double low, double high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

// NAV2_FREQUENCY is held as a 16-bit BCD value; it is decoded, stepped by whole MHz or 50 kHz,
// then written back in the same encoding.
void tune_nav2(VariableStore& store, bool whole_mhz, int direction) {
    VariableBytes bytes = store.bytes(fv::NAV2_FREQUENCY);
    NavFrequency frequency; // a value the radio cannot hold starts it from 108.00
    // The two bytes are little-endian: bytes[0] = 0x90 and bytes[1] = 0x13 give 0x1390.
    decode_nav_bcd(static_cast<uint16_t>(bytes[0] | bytes[1] << 8), frequency);
    frequency = whole_mhz ? step_nav_mhz(frequency, direction) : step_nav_khz(frequency, direction);
    store.set_raw(fv::NAV2_FREQUENCY, encode_nav_bcd(frequency));
}

} // namespace

// The effects reach the model's state through this friend.
struct AircraftEventEffects {
    // Effects that change the model's own state reach it only through this accessor.
    static AircraftState& state(AircraftModel& model) { return model.state_; }

    static void ap_master(AircraftModel&, int32_t, VariableStore& store) {
        toggle(store, fv::AP_ENGAGED);
    }
    // Disarming clears both holds; arming sets neither, so a hold must be selected again
    // afterwards.
    static void at_arm(AircraftModel&, int32_t, VariableStore& store) {
        toggle(store, fv::AT_ARMED);
        if (!on(store, fv::AT_ARMED)) {
            set_flag(store, fv::AT_SPEED_HOLD, false);
            set_flag(store, fv::AT_MACH_HOLD, false);
        }
    }
    // With the autothrottle unarmed the event does nothing at all.
    static void speed_select(AircraftModel& model, int32_t, VariableStore& store) {
        if (!on(store, fv::AT_ARMED))
            return;
        toggle(store, fv::AT_SPEED_HOLD);
        if (on(store, fv::AT_SPEED_HOLD)) {
            set_flag(store, fv::AT_MACH_HOLD, false);
            // Written as a negated >= so that a NaN target is replaced as well as one below
            // SPEED_TARGET_MIN_KT; the replacement comes from the present indicated airspeed.
            if (!(store.real(fv::AT_SPEED_TARGET) >= SPEED_TARGET_MIN_KT))
                store.set_real(fv::AT_SPEED_TARGET, held_speed_target(state(model).ias_kt));
        }
    }
    static void mach_select(AircraftModel&, int32_t, VariableStore& store) {
        if (!on(store, fv::AT_ARMED))
            return;
        toggle(store, fv::AT_MACH_HOLD);
        if (on(store, fv::AT_MACH_HOLD)) {
            set_flag(store, fv::AT_SPEED_HOLD, false);
            // A target already set is kept, in the form the simulator holds.
            double target = store.real(fv::AT_MACH_TARGET);
            // The negated comparison catches NaN too, so an unset or too-low target falls back to
            // the present Mach.
            if (!(target >= held_mach_target(MACH_TARGET_MIN_HUNDREDTHS)))
                target = store.real(fv::AIRCRAFT_MACH) / 20480.0;
            // Going through whole hundredths stores the target in the same held form that the knob
            // steps produce.
            store.set_real(fv::AT_MACH_TARGET, held_mach_target(mach_hundredths(target)));
        }
    }
    // The parameter is taken as knots with no check of its own here; held_speed_target decides the
    // stored form.
    static void speed_target_set(AircraftModel&, int32_t param, VariableStore& store) {
        store.set_real(fv::AT_SPEED_TARGET, held_speed_target(param));
    }
    static void mach_step(VariableStore& store, int32_t direction) {
        // In whole hundredths, so that steps never drift.
        int32_t hundredths = mach_hundredths(store.real(fv::AT_MACH_TARGET)) + direction;
        store.set_real(fv::AT_MACH_TARGET, held_mach_target(hundredths));
    }
    static void mach_target_inc(AircraftModel&, int32_t, VariableStore& store) {
        mach_step(store, 1);
    }
    static void mach_target_dec(AircraftModel&, int32_t, VariableStore& store) {
        mach_step(store, -1);
    }
    // NAV and APPROACH holds are exclusive only when one is switched on; switching one off leaves
    // the other as it was.
    static void vor_loc(AircraftModel&, int32_t, VariableStore& store) {
        toggle(store, fv::AP_NAV_HOLD);
        if (on(store, fv::AP_NAV_HOLD))
            set_flag(store, fv::AP_APPROACH_HOLD, false);
    }
    static void ils(AircraftModel&, int32_t, VariableStore& store) {
        toggle(store, fv::AP_APPROACH_HOLD);
        if (on(store, fv::AP_APPROACH_HOLD))
            set_flag(store, fv::AP_NAV_HOLD, false);
    }
    // The present target is rounded to a whole degree before the step, so 123.6 steps up to 125,
    // not 124.6.
    static void heading_step(VariableStore& store, int direction) {
        double target = std::round(wrap_degrees(store.real(fv::AP_HEADING_TARGET)));
        store.set_real(fv::AP_HEADING_TARGET, wrap_degrees(target + direction));
    }
    static void heading_inc(AircraftModel&, int32_t, VariableStore& store) {
        heading_step(store, 1);
    }
    static void heading_dec(AircraftModel&, int32_t, VariableStore& store) {
        heading_step(store, -1);
    }
    // The parameter is wrapped with wrap_degrees, the same function the knob steps use.
    static void heading_set(AircraftModel&, int32_t param, VariableStore& store) {
        store.set_real(fv::AP_HEADING_TARGET, wrap_degrees(param));
    }
    // HDG on clears both radio modes, but turning NAV or APPROACH on leaves HDG set; the model
    // drops it only at localizer capture.
    static void heading_mode(AircraftModel&, int32_t, VariableStore& store) {
        toggle(store, fv::AP_HDG_HOLD);
        if (on(store, fv::AP_HDG_HOLD)) {
            set_flag(store, fv::AP_NAV_HOLD, false);
            set_flag(store, fv::AP_APPROACH_HOLD, false);
        }
    }
    // Ignored when disengaged or on the glide slope, where commanded_vs does not read
    // AP_VERTICAL_SPEED at all.
    static void pitch_wheel(AircraftModel& model, VariableStore& store, double step) {
        if (!on(store, fv::AP_ENGAGED) || state(model).gs_captured)
            return;
        // A NaN vertical speed plus the step stays NaN, which bounded() turns into -6000.
        store.set_real(fv::AP_VERTICAL_SPEED, bounded(store.real(fv::AP_VERTICAL_SPEED) + step,
                                                      -VS_TARGET_LIMIT, VS_TARGET_LIMIT));
    }
    static void pitch_wheel_down(AircraftModel& model, int32_t, VariableStore& store) {
        pitch_wheel(model, store, -PITCH_WHEEL_STEP_FPM);
    }
    static void pitch_wheel_up(AircraftModel& model, int32_t, VariableStore& store) {
        pitch_wheel(model, store, PITCH_WHEEL_STEP_FPM);
    }
    // The integer parameter is bounded: -5000 is stored as -1000.
    static void altitude_target_set(AircraftModel&, int32_t param, VariableStore& store) {
        store.set_real(fv::AP_ALTITUDE_TARGET,
                       bounded(param, ALTITUDE_TARGET_MIN, ALTITUDE_TARGET_MAX));
    }
    static void altitude_hold_on(AircraftModel&, int32_t, VariableStore& store) {
        set_flag(store, fv::AP_ALT_HOLD, true);
    }
    static void altitude_hold_off(AircraftModel&, int32_t, VariableStore& store) {
        set_flag(store, fv::AP_ALT_HOLD, false);
    }
    // Example: parameter 1, ALT HOLD on, target 5000 ft, aircraft at 3000 ft: off is 2000, more
    // than 100, so 1000 fpm up. The sign of -1 or 1 does not matter; only off sets the direction.
    static void vertical_speed_set(AircraftModel& model, int32_t param, VariableStore& store) {
        double fpm = param;
        // Any nonzero parameter from -99 to 99 is a token; 0 and anything from 100 up, such as
        // 150, are taken as rates in fpm.
        if (param != 0 && param > -100 && param < 100) {
            // A token value: start toward the altitude target at the default
            // rate, or level off when there is none to fly to.
            double off = store.real(fv::AP_ALTITUDE_TARGET) - state(model).altitude_ft;
            bool toward = on(store, fv::AP_ALT_HOLD) && std::fabs(off) > VS_START_BAND_FT;
            fpm = toward ? std::copysign(VS_DEFAULT_FPM, off) : 0.0;
        }
        store.set_real(fv::AP_VERTICAL_SPEED, bounded(fpm, -VS_TARGET_LIMIT, VS_TARGET_LIMIT));
    }
    // A NaN target plus the step becomes -1000 through bounded().
    static void altitude_step(VariableStore& store, double step) {
        store.set_real(fv::AP_ALTITUDE_TARGET, bounded(store.real(fv::AP_ALTITUDE_TARGET) + step,
                                                       ALTITUDE_TARGET_MIN, ALTITUDE_TARGET_MAX));
    }
    static void altitude_knob_up(AircraftModel&, int32_t, VariableStore& store) {
        altitude_step(store, ALTITUDE_KNOB_STEP_FT);
    }
    static void altitude_knob_down(AircraftModel&, int32_t, VariableStore& store) {
        altitude_step(store, -ALTITUDE_KNOB_STEP_FT);
    }
    // Turbulence mode lives in the model, not the store, and halves its turn rate, roll-in and
    // vertical-speed change.
    static void turbulence_toggle(AircraftModel& model, int32_t, VariableStore&) {
        state(model).turbulence_mode = !state(model).turbulence_mode;
    }
    static void turbulence_off(AircraftModel& model, int32_t, VariableStore&) {
        state(model).turbulence_mode = false;
    }
    // The model brakes while brake_ticks is positive and decrements it after each step, so one
    // event brakes for exactly one step; steady braking needs an event every step.
    static void brakes(AircraftModel& model, int32_t, VariableStore&) {
        state(model).brake_ticks = 1;
    }
    static void reverse(AircraftModel& model, int32_t, VariableStore&) {
        state(model).reverse_ticks = REVERSE_PULSE_TICKS;
    }
    // update_captures clears flare_armed whenever the autopilot is disengaged or approach hold is
    // off, so arming only lasts under approach hold.
    static void land_mode(AircraftModel& model, int32_t, VariableStore&) {
        state(model).flare_armed = true;
    }
    static void speed_hold_off(AircraftModel&, int32_t, VariableStore& store) {
        set_flag(store, fv::AT_SPEED_HOLD, false);
    }
    static void mach_hold_off(AircraftModel&, int32_t, VariableStore& store) {
        set_flag(store, fv::AT_MACH_HOLD, false);
    }
    // engine is 0 or 1 from the two callers only. A parameter of 8192 gives 0.5, negatives give 0,
    // and anything above 16384 gives 1.
    static void throttle(AircraftModel& model, int engine, int32_t param) {
        state(model).throttle[engine] = bounded(param / LEVER_FULL_TRAVEL, 0.0, 1.0);
    }
    static void throttle_1(AircraftModel& model, int32_t param, VariableStore&) {
        throttle(model, 0, param);
    }
    static void throttle_2(AircraftModel& model, int32_t param, VariableStore&) {
        throttle(model, 1, param);
    }
    // Only arms: the model copies this flag into spoilers_deployed at touchdown and publishes it
    // as ROLLOUT_ENABLE.
    static void spoilers_arm(AircraftModel& model, int32_t, VariableStore&) {
        state(model).spoilers_armed = true;
    }
    static void nav2_mhz_down(AircraftModel&, int32_t, VariableStore& store) {
        tune_nav2(store, true, -1);
    }
    static void nav2_mhz_up(AircraftModel&, int32_t, VariableStore& store) {
        tune_nav2(store, true, 1);
    }
    static void nav2_khz_down(AircraftModel&, int32_t, VariableStore& store) {
        tune_nav2(store, false, -1);
    }
    static void nav2_khz_up(AircraftModel&, int32_t, VariableStore& store) {
        tune_nav2(store, false, 1);
    }
    // Toggles model state only; write_flight_variables does not publish it.
    static void nav2_ident(AircraftModel& model, int32_t, VariableStore&) {
        state(model).nav2_ident_audio = !state(model).nav2_ident_audio;
    }
};

using E = AircraftEventEffects;

// clang-format off
constinit const AircraftEvent AIRCRAFT_EVENTS[] = {
    // Autopilot panel: speed column
    {EVT_AP_MASTER, "EVT_AP_MASTER", "AP ON", "1",
     "Toggles AP_ENGAGED. The mode variables stay as they are; disengaged, the aircraft keeps its heading and vertical speed.", E::ap_master},
    {EVT_AT_ARM, "EVT_AT_ARM", "AUTO THROT; TURB while armed", "1",
     "Toggles AT_ARMED; disarming clears AT_SPEED_HOLD and AT_MACH_HOLD.", E::at_arm},
    {EVT_SPD_SEL, "EVT_SPD_SEL", "SPD SEL", "1",
     "With the autothrottle armed, toggles AT_SPEED_HOLD; on, it clears AT_MACH_HOLD and an unset AT_SPEED_TARGET takes the present speed in whole knots. Unarmed: nothing.", E::speed_select},
    {EVT_MACH_SEL, "EVT_MACH_SEL", "MACH SEL (from Mach 0.5)", "1",
     "With the autothrottle armed, toggles AT_MACH_HOLD; on, it clears AT_SPEED_HOLD and AT_MACH_TARGET takes whole hundredths of itself or, when unset, of the present Mach, held as for EVT_MACH_TARGET_INC. Unarmed: nothing.", E::mach_select},
    {EVT_EPR_LIM, "EPR LIM", "EPR LIM", "1",
     "Ignored: the model's engines have no EPR limit computer; the mode lives in the panel's lamp and the TesselTRP block.", nullptr},
    {EVT_EPR_LIM_SECOND, "EPR LIM (second)", "EPR LIM, after 0x10241", "1",
     "Ignored: the second half of the EPR LIM pair, for the same reason.", nullptr},
    {EVT_SPEED_TARGET_SET, "EVT_SPEED_TARGET_SET", "SPD/MACH knob, speed mode", "knots",
     "AT_SPEED_TARGET = the parameter, whole knots from 100 to 400.", E::speed_target_set},
    {EVT_MACH_TARGET_INC, "EVT_MACH_TARGET_INC", "SPD/MACH knob right, Mach mode", "1",
     "AT_MACH_TARGET one hundredth up, at most 0.90, held as the simulator holds it: in 1/65536 steps rounded down (0.53 as 34734/65536, which the annunciator shows as 530 and the panel as .53).", E::mach_target_inc},
    {EVT_MACH_TARGET_DEC, "EVT_MACH_TARGET_DEC", "SPD/MACH knob left, Mach mode", "1",
     "AT_MACH_TARGET one hundredth down, at least 0.40, held as for EVT_MACH_TARGET_INC.", E::mach_target_dec},
    // Autopilot panel: lateral
    {EVT_VOR_LOC, "EVT_VOR_LOC", "VOR LOC", "1",
     "Toggles AP_NAV_HOLD (clearing AP_APPROACH_HOLD when on): follows NAV2's course once its localizer needle is inside 100; AP_HDG_HOLD drops at that capture.", E::vor_loc},
    {EVT_ILS, "EVT_ILS", "ILS", "1",
     "Toggles AP_APPROACH_HOLD (clearing AP_NAV_HOLD when on): localizer as for VOR LOC; the glide slope once its needle is inside 80, as the annunciator shows its capture, which drops AP_ALT_HOLD and sets AP_VERTICAL_SPEED to 0. Below the path the aircraft holds its height until the path comes down to it.", E::ils},
    {EVT_HEADING_TARGET_INC, "EVT_HEADING_TARGET_INC", "HDG knob right", "1",
     "AP_HEADING_TARGET + 1 degree, 359 wrapping to 0.", E::heading_inc},
    {EVT_HEADING_TARGET_DEC, "EVT_HEADING_TARGET_DEC", "HDG knob left", "1",
     "AP_HEADING_TARGET - 1 degree, 0 wrapping to 359.", E::heading_dec},
    {EVT_HEADING_TARGET_SET, "EVT_HEADING_TARGET_SET", "HDG knob upper centre", "degrees",
     "AP_HEADING_TARGET = the parameter, 0 to 359.", E::heading_set},
    {EVT_HEADING_MODE, "EVT_HEADING_MODE", "HDG knob upper and lower centre", "1",
     "Toggles AP_HDG_HOLD; on, it clears AP_NAV_HOLD and AP_APPROACH_HOLD. The aircraft turns at up to 3 degrees a second (1.5 in TURB).", E::heading_mode},
    {EVT_TURB, "EVT_TURB", "TURB; autoland below 35 ft", "1",
     "Toggles the model's turbulence mode: half the turn rate, roll-in and vertical-speed change.", E::turbulence_toggle},
    {EVT_TURB_OFF, "TURB off", "TURB deselected; rollout end", "1",
     "Turbulence mode off.", E::turbulence_off},
    // Autopilot panel: vertical
    {EVT_PITCH_WHEEL_UP, "EVT_PITCH_WHEEL_UP", "pitch wheel, lower half", "0",
     "With the autopilot engaged and off the glide slope, AP_VERTICAL_SPEED + 100 fpm (at most 6000).", E::pitch_wheel_up},
    {EVT_PITCH_WHEEL_DOWN, "EVT_PITCH_WHEEL_DOWN", "pitch wheel, upper half", "0",
     "With the autopilot engaged and off the glide slope, AP_VERTICAL_SPEED - 100 fpm (at least -6000).", E::pitch_wheel_down},
    {EVT_ALT_TARGET_SET, "EVT_ALT_TARGET_SET", "ALT HOLD selected; VERT SPD", "feet",
     "AP_ALTITUDE_TARGET = the parameter, -1000 to 50000 ft.", E::altitude_target_set},
    {EVT_ALT_HOLD_ON, "EVT_ALT_HOLD_ON", "ALT HOLD selected", "1",
     "AP_ALT_HOLD = 1: toward AP_ALTITUDE_TARGET at AP_VERTICAL_SPEED (1000 fpm when that is 0 and the target is over 100 ft away), easing off near it; inside 20 ft AP_VERTICAL_SPEED returns to 0 and the altitude is held.", E::altitude_hold_on},
    {EVT_ALT_HOLD_OFF, "EVT_ALT_HOLD_OFF", "ALT HOLD deselected; autoland below 10 ft", "1",
     "AP_ALT_HOLD = 0: the autopilot flies AP_VERTICAL_SPEED.", E::altitude_hold_off},
    {EVT_VS_TARGET_SET, "EVT_VS_TARGET_SET", "VERT SPD; altitude knob", "fpm: -1, 1 or whole hundreds",
     "AP_VERTICAL_SPEED = the parameter (within 6000). -1 and 1 are no rate but a start: 1000 fpm toward the altitude target under ALT HOLD when it is over 100 ft away, else 0 (level off).", E::vertical_speed_set},
    {EVT_VERT_SPD_ON, "VERT SPD on", "VERT SPD selected without ALT HOLD", "1",
     "Ignored: vertical speed is the autopilot's pitch mode whenever ALT HOLD is off; the rate comes with EVT_VS_TARGET_SET.", nullptr},
    {EVT_VERT_SPD_ON_SECOND, "VERT SPD on (second)", "VERT SPD selected without ALT HOLD", "1",
     "Ignored: the second half of the pair, for the same reason.", nullptr},
    {EVT_VERT_SPD_OFF, "VERT SPD off", "VERT SPD deselected without ALT HOLD", "1",
     "Ignored: the level-off comes with EVT_VS_TARGET_SET 1 sent before it.", nullptr},
    {EVT_VERT_SPD_OFF_SECOND, "VERT SPD off (second)", "VERT SPD deselected without ALT HOLD", "1",
     "Ignored: the second half of the pair, for the same reason.", nullptr},
    {EVT_ALT_KNOB_UP, "EVT_ALT_KNOB_UP", "altitude knob right, with ALT HOLD", "1",
     "AP_ALTITUDE_TARGET + 100 ft.", E::altitude_knob_up},
    {EVT_ALT_KNOB_DOWN, "EVT_ALT_KNOB_DOWN", "altitude knob left, with ALT HOLD", "1",
     "AP_ALTITUDE_TARGET - 100 ft.", E::altitude_knob_down},
    // Autoland sequence (heights above the ground)
    {EVT_AUTOLAND_STAGE, "autoland stage", "autoland below 350 ft and below 10 ft", "1",
     "Ignored: it brackets the land-mode commands sent with it (0x1010D, 0x10115), which carry the effect.", nullptr},
    {EVT_LAND_MODE, "LAND mode", "autoland below 350 ft", "1",
     "Arms the flare: on the glide slope below 50 ft of wheel height the sink eases from 12 fpm per foot to 120 fpm at touchdown. Without it the aircraft flies the path into the runway.", E::land_mode},
    {EVT_PITCH_TRIM, "pitch trim", "autoland below 350, 100 and 35 ft", "AUTOLAND_STEP_BASE + 80, 300, 200",
     "Ignored: the model flies by commanded vertical speed and has no trim; it publishes AUTOLAND_STEP_BASE as 0.", nullptr},
    {EVT_AT_SPEED_HOLD_OFF, "AT speed hold off", "autoland below 35 ft", "1",
     "AT_SPEED_HOLD = 0, so the throttles stay where the retard puts them.", E::speed_hold_off},
    {EVT_AT_MACH_HOLD_OFF, "AT Mach hold off", "autoland below 35 ft", "1",
     "AT_MACH_HOLD = 0.", E::mach_hold_off},
    {EVT_THROTTLE_1_SET, "throttle 1 set", "autoland below 35 ft", "lever position, 0 idle to 16384 full",
     "Throttle lever 1 to the parameter; with both at idle and no speed held the aircraft loses 1.2 kt/s.", E::throttle_1},
    {EVT_THROTTLE_2_SET, "throttle 2 set", "autoland below 35 ft", "lever position, 0 idle to 16384 full",
     "Throttle lever 2 to the parameter.", E::throttle_2},
    {EVT_GROUND_SPOILERS_ARM, "ground spoilers arm", "autoland below 10 ft", "1",
     "Arms the ground spoilers: ROLLOUT_ENABLE reads 1.0, and at touchdown they deploy (1.5 kt/s more braking).", E::spoilers_arm},
    // Rollout
    {EVT_WHEEL_BRAKES, "wheel brakes", "rollout, every evaluation", "1",
     "Brakes for the next tick: 5 kt/s on the ground, on top of 1 kt/s rolling.", E::brakes},
    {EVT_REVERSE_THRUST, "reverse thrust", "rollout, every fourth 0x10210", "1",
     "Reverse thrust for the next four ticks: 2.5 kt/s.", E::reverse},
    // NAV2 radio
    {EVT_NAV2_MHZ_DOWN, "NAV2 MHz down", "NAV2 knob upper left", "1",
     "NAV2_FREQUENCY one MHz down, 108 wrapping to 117 (a value the radio cannot hold starts from 108.00).", E::nav2_mhz_down},
    {EVT_NAV2_MHZ_UP, "NAV2 MHz up", "NAV2 knob upper right", "1",
     "NAV2_FREQUENCY one MHz up, 117 wrapping to 108.", E::nav2_mhz_up},
    {EVT_NAV2_KHZ_DOWN, "NAV2 50 kHz down", "NAV2 knob lower left", "1",
     "NAV2_FREQUENCY 50 kHz down, .00 wrapping to .95 in the same MHz.", E::nav2_khz_down},
    {EVT_NAV2_KHZ_UP, "NAV2 50 kHz up", "NAV2 knob lower right", "1",
     "NAV2_FREQUENCY 50 kHz up, .95 wrapping to .00 in the same MHz.", E::nav2_khz_up},
    {EVT_NAV2_ID_BUTTON, "EVT_NAV2_ID_BUTTON", "NAV2 ID button", "1",
     "Toggles NAV2's ident audio (the model's state; no gauge reads it).", E::nav2_ident},
};
// clang-format on

const std::size_t AIRCRAFT_EVENT_COUNT = std::size(AIRCRAFT_EVENTS);

// Linear scan in table order; if an id appeared twice the first row would win. Null means the id
// is not in the table.
const AircraftEvent* find_aircraft_event(uint32_t id) {
    for (const AircraftEvent& event : AIRCRAFT_EVENTS) {
        if (event.id == id)
            return &event;
    }
    return nullptr;
}

// One Markdown row per event in table order, with the texts inserted as they are.
std::string aircraft_event_table_markdown() {
    std::string text = "| Event | Name | Sent by | Parameter | Effect |\n|---|---|---|---|---|\n";
    for (const AircraftEvent& event : AIRCRAFT_EVENTS) {
        // Sixteen bytes hold "0x", up to eight hex digits of a 32-bit id and the terminator.
        char id[16];
        // %05X pads to at least five digits, so id 0xABC prints as 0x00ABC.
        std::snprintf(id, sizeof id, "0x%05X", event.id);
        text += std::string("| ") + id + " | " + event.name + " | " + event.sent_by + " | " +
                event.parameter + " | " + event.effect + " |\n";
    }
    return text;
}
