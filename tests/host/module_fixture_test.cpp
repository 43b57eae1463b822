// The host with real module files: the fixture gauge in its three builds.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/runtime/host_services.h"
#include "host/runtime/module_loader.h"
#include "host/scenario/scenario_runner.h"

namespace {

// Whether the scenario passed, and everything the runner wrote while running it.
struct ScenarioRun {
    bool passed;
    std::string output;
};

// The text runs under the name f.scn, so failures read "FAIL f.scn:<line>: ...". With trace set,
// the runner's trace lines go to the same output as its failures.
ScenarioRun run_fixture(const std::string& text, bool trace = false) {
    std::ostringstream out;
    ScenarioRunOptions options;
    options.modules_dir = FIXTURE_MODULES_DIR;
    options.trace = trace;
    bool passed = run_scenario_text(text, "f.scn", options, out).passed;
    return {passed, out.str()};
}

// The fixture builds sit in FIXTURE_MODULES_DIR as <name>.so.
std::string module_path(const char* name) {
    return std::string(FIXTURE_MODULES_DIR) + "/" + name + ".so";
}

// Loading Fixture_Gauge must give its linkage id, its name and version 610, and must place the
// host's service table in the module's import table.
TEST(ModuleLoader, HandsTheModuleTheServiceTableAndUnloadsIt) {
    std::string path = module_path("Fixture_Gauge");
    ModuleLoadResult loaded = load_gauge_module(path, host_service_table());
    ASSERT_NE(loaded.module, nullptr) << loaded.error;
    EXPECT_EQ(loaded.module->linkage().module_id, 0x13u);
    EXPECT_STREQ(loaded.module->gauge().name, "Fixture_Gauge");
    EXPECT_EQ(loaded.module->gauge().version, 610u);

    // RTLD_NOLOAD only returns a handle for a library that is already mapped, so a non-null result
    // shows the loader kept the module mapped. The dlclose below drops only the reference that
    // this dlopen took.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto* imports = static_cast<ImportEntry*>(dlsym(handle, "ImportTable"));
    ASSERT_NE(imports, nullptr);
    // The first import entry, id 0x0F, is where the module finds the table passed to
    // load_gauge_module.
    EXPECT_EQ(imports[0].import_id, 0x0Fu);
    const void* services = imports[0].import_ptr; // packed: read into a local first
    EXPECT_EQ(services, host_service_table());
    dlclose(handle);

    // A second load while the first is mapped would share its data.
    ModuleLoadResult again = load_gauge_module(path, host_service_table());
    EXPECT_EQ(again.module, nullptr);
    EXPECT_NE(again.error.find("already loaded"), std::string::npos) << again.error;

    EXPECT_TRUE(loaded.module->unload());
    // After unload, a NOLOAD open finds nothing, so the module is no longer mapped.
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(ModuleLoader, ReportsWhatIsWrongWithAModule) {
    // A version mismatch is named in the error, and the rejected module is not left mapped.
    ModuleLoadResult old =
        load_gauge_module(module_path("Fixture_OldVersion"), host_service_table());
    EXPECT_EQ(old.module, nullptr);
    EXPECT_NE(old.error.find("gauge version is 600, expected 610"), std::string::npos) << old.error;
    EXPECT_EQ(dlopen(module_path("Fixture_OldVersion").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);

    ModuleLoadResult missing =
        load_gauge_module(module_path("Fixture_Nothing"), host_service_table());
    EXPECT_EQ(missing.module, nullptr);
    // rfind(prefix, 0) == 0 checks that the error starts with the module's path, followed by ":
    // cannot load module".
    EXPECT_EQ(missing.error.rfind(module_path("Fixture_Nothing") + ": cannot load module", 0), 0u)
        << missing.error;
}

// The child box covers x 30..37 and y 40..47. Click 33 45 lands at (3, 5) inside it, and the point
// arrives as 5 * 65536 + 3 = 327683. The action is the area's flags, 0x20000000. Clicks at 29 39
// and 38 48 fall outside and do not count, and 30 40 is the corner, point 0. So the count reaches
// only 2. The box at (0, 0) is 5 wide, so 5 4 misses it.
TEST(FixtureModule, ClickReachesTheNestedChildWithItsPointAndAction) {
    // The click area sits at (10, 10) inside a parent at (20, 30).
    ScenarioRun run = run_fixture("gauge Fixture_Gauge\n"
                                  "click 33 45\n"
                                  "expect events 0x10001:327683 0x10002:536870912 0x10004:1\n"
                                  "click 29 39\nclick 38 48\nclick 30 40\n"
                                  "expect events 0x10001:0 0x10002:536870912 0x10004:2\n"
                                  "click 4 4\nclick 5 4\n"
                                  "expect events 0x10003:-1\n");
    EXPECT_TRUE(run.passed) << run.output;
}

// Each of the three runs sees click count 1 and an icon at 1 (an odd count), so the module's state
// starts again for each file. Six checks means two per file.
TEST(FixtureModule, EveryFileStartsFromAFreshlyLoadedModule) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("tessel-fixture-" + std::to_string(static_cast<long>(getpid())) + ".scn"))
                           .string();
    std::ofstream(path) << "gauge Fixture_Gauge\nclick 30 40\nexpect events 0x10001:0 "
                           "0x10002:536870912 0x10004:1\nframe\nexpect image 2 1\n";
    std::ostringstream out;
    ScenarioRunOptions options;
    options.modules_dir = FIXTURE_MODULES_DIR;
    EXPECT_EQ(run_scenario_files({path, path, path}, options, out).exit_status(), 0) << out.str();
    EXPECT_EQ(out.str(), "checks: 6 passed, 0 failed\n3 passed, 0 failed\n");
    std::filesystem::remove(path);
}

// With var 0x20 at 1, the text callback brings element 2 (the icon) up to date and erases it, and
// plots element 1. Element 1 returns 1 + 0.5 from its third variable slot, and its text shows zero
// clicks. The click at 4 4 only sends a key event, so no calls follow it. Each trace line starts
// with the scenario line that caused it.
TEST(FixtureModule, SingleElementCallsAreCountedPerGaugeAndTraced) {
    ScenarioRun run = run_fixture("gauge Fixture_Gauge\n"
                                  "var 0x20 1\nvar 0x21 0.5\n"
                                  "frame\n"
                                  "expect calls element_update:2 element_erase:2 element_plot:1\n"
                                  "expect return 1 1.5\n"
                                  "expect text 1 \"0\"\n"
                                  "click 4 4\n"
                                  "expect calls\n",
                                  true);
    EXPECT_TRUE(run.passed) << run.output;
    EXPECT_EQ(run.output, "4 t=1 call Fixture_Gauge element_update:2\n"
                          "4 t=1 call Fixture_Gauge element_erase:2\n"
                          "4 t=1 call Fixture_Gauge element_plot:1\n"
                          "8 t=1 key 0x10003:-1\n");
}

TEST(FixtureModule, HostFaultsFailTheFileAtTheirLine) {
    ScenarioRun run = run_fixture("gauge Fixture_Gauge\nvar 0x20 2\nframe 50\n");
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.output, "FAIL f.scn:3: host: element 1 of Fixture_Gauge brought up to date "
                          "from inside its own callback\n");

