// The player against the real platform library, with this test program
// attached as the module whose resources hold the sounds.

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/sound_player.h"
#include "platform/platform_control.h"
#include "tests/frame/wav_builder.h"
#include "tests/platform/event_recorder.h"

namespace {

// A named resource. image is the whole RIFF file; data is the bytes a loaded clip must hold, left
// empty for sounds the player refuses.
struct Sound {
    const char* name;
    std::vector<unsigned char> image;
    std::vector<unsigned char> data;
};

// data_chunk counts chunks in the order they were added. STOP's data chunk is 1, and its data
// starts at 12 + 8 + 16 + 8 = 44.
Sound make_sound(const char* name, const WavImage& image, size_t data_chunk, size_t data_length) {
    const auto bytes = image.bytes();
    const auto start = bytes.begin() + static_cast<long>(image.offset(data_chunk));
    return {name, bytes, std::vector<unsigned char>(start, start + static_cast<long>(data_length))};
}

// The module's sounds, each a layout the modules carry or one the player refuses.
const std::vector<Sound>& sounds() {
    // Built once and kept for the whole program, since each resource entry points into these
    // images.
    static const std::vector<Sound> all = [] {
        std::vector<Sound> s;
        // STOP: a plain 16-byte fmt and even-length data.
        s.push_back(make_sound(
            "STOP", WavImage().chunk("fmt ", pcm_format(1, 8000, 8)).chunk("data", samples(1010)),
            1, 1010));
        // AP_DISCO: 11359 bytes of odd-length data with no pad byte after them.
        s.push_back(make_sound("AP_DISCO",
                               WavImage()
                                   .chunk("fmt ", pcm_format(1, 11025, 8))
                                   .chunk("data", samples(11359, 3), false),
                               1, 11359));
        // AP_MASTER: 16-bit data followed by a LIST chunk that declares 90 bytes but carries 20.
        s.push_back(make_sound("AP_MASTER",
                               WavImage()
                                   .chunk("fmt ", pcm_format(1, 22050, 16))
                                   .chunk("data", samples(6112, 5))
                                   .chunk("LIST", samples(20), true, 90),
                               1, 6112));
        // DATA_FIRST: data ahead of a 14-byte stereo fmt, so data is chunk 0.
        s.push_back(make_sound(
            "DATA_FIRST",
            WavImage().chunk("data", samples(64, 9)).chunk("fmt ", pcm_format(2, 22050, 16, 14)), 0,
            64));
        // The rest must be refused, so their expected data stays empty. They are a 12-byte fmt, an
        // empty data chunk, data declaring 800 bytes while carrying 8, and a format record written
        // byte by byte.
        s.push_back(
            {"FMT_12",
             WavImage().chunk("fmt ", pcm_format(1, 8000, 8, 12)).chunk("data", samples(8)).bytes(),
             {}});
        s.push_back({"EMPTY",
                     WavImage().chunk("fmt ", pcm_format(1, 8000, 8)).chunk("data", {}).bytes(),
                     {}});
        s.push_back({"CUT_SHORT",
                     WavImage()
                         .chunk("fmt ", pcm_format(1, 8000, 8))
                         .chunk("data", samples(8), true, 800)
                         .bytes(),
                     {}});
        s.push_back({"NOT_PCM",
                     WavImage()
                         .chunk("fmt ", {3, 0, 1, 0, 0x40, 0x1F, 0, 0, 0, 0x7D, 0, 0, 4, 0, 32, 0})
                         .chunk("data", samples(8))
                         .bytes(),
                     {}});
        return s;
    }();
    return all;
}

const std::vector<unsigned char>& data_of(const char* name) {
    for (const auto& sound : sounds()) {
        if (std::strcmp(sound.name, name) == 0)
            return sound.data;
    }
    // An unknown name throws, so a misspelt fixture fails instead of comparing against nothing.
    throw std::logic_error("no such sound");
}

std::vector<PlatformResourceEntry> resource_table() {
    std::vector<PlatformResourceEntry> table;
    for (const auto& sound : sounds()) {
        // Each sound becomes a WAV resource under its own name, pointing at its image's bytes.
        table.push_back({"WAV", 0, sound.name, 0, sound.image.data(),
                         static_cast<uint32_t>(sound.image.size())});
    }
    return table;
}

const std::vector<PlatformResourceEntry>& resources() {
    // Static, so the same table serves every test's attach.
    static const std::vector<PlatformResourceEntry> table = resource_table();
    return table;
}

void* attached_instance = nullptr;

// Remembers the instance on process attach and reports success for every reason.
int32_t TESSEL_CALL keep_instance(void* instance, uint32_t reason, void* /*reserved*/) {
    if (reason == MODULE_PROCESS_ATTACH)
        attached_instance = instance;
    return 1;
}

// What the buffer holds, read back through a lock of the whole of it.
std::vector<unsigned char> buffer_content(SoundClip clip, uint32_t size) {
    void* region_1 = nullptr;
    void* region_2 = nullptr;
    uint32_t size_1 = 0;
    uint32_t size_2 = 0;
    // A failed lock yields an empty vector, which no expected data equals. Only region_1 is
    // copied, since a lock of the whole buffer from 0 is expected to come back in one piece.
    if (platform_buffer_lock(clip, 0, size, &region_1, &size_1, &region_2, &size_2, 0) != 0)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(region_1);
    std::vector<unsigned char> content(bytes, bytes + size_1);
    platform_buffer_unlock(clip, region_1, size_1, region_2, size_2);
    return content;
}

class SoundPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_reset();
        attached_instance = nullptr;
        // Any address inside this program names it; the table lives on the heap.
        platform_module_attach(&attached_instance, resources().data(),
                               static_cast<uint32_t>(resources().size()), keep_instance);
        // A null instance means keep_instance never saw the attach.
        ASSERT_NE(attached_instance, nullptr);
        // Passing 255 into a zeroed 256-byte array keeps its last byte 0.
        ASSERT_GT(platform_module_file_name(attached_instance, module_name, 255), 0u);
    }
    void TearDown() override {
        platform_module_detach(&attached_instance);
        platform_reset();
    }
    SoundClip load(const char* name) {
        // Every load names this program by the file name that SetUp found.
        return sound_clip_load(platform_get_active_window(), module_name, name);
    }

    char module_name[256] = {};
    EventRecorder recorder;
};

