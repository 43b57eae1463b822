// Runs scenario files through the panel host. Each file starts as a new
// process would: no module loaded, a fresh variable store, the platform
// reset, and a shared-block namespace of its own.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario/scenario_results.h"
#include "host/scenario/snapshot_sink.h"

class ScenarioCoverage;

struct ScenarioRunOptions {
    std::string modules_dir;
    bool trace = false; // print every observation as it happens
    // The trace without each line's scenario line and tick, and without
    // the notes of clicks that reach no area: the form older builds print.
    bool plain_trace = false;
    // A file fails that checks nothing or ends with key events, sounds or
    // message boxes that no `expect` looked at.
    bool strict = false;
    // Takes the pictures of `snapshot` commands; null: they do nothing.
    SnapshotSink* snapshots = nullptr;
    // Counts the callbacks every file reaches (--coverage); null: none.
    ScenarioCoverage* coverage = nullptr;
};

// Writes FAIL lines (and the trace) to `out` as they happen; the result
// holds the same failures, and the file passed when there were none.
ScenarioFileResult run_scenario_text(std::string_view text, const std::string& file_name,
                                     const ScenarioRunOptions& options, std::ostream& out);
ScenarioFileResult run_scenario_file(const std::string& path, const ScenarioRunOptions& options,
                                     std::ostream& out);

// Every file in order, then the lines "checks: N passed, N failed" and
// "N passed, N failed" (files).
ScenarioRunResults run_scenario_files(const std::vector<std::string>& paths,
                                      const ScenarioRunOptions& options, std::ostream& out);
