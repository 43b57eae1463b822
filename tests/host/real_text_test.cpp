// The <charconv>-free reals of the WebAssembly build must read and write
// exactly what <charconv> does here, or traces would differ between builds.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/text/real_text.h"

namespace {

std::string to_chars_text(double value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<double> from_chars_value(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

TEST(RealText, WritesTheShortestTextFixedOrScientific) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {110.8, "110.8"},
        {249.9, "249.9"},
        {-1.0, "-1"},
        {0.1, "0.1"},
        {100000.0, "1e+05"},
        {123456.0, "123456"},
        {0.0001, "1e-04"},
        {0.001, "0.001"},
        {1e22, "1e+22"},
        {5e-324, "5e-324"},
        {36028797018963968.0, "36028797018963968"}, // 2^55: exact digits when fixed
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortest_real_text(c.value), c.text);
        EXPECT_EQ(to_chars_text(c.value), c.text); // the reference agrees
    }
}

// Every power of two (where the shortest digits are hardest to find) and a
// sweep of random bit patterns and of short decimals.
TEST(RealText, AgreesWithCharconvBothWays) {
    std::vector<double> values;
    for (int exponent = -1074; exponent < 1024; ++exponent)
        values.push_back(std::ldexp(1.0, exponent));
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    std::uniform_int_distribution<int> cents(-10000000, 10000000);
    for (int i = 0; i < 5000; ++i)
        values.push_back(cents(random) / 100.0);

    int differences = 0;
    for (double value : values) {
        const std::string expected = to_chars_text(value);
        const std::string written = shortest_real_text(value);
        const std::string unsigned_text = expected[0] == '-' ? expected.substr(1) : expected;
        const std::optional<double> read = real_from_decimal_text(unsigned_text);
        const std::optional<double> reference = from_chars_value(unsigned_text);
        if (written != expected || read != reference) {
            if (++differences <= 5) {
                ADD_FAILURE() << "value " << expected << ": wrote " << written << ", read "
                              << (read ? to_chars_text(*read) : "nothing");
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(RealText, ReadsOnlyWholeDecimalsInRange) {
    const char* texts[] = {"1e-400", "4e-320", "1e400", "1.8e308", "0e999", "1.",      ".5",
                           "1e",     "1e+",    "12x",   "",        " 1",    "2.5e-308"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(real_from_decimal_text(text), from_chars_value(text));
    }
    // The scenario parser takes the sign off first; a sign left is an error.
    EXPECT_EQ(real_from_decimal_text("-1"), std::nullopt);
    EXPECT_EQ(real_from_decimal_text("+1"), std::nullopt);
}

} // namespace
