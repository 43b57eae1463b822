// The one airfield of the built-in world, and the units the model converts.
#pragma once

#include <cstdint>

namespace airfield {

constexpr double RUNWAY_COURSE_DEG = 250.0;
constexpr double ELEVATION_FT = 400.0;
constexpr double LOCALIZER_PAST_THRESHOLD_M = 3300.0; // beyond the far end
constexpr double GLIDE_POINT_PAST_THRESHOLD_M = 300.0;
constexpr double GLIDE_PATH_DEG = 3.0;
constexpr double TAN_GLIDE_PATH = 0.052407779283041196; // tan 3 degrees
constexpr uint16_t ILS_FREQUENCY_BCD = 0x1030;          // 110.30 MHz

constexpr double LOC_FULL_SCALE_DEG = 2.5;
constexpr double GS_FULL_SCALE_DEG = 0.7;
constexpr double NEEDLE_FULL_SCALE = 127.0;
constexpr double LOC_RANGE_M = 46300.0; // 25 nm
constexpr double LOC_SECTOR_DEG = 35.0;
constexpr double GS_RANGE_M = 18520.0; // 10 nm
constexpr double GS_SECTOR_DEG = 10.0;

} // namespace airfield

constexpr double METRES_PER_FOOT = 0.3048;
constexpr double METRES_PER_NM = 1852.0;
constexpr double MPS_PER_KNOT = METRES_PER_NM / 3600.0;
constexpr double FPM_PER_KNOT = METRES_PER_NM / 60.0 / METRES_PER_FOOT; // 101.27
// The panel takes the wheels to be 6 ft below the altitude's reference point.
constexpr double WHEELS_BELOW_REFERENCE_FT = 6.0;
