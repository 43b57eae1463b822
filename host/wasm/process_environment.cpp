/*
 * Asks the JavaScript side for the path twice: with no buffer to learn its length, then into a
 * buffer with room for the terminator.
 */
#include "host/runtime/process_environment.h"

#include <cstdint>

// program_file.js
extern "C" uint32_t tessel_program_file_path(char* path, uint32_t size);

std::string program_file_path() {
    const uint32_t length = tessel_program_file_path(nullptr, 0);
    if (length == 0)
        return {};
    std::string path(length + 1, '\0');
    tessel_program_file_path(path.data(), length + 1);
    path.resize(length);
    return path;
}

void use_plain_standard_output() {}
