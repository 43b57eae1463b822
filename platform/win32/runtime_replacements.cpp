// What a module would otherwise take from the static C runtime, whose copies
// are built for newer processors (CMOV, FCOMI): written here for any Pentium.

#include <cstdint>

// Halves away from zero, the sign kept (-0.3 and -0.0 give -0.0), as the C
// library's. The sign is read from its bit: -0.0 is not below 0.0.
extern "C" double round(double x) {
    const double magnitude = x < 0.0 ? -x : x;
    // From 2^52 up every double is whole; NaN fails the test too.
    if (!(magnitude < 4503599627370496.0))
        return x;
    double whole = static_cast<double>(static_cast<int64_t>(magnitude));
    // Exact: whole is within 1 below magnitude.
    if (magnitude - whole >= 0.5)
        whole += 1.0;
    return __builtin_signbit(x) ? -whole : whole;
}
