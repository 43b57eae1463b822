// Which module file holds an address, as the dynamic loader knows it.

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix/platform_internal.h"

namespace {

// The module's full path: the loader's name made absolute. The main
// program's loader name may be empty or bare, so it is read from /proc.
std::string full_path_of(const char* loader_name) {
    if (loader_name != nullptr && std::strchr(loader_name, '/') != nullptr) {
        char resolved[PATH_MAX];
        if (realpath(loader_name, resolved) != nullptr)
            return resolved;
        return loader_name;
    }
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        return self;
    }
    return loader_name != nullptr ? loader_name : "";
}

} // namespace

namespace platform_posix {

const char* const module_file_extension = ".so";

bool identify_module(const void* address, void** base_out, std::string* path_out) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr)
        return false;
    *base_out = info.dli_fbase;
    if (path_out != nullptr)
        *path_out = full_path_of(info.dli_fname);
    return true;
}

} // namespace platform_posix
