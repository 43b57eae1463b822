/*
 * Simulates a point-mass aircraft near one runway, one fixed tick at a time, flying by the
 * autopilot and autothrottle settings in the variable store and publishing flight variables back
 * into it. start picks a preset, places the aircraft relative to the runway, seeds the store and
 * sets running_; until then step and key_event change nothing. Each step builds the ILS picture
 * (receive), updates the localizer and glide slope captures, eases turn rate and vertical speed
 * toward the commanded values, changes speed, moves, counts down the brake and reverse pulses and
 * publishes. update_captures and commanded_vs also write autopilot variables back to the store, so
 * the order within step matters.
 */
#include "host/aircraft/aircraft_model.h"

#include <algorithm>
#include <cmath>

#include "host/aircraft/aircraft_events.h"
#include "host/aircraft/airfield.h"
#include "host/aircraft/flight_math.h"
#include "host/aircraft/flight_variables.h"
#include "host/aircraft/nav_radio.h"

namespace fv = flight_var;

namespace {

// Every rate below is per second and is multiplied by DT to give its change per tick.
constexpr double DT = 1.0 / TICKS_PER_SECOND;

// Autopilot and aircraft limits.
constexpr double TURN_RATE_LIMIT_DPS = 3.0;    // standard rate; half in TURB
// The turn rate may change by at most this per second, i.e. 2 * DT per tick.
constexpr double ROLL_IN_DPS2 = 2.0;           // how fast the turn rate changes
// Example: 10 degrees off wants 6 degrees a second, which the 3-degree limit cuts to 3.
constexpr double HEADING_GAIN = 0.6;           // turn rate per degree off, per second
// Example: 200 m right of course gives a 10-degree cut; past 600 m the cut is held at 30.
constexpr double LOC_DEGREES_PER_METRE = 0.05; // intercept angle per metre off course
constexpr double LOC_INTERCEPT_LIMIT_DEG = 30.0;
constexpr double LOC_CAPTURE_NEEDLE = 100.0;
constexpr double GS_CAPTURE_NEEDLE = 80.0;    // where the annunciator shows G/S CAP
constexpr double VS_CHANGE_FPM_PER_S = 500.0; // half in TURB
// Example: 50 ft from the altitude target or glide path gives 200 fpm of correction.
constexpr double ALT_GAIN_FPM_PER_FT = 4.0;
constexpr double ALT_HOLD_BAND_FT = 100.0; // no vertical speed needed inside it
constexpr double ALT_CAPTURED_FT = 20.0;
constexpr double ALT_HOLD_CORRECTION_FPM = 500.0;
constexpr double DEFAULT_VS_FPM = 1000.0;
constexpr double VS_LIMIT_FPM = 6000.0;
constexpr double FLARE_HEIGHT_FT = 50.0;
// Example: at 20 ft of wheel height the sink is 240 fpm; below 10 ft the 120 fpm floor applies.
constexpr double FLARE_FPM_PER_FT = 12.0;
constexpr double FLARE_FINAL_FPM = 120.0;

// Speed, knots and knots a second.
constexpr double AT_GAIN = 0.3;
constexpr double AT_ACCEL_LIMIT = 1.5;
// Used only when the autothrottle holds no speed: the aircraft trades height for speed at this
// rate.
constexpr double SPEED_PER_FPM = 0.0006; // a descent of 1000 fpm gains 0.6 kt/s
constexpr double IDLE_DECEL = 1.2;
// Airborne speed never drops below this; on the ground the floor is 0.
constexpr double MIN_AIRSPEED_KT = 100.0;
constexpr double ROLLING_DECEL = 1.0;
constexpr double BRAKE_DECEL = 5.0;
constexpr double REVERSE_DECEL = 2.5;
constexpr double SPOILER_DECEL = 1.5;
// Only with both levers at or below this fraction does idle deceleration apply.
constexpr double IDLE_LEVER = 0.05;

double real(const VariableStore& store, uint32_t token) {
    return store.real(token);
}
// Same rule as the event effects: only strictly positive values count as on, so NaN is off.
bool on(const VariableStore& store, uint32_t token) {
    return store.real(token) > 0.0;
}

// True airspeed from indicated: two percent more for each 1000 ft.
double true_airspeed(double ias_kt, double altitude_ft) {
    // Negative altitudes count as zero. Example: 250 kt at 10000 ft gives 300 kt. With no wind
    // this is also the ground speed.
    return ias_kt * (1.0 + 0.02 * std::max(altitude_ft, 0.0) / 1000.0);
}

double speed_of_sound_kt(double altitude_ft) {
    // Temperature falls 1.98 K per 1000 ft from 288.15 K until it reaches the 216.65 K floor near
    // 36000 ft; at sea level the result is 661.48 kt.
    double kelvin = std::max(216.65, 288.15 - 0.0019812 * altitude_ft);
    return 661.4786 * std::sqrt(kelvin / 288.15);
}

// Linear in degrees: an error of half the full-scale angle gives half of NEEDLE_FULL_SCALE, and
// larger errors stay at full scale.
double needle(double degrees_off, double full_scale_deg) {
    return std::clamp(degrees_off / full_scale_deg * airfield::NEEDLE_FULL_SCALE,
                      -airfield::NEEDLE_FULL_SCALE, airfield::NEEDLE_FULL_SCALE);
}

// The course's direction and the direction to its right, as east and north parts.
struct Axes {
    double along_e, along_n, right_e, right_n;
};
// along is (sin, cos) of the runway course, and right is the same for the course plus 90 degrees.
Axes runway_axes() {
    return {flight_sin_deg(airfield::RUNWAY_COURSE_DEG),
            flight_cos_deg(airfield::RUNWAY_COURSE_DEG),
            flight_sin_deg(airfield::RUNWAY_COURSE_DEG + 90.0),
            flight_cos_deg(airfield::RUNWAY_COURSE_DEG + 90.0)};
}

// Reads NAV2_FREQUENCY little-endian, the same way tune_nav2 does.
uint16_t nav2_bcd(const VariableStore& store) {
    VariableBytes bytes = store.bytes(fv::NAV2_FREQUENCY);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

struct Preset {
    const char* name;
    double along_nm; // before the threshold, on the approach side
    double right_nm; // right of the course, looking along it
    double altitude_ft;
    double heading_deg;
    double ias_kt;
    bool ap_engaged;
    bool hdg_hold;
    bool alt_hold;
    // Written raw into NAV2_FREQUENCY; unless it equals ILS_FREQUENCY_BCD, receive reports no
    // localizer or glide slope until the radio is retuned.
    uint16_t nav2_bcd;
};

// The cruise starts north of the extended centreline on a 30-degree cut
// toward it, high enough to need a descent before the glide slope.
constexpr Preset PRESETS[] = {
    {.name = "cruise",
     .along_nm = 30.0,
     .right_nm = 6.0,
     .altitude_ft = 10000.0,
     .heading_deg = 220.0,
     .ias_kt = 250.0,
     .ap_engaged = false,
     .hdg_hold = false,
     .alt_hold = false,
     .nav2_bcd = 0x1390},
    {.name = "approach",
     .along_nm = 12.0,
     .right_nm = 1.5,
     .altitude_ft = 3000.0,
     .heading_deg = 220.0,
     .ias_kt = 180.0,
     .ap_engaged = true,
     .hdg_hold = true,
     .alt_hold = true,
     .nav2_bcd = airfield::ILS_FREQUENCY_BCD},
};

} // namespace

// The defaults are invalid signals and needles at full scale, which is what an untuned or
// out-of-range receiver publishes.
struct AircraftModel::Radio {
    bool tuned = false;
    bool loc_valid = false;
    bool gs_valid = false;
    double loc_needle = airfield::NEEDLE_FULL_SCALE;
    double gs_needle = airfield::NEEDLE_FULL_SCALE;
    double cross_track_m = 0.0;  // right of the course
    double path_height_ft = 0.0; // of the glide path above the runway here
};

const std::vector<std::string>& AircraftModel::preset_names() {
    // Built once, on the first call, in PRESETS order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Preset& preset : PRESETS)
            list.emplace_back(preset.name);
        return list;
    }();
    return names;
}

