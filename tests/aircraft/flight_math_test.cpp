// The model's own trigonometry against the library's, where the library is
// exact enough to judge it.
#include <gtest/gtest.h>

#include <cmath>

#include "host/aircraft/flight_math.h"

namespace {

// PI carries more digits than a double holds, so PI / 180.0 gives the library the nearest double
// to each true angle.
constexpr double PI = 3.14159265358979323846;

TEST(FlightMath, SineAndCosineMatchTheLibrary) {
    // Steps of 0.37 from -725 to 725 give about 3920 angles and cross two full turns each way, so
    // angles far outside one turn and below zero are compared too.
    for (double degrees = -725.0; degrees <= 725.0; degrees += 0.37) {
        SCOPED_TRACE(degrees);
        double radians = degrees * PI / 180.0;
        EXPECT_NEAR(flight_sin_deg(degrees), std::sin(radians), 1e-12);
        EXPECT_NEAR(flight_cos_deg(degrees), std::cos(radians), 1e-12);
    }
    // The compass points come out exact.
    EXPECT_EQ(flight_sin_deg(90.0), 1.0);
    EXPECT_EQ(flight_cos_deg(180.0), -1.0);
    EXPECT_EQ(flight_sin_deg(270.0), -1.0);
    EXPECT_EQ(flight_cos_deg(360.0), 1.0);
}

TEST(FlightMath, ArcTangentCoversEveryQuadrant) {
    const double values[] = {-1e6, -3.0, -1.0, -0.2, -1e-9, 0.0, 1e-9, 0.5, 1.0, 7.0, 1e6};
    for (double y : values) {
        for (double x : values) {
            SCOPED_TRACE(testing::Message() << "y " << y << " x " << x);
            if (x == 0.0 && y == 0.0)
                continue;
            EXPECT_NEAR(flight_atan2_deg(y, x), std::atan2(y, x) * 180.0 / PI, 1e-10);
        }
    }
}

TEST(FlightMath, AnglesFoldIntoTheirRanges) {
    struct Case {
        double in, wrapped;
    };
    // Expected folds: 725 is two turns (720) plus 5, -1 comes out 359, and NaN and infinity both
    // fold to 0.0.
    const Case wraps[] = {{0.0, 0.0},   {-0.0, 0.0},   {360.0, 0.0}, {-1.0, 359.0},
                          {725.0, 5.0}, {-720.0, 0.0}, {NAN, 0.0},   {INFINITY, 0.0}};
    for (const Case& c : wraps) {
        SCOPED_TRACE(c.in);
        double got = wrap_degrees(c.in);
        EXPECT_EQ(got, c.wrapped);
        // EXPECT_EQ treats -0.0 as equal to 0.0, so only this sign check tells a negative zero
        // from a positive one.
        EXPECT_FALSE(std::signbit(got));
    }
    // The result is the signed short way from the first angle to the second: 10 - 350 = -340, plus
    // 360, gives 20.
    EXPECT_EQ(degrees_between(350.0, 10.0), 20.0);
    EXPECT_EQ(degrees_between(10.0, 350.0), -20.0);
    // A half turn comes out -180, not +180, so the range holds -180 and stops short of +180.
    EXPECT_EQ(degrees_between(0.0, 180.0), -180.0);
    EXPECT_EQ(degrees_between(220.0, 250.0), 30.0);
}

} // namespace
