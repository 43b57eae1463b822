// Whole-number steps of the autopilot panel, shared with the host that
// predicts them. Values come from the simulator, so every step stays inside
// 32 bits whatever they are.
#pragma once

#include <cstdint>

// a + b, clamped to the 32-bit range.
constexpr int32_t add_saturating(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// Divides by 100 with the quotient truncated toward zero, then multiplies
// back: -149 gives -100. Never overflows, since |result| <= |value|.
constexpr int32_t cut_to_hundreds(int32_t value) {
    return value / 100 * 100;
}

static_assert(cut_to_hundreds(12345) == 12300);
static_assert(cut_to_hundreds(-149) == -100);
static_assert(cut_to_hundreds(INT32_MIN) == -2147483600);
static_assert(add_saturating(INT32_MIN, -1) == INT32_MIN);
static_assert(add_saturating(INT32_MAX, 1) == INT32_MAX);
