// The module's own file and handle, and its resources: straight to Win32.

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

extern "C" {

uint32_t platform_module_file_name(PlatformModule module, char* out, uint32_t size) {
    if (out == nullptr || size == 0)
        return 0;
    const DWORD written = GetModuleFileNameA(static_cast<HMODULE>(module), out, size);
    // A cut name comes back as `size` and, on older systems, without its
    // zero: end it inside the buffer either way.
    if (written >= size) {
        out[size - 1] = '\0';
        return size - 1;
    }
    return written;
}

PlatformModule platform_module_handle(const char* name) {
    return GetModuleHandleA(name);
}

PlatformResource platform_find_resource(PlatformModule module, const char* name, const char* type) {
    return FindResourceA(static_cast<HMODULE>(module), name, type);
}

PlatformResourceData platform_load_resource(PlatformModule module, PlatformResource resource) {
    return LoadResource(static_cast<HMODULE>(module), static_cast<HRSRC>(resource));
}

const void* platform_lock_resource(PlatformResourceData data) {
    return LockResource(static_cast<HGLOBAL>(data));
}

uint32_t platform_resource_size(PlatformModule module, PlatformResource resource) {
    return SizeofResource(static_cast<HMODULE>(module), static_cast<HRSRC>(resource));
}

} // extern "C"
