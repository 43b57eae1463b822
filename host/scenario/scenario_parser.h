// The scenario language's parser: text in, commands out, or the first error
// with its line. It touches nothing else, so it can be fed anything.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario/scenario_command.h"
#include "host/scenario/scenario_command_table.h"

struct ScenarioParseError {
    std::string file;
    int line = 0;
    std::string message;
    bool unknown_name = false; // a name the host does not know, rather than a malformed line
    // "FILE:LINE: message"
    std::string describe() const;
};

struct ParsedScenario {
    std::vector<ScenarioCommand> commands;
    bool ok = true;
    ScenarioParseError error; // when !ok
};

// `file_name` only names the file in messages; it is not opened.
ParsedScenario parse_scenario(std::string_view text, const std::string& file_name);

// Where a stream of scenario lines fed in parts stands: the current gauge
// (whose element names the next lines may use) and the lines read so far.
struct ScenarioPosition {
    std::string current_gauge;
    int line = 0;
};

// The next part of such a stream, its lines numbered on from `at`. On
// success `at` moves past the part; on an error it stays where it was.
ParsedScenario parse_scenario(std::string_view text, const std::string& file_name,
                              ScenarioPosition& at);

// Most commands that repeats may add to one file, so that a file of
// repeats cannot grow into gigabytes of commands.
constexpr std::size_t MAX_REPEATED_COMMANDS = 100000;
