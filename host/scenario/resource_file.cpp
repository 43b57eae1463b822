/*
 * Builds the path of a file a scenario names and reads it whole, refusing an unreadable or
 * oversized file with a message instead of bytes.
 */
#include "host/scenario/resource_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string resource_file_path(const std::string& scenario_path, const std::string& file) {
    const bool absolute =
        file[0] == '/' || file[0] == '\\' || (file.size() > 1 && file[1] == ':'); // a Windows drive
    const std::size_t slash = scenario_path.find_last_of("/\\");
    // A relative file beside a scenario path with no folder is used as written.
    if (absolute || slash == std::string::npos)
        return file;
    return scenario_path.substr(0, slash + 1) + file;
}

std::string read_resource_file(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return "cannot read " + path + ": " + std::strerror(errno);
    // One byte past the limit tells a file at the limit from a larger one.
    bytes.resize(MAX_RESOURCE_FILE_BYTES + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    const bool failed = std::ferror(in) != 0;
    // errno is saved before fclose, which may change it.
    const int error = errno;
    std::fclose(in);
    // The read stops after MAX_RESOURCE_FILE_BYTES + 1 bytes, so got above the limit means a
    // larger file.
    bytes.resize(got);
    if (failed) {
        bytes.clear();
        return "cannot read " + path + ": " + std::strerror(error);
    }
    if (got > MAX_RESOURCE_FILE_BYTES) {
        bytes.clear();
        return path + " is larger than " + std::to_string(MAX_RESOURCE_FILE_BYTES) + " bytes";
    }
    return {};
}
