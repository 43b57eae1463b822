// The frequency window: packed BCD from the host, two decimals on screen.
#include <bit>

#include "frame/bounded_text.h"
#include "nav2/nav2_gauge.h"

double nav2_decode_frequency(uint64_t packed) {
    const unsigned b0 = packed & 0xFF;
    const unsigned b1 = (packed >> 8) & 0xFF;
    const double whole = 100 + 10 * (b1 >> 4) + (b1 & 0xF);
    return whole + (b0 >> 4) * 0.1 + (b0 & 0xF) * 0.01;
}

double TESSEL_CALL frequency_text_callback(double value) {
    return x87_guarded(value, [&] {
        // The host hands the variable's raw bytes over as the argument.
        const double frequency = nav2_decode_frequency(std::bit_cast<uint64_t>(value));
        // 100.00 to 266.65: always six characters, what the window holds.
        bounded_format(FrequencyWindow.text, FrequencyWindow.max_chars, "%.2f", frequency);
        return frequency;
    });
}
