// The live panel's command stream: the scenario lines the page's inputs make
// (a press, a variable set, the clock's frames, the built-in flight's file,
// the recorder's checks), applied to the panel in the order they were fed.
// The commands act and check as under `tessel-panel run` (snapshots take no
// picture); each failed check is kept and reported among the panel's
// problems, so a flight played or recorded on the page is checked as it
// would be on the native host.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario/scenario_command.h"
#include "host/scenario/scenario_parser.h"
#include "web/src/web_panel.h"

struct FailedCheck {
    int line;
    std::string expected;
    std::string got;
};

class CommandStream {
  public:
    // A new stream for a new flight, named `name` in its problems: nothing
    // queued, lines counted from 1. With `keep_checks` the panel keeps what
    // the gauges did for the stream's own checks (a played or recorded
    // flight); without, a flown panel forgets it at every frame.
    void restart(std::string name, bool keep_checks);
    // Parses the lines and queues their commands after those queued. Returns
    // the parser's error, which queues nothing; empty when queued.
    std::string feed(std::string_view text, WebPanel& panel);
    // The error that feeding the lines would return, queuing nothing: for
    // lines that go elsewhere first (a flight shared by several pages). With
    // `fresh`, as the first lines of a new stream.
    std::string check(std::string_view text, bool fresh) const;
    // Runs queued commands until one tick has passed or none is left: a
    // `frame N` or `aircraft hold N` runs one frame a tick, and a click
    // takes a tick of its own, so that a watcher sees a knob turn. True when
    // a tick passed.
    bool advance(WebPanel& panel);
    // Runs every queued command, frames and all.
    void drain(WebPanel& panel);

    bool pending() const { return next_ < commands_.size() && stopped_.empty(); }
    int line() const; // of the command that runs next, or the last one
    // The gauge the next lines fed act on: the last `gauge` or `use` fed.
    const std::string& current_gauge() const { return position_.current_gauge; }
    std::size_t checks_run() const { return checks_; }
    const std::vector<FailedCheck>& failed_checks() const { return failed_; }
    // Why the stream stopped, empty while it goes on: a command that cannot
    // go on (a gauge that does not load) stops everything after it.
    const std::string& stopped() const { return stopped_; }

  private:
    // Runs the next command, or one frame of it. True when a tick passed.
    bool step(WebPanel& panel);
    // False when the stream cannot go on past this command.
    bool run(const ScenarioCommand& command, WebPanel& panel);

    std::string name_;
    bool keep_checks_ = false;
    ScenarioPosition position_;
    std::vector<ScenarioCommand> commands_;
    std::size_t next_ = 0;
    uint32_t frames_left_ = 0; // of the `frame N` or `aircraft hold N` under way
    std::size_t checks_ = 0;
    std::vector<FailedCheck> failed_;
    std::string stopped_;
};