TEST_F(SoundPlayer, EachLayoutTheModulesCarryLoadsWithItsDataInAnExactBuffer) {
    for (const char* name : {"STOP", "AP_DISCO", "AP_MASTER", "DATA_FIRST"}) {
        SCOPED_TRACE(name);
        const auto& data = data_of(name);
        const auto size = static_cast<uint32_t>(data.size());
        SoundClip clip = load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(buffer_content(clip, size), data);
        // Not one byte more than the data chunk.
        void* region = nullptr;
        uint32_t region_size = 0;
        // For STOP that is a lock of 1011 bytes against a 1010-byte buffer.
        EXPECT_LT(
            platform_buffer_lock(clip, 0, size + 1, &region, &region_size, nullptr, nullptr, 0), 0);
        sound_clip_release(clip);
    }
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
}

TEST_F(SoundPlayer, PlayRestartsTheClipFromItsFirstByte) {
    SoundClip clip = load("STOP");
    ASSERT_NE(clip, nullptr);
    // Moves the position to 500 first, so the plays must rewind it.
    ASSERT_EQ(platform_buffer_set_position(clip, 500), 0);
    EXPECT_EQ(sound_clip_play(clip, 0), 1);
    EXPECT_EQ(sound_clip_play(clip, 0), 1);
    EXPECT_EQ(recorder.sounds(), (std::vector<std::string>{"STOP", "STOP"}));

    // The position is back at 0: a lock from the play position starts there,
    // and one that runs past the end wraps to the first bytes.
    const auto& data = data_of("STOP");
    void* region_1 = nullptr;
    void* region_2 = nullptr;
    uint32_t size_1 = 0;
    uint32_t size_2 = 0;
    ASSERT_EQ(platform_buffer_lock(clip, 0, 4, &region_1, &size_1, &region_2, &size_2, 0x1), 0);
    EXPECT_EQ(std::memcmp(region_1, data.data(), 4), 0);
    platform_buffer_unlock(clip, region_1, size_1, region_2, size_2);
    const auto size = static_cast<uint32_t>(data.size());
    // With STOP's 1010 bytes, a 10-byte lock at 1007 gives the last 3 bytes in region_1 and the
    // first 7 in region_2.
    ASSERT_EQ(platform_buffer_lock(clip, size - 3, 10, &region_1, &size_1, &region_2, &size_2, 0),
              0);
    ASSERT_EQ(size_1, 3u);
    ASSERT_EQ(size_2, 7u);
    EXPECT_EQ(std::memcmp(region_1, data.data() + size - 3, 3), 0);
    EXPECT_EQ(std::memcmp(region_2, data.data(), 7), 0);
    platform_buffer_unlock(clip, region_1, size_1, region_2, size_2);
    sound_clip_release(clip);
}

