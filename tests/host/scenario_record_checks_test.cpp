// `expect area`, `expect element` and `fault resource NAME FILE`: how they
// read, what they find, and the failure texts the reference shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/scenario/resource_file.h"
#include "host/scenario/scenario_parser.h"
#include "host/scenario/scenario_runner.h"
#include "tests/host/scenario_files.h"

namespace {

// Reads the language reference from the source tree into one string. If the file cannot be opened,
// the text comes back empty, and every reference lookup in ReferenceFailureTextsAreTheRunners then
// fails with its own message.
std::string reference_text() {
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/docs/scenario-language.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a scenario text under the name "t.scn" with the built modules and returns all it printed.
// The runner's verdict is dropped, so these tests judge a run by its output alone.
std::string run_text(const std::string& text) {
    ScenarioRunOptions options;
    options.modules_dir = TESSEL_MODULES_DIR;
    std::ostringstream out;
    run_scenario_text(text, "t.scn", options, out);
    return out.str();
}

// The output up to the counts: the FAIL lines.
std::string fail_lines(const std::string& output) {
    // When no "checks: " line is printed, find gives npos and substr keeps the whole output, so
    // that output is compared in full.
    return output.substr(0, output.find("checks: "));
}

TEST(RecordChecks, FieldsReadAsWritten) {
    // The two lines parse independently into commands 0 and 1; each field name is followed by
    // exactly the count of values that field takes.
    ParsedScenario parsed = parse_scenario("expect area 2 box 35 49 -23 18 help -1 cursor -1\n"
                                           "expect element 1 max-chars 6 image-flags 0x40000006\n",
                                           "t.scn");
    ASSERT_TRUE(parsed.ok) << parsed.error.describe();
    // Both std::get calls throw bad_variant_access if the line parsed as another kind of command,
    // which fails the test.
    const auto& area = std::get<check::Area>(std::get<ScenarioCheck>(parsed.commands[0].what));
    EXPECT_EQ(area.index, 2u);
    // help and cursor read -1 differently: help keeps it as the 32-bit word 0xFFFFFFFF, while
    // cursor keeps the signed value -1.
    const std::vector<RecordField> area_fields = {
        {"box", {35, 49, -23, 18}}, {"help", {0xFFFFFFFF}}, {"cursor", {-1}}};
    EXPECT_EQ(area.fields, area_fields);
    const auto& element =
        std::get<check::Element>(std::get<ScenarioCheck>(parsed.commands[1].what));
    const std::vector<RecordField> element_fields = {{"max-chars", {6}},
                                                     {"image-flags", {0x40000006}}};
    EXPECT_EQ(element.fields, element_fields);
}

TEST(RecordChecks, MalformedLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each line is parsed alone. Field lists in the messages name only the fields each record
    // takes, and a repeated field, a short box, a value outside the field's range or a quoted text
    // where a number belongs are all parse errors.
    const Case cases[] = {
        {"expect area 1", "usage: expect area INDEX FIELD VALUE..."},
        {"expect area 1 cursor", "usage: expect area INDEX FIELD VALUE..."},
        {"expect area 1 curser 5",
         "unknown area field \"curser\" (fields: box, cursor, help, flags)"},
        {"expect area 1 box 1 2 3", "area field box takes X Y W H"},
        {"expect area 1 cursor 5 flags 0 cursor 5", "area field cursor given twice"},
        {"expect area 1 cursor 0x80000000", "cursor \"0x80000000\" out of range"},
        {"expect area -1 cursor 5", "area index \"-1\" out of range"},
        {"expect area 1 max-chars 3", "unknown area field \"max-chars\""},
        {"expect element 1 cursor 5",
         "unknown element field \"cursor\" (fields: box, image-flags, max-chars)"},
        {"expect element 1 max-chars -1", "max-chars \"-1\" out of range"},
        {"expect element 1 box 1 2 3 \"4\"", "expected a name or number, got text \"4\""},
        {"fault resource :STOP", "expected NAME or GAUGE:NAME, got \":STOP\""},
        {"fault resource Tessel_AP:", "expected NAME or GAUGE:NAME"},
        {"fault resource A:B:C x.wav", "expected NAME or GAUGE:NAME"},
        {"fault resource STOP \"\"", "expected a file name, got an empty text"},
        {"fault resource STOP a.wav b.wav",
         "usage: fault resource NAME | fault resource NAME FILE"},
    };
    // The message need only occur inside the error, so the max-chars case matches whether or not
    // the field list follows it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedScenario parsed = parse_scenario(c.line, "t.scn");
        ASSERT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.message.find(c.message), std::string::npos) << parsed.error.message;
    }
}

