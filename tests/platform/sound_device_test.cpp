/*
 * Exercises the platform's sound device layer against a small in-memory resource table. It covers
 * device creation with injected faults, validation of buffer descriptions and wave formats,
 * locking a circular buffer into one or two regions, play reports and release. The fixture resets
 * the platform, attaches the table and creates one device that every buffer hangs off. TearDown
 * detaches and resets, so no buffer or fault leaks into the next test. Format records are passed
 * as pointers straight into the table's bytes, so the platform must bound how far it reads and can
 * name the resource a played buffer's format came from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "tests/platform/event_recorder.h"

namespace {

// Format records as they lie in resources: a full 16-byte one, and one cut
// to 14 bytes at the very end of its resource.
const unsigned char pcm_16[] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 8, 0};
const unsigned char pcm_14_at_end[] = {1, 0, 2, 0, 0x11, 0x2B, 0, 0, 0x44, 0xAC, 0, 0, 4, 0};
// Cut to 12 bytes, the whole of its resource; the read-bound test expects it to be refused.
const unsigned char cut_to_12[] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0};
// Listed below with no name and the number 12, so playing a buffer that uses it is reported as
// "#12".
const unsigned char numbered_pcm[] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};

// Every entry is named except the last, which carries the number 12 instead; these identities are
// what play reports echo back.
const PlatformResourceEntry resources[] = {
    {"WAV", 0, "KNOBS_SOUND", 0, pcm_16, sizeof pcm_16},
    {"WAV", 0, "SHORT_FORMAT", 0, pcm_14_at_end, sizeof pcm_14_at_end},
    {"WAV", 0, "CUT", 0, cut_to_12, sizeof cut_to_12},
    {"WAV", 0, nullptr, 12, numbered_pcm, sizeof numbered_pcm},
};

// Reinterprets the raw bytes without copying, so the pointer stays inside the resource's own
// bytes; that address is what ties a buffer to its resource.
const PlatformWaveFormat* format_in(const unsigned char* bytes) {
    return reinterpret_cast<const PlatformWaveFormat*>(bytes);
}

// Builds a descriptor with this build's record size, the flag value 0x100E2 that validation
// accepts, the given byte count, a zero field and the format pointer; the "not static" case
// differs only by clearing bit 0x2 (0x100E0).
PlatformBufferDesc static_desc(uint32_t bytes, const PlatformWaveFormat* format) {
    return {sizeof(PlatformBufferDesc), 0x100E2, bytes, 0, format};
}

class SoundDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_reset();
        // Registers the table for each test; the format pointers used below point into its
        // entries' bytes.
        platform_module_attach(resources, resources, std::size(resources), nullptr);
        // ASSERT stops SetUp on failure, so no test body runs without a device.
        ASSERT_EQ(platform_sound_create(&device), 0);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        platform_module_detach(resources);
        // The reset frees every buffer and device the test made, so live-buffer counts start at
        // zero in the next test.
        platform_reset();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; on
    // failure it returns nullptr, which callers check with ASSERT_NE.
    PlatformSoundBuffer make_buffer(uint32_t bytes,
                                    const PlatformWaveFormat* format = format_in(pcm_16)) {
        const PlatformBufferDesc desc = static_desc(bytes, format);
        PlatformSoundBuffer buffer = nullptr;
        EXPECT_EQ(platform_sound_create_buffer(device, &desc, &buffer), 0);
        return buffer;
    }
    PlatformSoundDevice device = nullptr;
};

// Runs without the fixture, since the device itself is what fails; it resets before and after so
// the fault flag never reaches another test.
TEST(SoundDeviceFault, CreationFailsWithNegativeResultAndNoDevice) {
    platform_reset();
    platform_fault_sound_device(1);
    // Pre-set to a non-null junk value, so the check below proves that a failed creation writes
    // nullptr rather than leaving the output alone.
    PlatformSoundDevice device = reinterpret_cast<void*>(0x1);
    EXPECT_LT(platform_sound_create(&device), 0);
    EXPECT_EQ(device, nullptr);
    // A null output pointer is refused with a negative result.
    EXPECT_LT(platform_sound_create(nullptr), 0);
    // Clearing the fault lets the very next creation succeed.
    platform_fault_sound_device(0);
    EXPECT_EQ(platform_sound_create(&device), 0);
    EXPECT_NE(device, nullptr);
    platform_reset();
}

TEST_F(SoundDevice, LevelAndSpeakerConfigNeedALiveDevice) {
    EXPECT_EQ(platform_sound_set_cooperative_level(device, platform_get_active_window(), 1), 0);
    // A null window together with level 0 is refused.
    EXPECT_LT(platform_sound_set_cooperative_level(device, nullptr, 0), 0);
    EXPECT_EQ(platform_sound_set_speaker_config(device, 4), 0);
    int not_a_device = 0;
    // Any pointer that is not a live device handle is refused, here the address of a stack int.
    EXPECT_LT(platform_sound_set_cooperative_level(&not_a_device, nullptr, 1), 0);
    EXPECT_LT(platform_sound_set_speaker_config(&not_a_device, 4), 0);
}

TEST_F(SoundDevice, BufferDescriptionIsValidated) {
    // Accepted baseline; each row spoils one field, or two where the block size must follow a
    // changed channel count.
    PlatformWaveFormat good{1, 1, 22050, 22050, 1, 8};
    struct Case {
        const char* what;
        void (*spoil)(PlatformBufferDesc&, PlatformWaveFormat&);
    };
    const Case cases[] = {
        {"record size 16", [](PlatformBufferDesc& d, PlatformWaveFormat&) { d.size = 16; }},
        {"record size 36", [](PlatformBufferDesc& d, PlatformWaveFormat&) { d.size = 36; }},
        {"not static", [](PlatformBufferDesc& d, PlatformWaveFormat&) { d.flags = 0x100E0; }},
        {"no bytes", [](PlatformBufferDesc& d, PlatformWaveFormat&) { d.buffer_bytes = 0; }},
        {"too many bytes",
         [](PlatformBufferDesc& d, PlatformWaveFormat&) { d.buffer_bytes = 0x10000000; }},
        {"no format", [](PlatformBufferDesc& d, PlatformWaveFormat&) { d.format = nullptr; }},
        {"not PCM", [](PlatformBufferDesc&, PlatformWaveFormat& f) { f.format_tag = 3; }},
        {"no channels", [](PlatformBufferDesc&, PlatformWaveFormat& f) { f.channels = 0; }},
        {"three channels",
         [](PlatformBufferDesc&, PlatformWaveFormat& f) {
             // Block 3 matches three one-byte samples, so only the channel count is out of range.
             f.channels = 3;
             f.block_align = 3;
         }},
        {"rate too low",
         [](PlatformBufferDesc&, PlatformWaveFormat& f) { f.samples_per_second = 50; }},
        {"rate too high",
         [](PlatformBufferDesc&, PlatformWaveFormat& f) { f.samples_per_second = 300000; }},
        {"no block", [](PlatformBufferDesc&, PlatformWaveFormat& f) { f.block_align = 0; }},
        {"24-bit block", [](PlatformBufferDesc&, PlatformWaveFormat& f) { f.block_align = 3; }},
        {"stereo odd block",
         [](PlatformBufferDesc&, PlatformWaveFormat& f) {
             // Two channels with block 3 are refused, just as one channel with block 3 is in the
             // row above.
             f.channels = 2;
             f.block_align = 3;
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Each row starts from fresh copies, so the spoils never accumulate across rows.
        PlatformWaveFormat format = good;
        PlatformBufferDesc desc = static_desc(64, &format);
        row.spoil(desc, format);
        // Junk pre-set again, to prove that a refused creation writes nullptr.
        PlatformSoundBuffer buffer = reinterpret_cast<void*>(0x1);
        EXPECT_LT(platform_sound_create_buffer(device, &desc, &buffer), 0);
        EXPECT_EQ(buffer, nullptr);
    }
    // No refused description may leave a buffer behind.
    EXPECT_EQ(platform_live_sound_buffers(), 0u);

    PlatformBufferDesc desc = static_desc(64, &good);
    PlatformSoundBuffer buffer = nullptr;
    // Null description, null output and a non-device handle are each refused, and none of them
    // counts as a live buffer.
    EXPECT_LT(platform_sound_create_buffer(device, nullptr, &buffer), 0);
    EXPECT_LT(platform_sound_create_buffer(device, &desc, nullptr), 0);
    int not_a_device = 0;
    EXPECT_LT(platform_sound_create_buffer(&not_a_device, &desc, &buffer), 0);
    EXPECT_EQ(platform_live_sound_buffers(), 0u);

    // The 32-bit record size is as good as this build's.
    desc.size = 20;
    EXPECT_EQ(platform_sound_create_buffer(device, &desc, &buffer), 0);
    EXPECT_NE(buffer, nullptr);
    desc.size = sizeof(PlatformBufferDesc);
    EXPECT_EQ(platform_sound_create_buffer(device, &desc, &buffer), 0);
    // Both successful creations are counted: the one with the 20-byte record and the one with the
    // full-size record.
    EXPECT_EQ(platform_live_sound_buffers(), 2u);
}

TEST_F(SoundDevice, FormatRecordInAResourceIsReadOnlyAsFarAsTheResourceGoes) {
    // Fourteen bytes at the end of the resource: accepted, nothing read past it.
    EXPECT_NE(make_buffer(16, format_in(pcm_14_at_end)), nullptr);
    // Twelve bytes are refused even though the resource ends there, and no buffer is left behind.
    const PlatformBufferDesc desc = static_desc(16, format_in(cut_to_12));
    PlatformSoundBuffer buffer = nullptr;
    EXPECT_LT(platform_sound_create_buffer(device, &desc, &buffer), 0);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(SoundDevice, NewBufferIsSilenceAndLocksAsOneRegion) {
    PlatformSoundBuffer buffer = make_buffer(10);
    ASSERT_NE(buffer, nullptr);
    void* region_1 = nullptr;
    // Non-null junk and 99 prove that the lock overwrites the second region with nullptr and 0
    // when everything fits in the first.
    void* region_2 = reinterpret_cast<void*>(0x1);
    uint32_t size_1 = 0;
    uint32_t size_2 = 99;
    ASSERT_EQ(platform_buffer_lock(buffer, 0, 10, &region_1, &size_1, &region_2, &size_2, 0), 0);
    EXPECT_EQ(size_1, 10u);
    EXPECT_EQ(size_2, 0u);
    EXPECT_EQ(region_2, nullptr);
    // A new buffer's bytes are all zero.
    const unsigned char silence[10] = {};
    EXPECT_EQ(std::memcmp(region_1, silence, 10), 0);
    EXPECT_EQ(platform_buffer_unlock(buffer, region_1, size_1, region_2, size_2), 0);
}

TEST_F(SoundDevice, LockPastTheEndWrapsIntoASecondRegion) {
    PlatformSoundBuffer buffer = make_buffer(10);
    ASSERT_NE(buffer, nullptr);
    void* whole = nullptr;
    uint32_t whole_size = 0;
    // Locking the whole buffer with null second-region outputs is allowed, since nothing wraps.
    ASSERT_EQ(platform_buffer_lock(buffer, 0, 10, &whole, &whole_size, nullptr, nullptr, 0), 0);
    auto* base = static_cast<unsigned char*>(whole);
    // Writing 0..9 and keeping base lets each row check region addresses as base plus an offset.
    for (unsigned char i = 0; i < 10; ++i)
        base[i] = i;
    ASSERT_EQ(platform_buffer_unlock(buffer, whole, whole_size, nullptr, 0), 0);

    // position is set before locking; first_offset is where region 1 must start, measured from
    // base.
    struct Case {
        uint32_t offset;
        uint32_t bytes;
        uint32_t flags;
        uint32_t position;
        uint32_t first_offset;
        uint32_t size_1;
        uint32_t size_2;
    };
    // On the 10-byte buffer: offset 7 for 10 bytes gives 3 bytes (7..9) and then 7 from the start;
    // offset 9 for 2 gives 1 and 1; offset 3 for 7 ends exactly at the end, so there is no second
    // region; flag 0x2 takes all 10 bytes from 5, split 5 and 5; flag 0x1 ignores offset 0 and
    // starts at position 8, so 4 bytes split 2 and 2.
    const Case cases[] = {
        {7, 10, 0, 0, 7, 3, 7},  {9, 2, 0, 0, 9, 1, 1},
        {3, 7, 0, 0, 3, 7, 0},   {5, 1, 0x2, 0, 5, 5, 5}, // entire buffer from the offset
        {0, 4, 0x1, 8, 8, 2, 2},                          // from the play position
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << row.offset << " bytes " << row.bytes
                                        << " flags " << row.flags);
        ASSERT_EQ(platform_buffer_set_position(buffer, row.position), 0);
        void* region_1 = nullptr;
        void* region_2 = nullptr;
        uint32_t size_1 = 0;
        uint32_t size_2 = 0;
        ASSERT_EQ(platform_buffer_lock(buffer, row.offset, row.bytes, &region_1, &size_1, &region_2,
                                       &size_2, row.flags),
                  0);
        EXPECT_EQ(region_1, base + row.first_offset);
        EXPECT_EQ(size_1, row.size_1);
        EXPECT_EQ(size_2, row.size_2);
        // region_2 must be the buffer's start when it has bytes, and nullptr otherwise.
        EXPECT_EQ(region_2, row.size_2 != 0 ? base : nullptr);
        EXPECT_EQ(platform_buffer_unlock(buffer, region_1, size_1, region_2, size_2), 0);
    }

    // No place for a second region: only the first is handed out.
    void* region_1 = nullptr;
    uint32_t size_1 = 0;
    // The same wrap as the first row, 7 for 10, but with null second outputs: size_1 is still 3
    // and the 7 wrapped bytes are not handed out.
    ASSERT_EQ(platform_buffer_lock(buffer, 7, 10, &region_1, &size_1, nullptr, nullptr, 0), 0);
    EXPECT_EQ(size_1, 3u);
    EXPECT_EQ(platform_buffer_unlock(buffer, region_1, size_1, nullptr, 0), 0);
}

TEST_F(SoundDevice, BadLocksUnlocksAndPositionsAreRefused) {
    PlatformSoundBuffer buffer = make_buffer(10);
    ASSERT_NE(buffer, nullptr);
    void* region_1 = nullptr;
    void* region_2 = nullptr;
    uint32_t size_1 = 0;
    uint32_t size_2 = 0;
    struct Case {
        uint32_t offset;
        uint32_t bytes;
    };
    // Refused: an offset at or past the end (10 and 0xFFFFFFFF), zero bytes, or more bytes than
    // the buffer holds (11).
    for (const Case row : {Case{10, 1}, Case{0, 0}, Case{0, 11}, Case{0xFFFFFFFF, 1}}) {
        SCOPED_TRACE(testing::Message() << "offset " << row.offset << " bytes " << row.bytes);
        EXPECT_LT(platform_buffer_lock(buffer, row.offset, row.bytes, &region_1, &size_1, &region_2,
                                       &size_2, 0),
                  0);
    }
    // A null first-region output is refused.
    EXPECT_LT(platform_buffer_lock(buffer, 0, 4, nullptr, &size_1, nullptr, nullptr, 0), 0);

    // Unlock needs an open lock and regions inside the buffer.
    unsigned char elsewhere[4];
    // Unlocking before any lock is refused.
    EXPECT_LT(platform_buffer_unlock(buffer, elsewhere, 4, nullptr, 0), 0);
    ASSERT_EQ(platform_buffer_lock(buffer, 0, 10, &region_1, &size_1, &region_2, &size_2, 0), 0);
    // Even with a lock open, a pointer outside the buffer is refused.
    EXPECT_LT(platform_buffer_unlock(buffer, elsewhere, 4, nullptr, 0), 0);
    // 11 bytes from the buffer's start overrun its 10.
    EXPECT_LT(platform_buffer_unlock(buffer, region_1, 11, nullptr, 0), 0);
    EXPECT_EQ(platform_buffer_unlock(buffer, region_1, size_1, nullptr, 0), 0);
    // A second unlock of the same lock is refused, because the first unlock closed it.
    EXPECT_LT(platform_buffer_unlock(buffer, region_1, size_1, nullptr, 0), 0);

    // Valid positions for 10 bytes are 0..9.
    EXPECT_EQ(platform_buffer_set_position(buffer, 9), 0);
    EXPECT_LT(platform_buffer_set_position(buffer, 10), 0);
    int not_a_buffer = 0;
    // Non-buffer handles are refused by set_position and lock alike.
    EXPECT_LT(platform_buffer_set_position(&not_a_buffer, 0), 0);
    EXPECT_LT(platform_buffer_lock(&not_a_buffer, 0, 1, &region_1, &size_1, nullptr, nullptr, 0),
              0);
}

TEST_F(SoundDevice, PlayIsReportedWithTheResourceTheFormatCameFrom) {
    EventRecorder recorder;
    PlatformSoundBuffer knobs = make_buffer(8, format_in(pcm_16));
    PlatformSoundBuffer numbered = make_buffer(8, format_in(numbered_pcm));
    PlatformWaveFormat own{1, 1, 8000, 8000, 1, 8};
    // own lies on the stack, outside every resource, so its plays report an empty name.
    PlatformSoundBuffer unnamed = make_buffer(8, &own);
    ASSERT_NE(knobs, nullptr);
    ASSERT_NE(numbered, nullptr);
    ASSERT_NE(unnamed, nullptr);
    // The buffer keeps the format's values, not the record.
    own.format_tag = 99;

    EXPECT_EQ(platform_buffer_play(knobs, 0, 0, 0), 0);
    EXPECT_EQ(platform_buffer_play(unnamed, 0, 0, 0), 0);
    EXPECT_EQ(platform_buffer_play(knobs, 0, 0, 1), 0) << "looping is a valid play";
    EXPECT_EQ(platform_buffer_play(numbered, 0, 0, 0), 0);
    // The order follows the calls: the named entry reports its name, and the numbered one reports
    // "#" plus its number.
    EXPECT_EQ(recorder.sounds(),
              (std::vector<std::string>{"KNOBS_SOUND", "", "KNOBS_SOUND", "#12"}));
}

TEST_F(SoundDevice, BadOrFaultedPlayFailsAndIsNotReported) {
    EventRecorder recorder;
    PlatformSoundBuffer buffer = make_buffer(8);
    ASSERT_NE(buffer, nullptr);
    // Nonzero second and third arguments are refused, as is a flags value of 2; the play test
    // above accepts 0 and 1.
    EXPECT_LT(platform_buffer_play(buffer, 1, 0, 0), 0);
    EXPECT_LT(platform_buffer_play(buffer, 0, 1, 0), 0);
    EXPECT_LT(platform_buffer_play(buffer, 0, 0, 2), 0);
    int not_a_buffer = 0;
    EXPECT_LT(platform_buffer_play(&not_a_buffer, 0, 0, 0), 0);

    platform_fault_play(1);
    // With the play fault on, the call returns nonzero and nothing is recorded.
    EXPECT_NE(platform_buffer_play(buffer, 0, 0, 0), 0);
    EXPECT_TRUE(recorder.events.empty());
    platform_fault_play(0);
    EXPECT_EQ(platform_buffer_play(buffer, 0, 0, 0), 0);
    // Clearing the fault restores both plays and their reports.
    EXPECT_EQ(recorder.sounds().size(), 1u);
}

TEST_F(SoundDevice, ReleaseCountsDownAndFreesOnce) {
    PlatformSoundBuffer first = make_buffer(8);
    PlatformSoundBuffer second = make_buffer(8);
    ASSERT_EQ(platform_live_sound_buffers(), 2u);
    // Release returns 0 once the count drops, and the live count falls by one.
    EXPECT_EQ(platform_buffer_release(first), 0u);
    EXPECT_EQ(platform_live_sound_buffers(), 1u);
    // A released buffer is no buffer any more.
    EXPECT_EQ(platform_buffer_release(first), 0u);
    EXPECT_LT(platform_buffer_play(first, 0, 0, 0), 0);
    EXPECT_EQ(platform_live_sound_buffers(), 1u);
    // Releasing nullptr returns 0 and frees nothing.
    EXPECT_EQ(platform_buffer_release(nullptr), 0u);
    EXPECT_EQ(platform_buffer_release(second), 0u);
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
}

TEST_F(SoundDevice, ResetFreesEveryBufferAndDeviceAndClearsFaults) {
    PlatformSoundBuffer buffer = make_buffer(8);
    ASSERT_NE(buffer, nullptr);
    platform_fault_play(1);
    platform_fault_sound_device(1);
    // Reset with both faults set: buffers are freed, the old buffer and device handles stop
    // working, and both faults are cleared.
    platform_reset();
    EXPECT_EQ(platform_live_sound_buffers(), 0u);
    EXPECT_LT(platform_buffer_play(buffer, 0, 0, 0), 0);
    EXPECT_LT(platform_sound_set_speaker_config(device, 4), 0);

    PlatformSoundDevice fresh = nullptr;
    // Creation succeeds, which shows the device fault was cleared.
    ASSERT_EQ(platform_sound_create(&fresh), 0);
    // make_buffer uses the fixture's device, so the fixture must point at the fresh one.
    device = fresh;
    PlatformSoundBuffer again = make_buffer(8);
    ASSERT_NE(again, nullptr);
    // The play succeeds, which shows the play fault was cleared too.
    EXPECT_EQ(platform_buffer_play(again, 0, 0, 0), 0);
}

} // namespace
