// The number under SPD or MACH. ThrustStateWindow holds three characters, so
// the number saturates at what "%3d" can show there: 999 for a speed of 1000
// knots or more and for Mach 0.999 or more, -99 at the other end.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/numeric.h"

constexpr int32_t THRUST_NUMBER_MIN = -99;
constexpr int32_t THRUST_NUMBER_MAX = 999;

constexpr int32_t thrust_number_clamp(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, THRUST_NUMBER_MIN, THRUST_NUMBER_MAX));
}

// The speed target as a whole number.
constexpr int32_t speed_target_number(double speed_target) {
    return thrust_number_clamp(saturate_to_int32(speed_target));
}

// Thousandths of the Mach target, plus one; the sum is taken in 64 bits so a
// saturated product cannot overflow.
constexpr int32_t mach_target_number(double mach_target) {
    return thrust_number_clamp(int64_t{saturate_to_int32(mach_target * 1000.0)} + 1);
}
