// What the real annunciator and panel show of the aircraft agrees with what
// it does: each Mach hundredth the knob can set and the speed SPD SEL takes
// read the same on both gauges, and the aircraft captures the glide slope
// where the annunciator shows the capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/aircraft/flight_variables.h"
#include "tests/aircraft/module_panel.h"

namespace {

namespace fv = flight_var;
using aircraft_test::ModulePanel;

constexpr std::size_t FMA_THRUST_STATE = 5;
constexpr std::size_t FMA_VERTICAL_STATE = 11;
constexpr std::size_t AP_SPEED_WINDOW = 17;
constexpr int32_t KNOB_LEFT_X = 60, KNOB_RIGHT_X = 80, KNOB_Y = 50;

std::string text(const GaugeInstance& gauge, std::size_t index) {
    return gauge.elements.at(index).text.get();
}

class GaugesReadTheAircraft : public testing::Test {
  protected:
    void start(const char* preset) {
        ap = &bench.load("Tessel_AP");
        fma = &bench.load("Tessel_FMA");
        ASSERT_EQ(bench.session().start_aircraft(preset), "");
        vars().set_real(fv::AP_ENGAGED, 1.0);
    }
    VariableStore& vars() { return bench.session().variables(); }
    void frame() { bench.session().step(); }

    ModulePanel bench;
    GaugeInstance* ap = nullptr;
    GaugeInstance* fma = nullptr;
};

// From 0.40 up to 0.90 and back down, one knob step a frame. Held in 1/65536
// steps rounded down, a hundredth reads as its thousandths on the
// annunciator; 0.50 and 0.75 are whole steps, held exactly, and read one up.
TEST_F(GaugesReadTheAircraft, EveryMachHundredthReadsTheSameOnBothGauges) {
    start("cruise");
    vars().set_real(fv::AT_SPEED_HOLD, 0.0);
    vars().set_real(fv::AT_MACH_HOLD, 1.0);
    vars().set_real(fv::AT_MACH_TARGET, 0.40);
    frame();
    auto expect_reads = [&](int hundredths) {
        SCOPED_TRACE(hundredths);
        int thousandths = hundredths * 10 + (hundredths % 25 == 0 ? 1 : 0);
        EXPECT_EQ(text(*ap, AP_SPEED_WINDOW), "." + std::to_string(hundredths));
        EXPECT_EQ(text(*fma, FMA_THRUST_STATE), std::to_string(thousandths));
        double held = vars().real(fv::AT_MACH_TARGET);
        EXPECT_EQ(held, std::floor(hundredths / 100.0 * 65536.0) / 65536.0);
    };
    for (int hundredths = 41; hundredths <= 90; ++hundredths) {
        bench.panel().click(*ap, KNOB_RIGHT_X, KNOB_Y);
        frame();
        expect_reads(hundredths);
    }
    bench.panel().click(*ap, KNOB_RIGHT_X, KNOB_Y); // stays at the top
    frame();
    expect_reads(90);
    for (int hundredths = 89; hundredths >= 40; --hundredths) {
        bench.panel().click(*ap, KNOB_LEFT_X, KNOB_Y);
        frame();
        expect_reads(hundredths);
    }
}

// SPD SEL with no target set takes the present speed, which the autothrottle
// has left between whole knots, as a whole knot.
TEST_F(GaugesReadTheAircraft, SpeedSelectTakesThePresentSpeedInWholeKnots) {
    start("cruise");
    vars().set_real(fv::AT_SPEED_TARGET, 200.0);
    for (int i = 0; i < 100; ++i)
        frame();
    double speed = bench.session().aircraft().state().ias_kt;
    ASSERT_NE(speed, std::round(speed));
    vars().set_real(fv::AT_SPEED_HOLD, 0.0);
    vars().set_real(fv::AT_SPEED_TARGET, 0.0);
    frame();
    speed = bench.session().aircraft().state().ias_kt;
    bench.panel().click(*ap, 40, 15); // SPD SEL
    double target = vars().real(fv::AT_SPEED_TARGET);
    EXPECT_EQ(target, std::round(speed));
    frame();
    std::string knots = std::to_string(static_cast<int>(target));
    EXPECT_EQ(text(*ap, AP_SPEED_WINDOW), knots);
    EXPECT_EQ(text(*fma, FMA_THRUST_STATE), knots);
}

// The approach preset meets the glide slope from below, level at 3000 ft
// under ALT HOLD. The aircraft acts on the needle of the frame before, so it
// captures one frame after the annunciator first shows G/S CAP, then holds
// its height until the path comes down to it, and the annunciator shows the
// capture all the way down.
TEST_F(GaugesReadTheAircraft, GlideSlopeCapturesWhereTheAnnunciatorShowsIt) {
    start("approach");
    vars().set_real(fv::AP_APPROACH_HOLD, 1.0);
    auto shown_captured = [&] {
        std::string state = text(*fma, FMA_VERTICAL_STATE);
        return state == "CAP" || state == "TRK";
    };
    int64_t shown_at = -1;
    for (int i = 0; i < 600 * 18 && !bench.session().aircraft().state().gs_captured; ++i) {
        frame();
        if (shown_at < 0 && shown_captured())
            shown_at = bench.session().frames();
    }
    ASSERT_TRUE(bench.session().aircraft().state().gs_captured);
    EXPECT_EQ(bench.session().frames(), shown_at + 1);
    EXPECT_EQ(vars().real(fv::AP_ALT_HOLD), 0.0);

    const AircraftState& flight = bench.session().aircraft().state();
    double captured_at_ft = flight.altitude_ft;
    double highest_fpm = flight.vs_fpm;
    while (flight.altitude_ft > 600.0) {
        frame();
        ASSERT_TRUE(shown_captured()) << "at " << flight.altitude_ft << " ft";
        highest_fpm = std::max(highest_fpm, flight.vs_fpm);
    }
    EXPECT_LE(highest_fpm, 0.0) << "climbed to the path";
    EXPECT_LT(std::fabs(vars().real(fv::GS_DEVIATION)), 25.0);
    EXPECT_NEAR(captured_at_ft, 3000.0, 1.0);
}

} // namespace
