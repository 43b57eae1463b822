// The radio's frequency window and ID frame on arbitrary values.
//
// Input: a flag byte (bit 0: the ID latch set), the 8 bytes of the frequency
// variable, then operations (GaugeFuzzPanel::run). The latch lives on from
// one input to the next, so each input first clears it with the gauge's own
// button.
#include <array>
#include <cstdint>

#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "fuzz/gauge_fuzz_panel.h"
#include "nav2/nav2_gauge.h"

extern IconElement IdButtonFrame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GaugeFuzzPanel& host = *new GaugeFuzzPanel(NAV2_GAUGE);
    static constexpr std::array<uint32_t, 1> tokens = {host_var::NAV2_FREQUENCY};

    host.evaluate(IdButtonFrame.header, {});
    if (*host.gauge().slot_of(&IdButtonFrame.header)->last_result == 1.0)
        host.click_area_of(on_id_button);
    host.check("clearing the ID latch");

    FuzzInput input(data, size);
    if ((input.byte() & 1u) != 0)
        host.click_area_of(on_id_button);
    host.set(host_var::NAV2_FREQUENCY, input.value());
    host.run(input, tokens);
    return 0;
}
