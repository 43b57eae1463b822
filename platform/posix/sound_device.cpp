// A software sound device with static buffers, behaving as the player needs
// DirectSound to: results are 0 on success and negative on failure, a lock
// hands out up to two regions, release counts references.
//
// A play is handed to the observer with the name of the resource the buffer
// was made from, found by which attached resource holds the format record the
// description points at, and to the sound output (silent except in the
// browser).
//
// Handles are checked against the live objects before use, so a stale or
// foreign pointer is refused instead of followed. Play, position, lock and
// unlock allocate nothing.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "platform/posix/platform_internal.h"

namespace {

constexpr int32_t sound_ok = 0;
constexpr int32_t sound_invalid_param = static_cast<int32_t>(0x80070057u);
constexpr int32_t sound_no_driver = static_cast<int32_t>(0x88780078u);
constexpr int32_t sound_bad_format = static_cast<int32_t>(0x88780064u);
constexpr int32_t sound_buffer_lost = static_cast<int32_t>(0x88780096u);

constexpr uint32_t lock_from_write_cursor = 0x1;
constexpr uint32_t lock_entire_buffer = 0x2;
constexpr uint32_t play_looping = 0x1;

constexpr uint32_t wave_format_pcm = 1;
constexpr uint32_t min_samples_per_second = 100;
constexpr uint32_t max_samples_per_second = 200000;
constexpr uint32_t max_buffer_bytes = 0x0FFFFFFF;
// Format tag, channels, rates and block alignment: the part of the record
// every format has. Bits per sample follow only in a record of 16 bytes.
constexpr size_t format_fields_always_present = 14;
// The description as 32-bit modules lay it out, and as this build does.
constexpr uint32_t desc_size_32bit = 20;

struct SoundDevice {
    PlatformWindow window = nullptr;
    uint32_t cooperative_level = 0;
    uint32_t speaker_config = 0;
};

struct SoundBuffer {
    uint32_t references = 1;
    std::vector<unsigned char> bytes;
    PlatformWaveFormat format{};
    std::string sound_name;
    uint32_t position = 0;
    uint32_t open_locks = 0;
    bool playing = false;
    bool looping = false;
};

std::vector<std::unique_ptr<SoundDevice>> devices;
std::vector<std::unique_ptr<SoundBuffer>> buffers;
bool fault_device = false;
bool fault_play = false;

SoundDevice* find_device(const void* device) {
    for (const auto& d : devices) {
        if (d.get() == device)
            return d.get();
    }
    return nullptr;
}

SoundBuffer* find_buffer(const void* buffer) {
    for (const auto& b : buffers) {
        if (b.get() == buffer)
            return b.get();
    }
    return nullptr;
}

// Copies the format's values out of the record. The record may lie in a
// module resource, unaligned and cut to 14 bytes, so it is read bytewise
// and never past the resource.
bool read_format(const PlatformWaveFormat* record, PlatformWaveFormat& format) {
    size_t readable = sizeof(PlatformWaveFormat);
    size_t left = 0;
    if (platform_posix::resource_at(record, nullptr, &left) && left < readable)
        readable = left;
    if (readable < format_fields_always_present)
        return false;
    format = PlatformWaveFormat{};
    std::memcpy(&format, record, readable);
    return true;
}

// Plain PCM, mono or stereo, 8 or 16 bits. The sample width is taken from
// the block alignment, which every record carries, not from the bits field,
// which a 14-byte record does not have.
bool plausible_pcm(PlatformWaveFormat& format) {
    if (format.format_tag != wave_format_pcm)
        return false;
    if (format.channels != 1 && format.channels != 2)
        return false;
    if (format.samples_per_second < min_samples_per_second ||
        format.samples_per_second > max_samples_per_second) {
        return false;
    }
    const uint32_t bytes_per_sample = format.block_align / format.channels;
    if (format.block_align % format.channels != 0 ||
        (bytes_per_sample != 1 && bytes_per_sample != 2)) {
        return false;
    }
    format.bits_per_sample = static_cast<uint16_t>(bytes_per_sample * 8);
    return true;
}

bool inside(const SoundBuffer& buffer, const void* region, uint32_t size) {
    const auto start = reinterpret_cast<uintptr_t>(buffer.bytes.data());
    const auto at = reinterpret_cast<uintptr_t>(region);
    return at >= start && at - start <= buffer.bytes.size() &&
           size <= buffer.bytes.size() - (at - start);
}

} // namespace

namespace platform_posix {

void reset_sound() {
    for (const auto& buffer : buffers)
        sound_output_stop(buffer.get());
    buffers.clear();
    devices.clear();
    fault_device = false;
    fault_play = false;
}

} // namespace platform_posix

