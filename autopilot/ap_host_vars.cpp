// The twelve records of the panel's own, in binding order.
#include "autopilot/ap_host_vars.h"

#include "frame/gauge_frame.h"
#include "frame/numeric.h"

// clang-format off
constinit HostVar ap_host_vars[AP_VAR_COUNT] = {
    {.token = 0x3d},   // ROLLOUT_END_VALUE
    {.token = 0x40},   // AIRCRAFT_MACH: Mach times 20480
    {.token = 0x51},   // AIRCRAFT_HEADING: degrees
    {.token = 0x4a},   // AIRCRAFT_ALTITUDE: feet
    {.token = 0x41},   // VERTICAL_SPEED_M256: 1/256 m/s
    {.token = 0x02},   // GROUND_ELEVATION_M256: 1/256 m
    {.token = 0x49},   // AIRCRAFT_ALTITUDE_M: metres
    {.token = 0x29},   // GS_DEVIATION
    {.token = 0x28},   // LOC_DEVIATION
    {.token = 0x3c},   // ROLLOUT_TRIGGER
    {.token = 0x14e},  // ROLLOUT_ENABLE
    {.token = 0x13e},  // AUTOLAND_STEP_BASE
};
// clang-format on

void ap_host_vars_bind() {
    for (HostVar& var : ap_host_vars) host().initialize_var(&var);
}

void ap_host_vars_refresh() {
    for (HostVar& var : ap_host_vars) host().lookup_var(&var);
}

void ap_host_var_refresh(ApVar var) { host().lookup_var(&ap_host_vars[var]); }

double ap_host_var(ApVar var) { return value_as_real(ap_host_vars[var].value); }

double source_value(const HostVar* var) {
    return var != nullptr ? value_as_real(var->value) : 0.0;
}
