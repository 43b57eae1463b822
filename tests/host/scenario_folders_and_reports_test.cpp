// Folders on the command line, and the run written as JUnit XML and JSON.
#include <gtest/gtest.h>

#include <sstream>

#include "host/scenario/run_reports.h"
#include "host/scenario/scenario_runner.h"
#include "host/text/json_text.h"
#include "tests/host/scenario_files.h"

namespace {

// Binary mode keeps the bytes as they were written, so a report compares exactly with the string
// the library builds.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ScenarioFiles, AFolderRunsTheScnFilesBelowItInPathOrder) {
    const char* failing = "expect var 0x10 1\n";
    std::string first = write("first.scn", failing);
    // tree/c.scn is a folder and not a file, so it is walked into and its d.scn is run.
    for (const char* name :
         {"tree/b.scn", "tree/a/z.scn", "tree/a-b.scn", "tree/a/sub/x.scn", "tree/c.scn/d.scn"})
        write(name, failing);
    // notes.txt lacks the .scn ending and the empty folder holds nothing, so neither adds a line
    // to the expected output.
    write("tree/notes.txt", "not a scenario\n");
    fs::create_directories(dir / "tree" / "empty");

    // Files and folders mixed, in the order given; a trailing slash adds none.
    ProgramRun run = run_program("run " + first + " " + (dir / "tree").string() + "/");
    // Status 1 is a run that finished with failing checks; status 2 is used when the program stops
    // before any scenario runs.
    EXPECT_EQ(run.status, 1);
    std::string expected = "FAIL " + first + ":1: expected var 0x10 1, got 0\n";
    // The order is the byte order of the paths below the folder: '-' sorts before '/', so a-b.scn
    // comes ahead of a/sub/x.scn, which comes ahead of a/z.scn because 's' sorts before 'z'.
    for (const char* name : {"a-b.scn", "a/sub/x.scn", "a/z.scn", "b.scn", "c.scn/d.scn"})
        expected +=
            "FAIL " + (dir / "tree").string() + "/" + name + ":1: expected var 0x10 1, got 0\n";
    // The output closes with two counts: checks summed over all files, then files passed and
    // failed; here each of the six files has one failing check.
    expected += "checks: 0 passed, 6 failed\n0 passed, 6 failed\n";
    EXPECT_EQ(run.output, expected);
}

TEST_F(ScenarioFiles, AFolderWithoutScenarioFilesStopsTheRunBeforeItStarts) {
    std::string good = write("good.scn", "expect events\n");
    write("empty/notes.txt", "x\n");
    fs::create_directories(dir / "empty" / "sub");
    std::string empty = (dir / "empty").string();
    ProgramRun run = run_program("run " + good + " " + empty);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "tessel-panel: folder " + empty + " holds no .scn file\n");
}

// One passing and one failing file; the failing one's name and checks carry
// XML and JSON specials, a control character and a byte that is no UTF-8.
ScenarioRunResults passing_and_failing() {
    // Both scenarios go to the same output stream, and the results of the two files are collected
    // in the order they ran.
    ScenarioRunOptions options;
    options.modules_dir = "/nonexistent-modules";
    std::ostringstream out;
    ScenarioRunResults results;
    // ok.scn passes its one check; the second file passes its first check and fails the other two,
    // so the checks add up to 2 passed and 2 failed.
    results.files.push_back(run_scenario_text("expect events\n", "ok.scn", options, out));
    results.files.push_back(run_scenario_text(
        "expect events\nexpect var 0x10 1\nexpect messages T \"<a & 'b'> \\\\\"\n",
        "x&y<\xff\x01>.scn", options, out));
    return results;
}

