// The twelve records of the panel's own, in binding order.
#include "autopilot/ap_host_vars.h"

#include "frame/gauge_frame.h"
#include "frame/host_variables.h"
#include "frame/numeric.h"

// clang-format off
constinit HostVar ap_host_vars[AP_VAR_COUNT] = {
    {.token = host_var::ROLLOUT_END_VALUE},
    {.token = host_var::AIRCRAFT_MACH},
    {.token = host_var::AIRCRAFT_HEADING},
    {.token = host_var::AIRCRAFT_ALTITUDE},
    {.token = host_var::VERTICAL_SPEED_M256},
    {.token = host_var::GROUND_ELEVATION_M256},
    {.token = host_var::AIRCRAFT_ALTITUDE_M},
    {.token = host_var::GS_DEVIATION},
    {.token = host_var::LOC_DEVIATION},
    {.token = host_var::ROLLOUT_TRIGGER},
    {.token = host_var::ROLLOUT_ENABLE},
    {.token = host_var::AUTOLAND_STEP_BASE},
};
// clang-format on

void ap_host_vars_bind() {
    // Binds the records in array order. The order matches the ApVar enum, which lets
    // ap_host_vars[var] find each value.
    for (HostVar& var : ap_host_vars)
        host().initialize_var(&var);
}

void ap_host_vars_refresh() {
    // Runs after the element pass. Callbacks therefore read values from the previous pass unless
    // they refresh a record themselves.
    for (HostVar& var : ap_host_vars)
        host().lookup_var(&var);
}

void ap_host_var_refresh(ApVar var) {
    // Fetches one value for the current pass, as rollout_step and autoland_step do before reading.
    host().lookup_var(&ap_host_vars[var]);
}

double ap_host_var(ApVar var) {
    // Makes no lookup and returns whatever the last bind or refresh stored.
    return value_as_real(ap_host_vars[var].value);
}

double source_value(const HostVar* var) {
    // A null record reads as 0.0, the same as an off variable.
    return var != nullptr ? value_as_real(var->value) : 0.0;
}
