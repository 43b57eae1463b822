// The expected texts are what wsprintfA wrote for the same calls (an i686
// program run under Wine), so these rows hold the formatter to the real
// function, quirks included.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

struct IntegerCase {
    const char* format;
    int32_t value;
    const char* expected;
};

// The panel's own formats first, then signs, widths, precisions, flags and sizes.
constexpr IntegerCase integer_cases[] = {
    {"%03d0", 5, "0050"},
    {"%03d0", 123, "1230"},
    {"%03d0", 1234, "12340"},
    {"%03d0", -5, "-050"},
    {"%03d0", -12, "-120"},
    {"0000", 0, "0000"},
    {"==%1d00", 7, "==700"},
    {"==%1d00", 12, "==1200"},
    {"==%1d00", -3, "==-300"},
    {"=%2d00", 5, "= 500"},
    {"=%2d00", 45, "=4500"},
    {"=%2d00", -5, "=-500"},
    {"=%2d00", -45, "=-4500"},
    {"%3d00", 5, "  500"},
    {"%3d00", 350, "35000"},
    {"%3d00", -5, " -500"},
    {"%3d00", -350, "-35000"},
    {"%3d00", 4000, "400000"},
    {"%03d0", INT_MIN, "-21474836480"},
    {"%3d00", INT_MIN, "-214748364800"},
    {"%d", INT_MIN, "-2147483648"},
    {"%i", INT_MAX, "2147483647"},
    {"%d", 0, "0"},
    {"%u", -1, "4294967295"},
    {"%u", INT_MIN, "2147483648"},
    {"%x", -1, "ffffffff"},
    {"%X", 0xabcdef, "ABCDEF"},
    {"%x", 0xabcdef, "abcdef"},
    // Zeros go after the sign, and the sign counts in the precision.
    {"%05d", -5, "-0005"},
    {"%05d", 5, "00005"},
    {"%012d|", INT_MIN, "-02147483648|"},
    {"%.3d", 5, "005"},
    {"%.3d", -5, "-05"},
    {"%.12d", -5, "-00000000005"},
    {"%6.3d", -5, "   -05"},
    {"%06.3d", -5, "-00005"},
    {"%010.3d|", 5, "0000000005|"},
    {"%-.3d|", -5, "-05|"},
    {"%-6.3d|", -5, "-05   |"},
    {"%-010.3d|", -5, "-05       |"},
    {"%-5d|", -5, "-5   |"},
    {"%-05d|", 5, "5    |"},
    {"%-08d|", -5, "-5      |"},
    {"%-12d|", INT_MIN, "-2147483648 |"},
    {"%1d", 1234, "1234"},
    {"%00005d|", 5, "00005|"},
    {"%0.3d|", 5, "005|"},
    // Precision 0 is no precision.
    {"%.0d", 0, "0"},
    {"%.d|", 0, "0|"},
    {"%5.0d|", 0, "    0|"},
    {"%.0x|", 0, "0|"},
    {"%08x", 255, "000000ff"},
    {"%012x|", -1, "0000ffffffff|"},
    {"%-3x|", 0xabcdef, "abcdef|"},
    {"%.5x", 255, "000ff"},
    {"%.5u", 7, "00007"},
    {"%012u|", 5, "000000000005|"},
    // '#' prefixes hex digits, zero too, outside the width.
    {"%#x", 255, "0xff"},
    {"%#X", 255, "0XFF"},
    {"%#x", 0, "0x0"},
    {"%#08x", 255, "0x000000ff"},
    {"%#.5x", 0xab, "0x000ab"},
    {"%#8x|", 0xab, "      0xab|"},
    {"%#5x|", 0, "    0x0|"},
    {"%#05x|", 1, "0x00001|"},
    // Flags only in the order '-', '#', '0': a late '-' is a conversion of its own.
    {"%0-8d|", -5, "-8d|"},
    {"%#-8x|", 0xab, "-8x|"},
    // Sizes: 'l' reads the same word, 'h' does not narrow.
    {"%ld", -7, "-7"},
    {"%ld|", INT_MIN, "-2147483648|"},
    {"%lu|", -1, "4294967295|"},
    {"%lx", 255, "ff"},
    {"%lX|", 0xabc, "ABC|"},
    {"%hd", 70000, "70000"},
    {"%hu", 70000, "70000"},
    {"%hx", 0x12345, "12345"},
    {"%hX|", 0xabc, "ABC|"},
    {"%hi", -1, "-1"},
    // Unknown conversions are copied; a second size letter is one.
    {"%y|", 5, "y|"},
    {"%+d", 5, "+d"},
    {"% d", 5, " d"},
    {"%*d", 5, "*d"},
    {"%lld|", 5, "ld|"},
    {"%l|", 5, "|"},
    {"%", 5, ""},
    {"abc%", 5, "abc"},
    {"%d%%|", 50, "50%|"},
    {"%%%d|", 50, "%50|"},
};

