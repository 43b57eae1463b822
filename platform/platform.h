// What the operating system gives a module. One small C-like surface with
// opaque handles, so gauge code never sees <windows.h>. On Windows each call
// passes straight through to Win32 or DirectSound; on POSIX and WebAssembly
// the platform library provides the same behaviour.
//
// Results are as the platform gives them: handles are null on failure, sound
// calls are negative on failure.
#pragma once

#include <cstdint>

#include "frame/call_convention.h"

extern "C" {

// ---- module, window, message box -------------------------------------------

using PlatformModule = void*; // a module's instance handle
using PlatformWindow = void*;

PlatformWindow platform_get_active_window();
// Writes the module's full path, at most size - 1 characters and a zero.
// Returns the characters written (without the zero); 0 on failure.
uint32_t platform_module_file_name(PlatformModule module, char* out, uint32_t size);
// The handle of a loaded module by file name (full path or base name); null if none.
PlatformModule platform_module_handle(const char* name);
// Modal; returns the button pressed (1 = OK).
int32_t platform_message_box(PlatformWindow owner, const char* text, const char* caption,
                             uint32_t style);

// ---- resources --------------------------------------------------------------

using PlatformResource = void*;
using PlatformResourceData = void*;

// Names and types below 0x10000 are numeric ids, as Win32's integer resources.
inline const char* platform_int_resource(uint32_t id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}
constexpr uint32_t PLATFORM_RT_BITMAP = 2;
// Bitmap resources hold the bitmap without its 14-byte file header.

PlatformResource platform_find_resource(PlatformModule module, const char* name, const char* type);
PlatformResourceData platform_load_resource(PlatformModule module, PlatformResource resource);
const void* platform_lock_resource(PlatformResourceData data);
uint32_t platform_resource_size(PlatformModule module, PlatformResource resource);

// ---- integer text formatting ------------------------------------------------

// wsprintfA's conversions (%d %i %u %x %X %c %s %%, flags '-' '0', width,
// precision, 'l' and 'h' sizes), no reals. Writes at most 1023 characters
// and a zero, so a 1024-byte buffer always holds the result; returns the
// characters written.
int32_t platform_format_int(char* out, const char* format, ...);

// ---- named shared block -----------------------------------------------------

using PlatformSharedBlock = void*;

// Creates the named block of `size` bytes backed by no file, or opens it if it
// already exists. Null on failure.
PlatformSharedBlock platform_shared_block_create(const char* name, uint32_t size);
// Maps the whole block for writing. Null on failure.
void* platform_shared_block_map(PlatformSharedBlock block);
int32_t platform_shared_block_unmap(void* view);

// ---- sound device and buffers -----------------------------------------------

using PlatformSoundDevice = void*;
using PlatformSoundBuffer = void*;

constexpr uint32_t SOUND_COOPERATIVE_NORMAL = 1;
constexpr uint32_t SOUND_SPEAKER_STEREO = 4;
constexpr uint32_t SOUND_BUFFER_STATIC = 0x2;
constexpr uint32_t SOUND_BUFFER_CTRL_FREQUENCY = 0x20;
constexpr uint32_t SOUND_BUFFER_CTRL_PAN = 0x40;
constexpr uint32_t SOUND_BUFFER_CTRL_VOLUME = 0x80;
constexpr uint32_t SOUND_BUFFER_ACCURATE_POSITION = 0x10000;

#pragma pack(push, 4)
// The wave format record, as it lies at the start of a "fmt " chunk.
struct PlatformWaveFormat {
    uint16_t format_tag;
    uint16_t channels;
    uint32_t samples_per_second;
    uint32_t average_bytes_per_second;
    uint16_t block_align;
    uint16_t bits_per_sample; // present only in a chunk of 16 bytes or more
};
// The buffer description the device reads when it makes a buffer.
struct PlatformBufferDesc {
    uint32_t size; // of this record
    uint32_t flags;
    uint32_t buffer_bytes;
    uint32_t reserved;
    const PlatformWaveFormat* format;
};
#pragma pack(pop)
#if TESSEL_RECORDS_32BIT
static_assert(sizeof(PlatformBufferDesc) == 20);
#endif

int32_t platform_sound_create(PlatformSoundDevice* out_device);
int32_t platform_sound_set_cooperative_level(PlatformSoundDevice device, PlatformWindow window,
                                             uint32_t level);
int32_t platform_sound_set_speaker_config(PlatformSoundDevice device, uint32_t config);
int32_t platform_sound_create_buffer(PlatformSoundDevice device, const PlatformBufferDesc* desc,
                                     PlatformSoundBuffer* out_buffer);
int32_t platform_buffer_lock(PlatformSoundBuffer buffer, uint32_t offset, uint32_t bytes,
                             void** region_1, uint32_t* size_1, void** region_2, uint32_t* size_2,
                             uint32_t flags);
int32_t platform_buffer_unlock(PlatformSoundBuffer buffer, void* region_1, uint32_t size_1,
                               void* region_2, uint32_t size_2);
int32_t platform_buffer_set_position(PlatformSoundBuffer buffer, uint32_t position);
int32_t platform_buffer_play(PlatformSoundBuffer buffer, uint32_t reserved, uint32_t priority,
                             uint32_t flags);
uint32_t platform_buffer_release(PlatformSoundBuffer buffer);

} // extern "C"