// In the XML, both the byte that is no UTF-8 and the control character become the replacement
// character, because XML 1.0 cannot hold that control character even as a reference.
TEST(ScenarioReports, JunitHasATestCasePerFileAndEscapesTheFailureText) {
    const std::string name = "x&amp;y&lt;\xEF\xBF\xBD\xEF\xBF\xBD&gt;.scn";
    // The failures are joined with &#10;, so the line break between them survives in the message
    // attribute, where XML parsers turn a plain newline into a space; the same text is the failure
    // element's body.
    const std::string failures =
        name + ":2: expected var 0x10 1, got 0&#10;" + name +
        ":3: expected messages T &quot;&lt;a &amp; &apos;b&apos;&gt; \\\\&quot;, got (none)";
    // A passing file is a self-closing testcase and only a failing file gets a failure element;
    // tests and failures count files, not checks.
    EXPECT_EQ(junit_report(passing_and_failing()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<testsuites tests=\"2\" failures=\"1\">\n"
              "  <testsuite name=\"tessel-panel\" tests=\"2\" failures=\"1\" errors=\"0\">\n"
              "    <testcase classname=\"tessel-panel\" name=\"ok.scn\"/>\n"
              "    <testcase classname=\"tessel-panel\" name=\"" +
                  name + "\">\n      <failure message=\"" + failures + "\">" + failures +
                  "</failure>\n    </testcase>\n"
                  "  </testsuite>\n</testsuites>\n");
}

TEST(ScenarioReports, JsonHoldsTheSameFacts) {
    const std::string report = json_report(passing_and_failing());
    // The byte that is no UTF-8 is written as U+FFFD, the control character escaped.
    const std::string name = "x&y<\xEF\xBF\xBD\x01>.scn";
    EXPECT_NE(report.find("\"path\": \"x&y<\xEF\xBF\xBD\\u0001>.scn\""), std::string::npos)
        << report;
    const std::string message = "expected messages T \"<a & 'b'> \\\\\", got (none)";
    // The top-level passed and failed count files, checks sums both files, and each failure splits
    // its message into line, expected and got.
    const Json expected = {{"passed", 1},
                           {"failed", 1},
                           {"checks", {{"passed", 2}, {"failed", 2}}},
                           {"files",
                            {{{"path", "ok.scn"},
                              {"passed", true},
                              {"checks_passed", 1},
                              {"checks_failed", 0},
                              {"failures", Json::array()}},
                             {{"path", name},
                              {"passed", false},
                              {"checks_passed", 1},
                              {"checks_failed", 2},
                              {"failures",
                               {{{"line", 2},
                                 {"message", "expected var 0x10 1, got 0"},
                                 {"expected", "var 0x10 1"},
                                 {"got", "0"}},
                                {{"line", 3},
                                 {"message", message},
                                 {"expected", "messages T \"<a & 'b'> \\\\\""},
                                 {"got", "(none)"}}}}}}}};
    // Comparing parsed values ignores key order and spacing; the trailing newline is checked on
    // its own.
    EXPECT_EQ(Json::parse(report), expected) << report;
    EXPECT_TRUE(report.ends_with("}\n"));
}

// The run gets a folder and a path that does not exist; the reports must match byte for byte what
// the library writes for the same three files, taken in run order.
TEST_F(ScenarioFiles, ProgramWritesBothReportsFromTheRun) {
    std::string good = write("in/good.scn", "expect events\n");
    std::string bad = write("in/bad.scn", "expect events\nexpect block 0\n");
    std::string unreadable = (dir / "in" / "missing.scn").string();
    fs::create_directories(dir / "out");
    const fs::path junit = dir / "out" / "r.xml";
    const fs::path json = dir / "out" / "r.json";

    ProgramRun run =
        run_program("run " + (dir / "in").string() + " " + unreadable + " --report junit " +
                    junit.string() + " --report json " + json.string());
    EXPECT_EQ(run.status, 1);
    // The good file's check and the bad file's first check pass and expect block 0 fails; the good
    // file passes, and the bad and the missing file fail.
    const std::string closing = "checks: 2 passed, 1 failed\n1 passed, 2 failed\n";
    ASSERT_GE(run.output.size(), closing.size());
    // Only the closing counts are compared, because the FAIL lines before them carry the temporary
    // folder's path.
    EXPECT_EQ(run.output.substr(run.output.size() - closing.size()), closing);

    std::ostringstream out;
    // The folder's files come in path order, bad before good, and the missing file comes after
    // them, as on the command line.
    ScenarioRunResults results = run_scenario_files({bad, good, unreadable}, {}, out);
    EXPECT_EQ(read_file(junit), junit_report(results));
    EXPECT_EQ(read_file(json), json_report(results));
    // The unreadable file's failure is the file's as a whole: no line.
    const Json unreadable_failure = Json::parse(read_file(json))["files"][2]["failures"][0];
    EXPECT_TRUE(unreadable_failure["line"].is_null());
    EXPECT_TRUE(unreadable_failure["message"].get<std::string>().starts_with("cannot read: "));
}

TEST_F(ScenarioFiles, AReportThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    std::string scenario = write("s.scn", "expect var 0x10 1\n");
    const std::string json = (dir / "r.json").string();
    struct Case {
        std::string path, reason;
    };
    // Each report path is tested before any scenario runs: a parent folder that does not exist,
    // and a path that is a folder; the json report named first is writable, so the message names
    // the junit path.
    for (const Case& c : {Case{(dir / "no" / "r.xml").string(), "No such file or directory"},
                          Case{dir.string(), "Is a directory"}}) {
        SCOPED_TRACE(c.path);
        ProgramRun run =
            run_program("run " + scenario + " --report json " + json + " --report junit " + c.path);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output,
                  "tessel-panel: cannot write report " + c.path + ": " + c.reason + "\n");
    }
}