// Each row runs through platform_format_int. For example, "%03d0" with -5 pads to width 3 with
// zeros placed after the sign, giving "-05", and then the literal 0 gives "-050".
TEST(FormatInt, IntegerConversionsWriteWhatWsprintfWrites) {
    for (const auto& row : integer_cases) {
        SCOPED_TRACE(std::string(row.format) + " with " + std::to_string(row.value));
        char out[1100];
        // Filling with 'Z' makes a missing terminator show up as trailing Zs in the string
        // comparison.
        std::memset(out, 'Z', sizeof out);
        const int32_t written = platform_format_int(out, row.format, row.value);
        EXPECT_STREQ(out, row.expected);
        // The returned count excludes the terminating zero.
        EXPECT_EQ(written, static_cast<int32_t>(std::strlen(row.expected)));
    }
}

struct TextCase {
    const char* format;
    const char* text;
    const char* expected;
};

// For text conversions the '0' flag still pads with spaces, precision 0 means no cut at all, and a
// null text prints as "(null)".
constexpr TextCase text_cases[] = {
    {"%s", "abc", "abc"},           {"%5s|", "abc", "  abc|"},       {"%-5s|", "abc", "abc  |"},
    {"%05s|", "abc", "  abc|"},     {"%.2s|", "abc", "ab|"},         {"%5.2s|", "abc", "   ab|"},
    {"%5.3s|", "abcdef", "  abc|"}, {"%-5.3s|", "abcdef", "abc  |"}, {"%.10s|", "abc", "abc|"},
    {"%.0s|", "abc", "abc|"},       {"%hs", "abc", "abc"},           {"%s", nullptr, "(null)"},
};

TEST(FormatInt, TextConversionsPadWithSpacesAndCutAtThePrecision) {
    for (const auto& row : text_cases) {
        SCOPED_TRACE(row.format);
        char out[64];
        const int32_t written = platform_format_int(out, row.format, row.text);
        EXPECT_STREQ(out, row.expected);
        EXPECT_EQ(written, static_cast<int32_t>(std::strlen(row.expected)));
    }
}

// Character conversions ignore precision and print only the low byte of the value: 0x141 writes
// 0x41, that is 'A'. Size letters h, l and w change nothing.
constexpr IntegerCase character_cases[] = {
    {"%c", 'A', "A"},      {"%3c|", 'A', "  A|"}, {"%-3c|", 'A', "A  |"}, {"%03c|", 'A', "  A|"},
    {"%-2c|", 'q', "q |"}, {"%.3c|", 'q', "q|"},  {"%c", 0x141, "A"},     {"%hc", 'B', "B"},
    {"%lc", 'C', "C"},     {"%wc|", 'A', "A|"},
};

TEST(FormatInt, CharacterConversions) {
    for (const auto& row : character_cases) {
        SCOPED_TRACE(row.format);
        char out[64];
        const int32_t written = platform_format_int(out, row.format, row.value);
        EXPECT_STREQ(out, row.expected);
        EXPECT_EQ(written, static_cast<int32_t>(std::strlen(row.expected)));
    }
}

