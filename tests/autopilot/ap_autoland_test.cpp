// The autoland step by table: paths of heights after arming at 2000 ft,
// with the events each evaluation must send; several thresholds may pass
// in one evaluation, an exact threshold height passes none. Then the rollout
// step's count and its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/autopilot/ap_panel_bench.h"

namespace {

// Arms autoland at 2000 ft, then walks tables of heights one evaluation at a time and compares the
// key events each evaluation sends with the rows expected for the thresholds it crosses. Each row
// goes out at most once per armed sequence, so a drop across several thresholds sends their rows
// joined in falling order. The tests after the table check how the step base is added and
// saturated, how altitude and ground combine into the height that decides arming, and how the
// rollout step counts evaluations.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// With AUTOLAND_STEP_BASE at 1000.
const Events row_350 = {{0x10116, 1}, {0x1010D, 1}, {0x100AA, 1080}};
// The 0x100AA parameter in each row is the base plus a fixed offset (1080, 1300 and 1200 here),
// which the saturation test checks as plus_80, plus_300 and plus_200.
const Events row_100 = {{0x100AA, 1300}};
const Events row_35 = {{0x1022E, 1}, {0x10231, 1}, {0x100AA, 1200},
                       {0x1011C, 0}, {0x1011D, 0}, {0x10111, 1}};
const Events row_10 = {{0x10116, 1}, {0x10115, 1}, {0x10118, 1}};

// Rows are appended in the order given, which must be the order one evaluation sends them when it
// crosses several thresholds.
Events joined(std::initializer_list<Events> rows) {
    Events all;
    for (const Events& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

struct Step {
    double height; // feet over ground at elevation 0; a whole number plus 0.5
    Events sent;
};

struct AutolandCase {
    const char* name;
    std::vector<Step> steps;
};

// Every case starts armed at 2000 ft, and an empty Events means that step must send nothing: 350
// itself crosses nothing while 349 does, climbing back to 2000 neither resends nor re-opens a
// passed row, and nothing follows once all four rows are out.
const AutolandCase autoland_cases[] = {
    {"at_350_nothing", {{350, {}}, {349, row_350}}},
    {"at_100_nothing", {{349, row_350}, {100, {}}, {99, row_100}}},
    {"at_35_nothing", {{349, row_350}, {99, row_100}, {35, {}}, {34, row_35}}},
    {"at_10_nothing", {{349, row_350}, {99, row_100}, {34, row_35}, {10, {}}, {9, row_10}}},
    {"one_row_at_a_time",
     {{400, {}},
      {349, row_350},
      {300, {}},
      {99, row_100},
      {50, {}},
      {34, row_35},
      {20, {}},
      {9, row_10},
      {0, {}}}},
    {"400_to_30", {{400, {}}, {30, joined({row_350, row_100, row_35})}, {30, {}}}},
    {"2000_to_5", {{5, joined({row_350, row_100, row_35, row_10})}, {5, {}}}},
    {"below_ground", {{-500, joined({row_350, row_100, row_35, row_10})}}},
    {"only_forward", {{349, row_350}, {2000, {}}, {99, row_100}, {2000, {}}, {349, {}}}},
    {"done_holds", {{9, joined({row_350, row_100, row_35, row_10})}, {2000, {}}, {0, {}}}},
};

class ApAutoland : public ApPanelBench, public ::testing::WithParamInterface<AutolandCase> {};

TEST_P(ApAutoland, passes_its_thresholds) {
    set(token::AUTOLAND_STEP_BASE, 1000);
    set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(2000));
    frame();
    ASSERT_TRUE(click(at::AUTO_LAND));
    // The lamp image 1.0 shows the armed state, and arming itself sends no events.
    frame();
    ASSERT_EQ(image(element::AUTO_LAND_LAMP), 1.0);
    ASSERT_EQ(events(), Events{});

    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("height " + std::to_string(step.height));
        set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(static_cast<int32_t>(step.height)));
        frame();
        // events() hands back what was sent since it was last read, so each step sees only its own
        // evaluation.
        EXPECT_EQ(events(), step.sent);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ApAutoland, ::testing::ValuesIn(autoland_cases),
                         [](const auto& row) { return std::string(row.param.name); });

using ApSequencers = ApPanelBench;

TEST_F(ApSequencers, step_base_saturates_and_nan_counts_as_zero) {
    struct Case {
        double base;
        int32_t plus_80, plus_300, plus_200;
    };
    // Each row traces base + 80, +300 and +200 through the conversion: 2147483600 + 80 passes
    // INT32_MAX and clamps to it, -2147483700 + 80 = -2147483620 fits though the base alone does
    // not, -3e9 clamps every sum to INT32_MIN, and -0.5 + 80 = 79.5 gives 79. A NaN base makes
    // every parameter 0.
    const Case cases[] = {
        {NaN, 0, 0, 0},
        {2147483600.0, 2147483647, 2147483647, 2147483647},
        {-2147483700.0, -2147483620, -2147483400, -2147483500},
        {-3e9, INT32_MIN, INT32_MIN, INT32_MIN},
        {-0.5, 79, 299, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("base " + std::to_string(c.base));
        set(token::AUTOLAND_STEP_BASE, c.base);
        set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(2000));
        frame();
        ASSERT_TRUE(click(at::AUTO_LAND));
        frame();
        ASSERT_EQ(image(element::AUTO_LAND_LAMP), 1.0);
        set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(5));
        frame();
        const Events sent = events();
        // Falling from 2000 to 5 ft crosses all four thresholds at once: 3 + 1 + 6 + 3 = 13
        // events, the offset parameters sitting at index 2 (row_350), 3 (row_100) and 6 (row_35).
        ASSERT_EQ(sent.size(), 13u);
        EXPECT_EQ(sent[2], (KeyEventRecord{0x100AA, c.plus_80}));
        EXPECT_EQ(sent[3], (KeyEventRecord{0x100AA, c.plus_300}));
        EXPECT_EQ(sent[6], (KeyEventRecord{0x100AA, c.plus_200}));
        // disarmed below 1500 ft; the next evaluation resets the sequence
        ASSERT_TRUE(click(at::AUTO_LAND));
        frame();
        ASSERT_EQ(image(element::AUTO_LAND_LAMP), -1.0);
    }
}