bool AircraftModel::start(std::string_view name, VariableStore& store) {
    // An empty name selects the first preset; an unknown name returns false before state_ or the
    // store is touched.
    const Preset* preset = name.empty() ? &PRESETS[0] : nullptr;
    for (const Preset& candidate : PRESETS) {
        if (name == candidate.name)
            preset = &candidate;
    }
    if (preset == nullptr)
        return false;

    Axes axes = runway_axes();
    // Resetting first means captures, pulses, ground contact and throttles all start from
    // AircraftState's defaults.
    state_ = {};
    // Negative along puts the aircraft before the threshold on the approach side: for cruise, 30
    // nm back and 6 nm right.
    double along = -preset->along_nm * METRES_PER_NM;
    double right = preset->right_nm * METRES_PER_NM;
    state_.east_m = along * axes.along_e + right * axes.right_e;
    state_.north_m = along * axes.along_n + right * axes.right_n;
    state_.altitude_ft = preset->altitude_ft;
    state_.heading_deg = preset->heading_deg;
    state_.ias_kt = preset->ias_kt;
    state_.obs_course_deg = airfield::RUNWAY_COURSE_DEG;

    store.set_real(fv::AP_ENGAGED, preset->ap_engaged ? 1.0 : 0.0);
    store.set_real(fv::AP_HDG_HOLD, preset->hdg_hold ? 1.0 : 0.0);
    store.set_real(fv::AP_ALT_HOLD, preset->alt_hold ? 1.0 : 0.0);
    store.set_real(fv::AP_NAV_HOLD, 0.0);
    store.set_real(fv::AP_APPROACH_HOLD, 0.0);
    store.set_real(fv::AP_HEADING_TARGET, preset->heading_deg);
    store.set_real(fv::AP_ALTITUDE_TARGET, preset->altitude_ft);
    store.set_real(fv::AP_VERTICAL_SPEED, 0.0);
    // The autothrottle always starts armed and holding the preset's speed.
    store.set_real(fv::AT_ARMED, 1.0);
    store.set_real(fv::AT_SPEED_HOLD, 1.0);
    store.set_real(fv::AT_SPEED_TARGET, preset->ias_kt);
    store.set_real(fv::AT_MACH_HOLD, 0.0);
    store.set_real(fv::AT_MACH_TARGET, 0.0);
    store.set_real(fv::AT_TAKEOFF_GA, 0.0);
    store.set_raw(fv::NAV2_FREQUENCY, preset->nav2_bcd);
    // running_ is set before publishing so that later steps and key events take effect; the first
    // publish already reflects the start position.
    running_ = true;
    write_flight_variables(store, receive(store));
    return true;
}

