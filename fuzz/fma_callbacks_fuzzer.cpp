// The annunciator's window callbacks and display switch on arbitrary values.
//
// Input: a flag byte (bit 0: the display switched off), then the 8 bytes of
// each of the annunciator's variables in binding order and of the lateral
// state window's own variable, then operations (GaugeFuzzPanel::run).
//
// The annunciator's own state (display switch, last committed texts) lives
// on from one input to the next, so each input first brings it to one known
// state through the gauge's own behaviour: display on, and the texts of an
// engaged autopilot with every other variable at zero committed.
#include <array>
#include <cstdint>
#include <cstring>

#include "fma/fma_gauge.h"
#include "fma/fma_layout.h"
#include "fma/fma_variables.h"
#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "fuzz/gauge_fuzz_panel.h"

namespace {

std::array<uint32_t, FMA_VARIABLE_COUNT + 1> fma_tokens() {
    std::array<uint32_t, FMA_VARIABLE_COUNT + 1> tokens{};
    for (size_t i = 0; i < FMA_VARIABLE_COUNT; ++i)
        tokens[i] = fma_variable_token(static_cast<FmaVar>(i));
    tokens[FMA_VARIABLE_COUNT] = host_var::LATERAL_STATE_SOURCE;
    return tokens;
}

bool display_off() {
    return (ButtonFrameOverlay.header.image_flags & ELEMENT_HIDDEN) != 0;
}

RawValue raw_of(double value) {
    RawValue raw;
    std::memcpy(raw.data(), &value, raw.size());
    return raw;
}

void bring_to_known_state(GaugeFuzzPanel& host) {
    host.panel().variables().clear();
    host.set(host_var::AP_ENGAGED, raw_of(1.0));
    if (display_off())
        host.click_area_of(on_display_switch_click);
    host.evaluate(LateralStateWindow.header, raw_of(0.0));
    host.check("bringing the annunciator to its known state");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GaugeFuzzPanel& host = *new GaugeFuzzPanel(FMA_GAUGE);
    static const auto tokens = fma_tokens();
    bring_to_known_state(host);

    FuzzInput input(data, size);
    if ((input.byte() & 1u) != 0)
        host.click_area_of(on_display_switch_click);
    for (uint32_t token : tokens)
        host.set(token, input.value());
    host.run(input, tokens);
    return 0;
}
