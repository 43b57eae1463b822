// Gauge code runs in the host's frame and must not allocate. Each gauge is
// loaded as it ships (its module, through the panel host library) and run
// for many frames over a table of simulator states, with a click on every
// area of the gauge between frames; every heap allocation made while gauge
// code runs is counted.
//
// What counts: malloc and its family (operator new included) called while
// the gate (bench/gauge_gate.h) says gauge code is running: inside the
// gauge's routines and its element and mouse callbacks, including what they
// call in the platform library (formatting, sound play, shared block).
// What does not: the host's own work, also when a gauge calls it (the
// services, their logs, the platform observer): the host may allocate.
// Initialize is not counted either: loading clips allocates sound buffers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bench/gauge_gate.h"
#include "host/session/panel_session.h"
#include "tests/alloc/allocation_counter.h"

namespace {

// Entries into gauge code since the last reset: proof that the gate saw the
// gauge run, so that no allocation is not the same as nothing counted.
uint64_t gauge_entries = 0;

void count_inside_gauge(bool in_gauge) {
    allocation_counter::set_counting(in_gauge);
    if (in_gauge)
        ++gauge_entries;
}

struct Setting {
    uint32_t token;
    double value;
};

// A simulator state held for some frames; with clicks, every child area of
// the gauge is clicked once, each click followed by a frame.
struct Phase {
    std::vector<Setting> settings;
    int frames;
    bool clicks;
};

struct Tally {
    uint64_t allocations = 0;
    uint64_t entries = 0;
    int frames = 0;
    int clicks = 0;
    uint32_t sounds = 0;
    std::size_t key_events = 0;
    std::size_t element_calls = 0;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

double raw(uint64_t bits) {
    return std::bit_cast<double>(bits);
}

class GaugeFrames : public ::testing::Test {
  protected:
    void start(const char* name) {
        session_.emplace(TESSEL_MODULES_DIR);
        ASSERT_EQ(session_->load_gauge(name), "");
        gauge_ = session_->panel().current();
        ASSERT_TRUE(gauge_gate::attach(*gauge_, count_inside_gauge));
    }

    void TearDown() override {
        gauge_gate::detach();
        allocation_counter::set_counting(false);
        if (session_) {
            EXPECT_EQ(session_->panel().take_complaints(), std::vector<std::string>{});
        }
        session_.reset();
    }

    Tally run(const std::vector<Phase>& phases, int rounds) {
        Tally tally;
        allocation_counter::reset();
        gauge_entries = 0;
        for (int round = 0; round < rounds; ++round) {
            for (const Phase& phase : phases) {
                for (const Setting& setting : phase.settings)
                    session_->panel().variables().set_real(setting.token, setting.value);
                for (int i = 0; i < phase.frames; ++i, ++tally.frames)
                    session_->step();
                if (!phase.clicks)
                    continue;
                for (const PlacedArea& area : gauge_->mouse_layout.children) {
                    tally.clicks +=
                        session_->panel().click(*gauge_, static_cast<int32_t>(area.left) + 1,
                                                static_cast<int32_t>(area.top) + 1)
                            ? 1
                            : 0;
                    session_->step();
                    ++tally.frames;
                }
            }
            tally.key_events += session_->panel().log().take_key_events().size();
            tally.element_calls += session_->panel().log().take_element_calls(gauge_->name).size();
        }
        tally.allocations = allocation_counter::allocations();
        tally.entries = gauge_entries;
        tally.sounds = gauge_gate::sounds_played();
        return tally;
    }