TEST_F(SoundPlayer, DifferentClipsPlayEachUnderItsOwnName) {
    SoundClip master = load("AP_MASTER");
    // In lower case, the name still finds AP_DISCO, which is also the name the play is recorded
    // under.
    SoundClip disco = load("ap_disco");
    ASSERT_NE(master, nullptr);
    ASSERT_NE(disco, nullptr);
    EXPECT_NE(master, disco);
    EXPECT_EQ(sound_clip_play(disco, 0), 1);
    EXPECT_EQ(sound_clip_play(master, 0), 1);
    EXPECT_EQ(recorder.sounds(), (std::vector<std::string>{"AP_DISCO", "AP_MASTER"}));
    sound_clip_release(master);
    sound_clip_release(disco);
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
}

TEST_F(SoundPlayer, UnusableResourcesGiveNoClipAndLeaveNoBuffer) {
    // Checked after each name, so a buffer left by any single failure shows at once.
    for (const char* name : {"FMT_12", "EMPTY", "CUT_SHORT", "NOT_PCM", "NO_SUCH_SOUND"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load(name), nullptr);
        EXPECT_EQ(platform_live_sound_buffers(), 0u);
    }
    // An unknown module and an empty module name both give no clip.
    EXPECT_EQ(sound_clip_load(platform_get_active_window(), "no_such_module.so", "STOP"), nullptr);
    EXPECT_EQ(sound_clip_load(platform_get_active_window(), "", "STOP"), nullptr);
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
}

TEST_F(SoundPlayer, ModuleMayBeNamedByItsBaseName) {
    const std::string path = module_name;
    // The text after the last '/'. With no '/', npos + 1 wraps to 0 and the whole path is used.
    const std::string base = path.substr(path.rfind('/') + 1);
    SoundClip clip = sound_clip_load(platform_get_active_window(), base.c_str(), "STOP");
    EXPECT_NE(clip, nullptr);
    sound_clip_release(clip);
}

TEST_F(SoundPlayer, MissingResourceGivesANullClipThatPlaysNothing) {
    platform_fault_missing_resource("STOP");
    SoundClip clip = load("STOP");
    EXPECT_EQ(clip, nullptr);
    // The null clip plays nothing and returns 0, and releasing it is accepted.
    EXPECT_EQ(sound_clip_play(clip, 0), 0);
    sound_clip_release(clip);
    // No event of any kind is recorded, not just no sound.
    EXPECT_TRUE(recorder.events.empty());
    // The other sounds are still there.
    SoundClip other = load("AP_DISCO");
    EXPECT_NE(other, nullptr);
    sound_clip_release(other);
}

TEST_F(SoundPlayer, NoDeviceMeansNoClip) {
    platform_fault_sound_device(1);
    EXPECT_EQ(load("STOP"), nullptr);
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
    // Turning the fault off again shows that the failure came only from it.
    platform_fault_sound_device(0);
    SoundClip clip = load("STOP");
    EXPECT_NE(clip, nullptr);
    sound_clip_release(clip);
}

