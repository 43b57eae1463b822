// The annunciator's own steps in initialize and kill: its variable bindings,
// and the STOP clip it loads, plays and gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fma/fma_gauge.h"
#include "frame/gauge_frame.h"
#include "platform/platform_control.h"
#include "tests/fma/fma_test_host.h"

namespace {

TEST(FmaBinding, initialize_binds_the_twenty_in_order_then_the_altitude_target) {
    FmaTestHost host;
    gauge_initialize();
    const std::vector<uint32_t> expected = {
        0x6c, 0x69, 0x4a, 0x6a, 0x70, 0x73, 0x75, 0x74, 0x76, 0x6b, 0x78,
        0x2d, 0x67, 0x7c, 0x51, 0x29, 0x28, 0x01, 0x49, 0x02, 0x6d,
    };
    EXPECT_EQ(host.bound_tokens(), expected);
    gauge_kill();
}

TEST(FmaBinding, every_lookup_is_of_a_bound_record) {
    FmaTestHost host;
    gauge_initialize();
    const std::vector<uint32_t> bound = host.bound_tokens();
    // Every mode on, so every variable is read.
    for (uint32_t token : {0x67u, 0x6cu, 0x69u, 0x6au, 0x70u, 0x73u, 0x75u, 0x7cu, 0x78u}) {
        host.set(token, 1.0);
    }
    host.set(0x01, 500.0);
    lateral_state_callback(0.0);
    on_display_switch_click(0, 0);
    lateral_state_callback(0.0);
    on_display_switch_click(0, 0);
    lateral_state_callback(0.0);

    std::vector<uint32_t> looked_up = host.looked_up_tokens();
    std::sort(looked_up.begin(), looked_up.end());
    looked_up.erase(std::unique(looked_up.begin(), looked_up.end()), looked_up.end());
    std::vector<uint32_t> bound_sorted = bound;
    std::sort(bound_sorted.begin(), bound_sorted.end());
    EXPECT_EQ(looked_up, bound_sorted) << "every bound variable is read, and no other";
    gauge_kill();
}

// A short PCM click: 8000 Hz, 8 bits, one channel, four samples.
const unsigned char stop_wav[] = {
    'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ',
    16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1f, 0,   0,   0x40, 0x1f, 0,    0,
    1,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   0x80, 0xff, 0x00, 0x80,
};
const PlatformResourceEntry test_resources[] = {
    {"WAV", 0, "STOP", 0, stop_wav, sizeof stop_wav},
};

// The test program stands in for the module file: the platform finds the
// STOP resource in it, as in the real module.
class StopClip : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_reset();
        platform_module_attach(&test_resources, test_resources, 1, module_entry);
        platform_set_observer(observe, this);
    }
    void TearDown() override {
        platform_set_observer(nullptr, nullptr);
        platform_module_detach(&test_resources);
        platform_reset();
    }

    static void observe(const PlatformEvent* event, void* context) {
        auto* self = static_cast<StopClip*>(context);
        if (event->kind == PLATFORM_EVENT_SOUND_PLAYED) {
            self->seen.push_back(std::string("sound ") + event->sound_name);
        } else if (event->kind == PLATFORM_EVENT_MESSAGE_BOX) {
            self->seen.push_back(std::string("message ") + event->caption);
        }
    }

    std::vector<std::string> take_seen() {
        std::vector<std::string> taken;
        taken.swap(seen);
        return taken;
    }

    // The module lives on from test to test: bring it to a known display,
    // switched on and committed to CLMP over dashes, silently (gate at 0).
    void settle() {
        if (FmaTestHost::hidden(ButtonFrameOverlay))
            on_display_switch_click(0, 0);
        host.clear_values();
        host.set(0x67, 1.0);
        lateral_state_callback(0.0);
        take_seen();
    }

    // Engaged, gate open, altitude hold on a target of 0: at 0 the altitude
    // column reads HLD, at 5000 it reads dashes, so each switch commits.
    void evaluate_at_altitude(double altitude, double gate = 500.0) {
        host.set(0x67, 1.0);
        host.set(0x01, gate);
        host.set(0x6c, 1.0);
        host.set(0x4a, altitude);
        lateral_state_callback(0.0);
    }

    FmaTestHost host;
    std::vector<std::string> seen;
};

TEST_F(StopClip, loads_at_initialize_plays_on_a_commit_and_is_released_at_kill) {
    settle();
    const uint32_t buffers_before = platform_live_sound_buffers();
    gauge_initialize();
    EXPECT_EQ(platform_live_sound_buffers(), buffers_before + 1);
    EXPECT_EQ(take_seen(), std::vector<std::string>{}) << "no FEHLER box when STOP loads";

    evaluate_at_altitude(0.0);
    evaluate_at_altitude(0.0);
    evaluate_at_altitude(5000.0);
    EXPECT_EQ(take_seen(), (std::vector<std::string>{"sound STOP", "sound STOP"}));

    gauge_kill();
    EXPECT_EQ(platform_live_sound_buffers(), buffers_before);

    // Initialize again after kill: a new clip in the same place.
    gauge_initialize();
    EXPECT_EQ(platform_live_sound_buffers(), buffers_before + 1);
    evaluate_at_altitude(0.0);
    EXPECT_EQ(take_seen(), std::vector<std::string>{"sound STOP"});
    gauge_kill();
}

TEST_F(StopClip,
       initialize_loads_after_the_bindings_and_kill_releases_between_unregister_and_tree) {
    settle();
    host.take_routine_calls();
    const uint32_t before = platform_live_sound_buffers();
    const uint32_t loaded = before + 1;

    gauge_initialize();
    std::vector<RoutineCall> expected = {{"element_list_initialize", before}};
    // The clip is made only after every variable is bound.
    for (size_t i = 0; i < 21; ++i)
        expected.push_back({"initialize_var", before});
    EXPECT_EQ(host.take_routine_calls(), expected);
    EXPECT_EQ(platform_live_sound_buffers(), loaded);

    // Mouse areas go first with the clip still there, the tree last.
    gauge_kill();
    EXPECT_EQ(host.take_routine_calls(),
              (std::vector<RoutineCall>{{"mouse_list_unregister", loaded},
                                        {"element_list_kill", before}}));
}

TEST_F(StopClip, a_released_clip_is_never_played) {
    settle();
    gauge_initialize();
    gauge_kill();
    take_seen();
    // No host calls a gauge after kill; should one all the same, the alert
    // finds no clip rather than a released one, and says so.
    evaluate_at_altitude(0.0);
    EXPECT_EQ(take_seen(), std::vector<std::string>{"message info"});
}

TEST_F(StopClip, a_missing_resource_is_reported_once_and_each_due_alert_after) {
    settle();
    platform_fault_missing_resource("STOP");
    gauge_initialize();
    EXPECT_EQ(take_seen(), std::vector<std::string>{"message FEHLER"});
    evaluate_at_altitude(0.0);
    evaluate_at_altitude(5000.0);
    EXPECT_EQ(take_seen(), (std::vector<std::string>{"message info", "message info"}));
    evaluate_at_altitude(0.0, 180.0);
    EXPECT_EQ(take_seen(), std::vector<std::string>{}) << "gate at 180: no alert due";
    gauge_kill();
}

} // namespace
