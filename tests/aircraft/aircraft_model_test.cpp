// How the aircraft flies under its autopilot, step by step at 18 a second.
#include <gtest/gtest.h>

#include <cmath>

#include "host/aircraft/aircraft_model.h"
#include "host/aircraft/flight_math.h"
#include "host/aircraft/flight_variables.h"

namespace {

namespace fv = flight_var;

// The tests are written in seconds and multiplied by this, so 10 seconds are 180 ticks, as the
// first test checks.
constexpr int SECOND = TICKS_PER_SECOND;

class Flight : public testing::Test {
  protected:
    void start(const char* preset) { ASSERT_TRUE(model.start(preset, store)); }
    void fly(int ticks) {
        for (int i = 0; i < ticks; ++i)
            model.step(store);
    }
    // The parameter defaults to 1, and the assertion requires the model to handle the id.
    void send(uint32_t id, int32_t param = 1) { ASSERT_TRUE(model.key_event(id, param, store)); }
    double var(uint32_t token) const { return store.real(token); }
    // This is the wheels' height above the runway: the altitude less 406 ft in all, the same
    // offset land() subtracts. The panel test holds the published ground height to it.
    double wheels_ft() const { return var(fv::AIRCRAFT_ALTITUDE) - 400.0 - 6.0; }