extern "C" {

int32_t platform_sound_create(PlatformSoundDevice* out_device) {
    if (out_device == nullptr)
        return sound_invalid_param;
    *out_device = nullptr;
    if (fault_device)
        return sound_no_driver;
    devices.push_back(std::make_unique<SoundDevice>());
    *out_device = devices.back().get();
    return sound_ok;
}

int32_t platform_sound_set_cooperative_level(PlatformSoundDevice device, PlatformWindow window,
                                             uint32_t level) {
    SoundDevice* d = find_device(device);
    // Normal, priority, exclusive, write-primary.
    if (d == nullptr || level < 1 || level > 4)
        return sound_invalid_param;
    d->window = window;
    d->cooperative_level = level;
    return sound_ok;
}

int32_t platform_sound_set_speaker_config(PlatformSoundDevice device, uint32_t config) {
    SoundDevice* d = find_device(device);
    if (d == nullptr)
        return sound_invalid_param;
    d->speaker_config = config;
    return sound_ok;
}

int32_t platform_sound_create_buffer(PlatformSoundDevice device, const PlatformBufferDesc* desc,
                                     PlatformSoundBuffer* out_buffer) {
    if (out_buffer == nullptr)
        return sound_invalid_param;
    *out_buffer = nullptr;
    if (find_device(device) == nullptr || desc == nullptr)
        return sound_invalid_param;
    if (desc->size != desc_size_32bit && desc->size != sizeof(PlatformBufferDesc)) {
        return sound_invalid_param;
    }
    // Only whole sounds in static buffers are provided.
    if ((desc->flags & SOUND_BUFFER_STATIC) == 0)
        return sound_invalid_param;
    if (desc->buffer_bytes == 0 || desc->buffer_bytes > max_buffer_bytes)
        return sound_invalid_param;
    if (desc->format == nullptr)
        return sound_invalid_param;

    auto buffer = std::make_unique<SoundBuffer>();
    if (!read_format(desc->format, buffer->format) || !plausible_pcm(buffer->format)) {
        return sound_bad_format;
    }
    const char* name = nullptr;
    if (platform_posix::resource_at(desc->format, &name, nullptr))
        buffer->sound_name = name;
    buffer->bytes.assign(desc->buffer_bytes, 0);
    buffers.push_back(std::move(buffer));
    *out_buffer = buffers.back().get();
    return sound_ok;
}

int32_t platform_buffer_lock(PlatformSoundBuffer buffer, uint32_t offset, uint32_t bytes,
                             void** region_1, uint32_t* size_1, void** region_2, uint32_t* size_2,
                             uint32_t flags) {
    SoundBuffer* b = find_buffer(buffer);
    if (b == nullptr || region_1 == nullptr || size_1 == nullptr)
        return sound_invalid_param;
    const auto size = static_cast<uint32_t>(b->bytes.size());
    if ((flags & lock_from_write_cursor) != 0)
        offset = b->position;
    if ((flags & lock_entire_buffer) != 0)
        bytes = size;
    if (offset >= size || bytes == 0 || bytes > size)
        return sound_invalid_param;

    // A range that runs past the end goes on from the start: the second
    // region. Without somewhere to put it, only the first is handed out.
    const uint32_t first = bytes < size - offset ? bytes : size - offset;
    const uint32_t second = bytes - first;
    *region_1 = b->bytes.data() + offset;
    *size_1 = first;
    const bool wrap = second != 0 && region_2 != nullptr && size_2 != nullptr;
    if (region_2 != nullptr)
        *region_2 = wrap ? b->bytes.data() : nullptr;
    if (size_2 != nullptr)
        *size_2 = wrap ? second : 0;
    ++b->open_locks;
    return sound_ok;
}

int32_t platform_buffer_unlock(PlatformSoundBuffer buffer, void* region_1, uint32_t size_1,
                               void* region_2, uint32_t size_2) {
    SoundBuffer* b = find_buffer(buffer);
    if (b == nullptr || b->open_locks == 0)
        return sound_invalid_param;
    if (region_1 == nullptr || !inside(*b, region_1, size_1))
        return sound_invalid_param;
    if (region_2 != nullptr && !inside(*b, region_2, size_2))
        return sound_invalid_param;
    --b->open_locks;
    return sound_ok;
}

int32_t platform_buffer_set_position(PlatformSoundBuffer buffer, uint32_t position) {
    SoundBuffer* b = find_buffer(buffer);
    if (b == nullptr || position >= b->bytes.size())
        return sound_invalid_param;
    b->position = position;
    return sound_ok;
}

int32_t platform_buffer_play(PlatformSoundBuffer buffer, uint32_t reserved, uint32_t priority,
                             uint32_t flags) {
    SoundBuffer* b = find_buffer(buffer);
    // Priorities and placement flags belong to deferred buffers, which this
    // device does not make.
    if (b == nullptr || reserved != 0 || priority != 0 || (flags & ~play_looping) != 0) {
        return sound_invalid_param;
    }
    if (fault_play)
        return sound_buffer_lost;
    b->playing = true;
    b->looping = (flags & play_looping) != 0;
    PlatformEvent event{};
    event.kind = PLATFORM_EVENT_SOUND_PLAYED;
    event.sound_name = b->sound_name.c_str();
    platform_posix::notify(event);
    platform_posix::sound_output_play(b, b->sound_name.c_str(), b->format, b->bytes.data(),
                                      b->bytes.size(), b->position, b->looping);
    return sound_ok;
}

uint32_t platform_buffer_release(PlatformSoundBuffer buffer) {
    for (auto it = buffers.begin(); it != buffers.end(); ++it) {
        if (it->get() != buffer)
            continue;
        const uint32_t remaining = --(*it)->references;
        if (remaining == 0) {
            platform_posix::sound_output_stop(it->get());
            buffers.erase(it);
        }
        return remaining;
    }
    return 0;
}

void platform_fault_sound_device(int on) {
    fault_device = on != 0;
}

void platform_fault_play(int on) {
    fault_play = on != 0;
}

uint32_t platform_live_sound_buffers() {
    return static_cast<uint32_t>(buffers.size());
}

} // extern "C"
