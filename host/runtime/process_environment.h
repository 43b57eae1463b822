// What tessel-panel needs of its own process, per platform.
#pragma once

#include <string>

// The running program's own file, to find the modules folder beside it.
// Empty when it cannot be told.
std::string program_file_path();

// Standard output carries "\n" as it is, so that traces from every build
// compare byte for byte.
void use_plain_standard_output();
