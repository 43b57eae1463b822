// The entries of a module's committed resource list, read plainly so the
// asset tests can find each file by the id or name the gauge uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/file_bytes.h"

namespace tools_test {

struct ListedResource {
    std::string name; // as written: "0x1000" or "STOP"
    std::string type; // "BITMAP" or "WAV"
    std::filesystem::path file;
};

inline std::vector<ListedResource> listed_resources(const std::string& module) {
    const std::filesystem::path dir = source_path(module);
    std::istringstream lines(read_text(dir / "resources.list"));
    std::vector<ListedResource> out;
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        ListedResource entry;
        std::string file;
        if (fields >> entry.name >> entry.type >> file) {
            entry.file = dir / file;
            out.push_back(entry);
        }
    }
    return out;
}

inline std::optional<uint32_t> numeric_id(const std::string& name) {
    if (name.empty() || name[0] < '0' || name[0] > '9')
        return std::nullopt;
    return static_cast<uint32_t>(std::stoul(name, nullptr, 0));
}

} // namespace tools_test
