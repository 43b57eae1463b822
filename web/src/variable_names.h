// The simulator variables the inspector shows: every one the gauges read
// or the aircraft writes, by the names the gauges use.
#pragma once

#include <cstdint>

#include "host/aircraft/flight_variables.h"

// One row of the inspector's variable table. The token selects the value in the variable store,
// and the name and unit are handed to the page as they stand.
struct NamedVariable {
    uint32_t token;
    const char* name;
    const char* unit;
    bool packed; // bytes, not a real: shown in hexadecimal
};

// Rows in the order the page lists them. The tick is shown under a name of its own, and
// NAV2_FREQUENCY is the only packed row. Units such as "Mach x 20480" and "m/256" mark values
// stored scaled, so 10240 under "Mach x 20480" reads as Mach 0.5.
inline constexpr NamedVariable INSPECTED_VARIABLES[] = {
    {flight_var::TICK, "ALERT_GATE_VALUE (tick)", "1/18 s", false},
    {flight_var::AP_ENGAGED, "AP_ENGAGED", "", false},
    {flight_var::AP_HDG_HOLD, "AP_HDG_HOLD", "", false},
    {flight_var::AP_HEADING_TARGET, "AP_HEADING_TARGET", "deg", false},
    {flight_var::AP_ALT_HOLD, "AP_ALT_HOLD", "", false},
    {flight_var::AP_ALTITUDE_TARGET, "AP_ALTITUDE_TARGET", "ft", false},
    {flight_var::AP_VERTICAL_SPEED, "AP_VERTICAL_SPEED", "fpm", false},
    {flight_var::AP_NAV_HOLD, "AP_NAV_HOLD", "", false},
    {flight_var::AP_APPROACH_HOLD, "AP_APPROACH_HOLD", "", false},
    {flight_var::AT_ARMED, "AT_ARMED", "", false},
    {flight_var::AT_SPEED_HOLD, "AT_SPEED_HOLD", "", false},
    {flight_var::AT_SPEED_TARGET, "AT_SPEED_TARGET", "kt", false},
    {flight_var::AT_MACH_HOLD, "AT_MACH_HOLD", "", false},
    {flight_var::AT_MACH_TARGET, "AT_MACH_TARGET", "Mach", false},
    {flight_var::AT_TAKEOFF_GA, "AT_TAKEOFF_GA", "", false},
    {flight_var::AIRCRAFT_HEADING, "AIRCRAFT_HEADING", "deg", false},
    {flight_var::AIRCRAFT_ALTITUDE, "AIRCRAFT_ALTITUDE", "ft", false},
    {flight_var::AIRCRAFT_ALTITUDE_M, "AIRCRAFT_ALTITUDE_M", "m", false},
    {flight_var::GROUND_ELEVATION_M256, "GROUND_ELEVATION_M256", "m/256", false},
    {flight_var::VERTICAL_SPEED_M256, "VERTICAL_SPEED_M256", "m/256 s", false},
    {flight_var::AIRCRAFT_MACH, "AIRCRAFT_MACH", "Mach x 20480", false},
    {flight_var::NAV2_FREQUENCY, "NAV2_FREQUENCY", "BCD", true},
    {flight_var::NAV_COURSE, "NAV_COURSE", "deg", false},
    {flight_var::LOC_DEVIATION, "LOC_DEVIATION", "needle", false},
    {flight_var::GS_DEVIATION, "GS_DEVIATION", "needle", false},
    {flight_var::ROLLOUT_TRIGGER, "ROLLOUT_TRIGGER", "", false},
    {flight_var::ROLLOUT_END_VALUE, "ROLLOUT_END_VALUE", "kt", false},
    {flight_var::ROLLOUT_ENABLE, "ROLLOUT_ENABLE", "", false},
    {flight_var::AUTOLAND_STEP_BASE, "AUTOLAND_STEP_BASE", "", false},
};
