/*
 * Totals a run's per-file results into the counts for the closing lines and the process exit
 * status. Each count is recomputed from `files` on every call.
 */
#include "host/scenario/scenario_results.h"

int ScenarioRunResults::files_passed() const {
    int count = 0;
    for (const ScenarioFileResult& file : files)
        count += file.passed ? 1 : 0;
    return count;
}

int ScenarioRunResults::files_failed() const {
    return static_cast<int>(files.size()) - files_passed();
}

// An unknown name in any file outweighs every count, so one such file among passes and fails still
// gives 2.
int ScenarioRunResults::exit_status() const {
    for (const ScenarioFileResult& file : files) {
        if (file.names_unknown)
            return 2;
    }
    return files_failed() == 0 ? 0 : 1;
}

int ScenarioRunResults::checks_passed() const {
    int count = 0;
    for (const ScenarioFileResult& file : files)
        count += file.checks_passed;
    return count;
}

int ScenarioRunResults::checks_failed() const {
    int count = 0;
    for (const ScenarioFileResult& file : files)
        count += file.checks_failed;
    return count;
}

std::string describe_failure(const std::string& path, const ScenarioFailure& failure) {
    if (failure.line == 0)
        return path + ": " + failure.message;
    return path + ":" + std::to_string(failure.line) + ": " + failure.message;
}