AircraftModel::Radio AircraftModel::receive(const VariableStore& store) const {
    using namespace airfield;
    Radio radio;
    Axes axes = runway_axes();
    radio.tuned = nav2_bcd(store) == ILS_FREQUENCY_BCD;
    // Positions are measured with the runway threshold at the origin, then projected onto the
    // course axes.
    radio.cross_track_m = state_.east_m * axes.right_e + state_.north_m * axes.right_n;
    double along_threshold = state_.east_m * axes.along_e + state_.north_m * axes.along_n;

    // Positive while the aircraft is before the localizer antenna; loc_angle is its bearing off
    // the course as seen from the antenna.
    double to_localizer = LOCALIZER_PAST_THRESHOLD_M - along_threshold;
    double loc_angle = flight_atan2_deg(radio.cross_track_m, to_localizer);
    double loc_distance =
        std::sqrt(to_localizer * to_localizer + radio.cross_track_m * radio.cross_track_m);
    radio.loc_valid = radio.tuned && to_localizer > 0.0 && loc_distance < LOC_RANGE_M &&
                      std::fabs(loc_angle) < LOC_SECTOR_DEG;
    if (radio.loc_valid)
        radio.loc_needle = needle(-loc_angle, LOC_FULL_SCALE_DEG);

    double to_glide_point = GLIDE_POINT_PAST_THRESHOLD_M - along_threshold;
    double height_m = (state_.altitude_ft - ELEVATION_FT) * METRES_PER_FOOT;
    // Height of the glide path above the runway at this point; zero at or past the glide point.
    radio.path_height_ft = std::max(to_glide_point, 0.0) * TAN_GLIDE_PATH / METRES_PER_FOOT;
    // On the ground the glide slope is never valid.
    radio.gs_valid = radio.tuned && !state_.on_ground && to_glide_point > 0.0 &&
                     to_glide_point < GS_RANGE_M && std::fabs(loc_angle) < GS_SECTOR_DEG;
    if (radio.gs_valid) {
        double angle = flight_atan2_deg(height_m, to_glide_point);
        radio.gs_needle = needle(angle - GLIDE_PATH_DEG, GS_FULL_SCALE_DEG);
    }
    // Once step has frozen the needle, the position no longer changes it until the capture is
    // cleared.
    if (state_.gs_needle_held)
        radio.gs_needle = state_.held_gs_needle;
    return radio;
}

