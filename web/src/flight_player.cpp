#include "web/src/flight_player.h"

#include "host/scenario/scenario_apply.h"
#include "host/scenario/scenario_checks.h"
#include "host/scenario/scenario_parser.h"

std::string FlightPlayer::load(std::string_view text, const std::string& file_name,
                               WebPanel& panel) {
    ParsedScenario parsed = parse_scenario(text, file_name);
    *this = FlightPlayer();
    file_name_ = file_name;
    if (!parsed.ok)
        return parsed.error.describe();
    commands_ = std::move(parsed.commands);
    // Areas are probed with the default preset; the file starts its own.
    panel.reset("");
    panel.session().log().keep_sequence(checks_sequence(commands_));
    return {};
}

int FlightPlayer::line() const {
    if (commands_.empty())
        return 0;
    return commands_[next_ < commands_.size() ? next_ : commands_.size() - 1].line;
}

bool FlightPlayer::advance(WebPanel& panel) {
    while (playing()) {
        const ScenarioCommand& command = commands_[next_];
        const auto* action = std::get_if<ScenarioAction>(&command.what);
        const auto* frame = action != nullptr ? std::get_if<act::Frame>(action) : nullptr;
        if (frame == nullptr) {
            if (!run(command, panel))
                return false;
            ++next_;
            // One click a tick, so that a watcher sees a knob turn; no frame
            // runs between them, so the flight checks what it did before.
            if (action != nullptr && std::holds_alternative<act::Click>(*action))
                return true;
            continue;
        }
        // A `frame N` runs one frame a tick.
        if (frames_left_ == 0)
            frames_left_ = frame->count;
        if (frames_left_ == 0) {
            ++next_;
            continue;
        }
        run(ScenarioCommand{command.line, ScenarioAction{act::Frame{1}}}, panel);
        panel.after_frame();
        if (--frames_left_ == 0)
            ++next_;
        return true;
    }
    return false;
}

bool FlightPlayer::run(const ScenarioCommand& command, WebPanel& panel) {
    const std::string where = file_name_ + ":" + std::to_string(command.line) + ": ";
    bool go_on = std::visit(
        Overloaded{
            [&](const ScenarioAction& action) {
                ActionOutcome outcome = apply_action(panel.session(), action, nullptr, nullptr);
                if (!outcome.problem.empty())
                    panel.report_problem(where + outcome.problem);
                if (!outcome.go_on)
                    stopped_ = "line " + std::to_string(command.line) + ": " + outcome.problem;
                return outcome.go_on;
            },
            [&](const ScenarioCheck& check) {
                ++checks_;
                if (std::optional<CheckFailure> failure = run_check(panel.session(), check)) {
                    panel.report_problem(where + "expected " + failure->expected + ", got " +
                                         failure->got);
                    failed_.push_back({command.line, failure->expected, failure->got});
                }
                return true;
            },
        },
        command.what);
    // What the host found goes to the page with the command that caused it.
    panel.collect_problems();
    return go_on;
}
