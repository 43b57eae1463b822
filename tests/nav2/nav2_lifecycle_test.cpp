// The radio's own steps in initialize and kill, as the host and the platform
// see them: the tree is initialized before either clip exists, both clips
// are given back before the mouse list is unregistered, and the tree is
// killed last. Which clip answers which click shows that each load took its
// own resource from the module's file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "nav2/nav2_gauge.h"
#include "platform/platform_control.h"
#include "tests/support/recording_host.h"

extern "C" ImportEntry ImportTable[];

namespace {

// A short PCM click: 8000 Hz, 8 bits, one channel, four samples. Each sound
// gets bytes of its own, so that each play is named after its own resource.
constexpr std::array<unsigned char, 48> click_wav = {
    'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ',
    16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1f, 0,   0,   0x40, 0x1f, 0,    0,
    1,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   0x80, 0xff, 0x00, 0x80,
};
const std::array<unsigned char, 48> knobs_wav = click_wav;
const std::array<unsigned char, 48> buttons_wav = click_wav;

const PlatformResourceEntry test_resources[] = {
    {"WAV", 0, "KNOBS_SOUND", 0, knobs_wav.data(), knobs_wav.size()},
    {"WAV", 0, "BUTTONS_SOUND", 0, buttons_wav.data(), buttons_wav.size()},
};

// The test program stands in for the module file: the platform finds the
// two sounds in it, as in the real module.
class Nav2Steps : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_reset();
        platform_module_attach(&test_resources, test_resources, 2, module_entry);
        host.emplace(ImportTable);
    }
    void TearDown() override {
        host.reset();
        platform_module_detach(&test_resources);
        platform_reset();
    }

    // Each call as one line, with the clips alive at that moment.
    std::vector<std::string> take_seen() {
        std::vector<std::string> lines;
        for (const HostCall& call : host->take_calls()) {
            char line[80];
            if (call.service == "trigger_key_event")
                std::snprintf(line, sizeof line, "key 0x%x %d", static_cast<unsigned>(call.word),
                              static_cast<int>(call.param));
            else if (call.service == "sound")
                std::snprintf(line, sizeof line, "sound %s", call.name.c_str());
            else
                std::snprintf(line, sizeof line, "%s", call.service.c_str());
            lines.push_back(std::string(line) + ", clips " +
                            std::to_string(call.live_sound_buffers));
        }
        return lines;
    }

    std::optional<RecordingHost> host;
};

TEST_F(Nav2Steps, clips_load_after_the_tree_and_go_before_the_mouse_list_and_the_tree) {
    gauge_header.initialize();
    EXPECT_EQ(take_seen(), std::vector<std::string>{"element_list_initialize, clips 0"});
    EXPECT_EQ(platform_live_sound_buffers(), 2u);

    // Two presses of the ID button leave its latch as it was.
    on_tune_lower_right(0, 0);
    on_id_button(0, 0);
    on_id_button(0, 0);
    EXPECT_EQ(take_seen(),
              (std::vector<std::string>{"key 0x1006f 1, clips 2", "sound KNOBS_SOUND, clips 2",
                                        "key 0x10133 1, clips 2", "sound BUTTONS_SOUND, clips 2",
                                        "key 0x10133 1, clips 2", "sound BUTTONS_SOUND, clips 2"}));

    gauge_header.kill();
    EXPECT_EQ(take_seen(), (std::vector<std::string>{"mouse_list_unregister, clips 0",
                                                     "element_list_kill, clips 0"}));
}

} // namespace
