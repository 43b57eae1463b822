// The bytes a resource holds, read from its file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/embed_resources/resource_list.h"

namespace embed {

struct ResourceBytes {
    std::vector<unsigned char> bytes;
    std::string error; // empty on success
};

// A bitmap resource is the file without its 14-byte file header: the info
// header, the palette and the pixels, packed one after the other. A WAV
// resource is the whole file.
ResourceBytes load_resource_bytes(const std::filesystem::path& file, ResourceType type);

} // namespace embed
