// The second navigation radio's frequency as the simulator keeps it: four
// packed BCD digits without the leading hundred (110.30 MHz is 0x1030),
// stepped the way the radio's knob steps it.
#pragma once

#include <cstdint>

constexpr uint16_t NAV_LOWEST_MHZ = 108;
constexpr uint16_t NAV_HIGHEST_MHZ = 117;

struct NavFrequency {
    uint16_t mhz = NAV_LOWEST_MHZ; // 108 to 117
    uint16_t khz = 0;              // 0 to 950, in steps of 50

    bool operator==(const NavFrequency&) const = default;
};

// The frequency a packed value holds; false when it holds none the radio
// tunes (a nibble above 9, a megahertz outside 108 to 117, or hundredths
// other than 0 and 5).
bool decode_nav_bcd(uint16_t packed, NavFrequency& out);
uint16_t encode_nav_bcd(const NavFrequency& frequency);

// Whole megahertz up or down, 117 wrapping to 108 and back.
NavFrequency step_nav_mhz(NavFrequency frequency, int direction);
// 50 kHz up or down, wrapping inside the megahertz (.95 up is .00, same MHz).
NavFrequency step_nav_khz(NavFrequency frequency, int direction);
