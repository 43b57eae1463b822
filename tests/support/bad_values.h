// The values every gauge's sweep hands to every variable it reads: NaNs of
// both signs and the signalling one, infinities, the extremes and the
// smallest numbers of both signs, the edges of each conversion to a 32-bit
// integer, and numbers on and just past the windows' ranges and rounding.
#pragma once

#include <cfloat>
#include <limits>

inline constexpr double bad_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::signaling_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    DBL_MAX,
    -DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    -0.0,
    0.5,
    -0.5,
    0.999,
    0.9999999999999999,
    1.0,
    1.0000000000000002,
    -1.0,
    2147483647.5,
    2147483648.0,
    -2147483649.0,
    4294967296.0,
    1e19,
    -1e19,
    1e300,
    -1e300,
    -99.5,
    359.999,
    -360.0,
    999.5,
    1000.0,
    9999.99,
    99999.99,
    -99999.99,
};
