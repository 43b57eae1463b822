// The WebAssembly loader of side modules (side_module_loader.js), in the
// place of dlopen, dlsym and dlclose. A module is named by a number above 0.
#pragma once

#include <cstdint>

extern "C" {

// Maps a fresh instance of the side module file at `path` and runs its
// constructors (the loader glue attaches it to the platform). 0 on failure,
// with the path and the reason in `error`.
int32_t tessel_side_module_map(const char* path, char* error, uint32_t error_size);
// The address of the module's exported data symbol `name`; 0 when none.
uintptr_t tessel_side_module_export(int32_t module, const char* name);
// The start of the module's data, which the platform takes as its handle.
uintptr_t tessel_side_module_base(int32_t module);
// Forgets the module; 1 when it was mapped. Run its detach first.
int32_t tessel_side_module_unmap(int32_t module);
// The module mapped from `path` now (the same file by absolute path); 0 if none.
int32_t tessel_side_module_find(const char* path);
// The module whose data holds `address`: stores its data start in `base`,
// writes its path (cut to `path_size` with a zero) and returns the path's
// full length; 0 when no module holds it.
uint32_t tessel_side_module_at(const void* address, void** base, char* path, uint32_t path_size);

} // extern "C"
