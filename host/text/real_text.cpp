#include "host/text/real_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A positive real as its significant digits d1 d2 ... dn and the power of
// ten of d1.
struct Decimal {
    std::string digits;
    int exponent;
};

std::string scientific_text(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1)
        text.append(1, '.').append(d.digits, 1); // GCC 12 -O3 misreads "." + a temporary
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

std::string fixed_text(const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1)
        return d.digits + std::string(static_cast<std::size_t>(d.exponent - count + 1), '0');
    if (d.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(d.exponent + 1);
        return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
    }
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

double read_back(const Decimal& d) {
    return std::strtod(scientific_text(d).c_str(), nullptr);
}

// `value` correctly rounded to `count` significant digits.
Decimal rounded(double value, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Decimal d;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            d.digits += *p;
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

// The neighbour one unit away in the last digit; empty digits when it has
// no neighbour of the same length and exponent that way.
Decimal step(Decimal d, int direction) {
    std::size_t i = d.digits.size();
    while (i-- > 0) {
        char& digit = d.digits[i];
        if (direction > 0 && digit != '9') {
            ++digit;
            return d;
        }
        if (direction < 0 && digit != '0') {
            --digit;
            if (d.digits[0] == '0')
                break;
            return d;
        }
        digit = direction > 0 ? '0' : '9';
    }
    return {{}, 0};
}

void drop_trailing_zeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
}

// The shortest digits that read back as `value` (positive, finite); of
// several, the nearest to it.
Decimal shortest_digits(double value) {
    for (int count = 1; count <= 17; ++count) {
        Decimal nearest = rounded(value, count);
        if (read_back(nearest) == value) {
            drop_trailing_zeros(nearest);
            return nearest;
        }
        // Next to a power of two the reals below are twice as dense as
        // those above, so a neighbour of the rounded digits may read back
        // when they themselves do not.
        for (int direction : {-1, 1}) {
            Decimal other = step(nearest, direction);
            if (!other.digits.empty() && read_back(other) == value) {
                drop_trailing_zeros(other);
                return other;
            }
        }
    }
    Decimal full = rounded(value, 17);
    drop_trailing_zeros(full);
    return full;
}

} // namespace

std::optional<double> real_from_decimal_text(std::string_view text) {
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    if (std::isnan(value) || std::isinf(value) || (errno == ERANGE && value == 0.0))
        return std::nullopt;
    return value;
}

std::string shortest_real_text(double value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0)
        return sign + "0";
    const Decimal d = shortest_digits(std::fabs(value));
    const std::string fixed = fixed_text(d);
    const std::string scientific = scientific_text(d);
    if (scientific.size() < fixed.size())
        return sign + scientific;
    // A whole number written fixed shows its exact digits, as printf's %.0f
    // does, not the shortest digits padded with zeros: 2^55 is
    // "36028797018963968", not "36028797018963970". Same length either way.
    if (d.exponent >= static_cast<int>(d.digits.size()) - 1) {
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
        return sign + exact;
    }
    return sign + fixed;
}
