#include "host/aircraft/flight_math.h"

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RADIANS_PER_DEGREE = PI / 180.0;

// Taylor series on [-pi/4, pi/4]; the first omitted term is below 1e-17.
double sin_near_zero(double x) {
    double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double cos_near_zero(double x) {
    double x2 = x * x;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// sin and cos of an angle in degrees, by its octant.
void sin_cos(double degrees, double& s, double& c) {
    double d = wrap_degrees(degrees);
    int quadrant = static_cast<int>(d / 90.0);
    double within = d - 90.0 * quadrant; // 0 to 90
    double a = (within <= 45.0 ? within : within - 90.0) * RADIANS_PER_DEGREE;
    double sa = sin_near_zero(a);
    double ca = cos_near_zero(a);
    if (within > 45.0) { // sin(90 + a) = cos a, cos(90 + a) = -sin a
        double t = sa;
        sa = ca;
        ca = -t;
    }
    switch (quadrant & 3) {
    case 0:
        s = sa, c = ca;
        break;
    case 1:
        s = ca, c = -sa;
        break;
    case 2:
        s = -sa, c = -ca;
        break;
    default:
        s = -ca, c = sa;
        break;
    }
}

// atan on [0, 1], in radians: two half-angle steps bring the argument under
// tan(pi/16), where the series converges fast.
double atan_unit(double x) {
    for (int i = 0; i < 2; ++i)
        x = x / (1.0 + std::sqrt(1.0 + x * x));
    double x2 = x * x;
    double power = x;
    double sum = x;
    for (int n = 1; n <= 12; ++n) {
        power = -power * x2;
        sum += power / static_cast<double>(2 * n + 1);
    }
    return 4.0 * sum;
}

} // namespace

double wrap_degrees(double degrees) {
    if (!std::isfinite(degrees))
        return 0.0;
    double d = std::fmod(degrees, 360.0); // exact
    if (d < 0.0)
        d += 360.0;
    return d >= 360.0 ? 0.0 : d + 0.0; // + 0.0 turns -0.0 into 0.0
}

double degrees_between(double a, double b) {
    double d = wrap_degrees(b - a);
    return d >= 180.0 ? d - 360.0 : d;
}

double flight_sin_deg(double degrees) {
    double s = 0.0, c = 0.0;
    sin_cos(degrees, s, c);
    return s;
}

double flight_cos_deg(double degrees) {
    double s = 0.0, c = 0.0;
    sin_cos(degrees, s, c);
    return c;
}

double flight_atan2_deg(double y, double x) {
    if (x == 0.0 && y == 0.0)
        return 0.0;
    double ax = std::fabs(x);
    double ay = std::fabs(y);
    double a = ay <= ax ? atan_unit(ay / ax) : PI / 2.0 - atan_unit(ax / ay);
    if (x < 0.0)
        a = PI - a;
    return (y < 0.0 ? -a : a) / RADIANS_PER_DEGREE;
}
