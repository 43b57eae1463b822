// The scenario commands of the aircraft and the pictures: how they parse,
// and what the runner does with them.
#include <gtest/gtest.h>

#include <sstream>

#include "host/runtime/panel.h"
#include "host/scenario/scenario_apply.h"
#include "host/scenario/scenario_parser.h"
#include "host/scenario/scenario_runner.h"

namespace {

// The text to parse, whether it parses, and a piece that the error message must contain when it
// does not.
struct Parse {
    const char* text;
    bool ok;
    const char* error_part; // in the message when not ok
};

TEST(FlightCommands, ParseTable) {
    const Parse cases[] = {
        {"aircraft start", true, ""},
        {"aircraft start approach", true, ""},
        {"aircraft stop", true, ""},
        {"aircraft", false, "usage: aircraft start"},
        {"aircraft fly", false, "unknown command \"aircraft fly\""},
        {"aircraft start a b", false, "usage: aircraft start [PRESET]"},
        {"aircraft stop now", false, "usage: aircraft stop"},
        {"aircraft hold", true, ""},
        {"aircraft hold 3", true, ""},
        {"aircraft hold -1", false, "frame count"},
        {"aircraft hold 1 2", false, "usage: aircraft hold [N]"},
        {"snapshot 01-cruise_at.night", true, ""},
        {"snapshot", false, "usage: snapshot NAME"},
        {"snapshot ../escape", false, "snapshot name"},
        {"snapshot .hidden", false, "snapshot name"},
        {"snapshot a/b", false, "snapshot name"},
        {"snapshot \"quoted\"", false, "expected a name"},
        {"snapshot aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, "64"},
        {"light 0.35", true, ""},
        {"light 0", true, ""},
        {"light 1.5", false, "not between 0 and 1"},
        {"light -0.1", false, "not between 0 and 1"},
        {"light nan", false, "not between 0 and 1"},
        {"repeat 3 click 1 2", true, ""},
        {"repeat 1000 frame", true, ""},
        {"repeat 0 frame", false, "repeat count"},
        {"repeat 1001 frame", false, "repeat count"},
        {"repeat -2 frame", false, "repeat count"},
        {"repeat 2", false, "usage: repeat N COMMAND"},
        {"repeat 2 repeat 2 frame", false, "cannot repeat a repeat"},
        {"repeat 2 click 1", false, "usage: click X Y"},
        {"expect events-include 0x10210:1 0x10034:1", true, ""},
        {"expect events-include 0x10210", false, "ID:PARAM"},
        {"expect sounds-include AP_DISCO", true, ""},
    };
    for (const Parse& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedScenario parsed = parse_scenario(c.text, "t.scn");
        EXPECT_EQ(parsed.ok, c.ok) << parsed.error.describe();
        if (!c.ok) {
            EXPECT_NE(parsed.error.message.find(c.error_part), std::string::npos)
                << parsed.error.message;
            EXPECT_EQ(parsed.error.line, 1);
        }
    }
}

TEST(FlightCommands, RepeatsCannotGrowAFileWithoutBound) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "repeat 1000 frame\n";
    EXPECT_TRUE(parse_scenario(text, "t.scn").ok);
    text += "repeat 200 frame\n";
    ParsedScenario parsed = parse_scenario(text, "t.scn");
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error.line, 101);
    EXPECT_NE(parsed.error.message.find("more than 100000"), std::string::npos);
}

TEST(FlightCommands, RepeatGivesCopiesOfOneLine) {
    ParsedScenario parsed = parse_scenario("frame\nrepeat 3 click 45 38\nframe 2\n", "t.scn");
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.commands.size(), 5u);
    for (std::size_t i = 1; i <= 3; ++i) {
        const auto& click = std::get<act::Click>(std::get<ScenarioAction>(parsed.commands[i].what));
        EXPECT_EQ(parsed.commands[i].line, 2);
        EXPECT_EQ(click.x, 45);
        EXPECT_EQ(click.y, 38);
    }
    EXPECT_EQ(std::get<act::Frame>(std::get<ScenarioAction>(parsed.commands[4].what)).count, 2u);
}

struct RunResult {
    bool passed;
    std::string output;
};

// Runs the text against the modules directory, passing the sink when one is given, and returns the
// pass result with everything printed.
RunResult run(const std::string& text, SnapshotSink* sink = nullptr) {
    std::ostringstream out;
    ScenarioRunOptions options;
    options.modules_dir = TESSEL_MODULES_DIR;
    options.snapshots = sink;
    bool passed = run_scenario_text(text, "t.scn", options, out).passed;
    return {passed, out.str()};
}

// With no aircraft the click is only logged as 0x1006D:1, and the display keeps the 110.30 written
// raw. With the approach preset running, the same click moves it to 111.30. After "aircraft stop"
// a click leaves it at 111.30.
TEST(FlightCommands, KeyEventsReachTheAircraftOnlyWhileItFlies) {
    // The radio's upper right area: one MHz up.
    RunResult recorded = run("gauge Tessel_NAV2\nvar 0x1b raw 0x1030\nclick 68 38\nframe\n"
                             "expect text 1 \"110.30\"\nexpect events 0x1006D:1\n");
    EXPECT_TRUE(recorded.passed) << recorded.output;
    RunResult flown =
        run("gauge Tessel_NAV2\naircraft start approach\nframe\nexpect text 1 \"110.30\"\n"
            "click 68 38\nframe\nexpect text 1 \"111.30\"\naircraft stop\n"
            "click 68 38\nframe\nexpect text 1 \"111.30\"\nexpect var 0x01 2\n");
    EXPECT_TRUE(flown.passed) << flown.output;
}

