// The command line's files and folders as the list of scenario files to run.
#pragma once

#include <string>
#include <vector>

struct ScenarioPaths {
    std::vector<std::string> files;
    std::string error; // one line; the list is void when it is set
};

// A folder stands for the `.scn` files in it and below, in byte order of
// their paths relative to it; a folder without one is an error. Anything
// else is taken as a file, so that one that cannot be read fails as a file.
ScenarioPaths expand_scenario_paths(const std::vector<std::string>& arguments);
