/*
 * Turns a WAV resource of a module into a static platform sound buffer and plays it.
 * sound_clip_load creates the device, then wav_resource_find locates and locks the resource and
 * hands its image to wav_image_parse, which returns pointers into the resource for the format
 * record and the sample data. sound_buffer_fill then copies the samples into the new buffer. Every
 * function reports success as 1, or a non-null clip, and failure as 0 or null.
 */
#include "frame/sound_player.h"

#include <cstring>

namespace {

// The module's device slot. Each load makes a new device here and never
// releases the old one: a clip's buffer lives as long as its device.
constinit PlatformSoundDevice sound_device = nullptr;

// The static_assert pins the combined value, so a change to any of these flag constants shows at
// compile time.
constexpr uint32_t clip_buffer_flags = SOUND_BUFFER_STATIC | SOUND_BUFFER_CTRL_FREQUENCY |
                                       SOUND_BUFFER_CTRL_PAN | SOUND_BUFFER_CTRL_VOLUME |
                                       SOUND_BUFFER_ACCURATE_POSITION;
static_assert(clip_buffer_flags == 0x100E2);

constexpr uint32_t riff_header_bytes = 12;
constexpr uint32_t chunk_header_bytes = 8;
constexpr uint32_t min_format_bytes = 14;

// Reads little-endian byte by byte, so it works at any alignment and on any host byte order: the
// bytes 10 00 00 00 give 16.
uint32_t read_u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Compares exactly four bytes, so the literal's terminating zero is not part of the match.
bool is_id(const unsigned char* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

} // namespace

int32_t wav_image_parse(const unsigned char* image, uint32_t image_size,
                        const PlatformWaveFormat** format, const unsigned char** data,
                        uint32_t* data_length) {
    // Every output is cleared first, so a failure anywhere leaves them null or zero. The later
    // tests of *format == nullptr and *data == nullptr rely on this to take only the first chunk
    // of each kind.
    if (format != nullptr)
        *format = nullptr;
    if (data != nullptr)
        *data = nullptr;
    if (data_length != nullptr)
        *data_length = 0;
    if (image == nullptr || image_size < riff_header_bytes)
        return 0;
    if (!is_id(image, "RIFF") || !is_id(image + 8, "WAVE"))
        return 0;

    // Offsets in 64 bits: no length read from the image can wrap them. The
    // RIFF header bounds the walk, and so does the resource's real size.
    const uint64_t real_end = image_size;
    // The RIFF size counts from byte 8, after the ID and size fields: a size of 36 ends the walk
    // at 44 unless the image is shorter.
    const uint64_t riff_end = uint64_t{8} + read_u32(image + 4);
    const uint64_t end = riff_end < real_end ? riff_end : real_end;
    uint64_t cursor = riff_header_bytes;
    while (cursor < end) {
        // Tested against real_end, not end: a chunk header may begin inside the RIFF bound but
        // must still lie wholly within the image.
        if (real_end - cursor < chunk_header_bytes)
            return 0;
        const unsigned char* header = image + cursor;
        const uint32_t length = read_u32(header + 4);
        cursor += chunk_header_bytes;
        // A chunk may end exactly at the image end (an odd last chunk
        // without its pad byte), never beyond it.
        if (length > real_end - cursor)
            return 0;
        const unsigned char* chunk = image + cursor;

        // Only the first fmt chunk is taken, and a later one is skipped. With format null, every
        // fmt chunk is skipped.
        if (is_id(header, "fmt ") && format != nullptr && *format == nullptr) {
            if (length < min_format_bytes)
                return 0;
            *format = reinterpret_cast<const PlatformWaveFormat*>(chunk);
            // Returns as soon as every requested output is set, and an output not asked for (a
            // null pointer) counts as done. A zero-length data chunk leaves data_length at 0, so a
            // later data chunk can still replace it.
            if ((data == nullptr || *data != nullptr) &&
                (data_length == nullptr || *data_length != 0)) {
                return 1;
            }
        } else if (is_id(header, "data") && ((data != nullptr && *data == nullptr) ||
                                             (data_length != nullptr && *data_length == 0))) {
            if (data != nullptr)
                *data = chunk;
            if (data_length != nullptr)
                *data_length = length;
            if (format == nullptr || *format != nullptr)
                return 1;
        }
        // Chunks are padded to even length: a 13-byte chunk moves the cursor 8 + 13 + 1 = 22 bytes
        // past its header's start.
        cursor += uint64_t{length} + (length & 1u);
    }
    // Reached when the bound ends before every requested output was found.
    return 0;
}

int32_t wav_resource_find(PlatformModule module, const char* resource_name,
                          const PlatformWaveFormat** format, const unsigned char** data,
                          uint32_t* data_length) {
    if (format != nullptr)
        *format = nullptr;
    if (data != nullptr)
        *data = nullptr;
    if (data_length != nullptr)
        *data_length = 0;
    // Each platform step that fails returns 0, with the outputs already cleared.
    PlatformResource resource = platform_find_resource(module, resource_name, "WAV");
    if (resource == nullptr)
        return 0;
    PlatformResourceData loaded = platform_load_resource(module, resource);
    if (loaded == nullptr)
        return 0;
    const void* image = platform_lock_resource(loaded);
    if (image == nullptr)
        return 0;
    // The platform's size for the resource bounds the parse, whatever length the RIFF header
    // claims.
    return wav_image_parse(static_cast<const unsigned char*>(image),
                           platform_resource_size(module, resource), format, data, data_length)
               ? 1
               : 0;
}

int32_t sound_buffer_fill(PlatformSoundBuffer buffer, const unsigned char* data,
                          uint32_t data_length) {
    if (buffer == nullptr || data == nullptr || data_length == 0)
        return 0;
    void* region_1 = nullptr;
    void* region_2 = nullptr;
    uint32_t size_1 = 0;
    uint32_t size_2 = 0;
    // Locks data_length bytes from offset 0. The lock may hand back the range as two regions,
    // which are filled in order.
    if (platform_buffer_lock(buffer, 0, data_length, &region_1, &size_1, &region_2, &size_2, 0) <
        0) {
        return 0;
    }
    // The regions never add up to more than was asked for; should a platform
    // hand out more, the copy still stops at the end of the sound.
    const uint32_t copy_1 = size_1 < data_length ? size_1 : data_length;
    // Example: data_length 100, size_1 60 and size_2 40 copy 60 bytes, then 40 more starting at
    // data + 60.
    const uint32_t copy_2 = size_2 < data_length - copy_1 ? size_2 : data_length - copy_1;
    if (region_1 != nullptr && copy_1 != 0)
        std::memcpy(region_1, data, copy_1);
    if (region_2 != nullptr && copy_2 != 0)
        std::memcpy(region_2, data + copy_1, copy_2);
    // Unlocks with the sizes the lock returned, not the counts copied.
    platform_buffer_unlock(buffer, region_1, size_1, region_2, size_2);
    return 1;
}

SoundClip sound_clip_load(PlatformWindow window, const char* module_name,
                          const char* resource_name) {
    // The device is created before the resource is looked up, so a missing resource still leaves a
    // device in the slot.
    if (platform_sound_create(&sound_device) < 0 || sound_device == nullptr)
        return nullptr;
    platform_sound_set_cooperative_level(sound_device, window, SOUND_COOPERATIVE_NORMAL);

    PlatformModule module = platform_module_handle(module_name);
    const PlatformWaveFormat* format = nullptr;
    const unsigned char* data = nullptr;
    uint32_t data_length = 0;
    if (!wav_resource_find(module, resource_name, &format, &data, &data_length))
        return nullptr;

    // The format record is used in place, inside the resource.
    const PlatformBufferDesc desc{sizeof(PlatformBufferDesc), clip_buffer_flags, data_length, 0,
                                  format};
    PlatformSoundBuffer buffer = nullptr;
    if (platform_sound_create_buffer(sound_device, &desc, &buffer) < 0 || buffer == nullptr) {
        return nullptr;
    }
    // On a failed fill the buffer is released, so an empty clip is never returned.
    if (!sound_buffer_fill(buffer, data, data_length)) {
        platform_buffer_release(buffer);
        return nullptr;
    }
    platform_sound_set_speaker_config(sound_device, SOUND_SPEAKER_STEREO);
    return buffer;
}

int32_t sound_clip_play(SoundClip clip, uint32_t play_flags) {
    if (clip == nullptr)
        return 0;
    // Rewinds to 0 before each play, so a clip starts from its beginning every time.
    platform_buffer_set_position(clip, 0);
    return platform_buffer_play(clip, 0, 0, play_flags) == 0 ? 1 : 0;
}

void sound_clip_release(SoundClip clip) {
    if (clip != nullptr)
        platform_buffer_release(clip);
}