TEST(RecordChecks, ResourceNamesOneModuleOrEvery) {
    // A GAUGE:NAME with no file becomes a FaultResource on that one module. A bare NAME with a
    // file becomes a ReplaceResource whose empty gauge stands for every module.
    ParsedScenario parsed = parse_scenario(
        "fault resource Tessel_AP:KNOBS_SOUND\nfault resource STOP \"dir with space/a.wav\"\n",
        "t.scn");
    ASSERT_TRUE(parsed.ok) << parsed.error.describe();
    const auto& fault =
        std::get<act::FaultResource>(std::get<ScenarioAction>(parsed.commands[0].what));
    EXPECT_EQ(fault.gauge, "Tessel_AP");
    EXPECT_EQ(fault.name, "KNOBS_SOUND");
    const auto& replace =
        std::get<act::ReplaceResource>(std::get<ScenarioAction>(parsed.commands[1].what));
    EXPECT_EQ(replace.gauge, "");
    EXPECT_EQ(replace.name, "STOP");
    // The quoted file name keeps its spaces and loses its quotes.
    EXPECT_EQ(replace.file, "dir with space/a.wav");
}

TEST(RecordChecks, FilesAreReadBesideTheScenario) {
    // The file is joined to the scenario's folder: "tests/fma/t.scn" with "res/a.wav" gives
    // "tests/fma/res/a.wav". A scenario with no folder leaves the name as it is, ".." is kept
    // rather than folded away, and an absolute file is used unchanged.
    EXPECT_EQ(resource_file_path("tests/fma/t.scn", "res/a.wav"), "tests/fma/res/a.wav");
    EXPECT_EQ(resource_file_path("t.scn", "a.wav"), "a.wav");
    EXPECT_EQ(resource_file_path("/x/t.scn", "../a.wav"), "/x/../a.wav");
    EXPECT_EQ(resource_file_path("x/t.scn", "/abs/a.wav"), "/abs/a.wav");
}

// The failure texts that the reference shows are what the runner prints.
TEST(RecordChecks, ReferenceFailureTextsAreTheRunners) {
    struct Case {
        std::string text;
        std::string fail_line;
    };
    // An element named in the check is reported by its number, so IdButtonFrame prints as element
    // 2; flags written as 0 print as 0x0.
    const Case cases[] = {
        {"gauge Tessel_NAV2\nexpect area 2 box 35 49 23 17 cursor 2\n",
         "FAIL t.scn:2: expected area 2 box 35 49 23 17 cursor 2, got box 35 49 23 18 cursor 2"},
        {"gauge Tessel_NAV2\nexpect area 8 cursor -1\n",
         "FAIL t.scn:2: expected area 8 cursor -1, got no area 8 (Tessel_NAV2's mouse list has "
         "8 entries, 0 to 7)"},
        {"gauge Tessel_AP\nexpect area 1 help 0xA402 flags 0\n",
         "FAIL t.scn:2: expected area 1 help 0xA402 flags 0x0, got help 0xA403 flags 0x0"},
        {"gauge Tessel_NAV2\nexpect element IdButtonFrame image-flags 0x3 max-chars 1\n",
         "FAIL t.scn:2: expected element 2 image-flags 0x3 max-chars 1, got element 2 is an "
         "icon, which has no max-chars"},
        {"gauge Tessel_FMA\nexpect element ButtonFrameOverlay box 205 8 20 20\n",
         "FAIL t.scn:2: expected element 1 box 205 8 20 20, got box 205 8 32 28"},
        {"gauge Tessel_NAV2\nexpect element 3 box 0 0 1 1\n",
         "FAIL t.scn:2: expected element 3 box 0 0 1 1, got no element 3 (Tessel_NAV2's root "
         "has 2 children)"},
        {"expect area 0 cursor -1\n",
         "FAIL t.scn:1: expected area 0 cursor -1, got no gauge loaded"},
        {"fault resource STOP no-such-file.wav\ngauge Tessel_FMA\n",
         "FAIL t.scn:1: fault resource STOP: cannot read no-such-file.wav: No such file or "
         "directory"},
    };
    // The reference is read once for all cases.
    const std::string reference = reference_text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case is held to two things: the runner prints exactly this one FAIL line before the
        // counts…
        EXPECT_EQ(fail_lines(run_text(c.text)), c.fail_line + "\n");
        // …and the reference shows the same line indented by four spaces on a line of its own, as
        // in a code block.
        EXPECT_NE(reference.find("\n    " + c.fail_line + "\n"), std::string::npos)
            << "docs/scenario-language.md does not show: " << c.fail_line;
    }
}

