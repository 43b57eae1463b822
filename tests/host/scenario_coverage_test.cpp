// tessel-panel --coverage: the mouse areas and element callbacks a run
// reached, each gauge kind counted once over all files.
#include <gtest/gtest.h>

#include "tests/host/scenario_files.h"

namespace {

TEST_F(ScenarioFiles, CoverageCountsEachGaugeKindOnceOverAllFiles) {
    // The ID button before any frame: no element callback yet.
    std::string button = write("a.scn", "gauge Tessel_NAV2\nclick 25 63\nclick 1 1\n"
                                        "expect events 0x10133:1\nexpect sounds BUTTONS_SOUND\n");
    // Frames bring both elements; a tuning half is one more area.
    std::string frames = write("b.scn", "gauge Tessel_NAV2\nvar 0x1b raw 0x1080\nframe\n"
                                        "click 40 35\nexpect events 0x1006C:1\n"
                                        "expect sounds KNOBS_SOUND\n");
    ProgramRun run = run_program("run " + button + " " + frames + " --coverage");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "checks: 4 passed, 0 failed\n"
                          "2 passed, 0 failed\n"
                          "coverage: 2 of 5 mouse areas, 2 of 2 element callbacks\n"
                          "not reached: Tessel_NAV2 area 2 \"child 2\" box 35,49 23x18\n"
                          "not reached: Tessel_NAV2 area 3 \"child 3\" box 59,31 20x18\n"
                          "not reached: Tessel_NAV2 area 4 \"child 4\" box 59,49 20x18\n");

    // Alone, the first file reaches no element; a failing file counts too.
    write("c.scn", "gauge Tessel_NAV2\nexpect var 0x10 1\n");
    run = run_program("run " + button + " " + (dir / "c.scn").string() + " --coverage");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("1 passed, 1 failed\n"
                              "coverage: 1 of 5 mouse areas, 0 of 2 element callbacks\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("not reached: Tessel_NAV2 element 1 \"text window, var 0x1B\" "
                              "box 17,15 56x14\n"
                              "not reached: Tessel_NAV2 element 2 \"icon 0x1100\" at 19,57\n"),
              std::string::npos)
        << run.output;
}

TEST_F(ScenarioFiles, CoverageNamesAreasByTheirGroupsHelpId) {
    // The autopilot's pitch wheel: the second child of the group with help
    // 0xA441, placed by the group's corner.
    std::string file = write("ap.scn", "gauge Tessel_AP\nframe\n");
    ProgramRun run = run_program("run " + file + " --coverage");
    EXPECT_NE(run.output.find("coverage: 0 of 21 mouse areas, 18 of 18 element callbacks\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("not reached: Tessel_AP area 2 \"child 1 of help 0xA403\" "
                              "box 312,43 23x22\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("not reached: Tessel_AP area 32 \"child 2 of help 0xA441\" "
                              "box 257,61 17x17\n"),
              std::string::npos)
        << run.output;
}

} // namespace
