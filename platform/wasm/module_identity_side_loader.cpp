// Which module file holds an address, as the side-module loader knows it:
// emscripten's dladdr names the program for every address.

#include "platform/posix/platform_internal.h"
#include "platform/wasm/side_module_loader.h"

namespace platform_posix {

const char* const module_file_extension = ".wasm";

bool identify_module(const void* address, void** base_out, std::string* path_out) {
    void* base = nullptr;
    char path[512];
    const uint32_t length = tessel_side_module_at(address, &base, path, sizeof path);
    if (length == 0)
        return false;
    *base_out = base;
    if (path_out == nullptr)
        return true;
    if (length < sizeof path) {
        path_out->assign(path, length);
        return true;
    }
    std::string long_path(length + 1, '\0');
    tessel_side_module_at(address, &base, long_path.data(), length + 1);
    long_path.resize(length);
    *path_out = std::move(long_path);
    return true;
}

} // namespace platform_posix
