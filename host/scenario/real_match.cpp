/*
 * Compares two reals by NaN first, then infinity, then exact equality, then relative tolerance.
 */
#include "host/scenario/real_match.h"

#include <algorithm>
#include <cmath>

bool reals_match(double expected, double got) {
    if (std::isnan(expected) || std::isnan(got))
        return std::isnan(expected) && std::isnan(got);
    if (std::isinf(expected) || std::isinf(got))
        return expected == got;
    if (expected == got)
        return true;
    // The tolerance scales with the larger magnitude, so 0.0 matches only zero.
    return std::fabs(expected - got) <= 1e-9 * std::max(std::fabs(expected), std::fabs(got));
}
