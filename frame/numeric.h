// Conversions every gauge shares. Gauge code runs in the host's frame with
// whatever values the simulator hands it, NaN and infinities included, so
// every conversion is defined for every input.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Truncates toward zero; NaN gives 0, values beyond the range clamp to it.
constexpr int32_t saturate_to_int32(double value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The value as a double in memory holds it. On x87 a result kept in a
// register has a wider exponent range: a quotient that is 0 in a double (or
// infinite) can stay tiny (or huge) there. A gauge that tests a computed
// value for 0 or infinity takes it through here first, so every build
// decides alike.
inline double in_double_range(double value) {
    volatile double stored = value;
    return stored;
}

// The annunciator's test for a mode variable: on only at exactly 1.0.
constexpr bool is_exactly_on(double value) {
    return value == 1.0;
}
// The panel's test: on when above zero (NaN is off).
constexpr bool is_above_zero(double value) {
    return value > 0.0;
}

// The raw 8 bytes of a host value as a real.
inline double value_as_real(const unsigned char (&bytes)[8]) {
    double real;
    std::memcpy(&real, bytes, sizeof real);
    return real;
}
