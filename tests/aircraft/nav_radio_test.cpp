// The NAV2 frequency as the radio's knob steps it, in packed BCD.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/aircraft/nav_radio.h"

namespace {

// Four hex digits, so a failed case shows the packed value as the radio holds it, e.g. 0x1795 for
// 117.95.
std::string hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

TEST(NavRadio, StepsWrapAsTheRadioDoes) {
    enum Step { mhz_up, mhz_down, khz_up, khz_down };
    struct Case {
        uint16_t from;
        Step step;
        uint16_t to;
    };
    // Packed BCD keeps the MHz less 100 in the top two nibbles and the hundredths in the low two:
    // 0x1030 is 110.30.
    const Case cases[] = {
        {0x1030, mhz_up, 0x1130},   // 110.30 -> 111.30
        {0x1795, mhz_up, 0x0895},   // 117.95 -> 108.95: the MHz wraps, the kHz stay
        {0x0800, mhz_down, 0x1700}, // 108.00 -> 117.00
        {0x0950, mhz_down, 0x0850}, {0x1090, khz_up, 0x1095},
        {0x1095, khz_up, 0x1000},   // 110.95 -> 110.00, not 111.00
        {0x1000, khz_down, 0x1095}, // 110.00 -> 110.95, not 109.95
        {0x1005, khz_down, 0x1000}, {0x1745, khz_up, 0x1750},
        {0x0895, khz_down, 0x0890},
    };
    for (const Case& c : cases) {
        // The step prints as its enum value, 0 for mhz_up through 3 for khz_down.
        SCOPED_TRACE(hex(c.from) + " step " + std::to_string(c.step));
        NavFrequency frequency;
        ASSERT_TRUE(decode_nav_bcd(c.from, frequency));
        switch (c.step) {
        case mhz_up:
            frequency = step_nav_mhz(frequency, 1);
            break;
        case mhz_down:
            frequency = step_nav_mhz(frequency, -1);
            break;
        case khz_up:
            frequency = step_nav_khz(frequency, 1);
            break;
        case khz_down:
            frequency = step_nav_khz(frequency, -1);
            break;
        }
        EXPECT_EQ(hex(encode_nav_bcd(frequency)), hex(c.to));
    }
}

TEST(NavRadio, RejectsWhatTheRadioCannotHold) {
    // 0x10A0 has a nibble above nine; 0x1031 and 0x1037 fall off the 50 kHz channels; 0x0795 is
    // 107.95, below 108; 0x1800 is 118.00, above 117.95; 0x0000 would be 100.00.
    const uint16_t rejected[] = {0x10A0, 0x1031, 0x1037, 0x0795, 0x1800, 0xFFFF, 0x0000, 0x9999};
    for (uint16_t packed : rejected) {
        SCOPED_TRACE(hex(packed));
        NavFrequency frequency{111, 500};
        EXPECT_FALSE(decode_nav_bcd(packed, frequency));
    }
}

TEST(NavRadio, EveryChannelRoundTripsAndTwentyStepsComeBack) {
    int channels = 0;
    for (uint16_t mhz = 108; mhz <= 117; ++mhz) {
        // Ten MHz values with twenty channels of 50 kHz each make the 200 channels counted at the
        // end.
        for (uint16_t khz = 0; khz < 1000; khz += 50) {
            NavFrequency frequency{mhz, khz};
            NavFrequency back;
            ASSERT_TRUE(decode_nav_bcd(encode_nav_bcd(frequency), back));
            EXPECT_EQ(back, frequency);
            NavFrequency turned = frequency;
            // Twenty 50 kHz steps are a full turn of the kHz, so each channel comes back to itself
            // and its MHz never changes on the way.
            for (int i = 0; i < 20; ++i) {
                turned = step_nav_khz(turned, 1);
                EXPECT_EQ(turned.mhz, mhz);
            }
            EXPECT_EQ(turned, frequency);
            ++channels;
        }
    }
    EXPECT_EQ(channels, 200);
    // The band holds the ten MHz values 108 to 117, so ten steps down from 108 wrap through 117
    // back to 108.
    NavFrequency frequency{108, 0};
    for (int i = 0; i < 10; ++i)
        frequency = step_nav_mhz(frequency, -1);
    // The extra parentheses keep the braced value's comma from splitting the macro's arguments.
    EXPECT_EQ(frequency, (NavFrequency{108, 0}));
}

} // namespace