// Writing a report over a scenario file, or both reports to one file, would
// lose one of them: the run stops before it starts and the file is kept.
TEST_F(ScenarioFiles, AReportOverAnInputOrTheOtherReportStopsTheRun) {
    const std::string text = "expect var 0x10 1\n";
    std::string scenario = write("in/s.scn", text);
    // The path through .. names the same file as scenario, so the program must compare the files
    // they lead to and not their spellings.
    const std::string other_spelling = (dir / "in" / ".." / "in" / "s.scn").string();
    const std::string report = (dir / "r.out").string();
    struct Case {
        std::string arguments, error;
    };
    // In the second case the scenario is named only through its folder, and it is still found; the
    // third names one new file for both reports.
    const Case cases[] = {
        {"run " + scenario + " --report json " + other_spelling,
         "report " + other_spelling + " is the scenario file " + scenario +
             "; writing it would destroy the file"},
        {"run " + (dir / "in").string() + " --report junit " + scenario,
         "report " + scenario + " is the scenario file " + scenario +
             "; writing it would destroy the file"},
        {"run " + scenario + " --report json " + report + " --report junit " + report,
         "--report json and --report junit name the same file " + report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProgramRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "tessel-panel: " + c.error + "\n");
        // After each refused run the scenario's text is the same, so no report was written over
        // it.
        EXPECT_EQ(read_file(scenario), text);
    }
}

// A folder's .scn link that leads nowhere fails as an unreadable file rather
// than drop out of the run.
TEST_F(ScenarioFiles, ABrokenScenarioLinkInAFolderFailsAsAFile) {
    write("tree/a.scn", "expect events\n");
    // b.scn links to gone.scn, which is never written, so the link leads nowhere.
    fs::create_symlink(dir / "gone.scn", dir / "tree" / "b.scn");
    ProgramRun run = run_program("run " + (dir / "tree").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("FAIL " + (dir / "tree" / "b.scn").string() + ": cannot read"),
              std::string::npos)
        << run.output;
    // a.scn passes and the broken link fails, giving one file of each.
    EXPECT_NE(run.output.find("1 passed, 1 failed\n"), std::string::npos) << run.output;
}

} // namespace
