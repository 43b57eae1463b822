// The runner's verdicts, lines and exit codes, on small scenario texts and
// on the tessel-panel program itself.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "host/scenario/real_match.h"
#include "host/scenario/scenario_runner.h"
#include "tests/host/scenario_files.h"

namespace {

// The runner's verdict for one text, with everything it printed.
struct ScenarioRun {
    bool passed;
    std::string output;
};

// Every run here is named "s.scn", so each expected FAIL line begins "FAIL s.scn:".
ScenarioRun run_with(const std::string& text, const ScenarioRunOptions& options) {
    std::ostringstream out;
    bool passed = run_scenario_text(text, "s.scn", options, out).passed;
    return {passed, out.str()};
}

// Modules come from a folder that does not exist, so these runs hold commands that need no module,
// or test the failed load itself.
ScenarioRun run_text(const std::string& text) {
    ScenarioRunOptions options;
    options.modules_dir = "/nonexistent-modules";
    return run_with(text, options);
}

TEST(RealMatch, RelativeToleranceAndSpecialValues) {
    struct Case {
        double expected, got;
        bool match;
    };
    // Matching is relative: 1e6 against 1e6+1e-4 differs by 1e-10 of the value and matches, while
    // +1e-2 (1e-8 of it) does not. Zero matches only zero of either sign, since 1e-300 fails; NaN
    // matches only NaN, and an infinity only the same infinity.
    const Case cases[] = {
        {110.8, 110.80000000000001, true},
        {1e6, 1e6 + 1e-4, true},
        {1e6, 1e6 + 1e-2, false},
        {0.0, -0.0, true},
        {0.0, 1e-300, false},
        {NAN, NAN, true},
        {NAN, 0.0, false},
        {0.0, NAN, false},
        {INFINITY, INFINITY, true},
        {INFINITY, -INFINITY, false},
        {INFINITY, 1e308, false},
        {-1.0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected << " vs " << c.got);
        // The expected value comes first, as the runner passes it.
        EXPECT_EQ(reals_match(c.expected, c.got), c.match);
    }
}

TEST(ScenarioRunner, ChecksWithoutAGaugePassOnAnEmptyLog) {
    // With no gauge the logs are empty, so checks with no items pass; variables start at 0, and
    // raw sets a variable from its bit pattern, read back here as 1.0.
    ScenarioRun run = run_text("expect events\nexpect sounds\nexpect messages\nexpect block none\n"
                               "expect var 0x67 0\nvar 0x67 -2.5\nexpect var 0x67 -2.5\n"
                               "var 0x1b raw 0x3FF0000000000000\nexpect var 0x1b 1.0\n");
    EXPECT_TRUE(run.passed);
    EXPECT_EQ(run.output, "");
}

TEST(ScenarioRunner, FailedChecksNameFileLineExpectedAndGot) {
    ScenarioRun run =
        run_text("var 0x10 1.5\n\nexpect var 0x10 2\nexpect block 1\nexpect events 0x10000:1\n");
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.output, "FAIL s.scn:3: expected var 0x10 2, got 1.5\n"
                          "FAIL s.scn:4: expected block 1, got none\n"
                          "FAIL s.scn:5: expected events 0x10000:1, got (none)\n");
}

TEST(ScenarioRunner, ASyntaxErrorFailsTheFileBeforeAnythingRuns) {
    ScenarioRun run = run_text("expect events\nbogus 1 2\nexpect var 0x10 99\n");
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.output, "FAIL s.scn:2: unknown command \"bogus\"\n");
    run = run_text("var 0x10 1..0\n");
    // A number with two dots is rejected whole, not read as far as it parses.
    EXPECT_EQ(run.output, "FAIL s.scn:1: malformed number \"1..0\"\n");
}

TEST(ScenarioRunner, AMissingModuleNamesThePathItLookedFor) {
    ScenarioRun run = run_text("gauge Tessel_NOPE\nexpect events\n");
    EXPECT_FALSE(run.passed);
    // The path is the modules folder joined with the gauge name plus ".so"; find is used because a
    // loader reason may follow it.
    EXPECT_NE(run.output.find("FAIL s.scn:1: cannot load gauge Tessel_NOPE: "
                              "/nonexistent-modules/Tessel_NOPE.so"),
              std::string::npos)
        << run.output;
}