void AircraftModel::update_captures(VariableStore& store, const Radio& radio, bool engaged) {
    bool nav = on(store, fv::AP_NAV_HOLD);
    bool approach = on(store, fv::AP_APPROACH_HOLD);
    // The localizer capture drops as soon as the autopilot disengages, both radio modes are off or
    // the signal is lost; otherwise it is set once the needle is inside 100.
    if (!engaged || !(nav || approach) || !radio.loc_valid) {
        state_.loc_captured = false;
    } else if (!state_.loc_captured && std::fabs(radio.loc_needle) < LOC_CAPTURE_NEEDLE) {
        state_.loc_captured = true;
        store.set_real(fv::AP_HDG_HOLD, 0.0); // the localizer takes over from HDG
    }
    // Disengaging or leaving approach mode clears the glide slope capture, the armed flare and the
    // frozen needle together; losing the signal alone does not.
    if (!engaged || !approach) {
        state_.gs_captured = false;
        state_.flare_armed = false;
        state_.gs_needle_held = false;
    } else if (!state_.gs_captured && radio.gs_valid &&
               std::fabs(radio.gs_needle) < GS_CAPTURE_NEEDLE) {
        // Once on the path the capture holds down to the ground, where the
        // glide slope's own signal ends.
        state_.gs_captured = true;
        // With ALT HOLD off and the rate at 0, the aircraft flies level if the capture later ends,
        // instead of resuming an old target.
        store.set_real(fv::AP_ALT_HOLD, 0.0);
        store.set_real(fv::AP_VERTICAL_SPEED, 0.0);
    }
}

double AircraftModel::commanded_heading(const VariableStore& store, const Radio& radio,
                                        bool engaged) const {
    // Priority: on the ground, the runway course; disengaged, the present heading; then the
    // localizer; then the HDG target; otherwise the present heading, so no turn is made.
    if (state_.on_ground)
        return airfield::RUNWAY_COURSE_DEG;
    if (!engaged)
        return state_.heading_deg;
    if (state_.loc_captured) {
        double cut = std::clamp(radio.cross_track_m * LOC_DEGREES_PER_METRE,
                                -LOC_INTERCEPT_LIMIT_DEG, LOC_INTERCEPT_LIMIT_DEG);
        return airfield::RUNWAY_COURSE_DEG - cut;
    }
    if (on(store, fv::AP_HDG_HOLD))
        return real(store, fv::AP_HEADING_TARGET);
    return state_.heading_deg;
}

double AircraftModel::commanded_vs(VariableStore& store, const Radio& radio, bool engaged) const {
    if (state_.on_ground)
        return 0.0;
    // Disengaged, the present vertical speed is kept, so the aircraft neither levels nor climbs.
    if (!engaged)
        return state_.vs_fpm;
    if (state_.gs_captured) {
        double wheels_ft = state_.altitude_ft - airfield::ELEVATION_FT - WHEELS_BELOW_REFERENCE_FT;
        if (state_.flare_armed && wheels_ft < FLARE_HEIGHT_FT)
            return -std::max(FLARE_FINAL_FPM, wheels_ft * FLARE_FPM_PER_FT);
        double ground_speed = true_airspeed(state_.ias_kt, state_.altitude_ft);
        // The sink that keeps the aircraft on the path at its present ground speed.
        double path_vs = -ground_speed * FPM_PER_KNOT * airfield::TAN_GLIDE_PATH;
        // Without a signal, for example near the glide point, the nominal path rate is flown with
        // no correction.
        if (!radio.gs_valid)
            return path_vs;
        // Never up to the path: below it the aircraft holds its height
        // until the path comes down to it.
        double height_ft = state_.altitude_ft - airfield::ELEVATION_FT;
        // Example: 50 ft above the path adds -200 fpm to path_vs; the result stays within -2500
        // and 0.
        return std::clamp(path_vs + ALT_GAIN_FPM_PER_FT * (radio.path_height_ft - height_ft),
                          -2500.0, 0.0);
    }
    if (!on(store, fv::AP_ALT_HOLD))
        return std::clamp(real(store, fv::AP_VERTICAL_SPEED), -VS_LIMIT_FPM, VS_LIMIT_FPM);

    // ALT HOLD: toward the target at the set vertical speed, then hold it.
    double off = real(store, fv::AP_ALTITUDE_TARGET) - state_.altitude_ft;
    // Example: 60 ft low gives +240 fpm; the correction is capped at 500 fpm either way.
    double hold =
        std::clamp(ALT_GAIN_FPM_PER_FT * off, -ALT_HOLD_CORRECTION_FPM, ALT_HOLD_CORRECTION_FPM);
    double set = real(store, fv::AP_VERTICAL_SPEED);
    // With no usable set rate the target is just held when it is within 100 ft; further away, 1000
    // fpm toward it is written back, so later ticks use it as the set rate.
    if (set == 0.0 || !std::isfinite(set)) {
        if (std::fabs(off) <= ALT_HOLD_BAND_FT)
            return hold;
        set = std::copysign(DEFAULT_VS_FPM, off);
        store.set_real(fv::AP_VERTICAL_SPEED, set);
    }
    // Inside 20 ft the set rate is cleared and only the hold correction is flown.
    if (std::fabs(off) < ALT_CAPTURED_FT) {
        store.set_real(fv::AP_VERTICAL_SPEED, 0.0);
        return hold;
    }
    // Eases off near the target: a set rate of 1500 fpm with 200 ft to go gives 800 fpm.
    double rate =
        std::min(std::min(std::fabs(set), VS_LIMIT_FPM), ALT_GAIN_FPM_PER_FT * std::fabs(off));
    return std::copysign(rate, off);
}

