// The resource script of a Windows module, for windres.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/embed_resources/resource_list.h"

namespace embed {

// Files are named as `base_dir` / the list's path; every resource is US English.
std::string write_resource_script(const std::string& source_name,
                                  const std::filesystem::path& base_dir,
                                  const std::vector<ResourceLine>& lines);

} // namespace embed