TEST(FlightCommands, UnknownPresetFailsTheFileAndNamesThePresets) {
    RunResult bad = run("aircraft start hover\nexpect var 0x01 0\n");
    EXPECT_FALSE(bad.passed);
    EXPECT_NE(
        bad.output.find("FAIL t.scn:1: no aircraft preset \"hover\" (presets: cruise, approach)"),
        std::string::npos)
        << bad.output;
}

// The three clicks log 0x1006C, 0x1006F and 0x10133. events-include looks for its ids as an
// ordered subsequence of that log and takes the log, so the bare "expect events" after it passes
// on an empty log; sounds work the same way.
TEST(FlightCommands, IncludeChecksTakeTheLogAndKeepOrder) {
    const char* start = "gauge Tessel_NAV2\nclick 45 38\nclick 68 56\nclick 26 64\n";
    RunResult in_order =
        run(std::string(start) + "expect events-include 0x1006C:1 0x10133:1\nexpect events\n"
                                 "expect sounds-include BUTTONS_SOUND\nexpect sounds\n");
    EXPECT_TRUE(in_order.passed) << in_order.output;
    RunResult out_of_order =
        run(std::string(start) + "expect events-include 0x10133:1 0x1006C:1\n");
    EXPECT_FALSE(out_of_order.passed);
    EXPECT_NE(out_of_order.output.find("expected events including 0x10133:1 0x1006C:1, got "
                                       "0x1006C:1 0x1006F:1 0x10133:1"),
              std::string::npos)
        << out_of_order.output;
    RunResult runs =
        run("gauge Tessel_NAV2\nrepeat 3 click 45 38\nexpect events-include 0x10133:1\n");
    // The failure message writes a repeated event once, followed by its count.
    EXPECT_NE(runs.output.find("got 0x1006C:1 (x3)"), std::string::npos) << runs.output;
}

// Records each call in seen; take fails only for the name "broken", returning its error text.
class RecordingSink : public SnapshotSink {
  public:
    void begin_file(const std::string& path) override { seen += "begin " + path + ";"; }
    std::string take(const std::string& name, const Panel& panel, double light) override {
        seen += "take " + name + " " + std::to_string(panel.gauges().size()) + " " +
                std::to_string(light) + ";";
        return name == "broken" ? "cannot draw" : "";
    }
    std::string end_file() override {
        seen += "end;";
        return {};
    }
    std::string seen;
};

TEST(FlightCommands, SnapshotsGoToTheSinkOrNowhere) {
    const std::string text = "gauge Tessel_NAV2\nsnapshot one\nlight 0.25\nsnapshot two\n";
    EXPECT_TRUE(run(text).passed);
    RecordingSink sink;
    RunResult taken = run(text + "snapshot broken\n", &sink);
    EXPECT_EQ(sink.seen,
              "begin t.scn;take one 1 1.000000;take two 1 0.250000;take broken 1 0.250000;end;");
    EXPECT_FALSE(taken.passed);
    EXPECT_NE(taken.output.find("FAIL t.scn:5: snapshot broken: cannot draw"), std::string::npos)
        << taken.output;
}

} // namespace

// After one frame and then "hold 3", the session counts 4 frames while the aircraft's position and
// altitude have not changed. The next plain frame moves the aircraft again.
TEST(FlightCommands, HoldRunsTheGaugesWithTheAircraftWhereItIs) {
    PanelSession session(TESSEL_MODULES_DIR);
    ASSERT_EQ(session.start_aircraft("approach"), "");
    ASSERT_EQ(session.load_gauge("Tessel_NAV2"), "");
    ASSERT_TRUE(apply_action(session, act::Frame{1}, nullptr, nullptr).go_on);
    const AircraftState before = session.aircraft().state();
    ASSERT_TRUE(apply_action(session, act::AircraftHold{3}, nullptr, nullptr).go_on);
    EXPECT_EQ(session.frames(), 4);
    EXPECT_EQ(session.aircraft().state().north_m, before.north_m);
    EXPECT_EQ(session.aircraft().state().altitude_ft, before.altitude_ft);
    ASSERT_TRUE(apply_action(session, act::Frame{1}, nullptr, nullptr).go_on);
    EXPECT_NE(session.aircraft().state().north_m, before.north_m);
}

// ScenarioPosition carries the line count and the current gauge from one call to the next. The
// second part's lines are numbered 3 and 4, and its element name is looked up in Tessel_AP, set by
// the first part. A failing part reports its own line numbers, here an error at 6, but leaves the
// position at 4.
TEST(FlightCommands, AStreamParsedInPartsNumbersOnAndKeepsItsGauge) {
    ScenarioPosition at;
    ParsedScenario first = parse_scenario("gauge Tessel_AP\nframe\n", "page", at);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(at.line, 2);
    EXPECT_EQ(at.current_gauge, "Tessel_AP");
    // The element's name is the current gauge's, known from the first part.
    ParsedScenario second =
        parse_scenario("click 320 52\nexpect text AltitudeWindow \"10000\"", "page", at);
    ASSERT_TRUE(second.ok) << second.error.describe();
    EXPECT_EQ(second.commands.back().line, 4);
    EXPECT_EQ(at.line, 4);
    ParsedScenario bad = parse_scenario("frame\nclick 1", "page", at);
    ASSERT_FALSE(bad.ok);
    EXPECT_EQ(bad.error.line, 6);
    EXPECT_EQ(at.line, 4);
}