double AircraftModel::acceleration(const VariableStore& store) const {
    // On the ground the terms add up: brakes, reverse and spoilers together give -10 kt/s.
    if (state_.on_ground) {
        double decel = ROLLING_DECEL;
        if (state_.brake_ticks > 0)
            decel += BRAKE_DECEL;
        if (state_.reverse_ticks > 0)
            decel += REVERSE_DECEL;
        if (state_.spoilers_deployed)
            decel += SPOILER_DECEL;
        return -decel;
    }
    bool mach_hold = on(store, fv::AT_MACH_HOLD);
    // Example: 10 kt slow gives 0.3 * 10 = 3, limited to 1.5 kt/s.
    if (on(store, fv::AT_ARMED) && (mach_hold || on(store, fv::AT_SPEED_HOLD))) {
        double target = real(store, fv::AT_SPEED_TARGET);
        if (mach_hold) {
            // Mach times the speed of sound is a true airspeed; dividing by the 1-knot true
            // airspeed converts it to indicated (at 10000 ft, by 1.2).
            double tas = real(store, fv::AT_MACH_TARGET) * speed_of_sound_kt(state_.altitude_ft);
            target = tas / true_airspeed(1.0, state_.altitude_ft);
        }
        // A NaN target, or an infinite one, leaves the speed unchanged.
        if (!std::isfinite(target))
            return 0.0;
        return std::clamp(AT_GAIN * (target - state_.ias_kt), -AT_ACCEL_LIMIT, AT_ACCEL_LIMIT);
    }
    // Example: a 1000 fpm descent gains 0.6 kt/s; with both levers idle it becomes a 0.6 kt/s
    // loss.
    double gravity = -state_.vs_fpm * SPEED_PER_FPM;
    if (state_.throttle[0] <= IDLE_LEVER && state_.throttle[1] <= IDLE_LEVER)
        return gravity - IDLE_DECEL;
    return gravity;
}

