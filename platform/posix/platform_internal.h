// What the parts of the POSIX platform library tell each other. Not part of
// the surface modules or the host see.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform_control.h"

namespace platform_posix {

// The attached module resource whose bytes hold `address`: its printable
// name ("STOP", or "#4096" for a numeric id) and how many of its bytes lie
// at and after `address`. False when no attached resource holds it.
bool resource_at(const void* address, const char** name_out, size_t* bytes_left_out);

// Hands one event to the host's observer, if it set one.
void notify(const PlatformEvent& event);

// Each part forgets its own state on platform_reset.
void reset_resource_faults();
void reset_shared_blocks();
void reset_sound();

} // namespace platform_posix
