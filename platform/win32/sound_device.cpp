// The sound device and its buffers: DirectSound, called in the player's
// order. The player's buffer description and wave format are DirectSound's
// own records, laid out byte for byte.

#include <cstddef>

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

// dsound.h uses the wave format that mmsystem.h declares.
#include <mmsystem.h>

#include <dsound.h>

namespace {

// The description matches DirectSound's first description record in size and in every field
// offset, so platform_sound_create_buffer hands the player's record over by a cast; a moved field
// stops the build instead of DirectSound reading the wrong bytes.
static_assert(sizeof(PlatformBufferDesc) == sizeof(DSBUFFERDESC1));
static_assert(offsetof(PlatformBufferDesc, flags) == offsetof(DSBUFFERDESC1, dwFlags));
static_assert(offsetof(PlatformBufferDesc, buffer_bytes) == offsetof(DSBUFFERDESC1, dwBufferBytes));
static_assert(offsetof(PlatformBufferDesc, format) == offsetof(DSBUFFERDESC1, lpwfxFormat));
// The wave format's alignment and bits fields sit where WAVEFORMATEX has them, so DirectSound
// reads the player's format record in place.
static_assert(offsetof(PlatformWaveFormat, block_align) == offsetof(WAVEFORMATEX, nBlockAlign));
static_assert(offsetof(PlatformWaveFormat, bits_per_sample) ==
              offsetof(WAVEFORMATEX, wBitsPerSample));
// Buffer flags, the cooperative level and the speaker setting pass to DirectSound untranslated, so
// the platform's constants must hold DirectSound's values.
static_assert(DSBCAPS_STATIC == SOUND_BUFFER_STATIC &&
              DSBCAPS_CTRLFREQUENCY == SOUND_BUFFER_CTRL_FREQUENCY &&
              DSBCAPS_CTRLPAN == SOUND_BUFFER_CTRL_PAN &&
              DSBCAPS_CTRLVOLUME == SOUND_BUFFER_CTRL_VOLUME &&
              DSBCAPS_GETCURRENTPOSITION2 == SOUND_BUFFER_ACCURATE_POSITION);
static_assert(DSSCL_NORMAL == SOUND_COOPERATIVE_NORMAL && DSSPEAKER_STEREO == SOUND_SPEAKER_STEREO);

// A handle is the DirectSound interface pointer itself, cast back with no lookup among live
// objects.
IDirectSound* device_of(PlatformSoundDevice device) {
    return static_cast<IDirectSound*>(device);
}
IDirectSoundBuffer* buffer_of(PlatformSoundBuffer buffer) {
    return static_cast<IDirectSoundBuffer*>(buffer);
}

} // namespace

extern "C" {

// DirectSound's HRESULT is returned unchanged, 0 on success and negative on failure; the out
// pointer gets whatever DirectSoundCreate left, null when it wrote nothing.
int32_t platform_sound_create(PlatformSoundDevice* out_device) {
    IDirectSound* device = nullptr;
    const HRESULT result = DirectSoundCreate(nullptr, &device, nullptr);
    if (out_device != nullptr)
        *out_device = device;
    return result;
}

int32_t platform_sound_set_cooperative_level(PlatformSoundDevice device, PlatformWindow window,
                                             uint32_t level) {
    return device_of(device)->SetCooperativeLevel(static_cast<HWND>(window), level);
}

int32_t platform_sound_set_speaker_config(PlatformSoundDevice device, uint32_t config) {
    return device_of(device)->SetSpeakerConfig(config);
}

int32_t platform_sound_create_buffer(PlatformSoundDevice device, const PlatformBufferDesc* desc,
                                     PlatformSoundBuffer* out_buffer) {
    IDirectSoundBuffer* buffer = nullptr;
    // The 20-byte description is DirectSound's first form of the record,
    // which it still takes by its size field.
    const HRESULT result = device_of(device)->CreateSoundBuffer(
        reinterpret_cast<const DSBUFFERDESC*>(desc), &buffer, nullptr);
    // As with the device, the buffer pointer is stored even when creation fails.
    if (out_buffer != nullptr)
        *out_buffer = buffer;
    return result;
}

int32_t platform_buffer_lock(PlatformSoundBuffer buffer, uint32_t offset, uint32_t bytes,
                             void** region_1, uint32_t* size_1, void** region_2, uint32_t* size_2,
                             uint32_t flags) {
    // Lock reports sizes as DWORDs, copied out afterwards; the second size is asked for only with
    // a second region pointer, so the pair is either both given or both null.
    DWORD first = 0;
    DWORD second = 0;
    const HRESULT result = buffer_of(buffer)->Lock(offset, bytes, region_1, &first, region_2,
                                                   region_2 != nullptr ? &second : nullptr, flags);
    if (size_1 != nullptr)
        *size_1 = first;
    if (size_2 != nullptr)
        *size_2 = second;
    return result;
}

int32_t platform_buffer_unlock(PlatformSoundBuffer buffer, void* region_1, uint32_t size_1,
                               void* region_2, uint32_t size_2) {
    return buffer_of(buffer)->Unlock(region_1, size_1, region_2, size_2);
}

int32_t platform_buffer_set_position(PlatformSoundBuffer buffer, uint32_t position) {
    return buffer_of(buffer)->SetCurrentPosition(position);
}

int32_t platform_buffer_play(PlatformSoundBuffer buffer, uint32_t reserved, uint32_t priority,
                             uint32_t flags) {
    // Reserved, priority and flags go through as given; DirectSound wants reserved to be 0.
    return buffer_of(buffer)->Play(reserved, priority, flags);
}

uint32_t platform_buffer_release(PlatformSoundBuffer buffer) {
    // COM's Release returns the count left, and DirectSound frees the buffer when it reaches 0.
    return buffer_of(buffer)->Release();
}

} // extern "C"
