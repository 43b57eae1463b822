/*
 * Brings the autothrottle's Mach and speed targets into their ranges and into the whole-hundredth
 * and whole-knot forms the simulator holds them in.
 */
#include "host/aircraft/autothrottle_targets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t MACH_STEPS_PER_UNIT = 65536;

} // namespace

int32_t mach_hundredths(double mach) {
    // Rounding first lets a NaN reach the check below; an infinity is clamped to an end of the
    // range.
    double hundredths = std::round(mach * 100.0);
    if (std::isnan(hundredths))
        return MACH_TARGET_MIN_HUNDREDTHS;
    return static_cast<int32_t>(std::clamp(hundredths, double{MACH_TARGET_MIN_HUNDREDTHS},
                                           double{MACH_TARGET_MAX_HUNDREDTHS}));
}

double held_mach_target(int32_t hundredths) {
    // Mach 0.90 gives 90 × 65536 / 100 = 58982.4, held as 58982/65536, just under 0.90.
    int64_t within = std::clamp(hundredths, MACH_TARGET_MIN_HUNDREDTHS, MACH_TARGET_MAX_HUNDREDTHS);
    int64_t steps = within * MACH_STEPS_PER_UNIT / 100; // positive: division rounds down
    return static_cast<double>(steps) / static_cast<double>(MACH_STEPS_PER_UNIT);
}

double held_speed_target(double knots) {
    if (std::isnan(knots))
        return SPEED_TARGET_MIN_KT;
    return std::clamp(std::round(knots), SPEED_TARGET_MIN_KT, SPEED_TARGET_MAX_KT);
}
