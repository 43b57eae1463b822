// What the aircraft does with each kind of key event, one row per case: the
// variables set before, the event, the variable it must move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "host/aircraft/aircraft_events.h"
#include "host/aircraft/aircraft_model.h"
#include "host/aircraft/flight_variables.h"

namespace {

namespace fv = flight_var;

// One variable written into the store after the preset has started and before the event, so a row
// can begin from a state the preset itself does not give.
struct Setting {
    uint32_t token;
    double value;
};

// One row of the table test: the preset to start, the settings laid over it, the event id with its
// parameter, and the single variable read back afterwards with the value it must hold.
struct EventCase {
    const char* what;
    const char* preset;
    std::vector<Setting> before;
    uint32_t id;
    int32_t param;
    uint32_t token;
    double expected;
};

TEST(AircraftEvents, EachMovesWhatItCommands) {
    // The Mach rows follow the rounding rule above. 0.52 × 65536 = 34078.72, which is kept as
    // 34078. A target at 0.90 going up stays at floor(0.90 × 65536) = 58982. 0.78 going down
    // becomes floor(0.77 × 65536) = 50462. The cruise preset's present Mach gives 30801, which is
    // floor(0.47 × 65536). From NaN, up gives 26869, which is floor(0.41 × 65536).
    const EventCase cases[] = {
        {"AP master toggles on", "cruise", {}, 0x1002C, 1, fv::AP_ENGAGED, 1.0},
        {"AP master toggles off", "approach", {}, 0x1002C, 1, fv::AP_ENGAGED, 0.0},
        {"AT disarm drops speed hold", "cruise", {}, 0x10144, 1, fv::AT_SPEED_HOLD, 0.0},
        {"SPD SEL unarmed does nothing",
         "cruise",
         {{fv::AT_ARMED, 0.0}, {fv::AT_SPEED_HOLD, 0.0}},
         0x10163,
         1,
         fv::AT_SPEED_HOLD,
         0.0},
        {"SPD SEL takes the present speed when unset",
         "cruise",
         {{fv::AT_SPEED_HOLD, 0.0}, {fv::AT_SPEED_TARGET, 0.0}},
         0x10163,
         1,
         fv::AT_SPEED_TARGET,
         250.0},
        {"MACH SEL clears speed hold", "cruise", {}, 0x1017B, 1, fv::AT_SPEED_HOLD, 0.0},
        // Mach targets in whole hundredths of 1/65536 steps, rounded down.
        {"MACH SEL takes the present Mach",
         "cruise",
         {},
         0x1017B,
         1,
         fv::AT_MACH_TARGET,
         30801.0 / 65536},
        {"MACH SEL holds a set target as the knob would",
         "cruise",
         {{fv::AT_MACH_TARGET, 0.52}},
         0x1017B,
         1,
         fv::AT_MACH_TARGET,
         34078.0 / 65536},
        {"speed target bounded below", "cruise", {}, 0x101F5, 50, fv::AT_SPEED_TARGET, 100.0},
        {"speed target set", "cruise", {}, 0x101F5, 235, fv::AT_SPEED_TARGET, 235.0},
        {"Mach up stays at 0.90",
         "cruise",
         {{fv::AT_MACH_TARGET, 0.90}},
         0x1017C,
         1,
         fv::AT_MACH_TARGET,
         58982.0 / 65536},
        {"Mach down in hundredths",
         "cruise",
         {{fv::AT_MACH_TARGET, 0.78}},
         0x1017D,
         1,
         fv::AT_MACH_TARGET,
         50462.0 / 65536},
        {"Mach down stays at 0.40",
         "cruise",
         {{fv::AT_MACH_TARGET, 0.40}},
         0x1017D,
         1,
         fv::AT_MACH_TARGET,
         26214.0 / 65536},
        {"Mach up from no number starts at the bottom",
         "cruise",
         {{fv::AT_MACH_TARGET, std::nan("")}},
         0x1017C,
         1,
         fv::AT_MACH_TARGET,
         26869.0 / 65536},
        {"VOR LOC on", "approach", {}, 0x100C1, 1, fv::AP_NAV_HOLD, 1.0},
        {"ILS clears NAV", "approach", {{fv::AP_NAV_HOLD, 1.0}}, 0x100BC, 1, fv::AP_NAV_HOLD, 0.0},
        {"VOR LOC clears ILS",
         "approach",
         {{fv::AP_APPROACH_HOLD, 1.0}},
         0x100C1,
         1,
         fv::AP_APPROACH_HOLD,
         0.0},
        {"heading 359 up wraps to 0",
         "cruise",
         {{fv::AP_HEADING_TARGET, 359.0}},
         0x10157,
         1,
         fv::AP_HEADING_TARGET,
         0.0},
        {"heading 0 down wraps to 359",
         "cruise",
         {{fv::AP_HEADING_TARGET, 0.0}},
         0x10158,
         1,
         fv::AP_HEADING_TARGET,
         359.0},
        {"heading set folds 370", "cruise", {}, 0x101FA, 370, fv::AP_HEADING_TARGET, 10.0},
        {"heading set folds -90", "cruise", {}, 0x101FA, -90, fv::AP_HEADING_TARGET, 270.0},
        {"HDG mode clears ILS",
         "approach",
         {{fv::AP_HDG_HOLD, 0.0}, {fv::AP_APPROACH_HOLD, 1.0}},
         0x10106,
         1,
         fv::AP_APPROACH_HOLD,
         0.0},
        {"HDG mode toggles off", "approach", {}, 0x10106, 1, fv::AP_HDG_HOLD, 0.0},
        {"pitch wheel down",
         "approach",
         {{fv::AP_VERTICAL_SPEED, -700.0}},
         0x10167,
         0,
         fv::AP_VERTICAL_SPEED,
         -800.0},
        {"pitch wheel up", "approach", {}, 0x10166, 0, fv::AP_VERTICAL_SPEED, 100.0},
        {"pitch wheel without autopilot", "cruise", {}, 0x10166, 0, fv::AP_VERTICAL_SPEED, 0.0},
        {"altitude target set", "cruise", {}, 0x1024C, 12300, fv::AP_ALTITUDE_TARGET, 12300.0},
        {"altitude target bounded", "cruise", {}, 0x1024C, 99999, fv::AP_ALTITUDE_TARGET, 50000.0},
        {"ALT HOLD on", "cruise", {}, 0x10110, 1, fv::AP_ALT_HOLD, 1.0},
        {"ALT HOLD off", "approach", {}, 0x10118, 1, fv::AP_ALT_HOLD, 0.0},
        {"vertical speed in hundreds",
         "approach",
         {},
         0x101F4,
         -1500,
         fv::AP_VERTICAL_SPEED,
         -1500.0},
        {"vertical speed bounded", "approach", {}, 0x101F4, 9000, fv::AP_VERTICAL_SPEED, 6000.0},
        {"token -1 under ALT HOLD starts down at 1000",
         "approach",
         {{fv::AP_ALTITUDE_TARGET, 2000.0}},
         0x101F4,
         -1,
         fv::AP_VERTICAL_SPEED,
         -1000.0},
        {"token 1 follows the target, not its sign",
         "approach",
         {{fv::AP_ALTITUDE_TARGET, 2000.0}},
         0x101F4,
         1,
         fv::AP_VERTICAL_SPEED,
         -1000.0},
        {"token inside 100 ft levels",
         "approach",
         {{fv::AP_ALTITUDE_TARGET, 3050.0}, {fv::AP_VERTICAL_SPEED, 500.0}},
         0x101F4,
         1,
         fv::AP_VERTICAL_SPEED,
         0.0},
        {"token without ALT HOLD levels",
         "approach",
         {{fv::AP_ALT_HOLD, 0.0}, {fv::AP_VERTICAL_SPEED, -900.0}},
         0x101F4,
         1,
         fv::AP_VERTICAL_SPEED,
         0.0},
        {"altitude knob up", "cruise", {}, 0x10164, 1, fv::AP_ALTITUDE_TARGET, 10100.0},
        {"altitude knob down", "cruise", {}, 0x10165, 1, fv::AP_ALTITUDE_TARGET, 9900.0},
        {"AT speed hold off", "approach", {}, 0x1022E, 1, fv::AT_SPEED_HOLD, 0.0},
        {"AT Mach hold off",
         "approach",
         {{fv::AT_MACH_HOLD, 1.0}},
         0x10231,
         1,
         fv::AT_MACH_HOLD,
         0.0},
        {"spoilers armed enable the rollout", "approach", {}, 0x10115, 1, fv::ROLLOUT_ENABLE, 1.0},
    };
    // Every row gets a fresh store and model, so the order of the rows does not matter and one
    // row's state cannot reach the next.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        VariableStore store;
        AircraftModel model;
        // The settings are written after start, so they replace whatever the preset put into those
        // variables.
        ASSERT_TRUE(model.start(c.preset, store));
        for (const Setting& setting : c.before)
            store.set_real(setting.token, setting.value);
        // key_event answers true for every id the model handles, whether or not the event changes
        // anything, as the "SPD SEL unarmed does nothing" row shows.
        EXPECT_TRUE(model.key_event(c.id, c.param, store));
        // ROLLOUT_ENABLE only takes its value during a step, so that row alone runs one step after
        // the event; every other row reads the store straight after key_event.
        if (c.token == fv::ROLLOUT_ENABLE)
            model.step(store);
        // A tolerance of 1e-9 is tight enough that the Mach rows must land on the rounded-down
        // 1/65536 step exactly.
        EXPECT_NEAR(store.real(c.token), c.expected, 1e-9);
    }
}

