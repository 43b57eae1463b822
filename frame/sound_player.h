// The small sound player every module carries: a WAV resource of the
// module's own file becomes a static platform sound buffer, played from its
// start on request. No stop, no streaming, no mixing of its own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// One platform sound buffer holding a whole sound; null means no sound.
using SoundClip = PlatformSoundBuffer;

SoundClip sound_clip_load(PlatformWindow window, const char* module_name,
                          const char* resource_name);
// 1 when the platform's play returned exactly 0, else 0 (always 0 for null).
int32_t sound_clip_play(SoundClip clip, uint32_t play_flags);
void sound_clip_release(SoundClip clip);

// The resource "WAV" `resource_name` of `module`, parsed. 1 on success.
int32_t wav_resource_find(PlatformModule module, const char* resource_name,
                          const PlatformWaveFormat** format, const unsigned char** data,
                          uint32_t* data_length);
// Walks the RIFF image for the first "fmt " and "data" pair. The walk never
// reads at or past image + image_size. Each out argument may be null.
int32_t wav_image_parse(const unsigned char* image, uint32_t image_size,
                        const PlatformWaveFormat** format, const unsigned char** data,
                        uint32_t* data_length);
int32_t sound_buffer_fill(PlatformSoundBuffer buffer, const unsigned char* data,
                          uint32_t data_length);
