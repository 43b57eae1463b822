/*
 * Binds and reads the annunciator's host variables. binding_order pairs each FmaVar with its host
 * token, and unbound_records seeds one HostVar per row with that token. bind_fma_variables hands
 * each record to initialize_var once, in enum order. After that, refresh calls lookup_var on a
 * single record and returns its value as a real. The records array is the only state, and both
 * calls share it.
 */
#include "fma/fma_variables.h"

#include <array>

#include "frame/gauge_frame.h"
#include "frame/host_variables.h"
#include "frame/numeric.h"

namespace {

// One row: the annunciator's name for a variable and the host token it is bound by.
struct FmaVariableRow {
    FmaVar variable;
    uint32_t token;
};

// clang-format off
constexpr std::array<FmaVariableRow, FMA_VARIABLE_COUNT> binding_order = {{
    {FmaVar::AP_ALT_HOLD,           host_var::AP_ALT_HOLD},
    {FmaVar::AP_NAV_HOLD,           host_var::AP_NAV_HOLD},
    {FmaVar::AIRCRAFT_ALTITUDE,     host_var::AIRCRAFT_ALTITUDE},
    {FmaVar::AP_HDG_HOLD,           host_var::AP_HDG_HOLD},
    {FmaVar::AP_APPROACH_HOLD,      host_var::AP_APPROACH_HOLD},
    {FmaVar::AT_SPEED_HOLD,         host_var::AT_SPEED_HOLD},
    {FmaVar::AT_MACH_HOLD,          host_var::AT_MACH_HOLD},
    {FmaVar::AT_SPEED_TARGET,       host_var::AT_SPEED_TARGET},
    {FmaVar::AT_MACH_TARGET,        host_var::AT_MACH_TARGET},
    {FmaVar::AP_HEADING_TARGET,     host_var::AP_HEADING_TARGET},
    {FmaVar::AP_VERTICAL_SPEED,     host_var::AP_VERTICAL_SPEED},
    {FmaVar::NAV_COURSE,            host_var::NAV_COURSE},
    {FmaVar::AP_ENGAGED,            host_var::AP_ENGAGED},
    {FmaVar::AT_TAKEOFF_GA,         host_var::AT_TAKEOFF_GA},
    {FmaVar::AIRCRAFT_HEADING,      host_var::AIRCRAFT_HEADING},
    {FmaVar::GS_DEVIATION,          host_var::GS_DEVIATION},
    {FmaVar::LOC_DEVIATION,         host_var::LOC_DEVIATION},
    {FmaVar::ALERT_GATE_VALUE,      host_var::ALERT_GATE_VALUE},
    {FmaVar::AIRCRAFT_ALTITUDE_M,   host_var::AIRCRAFT_ALTITUDE_M},
    {FmaVar::GROUND_ELEVATION_M256, host_var::GROUND_ELEVATION_M256},
    {FmaVar::AP_ALTITUDE_TARGET,    host_var::AP_ALTITUDE_TARGET},
}};
// clang-format on

constexpr bool rows_follow_enum() {
    for (size_t i = 0; i < binding_order.size(); ++i) {
        if (static_cast<size_t>(binding_order[i].variable) != i)
            return false;
    }
    return true;
}
// Indexing binding_order and records by an FmaVar is right only while row i holds the variable
// numbered i, so a reordered row fails the build here.
static_assert(rows_follow_enum());

constexpr std::array<HostVar, FMA_VARIABLE_COUNT> unbound_records() {
    std::array<HostVar, FMA_VARIABLE_COUNT> records{};
    for (size_t i = 0; i < records.size(); ++i)
        records[i].token = binding_order[i].token;
    return records;
}

// The tokens are in place before any code runs, so initialize_var finds them filled; the rest of
// each record starts value-initialised.
constinit std::array<HostVar, FMA_VARIABLE_COUNT> records = unbound_records();

HostVar& record(FmaVar variable) {
    return records[static_cast<size_t>(variable)];
}

} // namespace

// The same token that unbound_records put into the variable's record before binding.
uint32_t fma_variable_token(FmaVar variable) {
    return binding_order[static_cast<size_t>(variable)].token;
}

void bind_fma_variables() {
    for (HostVar& var : records)
        host().initialize_var(&var);
}

// Nothing is cached here: every call goes through lookup_var before the value is read, so each
// test sees the host's latest value.
double refresh(FmaVar variable) {
    HostVar& var = record(variable);
    host().lookup_var(&var);
    return value_as_real(var.value);
}
