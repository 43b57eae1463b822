// What an acting scenario command does to a session: the one place that
// turns `gauge`, `var`, `frame`, `click` and the rest into the session's
// calls, for the runner and the browser's flight player alike.
#pragma once

#include <string>

#include "host/scenario/scenario_command.h"
#include "host/scenario/snapshot_sink.h"
#include "host/session/panel_session.h"

struct ActionOutcome {
    bool go_on = true;   // false: the file cannot go on past this command
    std::string problem; // what went wrong, to report; empty when nothing did
};

// `snapshots` takes the pictures of `snapshot`; null: snapshots do nothing.
ActionOutcome apply_action(PanelSession& session, const ScenarioAction& action,
                           SnapshotSink* snapshots);