// A routine or click without a gauge stops the file; a check without one is
// a failed check like any other, and the file goes on.
TEST(ScenarioRunner, GaugeCommandsNeedAGauge) {
    const std::string next = "expect var 0x10 1\n";
    for (const char* line : {"click 1 1", "kill", "install", "initialize", "use Tessel_AP"}) {
        SCOPED_TRACE(line);
        ScenarioRun run = run_text(std::string(line) + "\n" + next);
        EXPECT_FALSE(run.passed);
        EXPECT_EQ(run.output.rfind("FAIL s.scn:1: no gauge ", 0), 0u) << run.output;
        EXPECT_EQ(run.output.find("s.scn:2"), std::string::npos) << run.output;
    }
    for (const char* check : {"text 1 \"x\"", "calls element_plot:2", "image 2 -1"}) {
        SCOPED_TRACE(check);
        ScenarioRun run = run_text("expect " + std::string(check) + "\n" + next);
        EXPECT_FALSE(run.passed);
        EXPECT_EQ(run.output, "FAIL s.scn:1: expected " + std::string(check) +
                                  ", got no gauge loaded\n"
                                  "FAIL s.scn:2: expected var 0x10 1, got 0\n");
    }
}

// With the product modules and the runner's options.
ScenarioRun run_modules(const std::string& text, void (*set)(ScenarioRunOptions&)) {
    // Uses the built modules; the caller changes the options through a plain function pointer,
    // which a capture-less lambda converts to.
    ScenarioRunOptions options;
    options.modules_dir = TESSEL_MODULES_DIR;
    set(options);
    return run_with(text, options);
}