// NAV2's frequency is read back from its two low bytes, low byte first. Its hex digits are the
// frequency without the leading 1, so the preset's 113.90 reads 0x1390.
TEST(AircraftEvents, NavTwoKnobAndIdent) {
    VariableStore store;
    AircraftModel model;
    ASSERT_TRUE(model.start("cruise", store)); // 113.90
    auto frequency = [&store] {
        VariableBytes bytes = store.bytes(fv::NAV2_FREQUENCY);
        return bytes[0] | bytes[1] << 8;
    };
    struct Step {
        uint32_t id;
        int expected;
    };
    // Traced from 113.90, four MHz-up events (0x1006d) give 114.90 through 117.90, and a fifth
    // wraps to 108.90. MHz down (0x1006c) then wraps back to 117.90. 0x1006f steps the fraction
    // .90 → .95 → .00 without touching the MHz, and 0x1006e steps it back .00 → .95 → .90.
    const Step steps[] = {
        {0x1006d, 0x1490}, {0x1006d, 0x1590}, {0x1006d, 0x1690}, {0x1006d, 0x1790},
        {0x1006d, 0x0890}, {0x1006c, 0x1790}, {0x1006f, 0x1795}, {0x1006f, 0x1700},
        {0x1006e, 0x1795}, {0x1006e, 0x1790},
    };
    for (const Step& step : steps) {
        model.key_event(step.id, 1, store);
        // The id is printed in hex so a failing step can be told apart from others expecting the
        // same value.
        EXPECT_EQ(frequency(), step.expected) << std::hex << step.id;
    }
    // A value the radio cannot hold tunes from 108.00.
    store.set_raw(fv::NAV2_FREQUENCY, 0xFFFF);
    // From 0xFFFF, MHz up gives 0x0900, that is 109.00: the radio restarts at 108.00 and then
    // applies the step.
    model.key_event(0x1006d, 1, store);
    EXPECT_EQ(frequency(), 0x0900);

    // The ident audio lives in the model's state, not in a store variable, so it is read through
    // state(); it starts off and 0x10133 turns it on.
    EXPECT_FALSE(model.state().nav2_ident_audio);
    model.key_event(0x10133, 1, store);
    EXPECT_TRUE(model.state().nav2_ident_audio);
}