TEST_F(ApSequencers, height_counts_the_ground_and_bad_altitudes_read_as_zero_feet) {
    struct Case {
        double altitude_m, ground_m256;
        bool arms; // above 1500 ft
    };
    // ground_m256 holds 256 times the ground elevation in metres, and only a height strictly above
    // 1500 ft arms.
    const Case cases[] = {
        {459.4856, 0, true},        // 1501 ft
        {459.1808, 0, false},       // 1500 ft: not above
        {1000, 256 * 500.0, true},  // 3274.8 - 1640.4 = 1634 ft
        {1000, 256 * 550.0, false}, // 1470 ft
        {NaN, 0, false},
        {1e300, 0, true},  // saturates high
        {INF, INF, false}, // inf - inf: NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("altitude " + std::to_string(c.altitude_m) + " ground " +
                     std::to_string(c.ground_m256));
        set(token::AIRCRAFT_ALTITUDE_M, c.altitude_m);
        set(token::GROUND_ELEVATION_M256, c.ground_m256);
        frame();
        ASSERT_TRUE(click(at::AUTO_LAND));
        frame();
        EXPECT_EQ(image(element::AUTO_LAND_LAMP), c.arms ? 1.0 : -1.0);
        if (c.arms) {
            // A second click turns the armed autoland off, so the next case's click starts from
            // off.
            ASSERT_TRUE(click(at::AUTO_LAND));
        }
    }
}

TEST_F(ApSequencers, rollout_counts_to_four_across_disarming) {
    set(token::AIRCRAFT_ALTITUDE_M, metres_for_height(2000));
    set(token::ROLLOUT_END_VALUE, 100);
    set(token::ROLLOUT_ENABLE, 1);
    frame();
    ASSERT_TRUE(click(at::AUTO_LAND));
    frame();
    set(token::ROLLOUT_TRIGGER, 1.0);
    const Events fired = {{0x10210, 1}};
    const Events fourth = {{0x10210, 1}, {0x10034, 1}};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("evaluation " + std::to_string(n));
        frame();
        // With rollout enabled, end value 100 and the trigger set, every evaluation sends 0x10210
        // and every fourth adds 0x10034.
        EXPECT_EQ(events(), n % 4 == 0 ? fourth : fired);
    }
    // two more, then out: the count goes on from there after re-arming
    frame(2);
    events();
    set(token::ROLLOUT_END_VALUE, 59.99);
    frame();
    EXPECT_EQ(events(), (Events{{0x10210, 1}, {0x10119, 1}}));
    frame(3);
    EXPECT_EQ(events(), Events{});
    set(token::ROLLOUT_END_VALUE, 60);
    ASSERT_TRUE(click(at::AUTO_LAND));
    frame();
    // 60 does not end it, and after re-arming this is the 16th counted evaluation (12 + 2 + 1 +
    // 1), a multiple of four, so it sends both events.
    EXPECT_EQ(events(), fourth);
}

} // namespace