// Under --strict a file fails that checks nothing or leaves key events,
// sounds or message boxes unchecked at its end; without it, none does.
TEST(ScenarioRunner, StrictFailsFilesThatCheckNothingOrLeaveObservationsUnchecked) {
    // Every case below with key events starts by clicking the ID button on the radio.
    const std::string click = "gauge Tessel_NAV2\nframe\nclick 25 63\n";
    struct Case {
        std::string text;
        std::string strict_output; // empty: passes under --strict
        bool passes_plain = true;  // without --strict
    };
    const Case cases[] = {
        {"", "FAIL s.scn: strict: the file checks nothing\n"},
        {"gauge Tessel_NAV2\nframe\n", "FAIL s.scn: strict: the file checks nothing\n"},
        {click + "expect events EVT_NAV2_ID_BUTTON:1\nexpect sounds BUTTONS_SOUND\n", ""},
        {click + "expect events-include 0x10133:1\nexpect sounds-include BUTTONS_SOUND\n", ""},
        {click + "click 25 63\nexpect hidden 0 0\n# the end\n",
         "FAIL s.scn:5: strict: unchecked key events at the end: 0x10133:1 (x2)\n"
         "FAIL s.scn:5: strict: unchecked sounds at the end: BUTTONS_SOUND (x2)\n"},
        {click + "expect sounds BUTTONS_SOUND\nclick 40 35\nexpect text 1 \"100.00\"\n",
         "FAIL s.scn:6: strict: unchecked key events at the end: 0x10133:1 0x1006C:1\n"
         "FAIL s.scn:6: strict: unchecked sounds at the end: KNOBS_SOUND\n"},
        {"fault resource STOP\ngauge Tessel_FMA\nexpect events\n",
         "FAIL s.scn:3: strict: unchecked message boxes at the end: FEHLER "
         "\"Sound-Initialisieren fehlgeschlagen\\n\"\n"},
        // A file that stopped early has failed for its own reason.
        {"click 1 1\n", "FAIL s.scn:1: no gauge is loaded\n", false},
        {"gauge Tessel_NAV2\nframe x\n", "FAIL s.scn:2: malformed number \"x\"\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScenarioRun run = run_modules(c.text, [](ScenarioRunOptions& o) { o.strict = true; });
        EXPECT_EQ(run.output, c.strict_output);
        // Under --strict a file passes only when it prints nothing.
        EXPECT_EQ(run.passed, c.strict_output.empty());
        // The last two cases fail without --strict as well, since they stop early.
        EXPECT_EQ(run_modules(c.text, [](ScenarioRunOptions&) {}).passed, c.passes_plain);
    }
}

// A sequence check holds key events, sounds and message boxes in the order
// they happened; it keeps a mark of its own, and what it took counts as
// checked under --strict.
TEST(ScenarioRunner, SequenceChecksHoldTheOrderAcrossKinds) {
    // TURB with the autothrottle armed: its event, the disarm's sound and
    // event, then its own click.
    const std::string turb = "gauge Tessel_AP\nvar 0x7b 1\nframe\nclick 410 60\n";
    // Appended to every failed whole-sequence check: everything since the sequence's mark, in
    // order.
    const std::string seen = " (the sequence: event 0x10111:1 sound AT_SOUND event 0x10144:1 "
                             "sound BUTTONS_SOUND)\n";
    // The annunciator's first commit: its redraw calls, then the alert's click.
    const std::string commit = "gauge Tessel_FMA\nvar 0x01 200\nvar 0x67 1.0\nframe\n";
    struct Case {
        std::string text;
        std::string strict_output; // empty: passes under --strict
    };
    // Names are resolved to their numbers, so EVT_TURB matches 0x10111. Items count from 1: a
    // check one item short fails on item 3 with "nothing more", and one item too many fails on
    // item 5 with "got nothing more". sequence-include takes its items in order with others
    // between; a miss after the first item says "(none) after item 1", and a miss on the first
    // item lists all that happened.
    const Case cases[] = {
        {turb + "expect sequence event 0x10111:1 sound AT_SOUND event 0x10144:1 sound "
                "BUTTONS_SOUND\n",
         ""},
        {turb + "expect sequence event EVT_TURB:1 sound AT_SOUND event EVT_AT_ARM:1 sound "
                "BUTTONS_SOUND\n",
         ""},
        {turb + "expect sequence event 0x10111:1 event 0x10144:1 sound AT_SOUND sound "
                "BUTTONS_SOUND\n",
         "FAIL s.scn:5: expected sequence item 2: event 0x10144:1, got sound AT_SOUND" + seen},
        {turb + "expect sequence event 0x10111:1 sound AT_SOUND\n",
         "FAIL s.scn:5: expected sequence item 3: nothing more, got event 0x10144:1" + seen},
        {turb + "expect sequence event 0x10111:1 sound AT_SOUND event 0x10144:1 sound "
                "BUTTONS_SOUND sound STOP\n",
         "FAIL s.scn:5: expected sequence item 5: sound STOP, got nothing more" + seen},
        // The kinds' own checks keep their marks; the sequence moves its own.
        {turb + "expect sequence-include sound AT_SOUND sound BUTTONS_SOUND\nexpect sequence\n"
                "expect events 0x10111:1 0x10144:1\nexpect sounds AT_SOUND BUTTONS_SOUND\n",
         ""},
        {turb + "expect sequence-include sound BUTTONS_SOUND sound AT_SOUND\n",
         "FAIL s.scn:5: expected sequence including item 2: sound AT_SOUND, got (none) after "
         "item 1\n"},
        {turb + "expect sequence-include sound STOP\n",
         "FAIL s.scn:5: expected sequence including item 1: sound STOP, got event 0x10111:1 sound "
         "AT_SOUND event 0x10144:1 sound BUTTONS_SOUND\n"},
        // What came after the last sequence check is unchecked at the end.
        {turb + "expect sequence-include event 0x10144:1\nclick 410 60\nexpect var AT_ARMED 1\n",
         "FAIL s.scn:7: strict: unchecked key events at the end: 0x10111:1 0x10144:1 0x10119:1\n"
         "FAIL s.scn:7: strict: unchecked sounds at the end: AT_SOUND BUTTONS_SOUND\n"},
        // Calls stand among the rest in sequence-include only, the current gauge's alone.
        {commit + "expect sequence-include call element_update:8 call element_plot:7 sound STOP\n",
         ""},
        {commit + "expect sequence sound STOP\n", ""},
        {commit + "expect sequence-include sound STOP call element_plot:7\n",
         "FAIL s.scn:5: expected sequence including item 2: call element_plot:7, got (none) after "
         "item 1\n"},
        {commit + "gauge Tessel_NAV2\nexpect sequence-include call element_plot:7\n",
         "FAIL s.scn:6: expected sequence including item 1: call element_plot:7, got sound STOP\n"},
        {"fault resource STOP\ngauge Tessel_FMA\n"
         "expect sequence message FEHLER \"Sound-Initialisieren fehlgeschlagen\\n\"\n",
         ""},
    };
    // Each case runs once, under --strict.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScenarioRun run = run_modules(c.text, [](ScenarioRunOptions& o) { o.strict = true; });
        EXPECT_EQ(run.output, c.strict_output);
        EXPECT_EQ(run.passed, c.strict_output.empty());
    }
}

