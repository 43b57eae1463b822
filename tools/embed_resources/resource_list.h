// One module's resource list: lines of `NAME-OR-ID  TYPE  FILE`, `#` comments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace embed {

enum class ResourceType { bitmap, wav };

struct ResourceLine {
    int line_number = 0;
    ResourceType type = ResourceType::bitmap;
    std::optional<uint16_t> id; // numeric name; empty when `name` holds a string name
    std::string name;
    std::string file; // as written in the list, relative to the base folder
};

// A problem at a line of the list (line 0: the list as a whole).
struct ListError {
    int line_number = 0;
    std::string message;
};

struct ParsedList {
    std::vector<ResourceLine> lines;
    std::vector<ListError> errors;
};

ParsedList parse_resource_list(const std::string& text);

const char* type_keyword(ResourceType type);

} // namespace embed
