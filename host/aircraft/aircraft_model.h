// The built-in aircraft: a twin jet with autopilot and autothrottle that
// answers the key events the gauges send and moves the variables they read.
//
// Kinematic, not aerodynamic: the autopilot commands a turn rate and a
// vertical speed, the autothrottle an acceleration, and the aircraft follows
// each with a limited rate. One step is one tick of the simulator, 1/18 s,
// with no wall clock anywhere, so the same steps and events give the same
// flight on every build.
//
// The world is one airfield: runway 25 (course 250), threshold at the origin,
// 400 ft elevation, an ILS on 110.30 (localizer beyond the far end, glide
// slope 3 degrees into a point 300 m past the threshold). The NAV2 radio is
// the receiver the autopilot's NAV and approach modes follow; tuned anywhere
// else, or out of the beams, both needles lie at full scale.
//
// Each step reads the mode and target variables back from the store first,
// so a scenario's `var` still overrides them; the flight variables (position,
// speed, needles) are the model's and are written anew every step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/variable_store.h"

struct AircraftState {
    // Position from the runway threshold, metres east and north.
    double east_m = 0.0;
    double north_m = 0.0;
    double altitude_ft = 0.0; // of the reference point, 6 ft above the wheels
    double heading_deg = 0.0;
    double turn_rate_dps = 0.0;
    double ias_kt = 0.0;
    double vs_fpm = 0.0;
    bool on_ground = false;
    double touchdown_vs_fpm = 0.0; // vertical speed at the last touchdown

    double throttle[2] = {0.7, 0.7}; // lever travel, 0 idle to 1 full
    bool flare_armed = false;        // LAND mode: flare below 50 ft
    bool spoilers_armed = false;
    bool spoilers_deployed = false;
    int32_t brake_ticks = 0;   // braking left from the last brake pulse
    int32_t reverse_ticks = 0; // reverse thrust left from the last pulse
    bool turbulence_mode = false;
    bool nav2_ident_audio = false;

    bool loc_captured = false;
    bool gs_captured = false;
    // The glide slope's needle, held from the flare on: the beam converges
    // into the runway where the flare leaves it.
    double held_gs_needle = 0.0;
    bool gs_needle_held = false;
    double obs_course_deg = 250.0; // NAV course when no localizer sets it

    int64_t tick = 0;
};

class AircraftModel {
  public:
    // The presets `start` takes; the first one is the default.
    static const std::vector<std::string>& preset_names();

    // Starts a flight from a preset (empty: the default): the tick restarts
    // at 0 and every variable the model owns is written. False, and nothing
    // changed, for a preset of another name.
    bool start(std::string_view preset, VariableStore& store);
    // Flies on from a state kept earlier (a saved flight); the variables are
    // the caller's to restore, as they were beside that state.
    void resume(const AircraftState& state) {
        state_ = state;
        running_ = true;
    }
    // Key events are only recorded from now on; the variables keep their values.
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // One tick: modes and targets read from the store, the aircraft moved,
    // every flight variable written.
    void step(VariableStore& store);
    // A key event from a gauge, acted on at once. False when the id is not
    // in the event table (aircraft_events.h).
    bool key_event(uint32_t id, int32_t param, VariableStore& store);

    const AircraftState& state() const { return state_; }

  private:
    friend struct AircraftEventEffects;

    struct Radio; // what the needles say at the present position
    Radio receive(const VariableStore& store) const;
    void update_captures(VariableStore& store, const Radio& radio, bool engaged);
    double commanded_heading(const VariableStore& store, const Radio& radio, bool engaged) const;
    double commanded_vs(VariableStore& store, const Radio& radio, bool engaged) const;
    double acceleration(const VariableStore& store) const;
    void write_flight_variables(VariableStore& store, const Radio& radio) const;

    AircraftState state_;
    bool running_ = false;
};
