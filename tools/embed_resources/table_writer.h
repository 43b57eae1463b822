// The embedded resource table of a POSIX or WebAssembly module, as C++ text.
#pragma once

#include <string>
#include <vector>

#include "tools/embed_resources/resource_list.h"

namespace embed {

struct LoadedResource {
    ResourceLine line;
    std::vector<unsigned char> bytes;
};

// `source_name` is only named in the leading comment.
std::string write_resource_table(const std::string& source_name,
                                 const std::vector<LoadedResource>& resources);

} // namespace embed
