#include "host/scenario/scenario_strict.h"

#include <string>

#include "host/scenario/item_lists.h"

namespace {

ScenarioFailure failure(int line, std::string message) {
    ScenarioFailure found;
    found.line = line;
    found.message = "strict: " + std::move(message);
    return found;
}

template <typename T, typename Format>
void unchecked(std::vector<ScenarioFailure>& failures, int line, const char* what,
               const std::vector<T>& items, Format format) {
    // An empty list adds nothing, so only the kinds that still hold items produce a failure.
    if (!items.empty()) {
        failures.push_back(failure(line, std::string("unchecked ") + what +
                                             " at the end: " + join_item_runs(items, format)));
    }
}

} // namespace

std::vector<ScenarioFailure> strict_failures(const ScenarioFileResult& result, ObservationLog& log,
                                             int last_line) {
    std::vector<ScenarioFailure> failures;
    // This counts failed checks as well as passed ones, so a file whose every check failed still
    // counts as checking something.
    if (result.checks_passed + result.checks_failed == 0)
        failures.push_back(failure(0, "the file checks nothing"));
    ObservationLog::Unchecked left = log.take_unchecked();
    unchecked(failures, last_line, "key events", left.key_events, format_key_event);
    unchecked(failures, last_line, "sounds", left.sounds, as_written);
    unchecked(failures, last_line, "message boxes", left.message_boxes, format_message_box);
    return failures;
}
