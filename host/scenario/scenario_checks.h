// What a checking scenario command finds: nothing, or what it expected and
// what it got. The runner prints the failure as a FAIL line; the browser's
// flight player lists it under Problems.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/scenario/scenario_command.h"
#include "host/session/panel_session.h"

struct CheckFailure {
    std::string expected;
    std::string got;
};

// Whether any of the commands is a sequence check: only then need the log
// keep the kinds together (ObservationLog::keep_sequence).
bool checks_sequence(const std::vector<ScenarioCommand>& commands);

// Takes what the check reads of the observation log, as the check does.
std::optional<CheckFailure> run_check(PanelSession& session, const ScenarioCheck& check);
