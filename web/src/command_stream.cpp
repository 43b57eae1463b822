/*
 * Keeps a queue of parsed scenario commands for the web panel and runs them at the page's pace.
 * feed parses text into the queue and drops what has already run. advance runs commands until a
 * tick passes, while drain runs them all. step turns a `frame N` or `aircraft hold N` into N
 * one-frame runs, counting them in frames_left_. run applies one action or check, recording failed
 * checks and the reason for any stop. restart clears all of this state.
 */
#include "web/src/command_stream.h"

#include "host/scenario/scenario_apply.h"
#include "host/scenario/scenario_checks.h"

namespace {

// The frames a command runs, one a tick; none for any other command.
const uint32_t* frame_count(const ScenarioCommand& command) {
    // A pointer into the command, so step can read N without copying the command.
    const auto* action = std::get_if<ScenarioAction>(&command.what);
    if (action == nullptr)
        return nullptr;
    if (const auto* frame = std::get_if<act::Frame>(action))
        return &frame->count;
    if (const auto* hold = std::get_if<act::AircraftHold>(action))
        return &hold->count;
    return nullptr;
}

bool is_click(const ScenarioCommand& command) {
    const auto* action = std::get_if<ScenarioAction>(&command.what);
    return action != nullptr && std::holds_alternative<act::Click>(*action);
}

} // namespace

void CommandStream::restart(std::string name, bool keep_checks) {
    *this = CommandStream();
    name_ = std::move(name);
    keep_checks_ = keep_checks;
}

std::string CommandStream::feed(std::string_view text, WebPanel& panel) {
    // Parsing starts from position_, so line numbers and the current gauge carry on from earlier
    // feeds.
    ParsedScenario parsed = parse_scenario(text, name_, position_);
    // On a parse error the queue is left as it was, and nothing is erased.
    if (!parsed.ok)
        return parsed.error.describe();
    // A sequence check needs the log's common order from the start, so the
    // one in a played file must come with its first part.
    if (checks_sequence(parsed.commands))
        panel.session().log().keep_sequence(true);
    // Commands already run are not needed again.
    commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    for (ScenarioCommand& command : parsed.commands)
        commands_.push_back(std::move(command));
    return {};
}

std::string CommandStream::check(std::string_view text, bool fresh) const {
    // check is const, so it parses from a copy and position_ is never moved.
    ScenarioPosition position = fresh ? ScenarioPosition() : position_;
    ParsedScenario parsed = parse_scenario(text, name_, position);
    return parsed.ok ? std::string() : parsed.error.describe();
}

int CommandStream::line() const {
    // With nothing queued, the parser's position is the best line to show.
    if (commands_.empty())
        return position_.line;
    // Once every command has run, the last command's line is shown.
    return commands_[next_ < commands_.size() ? next_ : commands_.size() - 1].line;
}

bool CommandStream::advance(WebPanel& panel) {
    // A command that sets stopped_ makes pending false, which ends the loop.
    while (pending()) {
        if (step(panel))
            return true;
    }
    return false;
}

void CommandStream::drain(WebPanel& panel) {
    while (pending())
        step(panel);
}

bool CommandStream::step(WebPanel& panel) {
    // The caller keeps next_ in range; advance and drain only call step while pending.
    const ScenarioCommand& command = commands_[next_];
    const uint32_t* frames = frame_count(command);
    if (frames == nullptr) {
        // A click returns true whether or not it went on, so every click costs a tick. When run
        // fails, next_ stays put, but stopped_ now holds the stream.
        const bool click = is_click(command);
        if (run(command, panel))
            ++next_;
        return click;
    }
    // frames_left_ at 0 means no frame command is under way, so the count is taken from the
    // command.
    if (frames_left_ == 0)
        frames_left_ = *frames;
    if (frames_left_ == 0) { // `frame 0`
        ++next_;
        return false;
    }
    // A copy with count 1 runs exactly one frame, whichever of the frame actions it is. `frame 3`
    // therefore takes three steps, with frames_left_ going 3, 2, 1, 0.
    ScenarioCommand one = command;
    std::visit(
        [](auto& action) {
            if constexpr (requires { action.count; })
                action.count = 1;
        },
        std::get<ScenarioAction>(one.what));
    run(one, panel);
    panel.after_frame();
    // Without keep_checks the log is trimmed each frame.
    if (!keep_checks_)
        panel.session().log().forget_unchecked();
    // next_ moves on only after the last of the N frames.
    if (--frames_left_ == 0)
        ++next_;
    return true;
}

bool CommandStream::run(const ScenarioCommand& command, WebPanel& panel) {
    // For example "flight:12: ", the prefix of problems on the page.
    const std::string where = name_ + ":" + std::to_string(command.line) + ": ";
    bool go_on = std::visit(
        Overloaded{
            [&](const ScenarioAction& action) {
                ActionOutcome outcome = apply_action(panel.session(), action, nullptr, nullptr);
                if (!outcome.problem.empty())
                    panel.report_problem(where + outcome.problem);
                // A stop keeps the problem with its line, and pending turns false.
                if (!outcome.go_on)
                    stopped_ = "line " + std::to_string(command.line) + ": " + outcome.problem;
                return outcome.go_on;
            },
            [&](const ScenarioCheck& check) {
                // checks_ counts every check run, passed or failed.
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