void AircraftModel::step(VariableStore& store) {
    // Does nothing before a successful start.
    if (!running_)
        return;
    bool engaged = on(store, fv::AP_ENGAGED);
    Radio radio = receive(store);
    update_captures(store, radio, engaged);
    double wheels_ft = state_.altitude_ft - airfield::ELEVATION_FT - WHEELS_BELOW_REFERENCE_FT;
    // From capture, once on the ground or in the flare, the needle is frozen at its present value
    // until update_captures clears the hold.
    if (state_.gs_captured && !state_.gs_needle_held &&
        (state_.on_ground || (state_.flare_armed && wheels_ft < FLARE_HEIGHT_FT))) {
        state_.gs_needle_held = true;
        state_.held_gs_needle = radio.gs_needle;
    }

    // Lateral: a turn rate toward the commanded heading, rolled in gently.
    bool soft = state_.turbulence_mode;
    double limit = soft ? TURN_RATE_LIMIT_DPS / 2 : TURN_RATE_LIMIT_DPS;
    double wanted =
        std::clamp(HEADING_GAIN * degrees_between(state_.heading_deg,
                                                  commanded_heading(store, radio, engaged)),
                   -limit, limit);
    double roll = (soft ? ROLL_IN_DPS2 / 2 : ROLL_IN_DPS2) * DT;
    // The turn rate moves toward the wanted rate by at most the roll-in for one tick, so reversing
    // a full-rate turn takes several seconds.
    state_.turn_rate_dps += std::clamp(wanted - state_.turn_rate_dps, -roll, roll);
    state_.heading_deg = wrap_degrees(state_.heading_deg + state_.turn_rate_dps * DT);

    // Vertical: the vertical speed toward the commanded one.
    double vs_change = (soft ? VS_CHANGE_FPM_PER_S / 2 : VS_CHANGE_FPM_PER_S) * DT;
    double vs_wanted = commanded_vs(store, radio, engaged);
    state_.vs_fpm += std::clamp(vs_wanted - state_.vs_fpm, -vs_change, vs_change);
    // vs_fpm is per minute, so it is divided by 60 to give feet per second before DT.
    state_.altitude_ft += state_.vs_fpm / 60.0 * DT;
    double ground_ft = airfield::ELEVATION_FT + WHEELS_BELOW_REFERENCE_FT;
    // Touchdown happens once: it records the sink rate and deploys the spoilers only if they were
    // armed.
    if (!state_.on_ground && state_.altitude_ft <= ground_ft) {
        state_.on_ground = true;
        state_.touchdown_vs_fpm = state_.vs_fpm;
        state_.spoilers_deployed = state_.spoilers_armed;
    }
    if (state_.on_ground) {
        // On the ground the aircraft is pinned at wheel height with no vertical speed.
        state_.altitude_ft = ground_ft;
        state_.vs_fpm = 0.0;
    }

    // Speed, then the distance flown in this tick (no wind).
    state_.ias_kt += acceleration(store) * DT;
    state_.ias_kt =
        state_.on_ground ? std::max(state_.ias_kt, 0.0) : std::max(state_.ias_kt, MIN_AIRSPEED_KT);
    // True airspeed is used as the ground speed, converted to metres flown in this tick.
    double metres = true_airspeed(state_.ias_kt, state_.altitude_ft) * MPS_PER_KNOT * DT;
    state_.east_m += metres * flight_sin_deg(state_.heading_deg);
    state_.north_m += metres * flight_cos_deg(state_.heading_deg);

    // Pulses count down after they have been used, so brake_ticks = 1 gives exactly one tick of
    // braking.
    if (state_.brake_ticks > 0)
        --state_.brake_ticks;
    if (state_.reverse_ticks > 0)
        --state_.reverse_ticks;
    ++state_.tick;
    // receive runs again after the move, so the published needles match the new position.
    write_flight_variables(store, receive(store));
}

void AircraftModel::write_flight_variables(VariableStore& store, const Radio& radio) const {
    double ground_speed = true_airspeed(state_.ias_kt, state_.altitude_ft);
    store.set_real(fv::TICK, static_cast<double>(state_.tick));
    // The field elevation in metres, scaled by 256.
    store.set_real(fv::GROUND_ELEVATION_M256, airfield::ELEVATION_FT * METRES_PER_FOOT * 256.0);
    store.set_real(fv::LOC_DEVIATION, radio.loc_needle);
    store.set_real(fv::GS_DEVIATION, radio.gs_needle);
    store.set_real(fv::NAV_COURSE,
                   radio.tuned ? airfield::RUNWAY_COURSE_DEG : state_.obs_course_deg);
    store.set_real(fv::ROLLOUT_TRIGGER, state_.on_ground ? 1.0 : 0.0);
    store.set_real(fv::ROLLOUT_END_VALUE, ground_speed);
    store.set_real(fv::ROLLOUT_ENABLE, state_.spoilers_armed ? 1.0 : 0.0);
    store.set_real(fv::AUTOLAND_STEP_BASE, 0.0);
    store.set_real(fv::AIRCRAFT_MACH,
                   ground_speed / speed_of_sound_kt(state_.altitude_ft) * 20480.0);
    // fpm to metres a second, times 256: 0.3048 / 60 * 256 = 1.30048.
    store.set_real(fv::VERTICAL_SPEED_M256, state_.vs_fpm * 1.30048);
    store.set_real(fv::AIRCRAFT_ALTITUDE_M, state_.altitude_ft * METRES_PER_FOOT);
    store.set_real(fv::AIRCRAFT_ALTITUDE, state_.altitude_ft);
    store.set_real(fv::AIRCRAFT_HEADING, state_.heading_deg);
}

bool AircraftModel::key_event(uint32_t id, int32_t param, VariableStore& store) {
    // Returns true for any id in the table, including ignored ones and events received before
    // start; false only for unknown ids.
    const AircraftEvent* event = find_aircraft_event(id);
    if (event == nullptr)
        return false;
    if (running_ && event->apply != nullptr)
        event->apply(*this, param, store);
    return true;
}
