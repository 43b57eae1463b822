#include "host/scenario/scenario_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Adds the scenario files in `dir` and below, as paths relative to `root`.
// Links to folders are not followed, so a link back up cannot loop; a link
// named .scn that leads nowhere is a file, which then fails as unreadable
// rather than drop out of the run unseen.
std::string list_folder(const fs::path& root, const fs::path& dir,
                        std::vector<std::string>& relative) {
    std::error_code error;
    fs::directory_iterator walk(dir, error);
    for (; !error && walk != fs::directory_iterator(); walk.increment(error)) {
        std::error_code kind_error;
        const fs::path& path = walk->path();
        const bool link = walk->is_symlink(kind_error);
        const bool folder = walk->is_directory(kind_error);
        if (folder && !link) {
            if (std::string problem = list_folder(root, path, relative); !problem.empty())
                return problem;
        } else if (path.extension() == ".scn" && !folder &&
                   (link || walk->is_regular_file(kind_error))) {
            relative.push_back(path.lexically_relative(root).generic_string());
        }
    }
    if (error)
        return "cannot list folder " + dir.string() + ": " + error.message();
    return {};
}

std::string add_folder(const std::string& folder, std::vector<std::string>& files) {
    std::vector<std::string> relative;
    if (std::string problem = list_folder(folder, folder, relative); !problem.empty())
        return problem;
    if (relative.empty())
        return "folder " + folder + " holds no .scn file";
    std::sort(relative.begin(), relative.end());
    std::string prefix = folder;
    if (prefix.back() != '/' && prefix.back() != '\\')
        prefix += '/';
    for (const std::string& path : relative)
        files.push_back(prefix + path);
    return {};
}

} // namespace

ScenarioPaths expand_scenario_paths(const std::vector<std::string>& arguments) {
    ScenarioPaths paths;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (!fs::is_directory(argument, error)) {
            paths.files.push_back(argument);
            continue;
        }
        paths.error = add_folder(argument, paths.files);
        if (!paths.error.empty()) {
            paths.files.clear();
            return paths;
        }
    }
    return paths;
}
