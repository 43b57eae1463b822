// The platform's own loader beneath the host's module loader: map a module
// file, find its exports by name, unmap it. One implementation per platform
// (host/posix, host/win32); the checks of the records sit above, shared.
#pragma once

#include <string>

// How the gauge module files of this platform end: ".so", ".gau".
extern const char* const GAUGE_MODULE_EXTENSION;

// The mapped module, or null with `error` saying why.
void* map_module(const std::string& path, std::string& error);
void* module_export(void* module, const char* name);
void unmap_module(void* module);
// Whether the module file at `path` is mapped in this process now.
bool module_is_mapped(const std::string& path);