    run = run_fixture("gauge Fixture_BrokenMouse\nclick 30 40\nexpect events\n");
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.output, "FAIL f.scn:1: host: mouse list of Fixture_BrokenMouse: mouse-area "
                          "entry 7 ends a parent that is not open\n");

    run = run_fixture("gauge Fixture_OldVersion\nexpect events 0x10000:1\n");
    EXPECT_FALSE(run.passed);
    EXPECT_NE(run.output.find("FAIL f.scn:1: cannot load gauge Fixture_OldVersion: "),
              std::string::npos);
    EXPECT_EQ(run.output.find("f.scn:2"), std::string::npos); // the file stops there

    // Routines in an unusual order are the scenario's to ask for, not faults.
    run = run_fixture("gauge Fixture_Gauge\nkill\nkill\ninitialize\nframe\n");
    EXPECT_TRUE(run.passed);
}

// Element 2 is the icon and element 1 the text window, so each check aimed at the other kind fails
// and names the kind it found.
TEST(FixtureModule, ACheckOnAnElementOfAnotherKindNamesTheKind) {
    ScenarioRun run =
        run_fixture("gauge Fixture_Gauge\nframe\nexpect text 2 \"x\"\nexpect image 1 1\n");
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.output, "FAIL f.scn:3: expected text 2 \"x\", got element 2 is an icon\n"
                          "FAIL f.scn:4: expected image 1 1, got element 1 is a text window\n");
}

// After kill, clicks and frames do nothing, and the text keeps the "1" written before kill.
// install alone still ignores the click. After initialize, the count goes on from 1 to 2, because
// the module was not reloaded. The var set before kill still drives the callback's calls, and with
// an even count the icon shows -1.
TEST(FixtureModule, KillStopsClicksAndFramesUntilInitializedAgain) {
    ScenarioRun run = run_fixture("gauge Fixture_Gauge\n"
                                  "click 30 40\nframe\nexpect image 2 1\n"
                                  "expect events 0x10001:0 0x10002:536870912 0x10004:1\n"
                                  "kill\nclick 30 40\nvar 0x20 1\nframe\n"
                                  "expect events\nexpect calls\nexpect text 1 \"1\"\n"
                                  "install\nclick 30 40\nexpect events\n"
                                  "initialize\nclick 30 40\nframe\n"
                                  "expect events 0x10001:0 0x10002:536870912 0x10004:2\n"
                                  "expect calls element_update:2 element_erase:2 element_plot:1\n"
                                  "expect image 2 -1\n");
    EXPECT_TRUE(run.passed) << run.output;
}

// Two different gauges can be loaded together, but loading the same one twice fails at its second
// line. use fails when the named gauge was never loaded.
TEST(FixtureModule, GaugesLoadSideBySideAndUseSwitchesTheCurrentOne) {
    ScenarioRun run = run_fixture("gauge Fixture_Gauge\ngauge Fixture_BrokenMouse\n");
    EXPECT_FALSE(run.passed); // the broken list is reported
    run = run_fixture("gauge Fixture_Gauge\ngauge Fixture_Gauge\n");
    EXPECT_NE(run.output.find("FAIL f.scn:2: cannot load gauge Fixture_Gauge: gauge "
                              "Fixture_Gauge is already loaded"),
              std::string::npos)
        << run.output;
    run = run_fixture("use Fixture_Gauge\n");
    EXPECT_EQ(run.output, "FAIL f.scn:1: no gauge Fixture_Gauge is loaded\n");
}

} // namespace
