/*
 * Finds the running program's own path by reading the /proc/self/exe link, and returns empty when
 * the link cannot be read. On this platform standard output needs no setup, so
 * use_plain_standard_output does nothing.
 */
#include "host/runtime/process_environment.h"

#include <unistd.h>

#include <climits>

std::string program_file_path() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return std::string(path, static_cast<std::size_t>(length));
}

void use_plain_standard_output() {}