TEST(RecordChecks, AHiddenBitIsPartOfTheImageFlags) {
    // Empty output means both element checks passed; the first expects bit 0x40000000 set above
    // the low flag bits once var 0x67 is 1 and a frame has run.
    EXPECT_EQ(fail_lines(run_text("gauge Tessel_FMA\nvar 0x67 1\nframe\n"
                                  "expect element ApFlagOverlay image-flags 0x40000006\n"
                                  "expect element FmaBackground image-flags 0x3\n")),
              "");
}

// Writes scenarios under the fixture's folder and runs them as files, so their resource paths
// resolve beside the written scenario, not beside the working folder.
class ResourceFiles : public ScenarioFiles {
  protected:
    std::string run(const std::string& scenario_name, const std::string& text) {
        const std::string path = write(scenario_name, text);
        ScenarioRunOptions options;
        options.modules_dir = TESSEL_MODULES_DIR;
        std::ostringstream out;
        run_scenario_file(path, options, out);
        // Only the FAIL lines are kept; an empty result is a passing run.
        return fail_lines(out.str());
    }
};

// The limit is on the file, so a file of exactly 1 MiB is taken (here as an
// image the sound player refuses) and one byte more is not.
TEST_F(ResourceFiles, AFileUpToTheLimitIsTakenALargerOneStopsTheScenario) {
    // Both files sit in a sibling folder and are reached through "../" from the scenario in a/.
    write("sounds/at_limit.wav", std::string(MAX_RESOURCE_FILE_BYTES, 'x'));
    write("sounds/too_large.wav", std::string(MAX_RESOURCE_FILE_BYTES + 1, 'x'));
    // The file at the limit is read, the sound player refuses its bytes, and the gauge shows its
    // FEHLER box, which the message check takes.
    EXPECT_EQ(run("a/t.scn", "fault resource STOP ../sounds/at_limit.wav\ngauge Tessel_FMA\n"
                             "expect messages FEHLER \"Sound-Initialisieren fehlgeschlagen\\n\"\n"),
              "");
    // The path in the message is the joined, unfolded one, "a/../sounds/too_large.wav", and the
    // limit prints as 1048576 bytes.
    const std::string too_large = (dir / "a/../sounds/too_large.wav").string();
    EXPECT_EQ(run("a/t.scn", "fault resource STOP ../sounds/too_large.wav\ngauge Tessel_FMA\n"
                             "expect messages\n"),
              "FAIL " + (dir / "a/t.scn").string() + ":1: fault resource STOP: " + too_large +
                  " is larger than 1048576 bytes\n");
    // The .keep file exists only to create the folder a/sounds, which the fault then names as its
    // file.
    const std::string folder = (dir / "a/sounds").string();
    write("a/sounds/.keep", "");
    // Only the text up to ": " is matched, since the system's reason for failing to read a folder
    // can differ.
    EXPECT_NE(run("a/t.scn", "fault resource STOP sounds\n")
                  .find("fault resource STOP: cannot read " + folder + ": "),
              std::string::npos);
}

} // namespace
