// What a scenario run found, file by file: the facts the closing lines and
// the report files are written from.
#pragma once

#include <string>
#include <vector>

// One FAIL line. A failed check also keeps what it expected and got apart.
struct ScenarioFailure {
    int line = 0;        // 0: the file as a whole (unreadable, its snapshots)
    std::string message; // "expected ..., got ..." for a check
    bool is_check = false;
    std::string expected;
    std::string got;
};

struct ScenarioFileResult {
    std::string path;
    bool passed = false;
    int checks_passed = 0;
    int checks_failed = 0;
    std::vector<ScenarioFailure> failures;
    bool names_unknown = false; // it failed on a name the host does not know
};

struct ScenarioRunResults {
    std::vector<ScenarioFileResult> files;

    int files_passed() const;
    int files_failed() const;
    int checks_passed() const;
    int checks_failed() const;
    // 0 when every file passed; 2 when a file named something the host does
    // not know (bad input, as a bad option is); 1 otherwise.
    int exit_status() const;
};

// "FILE:LINE: message", or "FILE: message" for the file as a whole.
std::string describe_failure(const std::string& path, const ScenarioFailure& failure);
