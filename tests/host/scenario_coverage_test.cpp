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
                          "not reached: Tessel_NAV2 area 2 \"NAV2 knob lower left (50 kHz down)\" "
                          "box 35,49 23x18\n"
                          "not reached: Tessel_NAV2 area 3 \"NAV2 knob upper right (MHz up)\" "
                          "box 59,31 20x18\n"
                          "not reached: Tessel_NAV2 area 4 \"NAV2 knob lower right (50 kHz up)\" "
                          "box 59,49 20x18\n");

    // Alone, the first file reaches no element; a failing file counts too.
    write("c.scn", "gauge Tessel_NAV2\nexpect var 0x10 1\n");
    run = run_program("run " + button + " " + (dir / "c.scn").string() + " --coverage");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("1 passed, 1 failed\n"
                              "coverage: 1 of 5 mouse areas, 0 of 2 element callbacks\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(
        run.output.find("not reached: Tessel_NAV2 element 1 \"FrequencyWindow\" box 17,15 56x14\n"
                        "not reached: Tessel_NAV2 element 2 \"IdButtonFrame\" at 19,57\n"),
        std::string::npos)
        << run.output;
}

TEST_F(ScenarioFiles, CoverageNamesAreasByTheHostsControlNames) {
    // The autopilot's pitch wheel: the second child of its group, placed by
    // the group's corner.
    std::string file = write("ap.scn", "gauge Tessel_AP\nframe\n");
    ProgramRun run = run_program("run " + file + " --coverage");
    EXPECT_NE(run.output.find("coverage: 0 of 21 mouse areas, 18 of 18 element callbacks\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("not reached: Tessel_AP area 2 \"AP ON\" "
                              "box 312,43 23x22\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("not reached: Tessel_AP area 32 \"Pitch wheel bottom (nose up)\" "
                              "box 257,61 17x17\n"),
              std::string::npos)
        << run.output;
}

} // namespace
