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
// `scenario_path` is the file the action is from, whose folder holds the
// files it names; null: the player has no files and refuses a line that
// names one.
ActionOutcome apply_action(PanelSession& session, const ScenarioAction& action,
                           SnapshotSink* snapshots, const std::string* scenario_path);
