/*
 * Builds the one table of host variables that scenario files and the variable inspector share.
 * Each VARIABLE row takes a host_var token, stringizes that same token as its name, and adds a
 * unit text and a packed flag. The unit is display text only: it is empty for on/off flags and for
 * values without a unit. In this table only NAV2_FREQUENCY is packed. named_variables returns the
 * rows in the order written, which is the order the inspector groups them. A token missing from
 * frame/host_variables.h stops the build here.
 */
#include "host/names/variable_names.h"

#include "frame/host_variables.h"

namespace {

// The name is the constant's own, so the two cannot drift apart.
#define VARIABLE(name, unit, packed)                                                               \
    { host_var::name, #name, unit, packed }

// clang-format off
constexpr NamedVariable NAMED_VARIABLES[] = {
    VARIABLE(ALERT_GATE_VALUE,      "tick, 1/18 s", false),
    VARIABLE(AP_ENGAGED,            "",             false),
    VARIABLE(AP_HDG_HOLD,           "",             false),
    VARIABLE(AP_HEADING_TARGET,     "deg",          false),
    VARIABLE(AP_ALT_HOLD,           "",             false),
    VARIABLE(AP_ALTITUDE_TARGET,    "ft",           false),
    VARIABLE(AP_VERTICAL_SPEED,     "fpm",          false),
    VARIABLE(AP_NAV_HOLD,           "",             false),
    VARIABLE(AP_APPROACH_HOLD,      "",             false),
    VARIABLE(AT_ARMED,              "",             false),
    VARIABLE(AT_SPEED_HOLD,         "",             false),
    VARIABLE(AT_SPEED_TARGET,       "kt",           false),
    VARIABLE(AT_MACH_HOLD,          "",             false),
    VARIABLE(AT_MACH_TARGET,        "Mach",         false),
    VARIABLE(AT_TAKEOFF_GA,         "",             false),
    VARIABLE(AIRCRAFT_HEADING,      "deg",          false),
    VARIABLE(AIRCRAFT_ALTITUDE,     "ft",           false),
    VARIABLE(AIRCRAFT_ALTITUDE_M,   "m",            false),
    VARIABLE(GROUND_ELEVATION_M256, "m/256",        false),
    VARIABLE(VERTICAL_SPEED_M256,   "m/256 s",      false),
    VARIABLE(AIRCRAFT_MACH,         "Mach x 20480", false),
    VARIABLE(NAV2_FREQUENCY,        "BCD",          true),
    VARIABLE(NAV_COURSE,            "deg",          false),
    VARIABLE(LOC_DEVIATION,         "needle",       false),
    VARIABLE(GS_DEVIATION,          "needle",       false),
    VARIABLE(ROLLOUT_TRIGGER,       "",             false),
    VARIABLE(ROLLOUT_END_VALUE,     "kt",           false),
    VARIABLE(ROLLOUT_ENABLE,        "",             false),
    VARIABLE(AUTOLAND_STEP_BASE,    "",             false),
    VARIABLE(LATERAL_STATE_SOURCE,  "",             false),
};
// clang-format on

#undef VARIABLE

} // namespace

// Returns a view and not a copy. The array is constexpr with static storage, so callers may keep
// the span for the program's lifetime.
std::span<const NamedVariable> named_variables() {
    // The span's length is the array's extent, so a new row needs no count change anywhere.
    return NAMED_VARIABLES;
}
