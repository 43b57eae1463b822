// In the browser the sound device is heard: each play hands the buffer's
// PCM and its format to the page (web_audio_output.js), which plays it
// through Web Audio. Without a page (under Node) nothing listens.

#include "platform/posix/platform_internal.h"

extern "C" {
void tessel_sound_output_play(const void* buffer, const char* name, uint32_t channels,
                              uint32_t samples_per_second, uint32_t bits_per_sample,
                              const unsigned char* bytes, uint32_t size, uint32_t position,
                              int32_t looping);
void tessel_sound_output_stop(const void* buffer);
}

namespace platform_posix {

void sound_output_play(const void* buffer, const char* name, const PlatformWaveFormat& format,
                       const unsigned char* bytes, size_t size, uint32_t position, bool looping) {
    tessel_sound_output_play(buffer, name, format.channels, format.samples_per_second,
                             format.bits_per_sample, bytes, static_cast<uint32_t>(size), position,
                             looping ? 1 : 0);
}

void sound_output_stop(const void* buffer) {
    tessel_sound_output_stop(buffer);
}

} // namespace platform_posix