// A message box's style word and owner, apart from its texts and the trace.
TEST(ScenarioRunner, MessageStylesAreCheckedApartFromTheTrace) {
    const std::string fehler = "fault resource STOP\ngauge Tessel_FMA\n";
    // The first check takes the one box, so the empty check after it passes.
    EXPECT_EQ(run_modules(fehler + "expect message-styles 0x0:active\nexpect message-styles\n",
                          [](ScenarioRunOptions&) {})
                  .output,
              "");
    // A failed check prints the style word in hex with the owner after the colon.
    EXPECT_EQ(run_modules(fehler + "expect message-styles 0x30:none\n", [](ScenarioRunOptions&) {})
                  .output,
              "FAIL s.scn:3: expected message-styles 0x30:none, got 0x0:active\n");
    EXPECT_EQ(run_modules(fehler + "expect message-styles 0:active\n",
                          [](ScenarioRunOptions& o) { o.trace = true; })
                  .output,
              "2 t=0 message FEHLER \"Sound-Initialisieren fehlgeschlagen\\n\"\n");
}

// Each trace line carries the scenario line and the tick; a click that
// reaches no area says so. The plain form is the trace as it was.
TEST(ScenarioRunner, TraceLinesCarryTheirLineAndTick) {
    const std::string text = "gauge Tessel_NAV2\n"
                             "frame 2\n"
                             "click 25 63   # the ID button\n"
                             "click 1 1\n"
                             "kill\n"
                             "click 25 63\n"
                             "expect events EVT_NAV2_ID_BUTTON:1\n";
    ScenarioRun located = run_modules(text, [](ScenarioRunOptions& o) { o.trace = true; });
    EXPECT_TRUE(located.passed);
    // frame 2 advances the tick to 2, and every later line carries it; a click that reaches no
    // area is traced too.
    EXPECT_EQ(located.output, "3 t=2 key 0x10133:1\n"
                              "3 t=2 sound BUTTONS_SOUND\n"
                              "4 t=2 click 1 1: no area\n"
                              "6 t=2 click 25 63: no area (Tessel_NAV2 takes no clicks now)\n");
    ScenarioRun plain = run_modules(text, [](ScenarioRunOptions& o) {
        o.trace = true;
        o.plain_trace = true;
    });
    // The plain form drops the line and tick, and drops the clicks that reached no area.
    EXPECT_EQ(plain.output, "key 0x10133:1\nsound BUTTONS_SOUND\n");
}

TEST_F(ScenarioFiles, CountsFilesAndExitsNonZeroWhenOneFailed) {
    std::string good = write("good.scn", "expect events\n");
    std::string bad = write("bad.scn", "expect var 0x10 1\n");
    std::string syntax = write("syntax.scn", "frame x\n");
    std::string missing = (dir / "missing.scn").string();
    // A folder opens like a file on some systems but cannot be read.
    std::string folder = (dir / "folder.scn").string();
    // An existing folder stands as an unreadable scenario file.
    fs::create_directory(folder);
    ScenarioRunOptions options;

    std::ostringstream all_good;
    EXPECT_EQ(run_scenario_files({good, good}, options, all_good).exit_status(), 0);
    // Two counts are printed: checks first, then files.
    EXPECT_EQ(all_good.str(), "checks: 2 passed, 0 failed\n2 passed, 0 failed\n");

    std::ostringstream mixed;
    // Any failing file makes the exit status non-zero.
    EXPECT_NE(
        run_scenario_files({good, bad, syntax, missing, folder}, options, mixed).exit_status(), 0);
    std::string text = mixed.str();
    EXPECT_NE(text.find("FAIL " + bad + ":1: expected var 0x10 1, got 0\n"), std::string::npos);
    EXPECT_NE(text.find("FAIL " + syntax + ":1: malformed number \"x\"\n"), std::string::npos);
    EXPECT_NE(text.find("FAIL " + missing + ": cannot read"), std::string::npos);
    EXPECT_NE(text.find("FAIL " + folder + ": cannot read"), std::string::npos);
    // syntax, missing and folder run no checks, so the checks are good's pass and bad's fail,
    // while four of the five files fail.
    const std::string closing = "checks: 1 passed, 1 failed\n1 passed, 4 failed\n";
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
}

