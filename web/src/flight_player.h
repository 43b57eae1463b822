// Plays a scenario file on the live panel in the page's own time: each
// advance runs the file's commands up to the next frame or click, so a
// `frame 200` takes 200 ticks of the page's clock and `repeat 70 click`
// 70 ticks, with no frame run between the clicks.
// The commands act and check as under `tessel-panel run` (snapshots take no
// picture); each failed check is kept and reported among the panel's
// problems.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario/scenario_command.h"
#include "web/src/web_panel.h"

struct FailedCheck {
    int line;
    std::string expected;
    std::string got;
};

class FlightPlayer {
  public:
    // Parses the file; returns the parser's error, empty on success. The
    // panel is reset for it, as a new process.
    std::string load(std::string_view text, const std::string& file_name, WebPanel& panel);
    // Runs commands until one tick has passed or the file has ended. False
    // once it has ended (or a command could not go on).
    bool advance(WebPanel& panel);

    bool playing() const { return next_ < commands_.size() && stopped_.empty(); }
    int line() const; // of the command that runs next, or the last one
    std::size_t checks_run() const { return checks_; }
    const std::vector<FailedCheck>& failed_checks() const { return failed_; }
    // Why the file stopped early, empty while it goes on or when it ended.
    const std::string& stopped() const { return stopped_; }

  private:
    // False when the file cannot go on past this command.
    bool run(const ScenarioCommand& command, WebPanel& panel);

    std::string file_name_;
    std::vector<ScenarioCommand> commands_;
    std::size_t next_ = 0;
    uint32_t frames_left_ = 0; // of the `frame N` under way
    std::size_t checks_ = 0;
    std::vector<FailedCheck> failed_;
    std::string stopped_;
};
