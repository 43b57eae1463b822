#include "host/runtime/process_environment.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

std::string program_file_path() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::string(path, length);
}

void use_plain_standard_output() {
    // The C runtime writes "\r\n" for "\n" in text mode.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}