// A stopped model still answers true for an event it handles, such as the AP master event, but
// leaves AP_ENGAGED at 0. Its step no longer advances TICK. An id it does not handle still answers
// false.
TEST(AircraftEvents, StoppedModelKnowsTheEventsButDoesNothing) {
    VariableStore store;
    AircraftModel model;
    ASSERT_TRUE(model.start("cruise", store));
    model.stop();
    EXPECT_TRUE(model.key_event(0x1002C, 1, store));
    EXPECT_EQ(store.real(fv::AP_ENGAGED), 0.0);
    double tick = store.real(fv::TICK);
    model.step(store);
    EXPECT_EQ(store.real(fv::TICK), tick);
    EXPECT_FALSE(model.key_event(0x10001, 1, store));
}

// Ids must be distinct. A row's effect text starts with "Ignored: " exactly when the row has no
// apply function, so every ignored event states its reason.
TEST(AircraftEvents, TableHasOneRowPerIdAndSaysWhyWhenIgnored) {
    std::set<uint32_t> ids;
    for (std::size_t i = 0; i < AIRCRAFT_EVENT_COUNT; ++i) {
        const AircraftEvent& event = AIRCRAFT_EVENTS[i];
        SCOPED_TRACE(event.name);
        EXPECT_TRUE(ids.insert(event.id).second) << "two rows for one id";
        // rfind with a start position of 0 can only match at position 0, which makes this a prefix
        // test.
        bool says_ignored = std::string(event.effect).rfind("Ignored: ", 0) == 0;
        EXPECT_EQ(says_ignored, event.apply == nullptr);
    }
    std::string markdown = aircraft_event_table_markdown();
    EXPECT_NE(markdown.find("| 0x1002C | EVT_AP_MASTER |"), std::string::npos);
    // The newline count is one per event row plus two, which fits a header line and its separator
    // line ahead of the rows.
    EXPECT_EQ(std::count(markdown.begin(), markdown.end(), '\n'),
              static_cast<long>(AIRCRAFT_EVENT_COUNT) + 2);
}

// README.md must end with the generated table byte for byte. The size assertion keeps the unsigned
// subtraction passed to substr from wrapping when the README is shorter than the table.
TEST(AircraftEvents, DocumentedTableIsTheCodesTable) {
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string document = text.str();
    std::string table = aircraft_event_table_markdown();
    ASSERT_GE(document.size(), table.size());
    EXPECT_EQ(document.substr(document.size() - table.size()), table)
        << "README.md's event table is out of date; its table is aircraft_event_table_markdown()";
}

// A failed start leaves the model stopped and writes nothing, not even TICK; preset_names() lists
// "cruise" first.
TEST(AircraftEvents, UnknownPresetChangesNothing) {
    VariableStore store;
    AircraftModel model;
    EXPECT_FALSE(model.start("hover", store));
    EXPECT_FALSE(model.running());
    EXPECT_FALSE(store.was_set(fv::TICK));
    EXPECT_EQ(AircraftModel::preset_names().front(), "cruise");
}

} // namespace
