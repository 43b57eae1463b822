// The simulator values the panel reads through its twelve records of its own,
// with their binding order. The elements' source variables carry their
// tokens in the records themselves.
#pragma once

#include <cstdint>

#include "frame/records.h"

// The panel's own records, in the order they are bound and refreshed.
enum ApVar : uint32_t {
    ROLLOUT_END_VALUE,
    AIRCRAFT_MACH,
    AIRCRAFT_HEADING,
    AIRCRAFT_ALTITUDE,
    VERTICAL_SPEED_M256,
    GROUND_ELEVATION_M256,
    AIRCRAFT_ALTITUDE_M,
    GS_DEVIATION,
    LOC_DEVIATION,
    ROLLOUT_TRIGGER,
    ROLLOUT_ENABLE,
    AUTOLAND_STEP_BASE,
    AP_VAR_COUNT
};

extern HostVar ap_host_vars[AP_VAR_COUNT];

// initialize_var on all twelve, in order (gauge initialize).
void ap_host_vars_bind();
// lookup_var on all twelve, in order (after each element pass).
void ap_host_vars_refresh();
// lookup_var on one record, for the steps that need a value of this pass.
void ap_host_var_refresh(ApVar var);
// The value as last delivered.
double ap_host_var(ApVar var);

// The value of an element's source variable; a missing record reads 0.0.
double source_value(const HostVar* var);
