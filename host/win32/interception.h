// The Windows host's hold on a gauge module: the module's imports of the
// calls the host observes or makes fail are pointed at the host's own
// versions, which pass each call on to the system. What the parts of that
// interception tell each other; nothing outside host/win32 includes it.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>

#include "platform/platform_control.h"

namespace win32_host {

// One import of a module to redirect: DLL!function to `replacement`.
struct ImportReplacement {
    const char* dll;
    const char* function;
    const void* replacement;
};

// Each part's replacements, for every module the host maps.
extern const ImportReplacement resource_imports[];
extern const std::size_t resource_import_count;
extern const ImportReplacement sound_imports[];
extern const std::size_t sound_import_count;
extern const ImportReplacement window_imports[];
extern const std::size_t window_import_count;
extern const ImportReplacement shared_block_imports[];
extern const std::size_t shared_block_import_count;

// Points the module's imports at the host's versions; returns how many.
std::size_t intercept_module_imports(HMODULE module);

// The WAV resources of the mapped gauge modules, by where their bytes lie.
void remember_wav_resources(HMODULE module);
void forget_wav_resources(HMODULE module);
// The name of the WAV resource whose bytes hold `address` ("STOP", "#12"),
// or null when none does.
const char* wav_resource_at(const void* address);

// Hands one event to the host's observer, if it set one.
void notify(const PlatformEvent& event);

// Each part forgets its own state on platform_reset.
void reset_resource_faults();
void reset_sound();
void reset_shared_blocks();

} // namespace win32_host
