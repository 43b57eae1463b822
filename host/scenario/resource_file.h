// The files that `fault resource NAME FILE` puts in a module's place: read by
// the host when the line runs, never by gauge code, and bounded in size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Largest file taken: far above any sound the gauges carry (12 KB).
constexpr std::size_t MAX_RESOURCE_FILE_BYTES = 1024 * 1024;

// FILE's path: as written when absolute, else in the folder that holds the
// scenario file `scenario_path` ("dir/t.scn" and "a.wav": "dir/a.wav").
std::string resource_file_path(const std::string& scenario_path, const std::string& file);

// Reads the whole file into `bytes`; an empty result, or what is wrong
// ("cannot read dir/a.wav: No such file or directory").
std::string read_resource_file(const std::string& path, std::vector<unsigned char>& bytes);
