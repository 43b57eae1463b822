// The native sound device is heard by no one: the observer is its only
// listener.

#include "platform/posix/platform_internal.h"

namespace platform_posix {

void sound_output_play(const void* /*buffer*/, const char* /*name*/,
                       const PlatformWaveFormat& /*format*/, const unsigned char* /*bytes*/,
                       size_t /*size*/, uint32_t /*position*/, bool /*looping*/) {}

void sound_output_stop(const void* /*buffer*/) {}

} // namespace platform_posix