    std::optional<PanelSession> session_;
    GaugeInstance* gauge_ = nullptr;
};

std::string describe(const Tally& tally) {
    return std::to_string(tally.allocations) + " allocations in gauge code over " +
           std::to_string(tally.frames) + " frames and " + std::to_string(tally.clicks) +
           " clicks (" + std::to_string(tally.entries) + " entries into gauge code, " +
           std::to_string(tally.sounds) + " sounds, " + std::to_string(tally.key_events) +
           " key events, " + std::to_string(tally.element_calls) + " single-element calls)";
}

TEST(AllocationCounter, CountsWhileOnAndOnlyThen) {
    static void* volatile sink = nullptr;
    allocation_counter::reset();
    allocation_counter::set_counting(true);
    sink = new std::string(200, 'x');
    allocation_counter::set_counting(false);
    EXPECT_GE(allocation_counter::allocations(), 1u);
    delete static_cast<std::string*>(sink);

    allocation_counter::reset();
    sink = new std::string(200, 'y');
    EXPECT_EQ(allocation_counter::allocations(), 0u);
    delete static_cast<std::string*>(sink);
}

// Annunciator: every mode of every column, commits with the STOP click (the
// gate above 180), the blank display, the display switch, and the values
// that format worst.
TEST_F(GaugeFrames, AnnunciatorAllocatesNothing) {
    start("Tessel_FMA");
    const std::vector<Phase> phases = {
        {{{0x67, 1.0}, {0x01, 200.0}, {0x6a, 1.0}, {0x6b, 350.0}, {0x51, 2.0}}, 3, false},
        {{{0x51, 351.0}}, 3, false},
        {{{0x6a, 0.0}, {0x69, 1.0}, {0x2d, 0.0}, {0x51, 358.0}}, 3, false},
        {{{0x70, 1.0}, {0x28, 29.9}, {0x29, -25.0}}, 3, false},
        {{{0x28, -4.99}, {0x29, 24.99}}, 3, false},
        {{{0x6c, 1.0}, {0x6d, 10000.0}, {0x4a, 9300.5}, {0x78, -1500.0}}, 3, false},
        {{{0x4a, 9999.5}, {0x78, 0.0}}, 3, false},
        {{{0x7c, 1.0}, {0x49, 70.0}, {0x02, 0.0}}, 3, false},
        {{{0x49, 1000.0}}, 3, false},
        {{{0x7c, 0.0}, {0x73, 1.0}, {0x74, 85.7}}, 3, false},
        {{{0x75, 1.0}, {0x76, 0.7999}}, 3, false},
        {{{0x74, 1e308}, {0x76, NaN}, {0x6b, -INF}, {0x28, INF}, {0x29, NaN}, {0x4a, -1e308}},
         3,
         false},
        {{{0x73, 0.0}, {0x75, 0.0}, {0x7c, 0.5}}, 3, true},
        {{{0x67, 0.0}}, 3, true},
        {{{0x67, 1.0}}, 3, false},
    };
    const Tally tally = run(phases, 20);
    std::printf("Tessel_FMA: %s\n", describe(tally).c_str());
    EXPECT_EQ(tally.allocations, 0u) << describe(tally);
    EXPECT_GT(tally.entries, static_cast<uint64_t>(tally.frames));
    EXPECT_GT(tally.element_calls, 0u) << "no commit redrew a window";
    EXPECT_GT(tally.sounds, 0u) << "no commit clicked";
    EXPECT_GT(tally.clicks, 0);
}

// Panel: every control, the windows' formats up to the values no window can
// show, the autoland sequence down to the rollout, and the disconnect.
TEST_F(GaugeFrames, AutopilotPanelAllocatesNothing) {
    start("Tessel_AP");
    const std::vector<Phase> phases = {
        {{{0x67, 1.0},
          {0x7b, 1.0},
          {0x73, 1.0},
          {0x74, 250.0},
          {0x78, -1500.0},
          {0x6d, 35000.0},
          {0x6b, 0.0},
          {0x49, 1000.0},
          {0x02, 0.0},
          {0x29, 0.0},
          {0x28, 0.0},
          {0x41, -500.0}},
         3,
         true},
        {{{0x75, 1.0}, {0x76, 0.78}, {0x78, 700.0}, {0x6d, 500.0}, {0x6b, 5.0}, {0x40, 16384.0}},
         3,
         true},
        {{{0x74, 1e308},
          {0x76, -INF},
          {0x78, NaN},
          {0x6d, -1e308},
          {0x6b, 999.5},
          {0x4a, INF},
          {0x51, NaN},
          {0x41, 1e308},
          {0x13e, NaN}},
         3,
         true},
        // Down through every autoland threshold (armed when a click found the
        // gate and the beams), then the rollout stream.
        {{{0x74, 250.0},
          {0x76, 0.78},
          {0x78, 0.0},
          {0x6d, 3000.0},
          {0x6b, 90.0},
          {0x4a, 3000.0},
          {0x51, 90.0},
          {0x41, 0.0},
          {0x13e, 100.0},
          {0x49, 1000.0}},
         3,
         true},
        {{{0x49, (300.0 + 6.5) / 3.280843}}, 2, false},
        {{{0x49, (90.0 + 6.5) / 3.280843}}, 2, false},
        {{{0x49, (30.0 + 6.5) / 3.280843}}, 2, false},
        {{{0x49, (5.0 + 6.5) / 3.280843}}, 2, false},
        {{{0x3c, 1.0}, {0x14e, 1.0}, {0x3d, 55.0}}, 6, false},
        {{{0x3c, 0.0}, {0x3d, 40.0}, {0x14e, 0.0}}, 2, false},
        {{{0x67, 0.0}}, 2, true},
    };
    const Tally tally = run(phases, 10);
    std::printf("Tessel_AP: %s\n", describe(tally).c_str());
    EXPECT_EQ(tally.allocations, 0u) << describe(tally);
    EXPECT_GT(tally.entries, static_cast<uint64_t>(tally.frames));
    EXPECT_GT(tally.key_events, 0u);
    EXPECT_GT(tally.sounds, 0u);
    EXPECT_GE(tally.clicks, 21 * 10);
}

// Radio: frequencies, nibbles above nine, and all five areas.
TEST_F(GaugeFrames, RadioAllocatesNothing) {
    start("Tessel_NAV2");
    const std::vector<Phase> phases = {
        {{{0x1b, raw(0x1080)}}, 5, true},
        {{{0x1b, raw(0xFFFF)}}, 5, true},
        {{{0x1b, raw(0x7FF8000000009999)}}, 5, false},
    };
    const Tally tally = run(phases, 30);
    std::printf("Tessel_NAV2: %s\n", describe(tally).c_str());
    EXPECT_EQ(tally.allocations, 0u) << describe(tally);
    EXPECT_GT(tally.entries, static_cast<uint64_t>(tally.frames));
    EXPECT_GE(tally.clicks, 5 * 2 * 30);
    EXPECT_EQ(tally.sounds, static_cast<uint32_t>(tally.clicks));
    EXPECT_EQ(tally.key_events, static_cast<std::size_t>(tally.clicks));
}

} // namespace
