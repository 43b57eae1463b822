// The panel's lamps, switches and windows on arbitrary values, the
// sequencers inside them included.
//
// Input: the bytes of the panel's state words (ApPanelState, as it lies in
// memory), the 8 bytes of each variable the panel reads (its elements'
// source variables, then its own twelve records, which also receive them
// directly), then operations (GaugeFuzzPanel::run). Every piece of the
// panel's state is set from the input, so an input replays alone.
#include <array>
#include <cstdint>
#include <cstring>

#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_state.h"
#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "fuzz/gauge_fuzz_panel.h"

namespace {

using namespace host_var;

constexpr std::array<uint32_t, 14> source_tokens = {
    ALERT_GATE_VALUE,   AP_ENGAGED,       AT_ARMED,       AP_ALT_HOLD,       AP_HDG_HOLD,
    AP_NAV_HOLD,        AP_APPROACH_HOLD, AT_SPEED_HOLD,  AT_MACH_HOLD,      AP_VERTICAL_SPEED,
    AP_ALTITUDE_TARGET, AT_SPEED_TARGET,  AT_MACH_TARGET, AP_HEADING_TARGET,
};

std::array<uint32_t, source_tokens.size() + AP_VAR_COUNT> all_tokens() {
    std::array<uint32_t, source_tokens.size() + AP_VAR_COUNT> tokens{};
    for (size_t i = 0; i < source_tokens.size(); ++i)
        tokens[i] = source_tokens[i];
    for (size_t i = 0; i < AP_VAR_COUNT; ++i)
        tokens[source_tokens.size() + i] = ap_host_vars[i].token;
    return tokens;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GaugeFuzzPanel& host = *new GaugeFuzzPanel(AP_GAUGE);
    static const auto tokens = all_tokens();

    FuzzInput input(data, size);
    input.read(&ap_state, sizeof ap_state);
    host.panel().variables().clear();
    for (uint32_t token : source_tokens)
        host.set(token, input.value());
    for (HostVar& var : ap_host_vars) {
        const RawValue value = input.value();
        host.set(var.token, value);
        std::memcpy(var.value, value.data(), sizeof var.value);
    }
    host.run(input, tokens);
    return 0;
}
