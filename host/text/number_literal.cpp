/*
 * Reads and writes numeric literals. An integer may be signed decimal, 0x hexadecimal, or a
 * decimal real with a whole value. A real also accepts nan, inf and 0x integers. The text is
 * checked by hand before std::from_chars, so spaces, a second sign or trailing text are refused.
 * Where the library lacks floating to_chars and from_chars, the functions from real_text.h do the
 * conversions.
 */
#include "host/text/number_literal.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "host/text/real_text.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool has_hex_prefix(std::string_view text) {
    // Needs a digit after the prefix: "0x" alone is no hex prefix and then fails the decimal digit
    // check.
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// digits [. digits] [e [sign] digits], or . digits [...]
bool is_decimal_real(std::string_view text) {
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < text.size() && is_digit(text[i]))
        ++i, ++mantissa_digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i, ++mantissa_digits;
    }
    // A mantissa needs at least one digit: "." and "e5" are refused, while "5." and ".5" pass.
    if (mantissa_digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i]))
            ++i, ++exponent_digits;
        if (exponent_digits == 0)
            return false;
    }
    return i == text.size();
}

std::optional<uint64_t> parse_unsigned(std::string_view text) {
    int base = 10;
    if (has_hex_prefix(text)) {
        text.remove_prefix(2);
        base = 16;
        for (char c : text) {
            if (!is_hex_digit(c))
                return std::nullopt;
        }
    } else {
        if (text.empty())
            return std::nullopt;
        for (char c : text) {
            if (!is_digit(c))
                return std::nullopt;
        }
    }
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars reports values past 2^64-1 as out of range, so "18446744073709551616" gives
    // nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<IntegerLiteral> parse_integer_literal(std::string_view text) {
    std::string_view signed_text = text;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::optional<uint64_t> magnitude = parse_unsigned(text);
    // Only decimal text takes the real path; a bad hex literal stays refused.
    if (!magnitude && is_decimal_real(text)) {
        // A decimal real with a whole value that fits: 2.0, 1e3.
        std::optional<double> real = parse_real_literal(signed_text);
        // Equal to 2^64; values at or above it do not fit: "1e19" passes, and "2e19" is refused.
        constexpr double two_to_64 = 18446744073709551616.0;
        if (!real || std::trunc(*real) != *real || std::fabs(*real) >= two_to_64)
            return std::nullopt;
        // The sign was already taken into negative, so only the magnitude is kept.
        magnitude = static_cast<uint64_t>(std::fabs(*real));
    }
    if (!magnitude)
        return std::nullopt;
    // Negative magnitudes up to 2^63 fit in int64: "-9223372036854775808" is accepted, and one
    // more is refused.
    if (negative && *magnitude > (uint64_t{1} << 63))
        return std::nullopt;
    // "-0" is returned unsigned, so zero has a single form.
    return IntegerLiteral{negative && *magnitude != 0, *magnitude};
}

std::optional<double> parse_real_literal(std::string_view text) {
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double value;
    // Only lowercase "nan" and "inf" are known; "-inf" comes from the sign handled above.
    if (body == "nan") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (body == "inf") {
        value = std::numeric_limits<double>::infinity();
    } else if (has_hex_prefix(body)) {
        std::optional<uint64_t> integer = parse_unsigned(body);
        if (!integer)
            return std::nullopt;
        // A hex literal goes through uint64, so values beyond 2^53 are rounded to the nearest
        // double.
        value = static_cast<double>(*integer);
    } else {
        if (!is_decimal_real(body))
            return std::nullopt;
#ifdef __cpp_lib_to_chars
        auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (error != std::errc() || end != body.data() + body.size())
            return std::nullopt;
#else
        std::optional<double> read = real_from_decimal_text(body);
        if (!read)
            return std::nullopt;
        value = *read;
#endif
    }
    return negative ? -value : value;
}

std::string format_real(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
#ifdef __cpp_lib_to_chars
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // so 0.1 gives "0.1".
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc())
        return "?";
    return std::string(text, end);
#else
    return shortest_real_text(value);
#endif
}
