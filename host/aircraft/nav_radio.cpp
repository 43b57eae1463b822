/*
 * Converts the second NAV radio's frequency between packed BCD and a megahertz/kilohertz pair, and
 * steps it the way the tuning knob does.
 */
#include "host/aircraft/nav_radio.h"

// The kilohertz part wraps at 1000, so a kilohertz step never changes the megahertz.
constexpr uint16_t KHZ_STEP = 50;
constexpr uint16_t KHZ_PER_MHZ = 1000;

bool decode_nav_bcd(uint16_t packed, NavFrequency& out) {
    unsigned tens = (packed >> 12) & 0xF;
    unsigned units = (packed >> 8) & 0xF;
    unsigned tenths = (packed >> 4) & 0xF;
    unsigned hundredths = packed & 0xF;
    // Each nibble is checked as a decimal digit before the range, and only hundredths 0 and 5 (the
    // 50 kHz raster) are accepted.
    if (tens > 9 || units > 9 || tenths > 9 || (hundredths != 0 && hundredths != 5))
        return false;
    // The leading hundred is implied: 0x1030 gives 100 + 10 + 0 = 110 MHz and 300 kHz; 0x0805
    // gives 108 MHz and 50 kHz.
    unsigned mhz = 100 + tens * 10 + units;
    if (mhz < NAV_LOWEST_MHZ || mhz > NAV_HIGHEST_MHZ)
        return false;
    out.mhz = static_cast<uint16_t>(mhz);
    out.khz = static_cast<uint16_t>(tenths * 100 + hundredths * 10);
    return true;
}

uint16_t encode_nav_bcd(const NavFrequency& frequency) {
    // The inverse of decode for a frequency in range: 110 MHz 300 kHz gives whole 10, nibbles 1,
    // 0, 3, 0, which is 0x1030.
    unsigned whole = frequency.mhz - 100u;
    unsigned tenths = frequency.khz / 100u;
    unsigned hundredths = frequency.khz / 10u % 10u;
    return static_cast<uint16_t>((whole / 10) << 12 | (whole % 10) << 8 | tenths << 4 | hundredths);
}

NavFrequency step_nav_mhz(NavFrequency frequency, int direction) {
    if (direction > 0)
        frequency.mhz = frequency.mhz >= NAV_HIGHEST_MHZ ? NAV_LOWEST_MHZ
                                                         : static_cast<uint16_t>(frequency.mhz + 1);
    else if (direction < 0)
        frequency.mhz = frequency.mhz <= NAV_LOWEST_MHZ ? NAV_HIGHEST_MHZ
                                                        : static_cast<uint16_t>(frequency.mhz - 1);
    return frequency;
}

NavFrequency step_nav_khz(NavFrequency frequency, int direction) {
    // A direction of 0 leaves the frequency unchanged. Going down, adding 1000 before subtracting
    // keeps the value non-negative: 0 down is (0 + 950) % 1000 = 950.
    if (direction > 0)
        frequency.khz = static_cast<uint16_t>((frequency.khz + KHZ_STEP) % KHZ_PER_MHZ);
    else if (direction < 0)
        frequency.khz =
            static_cast<uint16_t>((frequency.khz + KHZ_PER_MHZ - KHZ_STEP) % KHZ_PER_MHZ);
    return frequency;
}
