// Modules mapped with the dynamic linker.

#include "host/runtime/module_mapping.h"

#include <dlfcn.h>

const char* const GAUGE_MODULE_EXTENSION = ".so";

void* map_module(const std::string& path, std::string& error) {
    // RTLD_NOW resolves every symbol while mapping, so a missing import fails here with dlerror's
    // text. RTLD_LOCAL keeps this module's symbols from serving later loads.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "unknown error";
    }
    return module;
}

void* module_export(void* module, const char* name) {
    return dlsym(module, name);
}

void unmap_module(void* module) {
    dlclose(module);
}

bool module_is_mapped(const std::string& path) {
    // RTLD_NOLOAD returns a handle only for a library already loaded. The handle raises its
    // reference count, so it is closed again at once.
    void* resident = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (resident == nullptr)
        return false;
    dlclose(resident);
    return true;
}
