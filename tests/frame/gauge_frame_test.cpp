// The seven routines and the entry point of the frame, linked with a gauge
// declared right here, against the recording host (tests/support), which
// writes down every call with its arguments. What each routine hands the
// host, and in which order, is the whole of the frame's contract, so that is
// what these tests read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "tests/support/recording_host.h"

// The module's exports, as the host finds them by name.
extern "C" ModuleLinkage Linkage;
// Two entries; the linkage test expects the second to carry id 0.
extern "C" ImportEntry ImportTable[2];

namespace {

// Set in SetUp and cleared in TearDown. The hooks write through it, so they must only run while a
// test is running.
RecordingHost* recording = nullptr; // the test's, while it runs

void after_install() {
    recording->note("hook after_install");
}
void after_initialize() {
    recording->note("hook after_initialize");
}
void after_update() {
    recording->note("hook after_update");
}
void before_kill() {
    recording->note("hook before_kill");
    // Placed between two notes, so the log shows the unregister call made from inside the hook,
    // before the kill service.
    frame_unregister_mouse_list();
    recording->note("hook before_kill done");
}

// The distinct resource ids tell the two roots apart. OtherRoot serves only to show that the query
// reads the element list anew at each call.
StaticImageElement FrameRoot = {.header = {.kind = KIND_STATIC_IMAGE, .resource_id = 0xFF}};
StaticImageElement OtherRoot = {.header = {.kind = KIND_STATIC_IMAGE, .resource_id = 0xFE}};
// Null-terminated lists whose first entry is the root the frame hands to every element_list
// service.
ElementHeader* frame_elements[] = {&FrameRoot.header, nullptr};
ElementHeader* other_elements[] = {&OtherRoot.header, nullptr};

} // namespace

constinit GaugeHeader gauge_header =
    make_gauge_header({.name = "Frame_Test", .elements = frame_elements, .size_hint = 100});
constinit MouseArea gauge_mouse_areas[] = {
    {AREA_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
    {AREA_END_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
    {AREA_END_LIST, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
};
constinit const GaugeHooks gauge_hooks = {
    .after_install = after_install,
    .after_initialize = after_initialize,
    .after_update = after_update,
    .before_kill = before_kill,
};

namespace {

class GaugeFrame : public testing::Test {
  protected:
    // Both are globals shared by all tests, and the query test swaps the element list, so each
    // test must start again from FrameRoot.
    void SetUp() override {
        recording = &recorder;
        FrameRoot.host_image = nullptr;
        gauge_header.elements = frame_elements;
    }
    void TearDown() override { recording = nullptr; }

    RecordingHost recorder{ImportTable};
    // A reference to the recorder's live log, so it reflects calls made after the fixture is
    // built.
    const std::vector<HostCall>& calls = recorder.calls();

    // The pointers that the recorded calls' arguments are compared against.
    const void* root = &FrameRoot.header;
    const void* areas = gauge_mouse_areas;
    const void* header = &gauge_header;
};

TEST_F(GaugeFrame, ExportsTheLinkageAndTheImportEntryTheHostFills) {
    EXPECT_EQ(Linkage.module_id, 0x13u);
    GaugeHeader* first = Linkage.gauges[0];
    GaugeHeader* end = Linkage.gauges[1];
    EXPECT_EQ(first, &gauge_header);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(ImportTable[0].import_id, 0x0Fu);
    EXPECT_EQ(ImportTable[1].import_id, 0u);
    EXPECT_EQ(gauge_header.version, 610u);
    EXPECT_EQ(gauge_header.size_hint, 100u);
}

TEST_F(GaugeFrame, EntryPointReturnsOneForEveryReasonAndKeepsTheHandleEachTime) {
    int handles[5];
    const uint32_t reasons[] = {1, 2, 3, 0, 0x7FFFFFFF};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(reasons[i]);
        EXPECT_EQ(module_entry(&handles[i], reasons[i], nullptr), 1);
        EXPECT_EQ(frame_module_instance(), &handles[i]);
    }
    // A null handle with the reserved argument set shows that the stored instance comes from the
    // first argument alone.
    EXPECT_EQ(module_entry(nullptr, 1, &handles[0]), 1);
    EXPECT_EQ(frame_module_instance(), nullptr);
    EXPECT_EQ(calls, std::vector<HostCall>{}); // the entry point calls no host service
}

TEST_F(GaugeFrame, QueryReadsTheRootThroughTheHeaderAndPassesTheResultOn) {
    for (uint32_t answer : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(answer);
        recorder.answer_query(answer);
        EXPECT_EQ(gauge_header.query(), answer);
    }
    // The root is swapped after four queries. The fifth query must name OtherRoot, which shows the
    // header is read at call time, and the log then holds all five.
    gauge_header.elements = other_elements;
    recorder.answer_query(7);
    EXPECT_EQ(gauge_header.query(), 7u);
    EXPECT_EQ(calls.back(), (HostCall{"element_list_query", &OtherRoot.header}));
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls.front(), (HostCall{"element_list_query", root}));
}

TEST_F(GaugeFrame, InstallAndGenerateHandTheirParameterOnUnchanged) {
    for (uint32_t param : {0u, 1u, 0x20000000u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(param);
        // Empties the log each round, so the comparison sees only this parameter's calls.
        recorder.take_calls();
        gauge_header.install(param);
        gauge_header.generate(param);
        // Install runs the element list service, then the mouse list install and register, then
        // its hook. Generate only passes its parameter on.
        const std::vector<HostCall> expected = {
            {"element_list_install", root, nullptr, param},
            // word 1: the image reference is the second word of the host's record
            {"mouse_list_install", areas, header, 1},
            {"mouse_list_register", areas, header},
            {"hook after_install"},
            {"element_list_generate", root, nullptr, param},
        };
        EXPECT_EQ(calls, expected);
    }
}

// Initialize and update call their hook after the service, draw calls none, and kill runs
// before_kill ahead of element_list_kill.
TEST_F(GaugeFrame, EachRoutineCallsItsServiceWithTheHookAtItsPlace) {
    gauge_header.initialize();
    gauge_header.update();
    gauge_header.draw();
    gauge_header.kill();
    const std::vector<HostCall> expected = {
        {"element_list_initialize", root},
        {"hook after_initialize"},
        {"element_list_update", root},
        {"hook after_update"},
        {"element_list_plot", root},
        {"hook before_kill"},
        {"mouse_list_unregister", areas, header},
        {"hook before_kill done"},
        {"element_list_kill", root},
    };
    EXPECT_EQ(calls, expected);
}

} // namespace
