// A scenario run as a document for other tools: JUnit XML or JSON, written
// from the same results as the FAIL lines. Any bytes in a path or a message
// come out well-formed: invalid UTF-8 reads as U+FFFD.
#pragma once

#include <string>

#include "host/scenario/scenario_results.h"

// One test case per file, named by its path; a failed file has a `failure`
// whose message holds each of its FAIL lines without the word FAIL.
std::string junit_report(const ScenarioRunResults& results);

// {"passed", "failed", "checks": {"passed", "failed"}, "files": [{"path",
// "passed", "checks_passed", "checks_failed", "failures": [{"line",
// "message", and "expected", "got" for a check}]}]}; "line" is null for
// the file as a whole.
std::string json_report(const ScenarioRunResults& results);