    VariableStore store;
    AircraftModel model;
};

// TICK starts at 0 and gains one per step; starting another preset resets it to 0.
TEST_F(Flight, TickCountsEighteenASecondFromTheStart) {
    start("cruise");
    EXPECT_EQ(var(fv::TICK), 0.0);
    fly(10 * SECOND);
    EXPECT_EQ(var(fv::TICK), 180.0);
    fly(1);
    EXPECT_EQ(var(fv::TICK), 181.0);
    start("approach");
    EXPECT_EQ(var(fv::TICK), 0.0);
}

TEST_F(Flight, HeadingHoldTurnsAtStandardRateAndHolds) {
    struct Case {
        bool turbulence;
        double rate_limit;
    };
    // With the event 0x10111 sent, the turn rate limit halves from 3 to 1.5 degrees a second.
    for (Case c : {Case{false, 3.0}, Case{true, 1.5}}) {
        SCOPED_TRACE(c.turbulence ? "TURB" : "normal");
        start("cruise");
        send(0x1002C); // AP on
        if (c.turbulence)
            send(0x10111);
        send(0x101FA, 300); // 80 degrees right of 220
        send(0x10106);
        double fastest = 0.0;
        for (int i = 0; i < 90 * SECOND; ++i) {
            fly(1);
            fastest = std::max(fastest, std::fabs(model.state().turn_rate_dps));
        }
        // The fastest rate seen must equal the limit within 1e-9: the turn reaches the limit and
        // never goes past it. An 80-degree turn takes about 27 s at 3°/s and about 53 s at 1.5°/s,
        // both inside the 90 s flown.
        EXPECT_LE(fastest, c.rate_limit + 1e-9);
        EXPECT_GE(fastest, c.rate_limit - 1e-9);
        EXPECT_NEAR(degrees_between(var(fv::AIRCRAFT_HEADING), 300.0), 0.0, 0.1);
        // Across north the short way round.
        send(0x101FA, 10);
        // From 300 to 10 is 70 degrees right across north, about 47 s at 1.5°/s. It finishes
        // inside 60 s only if the model turns the short way rather than 290 degrees left.
        fly(60 * SECOND);
        EXPECT_NEAR(degrees_between(var(fv::AIRCRAFT_HEADING), 10.0), 0.0, 0.1);
    }
}

TEST_F(Flight, AltitudeHoldDescendsAtTheSetRateAndCapturesTheTarget) {
    start("cruise");
    send(0x1002C);
    send(0x1024C, 8000);
    send(0x10110);
    send(0x101F4, -2000);
    fly(30 * SECOND);
    // 1000 ft in 30 s at 2000 fpm, less the 67 ft of the four seconds it
    // takes to reach that rate at 500 fpm a second.
    EXPECT_NEAR(var(fv::AIRCRAFT_ALTITUDE), 9000.0 + 66.7, 5.0);
    EXPECT_EQ(var(fv::AP_VERTICAL_SPEED), -2000.0);
    // This variable is metres a second in 1/256 units: 0.3048 / 60 × 256 = 1.30048 per fpm, so
    // -2000 fpm gives -2600.96.
    EXPECT_NEAR(var(fv::VERTICAL_SPEED_M256), -2000.0 * 1.30048, 1e-6);
    double lowest = var(fv::AIRCRAFT_ALTITUDE);
    for (int i = 0; i < 150 * SECOND; ++i) {
        fly(1);
        lowest = std::min(lowest, var(fv::AIRCRAFT_ALTITUDE));
    }
    // The capture may dip below the 8000 ft target by less than 25 ft, and must settle within 20
    // ft with the commanded rate back at 0.
    EXPECT_GT(lowest, 8000.0 - 25.0);
    EXPECT_NEAR(var(fv::AIRCRAFT_ALTITUDE), 8000.0, 20.0);
    EXPECT_EQ(var(fv::AP_VERTICAL_SPEED), 0.0);
    EXPECT_NEAR(var(fv::AIRCRAFT_ALTITUDE_M), var(fv::AIRCRAFT_ALTITUDE) * 0.3048, 1e-9);
}

TEST_F(Flight, AutothrottleHoldsTheSelectedSpeedAndMach) {
    start("cruise");
    send(0x101F5, 200);
    fly(60 * SECOND);
    EXPECT_NEAR(model.state().ias_kt, 200.0, 0.5);
    send(0x1017B); // Mach 0.39 at 10000 ft is below 0.40: the target takes 0.40
    // 26214 is floor(0.40 × 65536), the bottom of the Mach target's range.
    EXPECT_EQ(var(fv::AT_MACH_TARGET), 26214.0 / 65536);
    EXPECT_EQ(var(fv::AT_SPEED_HOLD), 0.0);
    fly(60 * SECOND);
    // AIRCRAFT_MACH holds Mach times 20480, so dividing by 20480 recovers Mach.
    EXPECT_NEAR(var(fv::AIRCRAFT_MACH) / 20480.0, 0.40, 0.002);
}

// The approach preset: 12 nm out, 3000 ft, on a 30-degree cut to the
// localizer with NAV2 tuned. The autoland's commands arrive as the panel
// sends them, by height.
struct LandingResult {
    // The vertical speed at touchdown, negative when descending.
    double touchdown_fpm;
    // The distance along the 250-degree landing direction from the origin to where the aircraft
    // came to rest.
    double stopped_after_threshold_m;
};

// Flies the approach with ILS selected and sends the rest by wheel height, each once: LAND mode
// below 350 ft when land_mode is set, then the speed-hold-off event and the two zero-parameter
// events below 35 ft, then the spoilers below 10 ft. The loop ends on the ground at zero speed or
// after 900 seconds; in the second case the expectations below fail.
LandingResult land(bool land_mode) {
    VariableStore store;
    AircraftModel model;
    model.start("approach", store);
    model.key_event(0x100BC, 1, store); // ILS
    bool retarded = false, spoilers = false, land_armed = false;
    for (int i = 0; i < 900 * SECOND && !(model.state().on_ground && model.state().ias_kt == 0.0);
         ++i) {
        model.step(store);
        double wheels = store.real(fv::AIRCRAFT_ALTITUDE) - 406.0;
        if (land_mode && !land_armed && wheels < 350.0) {
            model.key_event(0x1010D, 1, store);
            land_armed = true;
        }
        if (!retarded && wheels < 35.0) {
            model.key_event(0x1022E, 1, store);
            model.key_event(0x1011C, 0, store);
            model.key_event(0x1011D, 0, store);
            retarded = true;
        }
        if (!spoilers && wheels < 10.0) {
            model.key_event(0x10115, 1, store);
            spoilers = true;
        }
        // 0x10210 is sent on every step in which ROLLOUT_TRIGGER reads 1, not only once.
        if (store.real(fv::ROLLOUT_TRIGGER) == 1.0)
            model.key_event(0x10210, 1, store);
    }
    const AircraftState& s = model.state();
    EXPECT_TRUE(s.on_ground);
    EXPECT_EQ(s.ias_kt, 0.0);
    EXPECT_NEAR(store.real(fv::AIRCRAFT_HEADING), 250.0, 0.5);
    // along is the position projected on the 250-degree heading, negated. right is the projection
    // on 340 degrees, 90 to the right of it, which is the sideways distance from the centreline
    // through the origin.
    double along = -(s.east_m * flight_sin_deg(250.0) + s.north_m * flight_cos_deg(250.0));
    double right = s.east_m * flight_sin_deg(340.0) + s.north_m * flight_cos_deg(340.0);
    EXPECT_NEAR(right, 0.0, 10.0) << "off the centreline";
    // Negating along again gives the distance travelled past the origin in the landing direction.
    return {s.touchdown_vs_fpm, -along};
}

TEST_F(Flight, ApproachCapturesLocalizerThenGlideSlope) {
    start("approach");
    send(0x100BC);
    bool heading_dropped_first = false;
    for (int i = 0; i < 400 * SECOND && !model.state().gs_captured; ++i) {
        fly(1);
        // This is set at a step where the localizer is captured, HDG hold has dropped and ALT HOLD
        // is still on, which shows the lateral capture came before the glide slope; glide-slope
        // capture then clears ALT HOLD.
        if (model.state().loc_captured && var(fv::AP_HDG_HOLD) == 0.0 &&
            var(fv::AP_ALT_HOLD) == 1.0)
            heading_dropped_first = true;
    }
    EXPECT_TRUE(heading_dropped_first);
    ASSERT_TRUE(model.state().gs_captured);
    EXPECT_EQ(var(fv::AP_ALT_HOLD), 0.0);
    fly(60 * SECOND);
    EXPECT_LT(std::fabs(var(fv::LOC_DEVIATION)), 5.0);
    EXPECT_LT(std::fabs(var(fv::GS_DEVIATION)), 25.0);
    EXPECT_EQ(var(fv::NAV_COURSE), 250.0);
}

TEST_F(Flight, LandModeFlaresToASoftTouchdownOnTheCentreline) {
    LandingResult flared = land(true);
    // With the flare, touchdown falls between 60 and 200 fpm down; without LAND mode it must be
    // harder than 600 fpm.
    EXPECT_LT(flared.touchdown_fpm, -60.0);
    EXPECT_GT(flared.touchdown_fpm, -200.0);
    EXPECT_GT(flared.stopped_after_threshold_m, 300.0);
    EXPECT_LT(flared.stopped_after_threshold_m, 3000.0) << "past the runway's end";
    LandingResult unflared = land(false);
    EXPECT_LT(unflared.touchdown_fpm, -600.0);
}

// The panel's height above the ground, from the aircraft's altitude in
// metres and the ground's elevation in 1/256 metre, is the wheels' height
// above the runway in every frame down to the rollout; a value a scenario
// spoils is written anew at the next step.
TEST_F(Flight, HeightAboveTheGroundIsPublishedEveryStep) {
    start("approach");
    send(0x100BC); // ILS
    send(0x1010D); // LAND mode: the flare
    auto panel_height_ft = [this] {
        // Metres × 3.280843 give feet; the ground's 1/256-metre units × 0.012815792, which is
        // 3.280843 / 256, also give feet; 6 ft is taken off as in wheels_ft.
        return var(fv::AIRCRAFT_ALTITUDE_M) * 3.280843 -
               var(fv::GROUND_ELEVATION_M256) * 0.012815792 - 6.0;
    };
    int steps = 0;
    for (; steps < 900 * SECOND && !model.state().on_ground; ++steps) {
        // Both inputs are spoiled before every step, so the check passes only if each step writes
        // them anew.
        store.set_real(fv::GROUND_ELEVATION_M256, 0.0);
        store.set_real(fv::AIRCRAFT_ALTITUDE_M, -1.0);
        fly(1);
        ASSERT_NEAR(panel_height_ft(), wheels_ft(), 0.01) << "step " << steps;
    }
    EXPECT_TRUE(model.state().on_ground);
    EXPECT_GT(steps, 100 * SECOND);
    EXPECT_NEAR(panel_height_ft(), 0.0, 0.01);
}

TEST_F(Flight, NeedlesLieAtFullScaleWhenNavTwoIsTunedElsewhere) {
    start("approach");
    send(0x100BC);
    send(0x1006d); // 111.30: no localizer there
    fly(20 * SECOND);
    // 127 is where both needles lie with no localizer on NAV2's frequency. With nothing captured
    // HDG hold stays on, and capture follows within 60 s once 0x1006c brings the radio back.
    EXPECT_EQ(var(fv::LOC_DEVIATION), 127.0);
    EXPECT_EQ(var(fv::GS_DEVIATION), 127.0);
    EXPECT_FALSE(model.state().loc_captured);
    EXPECT_EQ(var(fv::AP_HDG_HOLD), 1.0);
    send(0x1006c); // back on 110.30
    fly(60 * SECOND);
    EXPECT_TRUE(model.state().loc_captured);
    EXPECT_LT(std::fabs(var(fv::LOC_DEVIATION)), 127.0);
}

} // namespace
