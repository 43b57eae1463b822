// What --strict holds against a file that ran to its end: it checked
// nothing, or it left key events, sounds or message boxes that no `expect`
// looked at, by their own kind's check or by a sequence check.
#pragma once

#include <vector>

#include "host/runtime/observation_log.h"
#include "host/scenario/scenario_results.h"

// `last_line` is the file's last command's: the unchecked are reported
// there. Takes what the checks would have taken.
std::vector<ScenarioFailure> strict_failures(const ScenarioFileResult& result, ObservationLog& log,
                                             int last_line);