// ---- the program ---------------------------------------------------------------

TEST_F(ScenarioFiles, ProgramExitCodesAndUsage) {
    std::string good = write("good.scn", "expect events\n");
    std::string bad = write("bad.scn", "expect block 0\n");

    // run_program starts the built program with these arguments and returns its status and output.
    ProgramRun run = run_program("run " + good);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "checks: 1 passed, 0 failed\n1 passed, 0 failed\n");

    // Options may follow the files.
    run = run_program("run " + good + " " + bad + " --trace");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("1 passed, 1 failed\n"), std::string::npos);

    run = run_program("run " + good + " --strict --plain-trace");
    EXPECT_EQ(run.status, 0);
    // Under --strict a file that checks nothing fails with status 1.
    run = run_program("run " + write("empty.scn", "") + " --strict");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(": strict: the file checks nothing\n"), std::string::npos);

    // A name the host does not know is bad input: its file fails on its line,
    // the other files still run, and the run exits 2 rather than 1.
    std::string misspelt = write("misspelt.scn", "frame\nexpect var AP_HEADING_TARGT 0\n");
    run = run_program("run " + misspelt + " " + bad + " " + good);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("FAIL " + misspelt + ":2: unknown variable \"AP_HEADING_TARGT\""),
              std::string::npos);
    EXPECT_NE(run.output.find("checks: 1 passed, 1 failed\n1 passed, 2 failed\n"),
              std::string::npos)
        << run.output;
    // Without the unknown name the same failures give status 1.
    run = run_program("run " + bad + " " + good);
    EXPECT_EQ(run.status, 1);

    // Each list is rejected with the usage line: no command, an unknown command, --modules with no
    // folder, unknown or misspelt options, a report of unknown format or with no path, and a
    // report given twice.
    for (const char* arguments :
         {"", "run", "fly x.scn", "run --modules", "run x.scn --colour", "run x.scn --strictly",
          "run x.scn --trace-plain", "run x.scn --report xml r.xml", "run x.scn --report junit",
          "run x.scn --report json a.json --report json b.json"}) {
        SCOPED_TRACE(arguments);
        run = run_program(arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find("usage: tessel-panel run FILE|DIR..."), std::string::npos);
    }
}

// Without --trace the output is the FAIL lines and the count alone: a message
// box the gauge shows is checked with `expect messages`, not printed.
TEST_F(ScenarioFiles, ProgramPrintsObservationsOnlyWithTrace) {
    std::string scenario = write("message.scn", "fault resource STOP\n"
                                                "gauge Tessel_FMA\n"
                                                "expect messages FEHLER "
                                                "\"Sound-Initialisieren fehlgeschlagen\\n\"\n");
    // The message box is taken by its check, and nothing but the counts is printed.
    ProgramRun run = run_program("run " + scenario);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "checks: 1 passed, 0 failed\n1 passed, 0 failed\n");

    run = run_program("run " + scenario + " --trace");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "2 t=0 message FEHLER \"Sound-Initialisieren fehlgeschlagen\\n\"\n"
                          "checks: 1 passed, 0 failed\n1 passed, 0 failed\n");

    run = run_program("run " + scenario + " --plain-trace");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "message FEHLER \"Sound-Initialisieren fehlgeschlagen\\n\"\n"
                          "checks: 1 passed, 0 failed\n1 passed, 0 failed\n");
}

TEST_F(ScenarioFiles, ProgramLooksForModulesBesideItsOwnFolder) {
    std::string scenario = write("missing_module.scn", "gauge Tessel_NOPE\n");
    ProgramRun run = run_program("run " + scenario);
    EXPECT_NE(run.status, 0);
    // By default modules are looked for in a "modules" folder beside the folder that holds the
    // program.
    fs::path expected =
        fs::path(TESSEL_PANEL_PATH).parent_path().parent_path() / "modules" / "Tessel_NOPE.so";
    EXPECT_NE(run.output.find(expected.string()), std::string::npos) << run.output;

    // --modules replaces that folder, and the path in the error follows it.
    run = run_program("run " + scenario + " --modules " + dir.string());
    EXPECT_NE(run.output.find((dir / "Tessel_NOPE.so").string()), std::string::npos) << run.output;
}

} // namespace
