// Capture and hold windows around a reference direction, in whole degrees.
#pragma once

#include <cstdint>

// True when `heading` lies fewer than `width` degrees from `reference`
// around the compass (0 to 359, 360 reading as 0). Near north the window
// wraps and the test becomes "above lo or below hi". Both bounds are strict.
// For every 32-bit input the bounds stay in range: a + (360 - width) is only
// taken below `width`, a + width only up to 360 - width.
constexpr bool within_compass_window(int32_t reference, int32_t heading, int32_t width) {
    const int32_t wrap = 360 - width;
    const bool wraps = reference < width || reference > wrap;
    const int32_t lo = reference < width ? reference + wrap : reference - width;
    const int32_t hi = reference > wrap ? reference - wrap : reference + width;
    return wraps ? (heading > lo || heading < hi) : (lo < heading && heading < hi);
}
