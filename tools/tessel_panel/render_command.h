// tessel-panel render: run scenario files and write the pictures their
// `snapshot` commands take.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/scenario/scenario_runner.h"
#include "tools/tessel_panel/reference_options.h"

// Loads the fonts (from `fonts_dir` when given), runs every file as `run`
// does with a PNG sink writing under `out_dir`, lists the files written.
// With a reference folder each snapshot is also compared with its reference
// (or, under --update, written as it). Nothing when the fonts cannot be
// loaded (said on `err`).
std::optional<ScenarioRunResults>
run_render_command(const std::vector<std::string>& files, ScenarioRunOptions options,
                   const std::string& out_dir, const std::string& fonts_dir,
                   const ReferenceOptions& references, std::ostream& out, std::ostream& err);
