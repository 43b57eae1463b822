/*
 * Turns command-line arguments into a flat list of scenario files. An argument that is not a
 * directory is passed on as given. A directory is walked recursively for regular .scn files, which
 * are appended sorted by their path inside it. The first folder that cannot be listed or holds no
 * .scn file clears the whole list and returns its message as the error.
 */
#include "host/scenario_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Folder symlinks are not followed, so a link back up cannot loop.
std::string add_folder(const std::string& folder, std::vector<std::string>& files) {
    std::vector<std::string> relative;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    // increment(error) in place of ++ ends the loop with error set when the walk fails midway,
    // instead of throwing.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code kind_error;
        const fs::path& path = walk->path();
        if (path.extension() == ".scn" && walk->is_regular_file(kind_error))
            relative.push_back(path.lexically_relative(folder).generic_string());
    }
    if (error)
        return "cannot list folder " + folder + ": " + error.message();
    if (relative.empty())
        return "folder " + folder + " holds no .scn file";
    std::sort(relative.begin(), relative.end());
    std::string prefix = folder;
    // The separator is added only when missing, so "runs" and "runs/" both give "runs/a.scn".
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
