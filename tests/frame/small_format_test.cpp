// The modules' own printf subset against the C library's printf, the
// reference: every format the gauges use and the edges of %f's rounding.
#include "frame/small_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string formatted_by_c_library(const char* format, double value) {
    // 512 bytes hold the widest output here: -DBL_MAX under %.9f is a sign, 309 integer digits, a
    // point and nine decimals.
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string formatted_by_ours(const char* format, double value) {
    char text[512];
    small_snprintf(text, sizeof text, format, value);
    return text;
}

// The literal text before or after a conversion shows where padding and left justification put the
// field.
const char* const real_formats[] = {"%.2f",  "%03.0f", ".%02.0f", "%f",      "%.0f", "%-9.3f|",
                                    "%+.1f", "% .1f",  "%#.0f",   "%010.4f", "%.9f", "%8.2f"};

TEST(SmallFormat, reals_print_as_the_c_library_prints_them) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  0.375,
                                  0.005,
                                  0.015,
                                  108.005,
                                  117.95,
                                  -0.001,
                                  99.995,
                                  359.5,
                                  1e15,
                                  1e22,
                                  1e300,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  5e-324,
                                  1.0 / 3.0,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Every 50 kHz step of the radio and every whole knot, degree and
    // hundredth, with the halves between them.
    for (int i = 0; i <= 4000; ++i)
        values.push_back(i * 0.005);
    // 108.00 through 117.95 in steps of 0.05, each made by dividing an integer by 100.
    for (int i = 10800; i <= 11795; i += 5)
        values.push_back(i / 100.0);
    // And doubles of every size, from bit patterns of a fixed sequence.
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 3000; ++i) {
        // A 64-bit linear congruential step. Its state is reused as the bit pattern of a double,
        // so exponents of every size come up.
        state = state * 6364136223846793005u + 1442695040888963407u;
        double value;
        std::memcpy(&value, &state, sizeof value);
        // Infinities and NaNs are dropped here; the fixed list covers the infinities and NaN has
        // its own test.
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (const char* format : real_formats) {
        for (double value : values) {
            // %.17g names the failing double exactly in the trace.
            SCOPED_TRACE(std::string(format) + " of " + formatted_by_c_library("%.17g", value));
            EXPECT_EQ(formatted_by_ours(format, value), formatted_by_c_library(format, value));
        }
    }
}

TEST(SmallFormat, not_a_number_keeps_its_sign_and_pads_with_spaces) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The 0 flag must not zero-pad a NaN, and a negative NaN must keep its minus, both as the C
    // library prints them.
    EXPECT_EQ(formatted_by_ours("%05.2f", nan), formatted_by_c_library("%05.2f", nan));
    EXPECT_EQ(formatted_by_ours("%.2f", -nan), formatted_by_c_library("%.2f", -nan));
}

TEST(SmallFormat, integers_print_as_the_c_library_prints_them) {
    const char* const formats[] = {"%3d", "%d", "%-4d|", "%+d", "%05d", "%.3d", "%i%%"};
    const int values[] = {0, 7, -7, 42, 999, 1000, -1000, 2147483647, -2147483647 - 1};
    for (const char* format : formats) {
        for (int value : values) {
            SCOPED_TRACE(std::string(format) + " of " + std::to_string(value));
            char ours[64];
            char reference[64];
            small_snprintf(ours, sizeof ours, format, value);
            std::snprintf(reference, sizeof reference, format, value);
            EXPECT_STREQ(ours, reference);
        }
    }
}

TEST(SmallFormat, a_short_buffer_gets_a_cut_text_and_the_whole_length) {
    char text[4] = {'x', 'x', 'x', 'x'};
    // 117.95 under %.2f is six characters. Only three fit before the terminator, and the 'x' fill
    // shows that the terminator was written.
    EXPECT_EQ(small_snprintf(text, sizeof text, "%.2f", 117.95), 6);
    EXPECT_STREQ(text, "117");
    // With no buffer only the length is computed: 5 under %03.0f is 005, three characters.
    EXPECT_EQ(small_snprintf(nullptr, 0, "%03.0f", 5.0), 3);
}

} // namespace