TEST(FormatInt, ZeroCharacterIsWrittenAndCounted) {
    char out[16];
    std::memset(out, 'Z', sizeof out);
    // The character zero is written and counted: "a", zero, "b", "|" makes 4, and the zero that
    // follows ends the output.
    ASSERT_EQ(platform_format_int(out, "a%cb|", 0), 4);
    // A length of 5 is given explicitly so the comparison reaches past the embedded zero to the
    // final terminator.
    EXPECT_EQ(std::string(out, 5), std::string("a\0b|\0", 5));
}

TEST(FormatInt, SeveralArgumentsInOrder) {
    char out[64];
    // Arguments are taken in order, one per conversion: "12-ab-q-1f" is 10 characters.
    EXPECT_EQ(platform_format_int(out, "%d-%s-%c-%x", 12, "ab", 'q', 0x1f), 10);
    EXPECT_STREQ(out, "12-ab-q-1f");
    // Width pads on the left and '-' pads on the right: "    1|" plus "2    |" is 6 plus 6
    // characters.
    EXPECT_EQ(platform_format_int(out, "%5d|%-5d|", 1, 2), 12);
    EXPECT_STREQ(out, "    1|2    |");
}

TEST(FormatInt, OutputStopsAt1023CharactersAndItsZero) {
    struct LongCase {
        const char* format;
        int32_t expected_length;
        char last;
    };
    // Output holds at most 1023 characters. A width of 1023 ends exactly on the digit 5, while a
    // width of 1024 or more is cut inside the padding, so the last character kept is a space.
    constexpr LongCase cases[] = {{"%1022d", 1022, '5'},
                                  {"%1023d", 1023, '5'},
                                  {"%1024d", 1023, ' '},
                                  {"%1030d", 1023, ' '},
                                  {"%100000d", 1023, ' '}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.format);
        char out[1100];
        std::memset(out, 'Z', sizeof out);
        EXPECT_EQ(platform_format_int(out, row.format, 5), row.expected_length);
        // Wherever the cut falls, the terminator sits right after the count returned.
        EXPECT_EQ(out[row.expected_length], '\0');
        EXPECT_EQ(out[row.expected_length - 1], row.last);
        // Nothing after the zero: a 1024-byte buffer is enough.
        EXPECT_EQ(out[1024], 'Z');
    }
    // A cut in the middle of a conversion keeps what fits.
    char out[1100];
    // The first field fills indices 0 to 1019 with its 5 at 1019. The second adds 123456 from 1020
    // onward, so only "123" fits before the 1023 limit. Reading from 1015 gives four spaces, 5,
    // then 123.
    EXPECT_EQ(platform_format_int(out, "%1020d%d", 5, 123456), 1023);
    EXPECT_STREQ(out + 1015, "    5123");
}

TEST(FormatInt, LongTextIsCutAtTheLimit) {
    std::string text(5000, 'x');
    char out[1100];
    std::memset(out, 'Z', sizeof out);
    // "ab" plus 5000 x's is cut to 1023 characters in all.
    EXPECT_EQ(platform_format_int(out, "ab%s", text.c_str()), 1023);
    EXPECT_EQ(std::strlen(out), 1023u);
    EXPECT_EQ(out[1024], 'Z');
}

TEST(FormatInt, PointerPrintsEveryDigitInUpperCase) {
    char out[64];
    const int32_t written = platform_format_int(out, "%p", reinterpret_cast<void*>(0xabcd));
    // Two hex digits per byte of the pointer: with 8-byte pointers that makes 16 digits, 12 zeros
    // then ABCD.
    const std::string expected = std::string(sizeof(void*) * 2 - 4, '0') + "ABCD";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(written, static_cast<int32_t>(expected.size()));
}

} // namespace