TEST_F(SoundPlayer, FailedPlayReturnsZeroAndSoundsNothing) {
    SoundClip clip = load("STOP");
    ASSERT_NE(clip, nullptr);
    // A failed play records no sound; once the fault is lifted, the same clip plays.
    platform_fault_play(1);
    EXPECT_EQ(sound_clip_play(clip, 0), 0);
    EXPECT_TRUE(recorder.sounds().empty());
    platform_fault_play(0);
    EXPECT_EQ(sound_clip_play(clip, 0), 1);
    EXPECT_EQ(recorder.sounds(), std::vector<std::string>{"STOP"});
    sound_clip_release(clip);
}

TEST_F(SoundPlayer, PlayFlagsGoToThePlatformAsGiven) {
    SoundClip clip = load("STOP");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(sound_clip_play(clip, 1), 1) << "looping is a play the device accepts";
    EXPECT_EQ(sound_clip_play(clip, 0x80), 0) << "a flag the device refuses is a failed play";
    EXPECT_EQ(recorder.sounds(), std::vector<std::string>{"STOP"});
    sound_clip_release(clip);
}

TEST_F(SoundPlayer, ReleaseFreesTheBufferAndIgnoresNull) {
    SoundClip first = load("STOP");
    // Two loads of one name give two buffers, counted apart.
    SoundClip second = load("STOP");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(platform_live_sound_buffers(), 2u);
    sound_clip_release(first);
    EXPECT_EQ(platform_live_sound_buffers(), 1u);
    // A null release changes nothing.
    sound_clip_release(nullptr);
    EXPECT_EQ(platform_live_sound_buffers(), 1u);
    sound_clip_release(second);
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
}

TEST_F(SoundPlayer, FillRefusesWhatItCannotCopyWhole) {
    PlatformSoundDevice device = nullptr;
    ASSERT_EQ(platform_sound_create(&device), 0);
    const auto format = pcm_format(1, 8000, 8);
    // The buffer is described directly, without the loader; the fills below show it holds 8 bytes.
    const PlatformBufferDesc desc{sizeof(PlatformBufferDesc), 0x100E2, 8, 0,
                                  reinterpret_cast<const PlatformWaveFormat*>(format.data())};
    PlatformSoundBuffer buffer = nullptr;
    ASSERT_EQ(platform_sound_create_buffer(device, &desc, &buffer), 0);
    const auto data = samples(16);

    EXPECT_EQ(sound_buffer_fill(buffer, data.data(), 16), 0)
        << "the lock of more than the buffer fails";
    EXPECT_EQ(sound_buffer_fill(nullptr, data.data(), 8), 0);
    EXPECT_EQ(sound_buffer_fill(buffer, nullptr, 8), 0);
    EXPECT_EQ(sound_buffer_fill(buffer, data.data(), 0), 0);
    // Every refused fill left the buffer as it was created, all zeros.
    EXPECT_EQ(buffer_content(buffer, 8), std::vector<unsigned char>(8, 0));

    // Exactly the buffer's 8 bytes is copied whole, and the fill returns 1.
    EXPECT_EQ(sound_buffer_fill(buffer, data.data(), 8), 1);
    EXPECT_EQ(buffer_content(buffer, 8),
              std::vector<unsigned char>(data.begin(), data.begin() + 8));
    platform_buffer_release(buffer);
}

TEST_F(SoundPlayer, FindReadsTheNamedWavOfTheModule) {
    const PlatformWaveFormat* format = nullptr;
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(wav_resource_find(attached_instance, "AP_MASTER", &format, &data, &length), 1);
    EXPECT_EQ(length, 6112u);
    EXPECT_EQ(std::memcmp(data, data_of("AP_MASTER").data(), 6112), 0);
    uint16_t bits = 0;
    // Byte 14 of the format record is the bits field, after the 2-byte tag and channels, the
    // 4-byte rate and average, and the 2-byte align.
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(format) + 14, 2);
    EXPECT_EQ(bits, 16);

    EXPECT_EQ(wav_resource_find(attached_instance, "NO_SUCH_SOUND", &format, &data, &length), 0);
    // A miss clears all three outputs.
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
    // A null module finds nothing.
    EXPECT_EQ(wav_resource_find(nullptr, "STOP", &format, &data, &length), 0);
}

} // namespace
