// Modules mapped by the WebAssembly side-module loader. Each map is a fresh
// instance, so a module unmapped and mapped again starts from its initial
// data, as after dlclose and dlopen on POSIX.

#include "host/runtime/module_mapping.h"

#include <cstdint>

#include "platform/platform_control.h"
#include "platform/wasm/side_module_loader.h"

const char* const GAUGE_MODULE_EXTENSION = ".wasm";

namespace {

int32_t id_of(void* module) {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(module));
}

} // namespace

void* map_module(const std::string& path, std::string& error) {
    char reason[512] = {};
    const int32_t module = tessel_side_module_map(path.c_str(), reason, sizeof reason);
    if (module == 0) {
        error = reason[0] != '\0' ? reason : "unknown error";
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<uintptr_t>(module));
}

void* module_export(void* module, const char* name) {
    return reinterpret_cast<void*>(tessel_side_module_export(id_of(module), name));
}

void unmap_module(void* module) {
    // emscripten runs a side module's destructors only at exit, so the
    // detach its loader glue would make at unload is made here.
    const uintptr_t base = tessel_side_module_base(id_of(module));
    if (base != 0)
        platform_module_detach(reinterpret_cast<const void*>(base));
    tessel_side_module_unmap(id_of(module));
}

bool module_is_mapped(const std::string& path) {
    return tessel_side_module_find(path.c_str()) != 0;
}
