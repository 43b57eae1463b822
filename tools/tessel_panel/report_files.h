// The --report files of a run: opened before any scenario runs, so that a
// path that cannot be written stops the run before it starts, and written
// from the run's results at its end.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/scenario/scenario_results.h"

class ReportFiles {
  public:
    ReportFiles() = default;
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;
    ~ReportFiles();

    // `junit` or `json`; returns the problem, empty when the kind is known
    // and not given before.
    std::string add(const std::string& kind, const std::string& path);
    // Refuses a report file that is also one of the scenario files or the
    // other report, which writing it would destroy; returns the problem.
    std::string check_paths(const std::vector<std::string>& scenario_files) const;
    // Creates (or empties) every file; returns the first problem.
    std::string open_all();
    // Writes and closes every file; returns the first problem.
    std::string write_all(const ScenarioRunResults& results);

  private:
    struct Report {
        std::string kind;
        std::string path;
        std::FILE* file = nullptr;
    };
    std::vector<Report> reports_;
};
