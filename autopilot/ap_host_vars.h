// The simulator values the panel reads: the tokens of its elements' source
// variables, and its twelve records of its own with their binding order.
#pragma once

#include <cstdint>

#include "frame/records.h"

// Source variables inside the elements, refreshed by the host's element pass.
constexpr uint32_t ALERT_GATE_VALUE = 0x01;
constexpr uint32_t AP_ENGAGED = 0x67;
constexpr uint32_t AT_ARMED = 0x7b;
constexpr uint32_t AP_ALT_HOLD = 0x6c;
constexpr uint32_t AP_HDG_HOLD = 0x6a;
constexpr uint32_t AP_NAV_HOLD = 0x69;
constexpr uint32_t AP_APPROACH_HOLD = 0x70;
constexpr uint32_t AT_SPEED_HOLD = 0x73;
constexpr uint32_t AT_MACH_HOLD = 0x75;
constexpr uint32_t AP_VERTICAL_SPEED = 0x78;
constexpr uint32_t AP_ALTITUDE_TARGET = 0x6d;
constexpr uint32_t AT_SPEED_TARGET = 0x74;
constexpr uint32_t AT_MACH_TARGET = 0x76;
constexpr uint32_t AP_HEADING_TARGET = 0x6b;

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
