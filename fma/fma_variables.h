// The annunciator's module-wide host variables. The enum order is the order
// in which initialize binds them; each is refreshed with lookup_var right
// before its value is used.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FmaVar : uint32_t {
    AP_ALT_HOLD,
    AP_NAV_HOLD,
    AIRCRAFT_ALTITUDE,
    AP_HDG_HOLD,
    AP_APPROACH_HOLD,
    AT_SPEED_HOLD,
    AT_MACH_HOLD,
    AT_SPEED_TARGET,
    AT_MACH_TARGET,
    AP_HEADING_TARGET,
    AP_VERTICAL_SPEED,
    NAV_COURSE,
    AP_ENGAGED,
    AT_TAKEOFF_GA,
    AIRCRAFT_HEADING,
    GS_DEVIATION,
    LOC_DEVIATION,
    ALERT_GATE_VALUE,
    AIRCRAFT_ALTITUDE_M,
    GROUND_ELEVATION_M256,
    // Not one of the twenty, but the altitude test needs the live target at
    // every evaluation: bound after them, so their order is unchanged.
    AP_ALTITUDE_TARGET,
};
constexpr size_t FMA_VARIABLE_COUNT = 21;

uint32_t fma_variable_token(FmaVar variable);

// initialize_var on every variable, in enum order.
void bind_fma_variables();
// lookup_var, then the value as a real.
double refresh(FmaVar variable);
