/*
 * Builds a Json tree from the run results, one object per file with its failures, and prints it
 * indented by two.
 */
#include "host/scenario/run_reports.h"
#include "host/text/json_text.h"

namespace {

Json failure_json(const ScenarioFailure& failure) {
    Json out = Json::object();
    out["line"] = failure.line == 0 ? Json(nullptr) : Json(failure.line);
    out["message"] = failure.message;
    // Only check failures carry expected and got; other failures have just line and message.
    if (failure.is_check) {
        out["expected"] = failure.expected;
        out["got"] = failure.got;
    }
    return out;
}

} // namespace

std::string json_report(const ScenarioRunResults& results) {
    Json files = Json::array();
    for (const ScenarioFileResult& file : results.files) {
        Json failures = Json::array();
        for (const ScenarioFailure& failure : file.failures)
            failures.push_back(failure_json(failure));
        files.push_back({{"path", file.path},
                         {"passed", file.passed},
                         {"checks_passed", file.checks_passed},
                         {"checks_failed", file.checks_failed},
                         {"failures", std::move(failures)}});
    }
    // Totals come first, then the files in the order the results hold them.
    const Json report = {
        {"passed", results.files_passed()},
        {"failed", results.files_failed()},
        {"checks", {{"passed", results.checks_passed()}, {"failed", results.checks_failed()}}},
        {"files", std::move(files)}};
    // Paths and messages are whatever bytes the scenario held: a byte that
    // starts no UTF-8 sequence reads as U+FFFD.
    return json_text(report, 2) + "\n";
}
