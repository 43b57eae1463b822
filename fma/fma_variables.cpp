#include "fma/fma_variables.h"

#include <array>

#include "frame/gauge_frame.h"
#include "frame/numeric.h"

namespace {

struct FmaVariableRow {
    FmaVar variable;
    uint32_t token;
};

// clang-format off
constexpr std::array<FmaVariableRow, FMA_VARIABLE_COUNT> binding_order = {{
    {FmaVar::AP_ALT_HOLD,           0x6c},
    {FmaVar::AP_NAV_HOLD,           0x69},
    {FmaVar::AIRCRAFT_ALTITUDE,     0x4a},
    {FmaVar::AP_HDG_HOLD,           0x6a},
    {FmaVar::AP_APPROACH_HOLD,      0x70},
    {FmaVar::AT_SPEED_HOLD,         0x73},
    {FmaVar::AT_MACH_HOLD,          0x75},
    {FmaVar::AT_SPEED_TARGET,       0x74},
    {FmaVar::AT_MACH_TARGET,        0x76},
    {FmaVar::AP_HEADING_TARGET,     0x6b},
    {FmaVar::AP_VERTICAL_SPEED,     0x78},
    {FmaVar::NAV_COURSE,            0x2d},
    {FmaVar::AP_ENGAGED,            0x67},
    {FmaVar::AT_TAKEOFF_GA,         0x7c},
    {FmaVar::AIRCRAFT_HEADING,      0x51},
    {FmaVar::GS_DEVIATION,          0x29},
    {FmaVar::LOC_DEVIATION,         0x28},
    {FmaVar::ALERT_GATE_VALUE,      0x01},
    {FmaVar::AIRCRAFT_ALTITUDE_M,   0x49},
    {FmaVar::GROUND_ELEVATION_M256, 0x02},
    {FmaVar::AP_ALTITUDE_TARGET,    0x6d},
}};
// clang-format on

constexpr bool rows_follow_enum() {
    for (size_t i = 0; i < binding_order.size(); ++i) {
        if (static_cast<size_t>(binding_order[i].variable) != i) return false;
    }
    return true;
}
static_assert(rows_follow_enum());

constexpr std::array<HostVar, FMA_VARIABLE_COUNT> unbound_records() {
    std::array<HostVar, FMA_VARIABLE_COUNT> records{};
    for (size_t i = 0; i < records.size(); ++i) records[i].token = binding_order[i].token;
    return records;
}

constinit std::array<HostVar, FMA_VARIABLE_COUNT> records = unbound_records();

HostVar& record(FmaVar variable) { return records[static_cast<size_t>(variable)]; }

} // namespace

uint32_t fma_variable_token(FmaVar variable) {
    return binding_order[static_cast<size_t>(variable)].token;
}

void bind_fma_variables() {
    for (HostVar& var : records) host().initialize_var(&var);
}

double refresh(FmaVar variable) {
    HostVar& var = record(variable);
    host().lookup_var(&var);
    return value_as_real(var.value);
}
