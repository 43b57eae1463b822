// What the parts of the POSIX platform library tell each other. Not part of
// the surface modules or the host see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/platform_control.h"

namespace platform_posix {

// The attached module resource whose bytes hold `address`: its printable
// name ("STOP", or "#4096" for a numeric id) and how many of its bytes lie
// at and after `address`. False when no attached resource holds it.
bool resource_at(const void* address, const char** name_out, size_t* bytes_left_out);

// The loaded module file that holds `address`: its load base, and its full
// path if `path_out` is given. False when no module file holds it. The
// loader answers this (dladdr on POSIX, the side-module loader on WebAssembly).
bool identify_module(const void* address, void** base_out, std::string* path_out);
// What the platform's module files end in: ".so", ".wasm".
extern const char* const module_file_extension;

// Hands one event to the host's observer, if it set one.
void notify(const PlatformEvent& event);

// Where the sound device's plays are heard: nowhere on POSIX, through Web
// Audio in the browser. A play starts at byte `position` of the buffer's
// `size` bytes; `name` is the resource the buffer was made from. A buffer
// that stops existing stops sounding.
void sound_output_play(const void* buffer, const char* name, const PlatformWaveFormat& format,
                       const unsigned char* bytes, size_t size, uint32_t position, bool looping);
void sound_output_stop(const void* buffer);

// Each part forgets its own state on platform_reset.
void reset_resource_faults();
void reset_shared_blocks();
void reset_sound();

} // namespace platform_posix
