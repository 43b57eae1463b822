// The autothrottle's targets as the simulator holds them, which is what the
// gauges' formulas expect: the annunciator shows a Mach target as its
// thousandths plus one and a speed target truncated, the panel both rounded.
#pragma once

#include <cstdint>

constexpr int32_t MACH_TARGET_MIN_HUNDREDTHS = 40;
constexpr int32_t MACH_TARGET_MAX_HUNDREDTHS = 90;
constexpr double SPEED_TARGET_MIN_KT = 100.0;
constexpr double SPEED_TARGET_MAX_KT = 400.0;

// The nearest whole hundredth of `mach`, within the target's range; a value
// that is not a number counts as the lowest.
int32_t mach_hundredths(double mach);

// Mach `hundredths` / 100 (brought within the range) in steps of 1/65536, rounded down: 0.53 is
// held as 34734/65536 (0.52999...), which the annunciator shows as "530" and the panel as ".53". A
// hundredth that is a whole number of steps (0.50, 0.75) is held exactly, and the annunciator shows
// it one up ("501").
double held_mach_target(int32_t hundredths);

// A speed target in whole knots, from 100 to 400: truncated and rounded, it
// reads the same.
double held_speed_target(double knots);
