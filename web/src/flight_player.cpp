#include "web/src/flight_player.h"

#include "host/scenario_parser.h"
#include "platform/platform_control.h"

std::string FlightPlayer::load(std::string_view text, const std::string& file_name,
                               WebPanel& panel) {
    ParsedScenario parsed = parse_scenario(text, file_name);
    commands_.clear();
    next_ = 0;
    frames_left_ = 0;
    checks_ = 0;
    stopped_.clear();
    if (!parsed.ok)
        return parsed.error.describe();
    commands_ = std::move(parsed.commands);
    // Areas are probed with the default preset; the file starts its own.
    panel.reset("");
    return {};
}

int FlightPlayer::line() const {
    if (commands_.empty())
        return 0;
    return commands_[next_ < commands_.size() ? next_ : commands_.size() - 1].line;
}

bool FlightPlayer::advance(WebPanel& panel) {
    while (playing()) {
        if (frames_left_ > 0) {
            panel.run_frame();
            if (--frames_left_ == 0)
                ++next_;
            return true;
        }
        const ScenarioCommand& command = commands_[next_];
        if (command.kind == CommandKind::frame) {
            frames_left_ = command.count;
            if (frames_left_ == 0)
                ++next_;
            continue;
        }
        if (!run(command, panel))
            return false;
        ++next_;
    }
    return false;
}

bool FlightPlayer::run(const ScenarioCommand& command, WebPanel& panel) {
    Panel& host = panel.panel();
    auto stop = [&](const std::string& why) {
        stopped_ = "line " + std::to_string(command.line) + ": " + why;
        return false;
    };
    switch (command.kind) {
    case CommandKind::fault_resource:
        platform_fault_missing_resource(command.name.c_str());
        return true;
    case CommandKind::fault_sound_device:
        platform_fault_sound_device(1);
        return true;
    case CommandKind::fault_play:
        platform_fault_play(1);
        return true;
    case CommandKind::fault_shared_block:
        platform_fault_shared_block(1);
        return true;
    case CommandKind::gauge:
        if (std::string error = panel.session().load_gauge(command.name); !error.empty())
            return stop(error);
        return true;
    case CommandKind::use:
        return host.use(command.name) ? true : stop("no gauge " + command.name + " is loaded");
    case CommandKind::var_real:
        host.variables().set_real(command.token, command.real);
        return true;
    case CommandKind::var_raw:
        host.variables().set_raw(command.token, command.raw);
        return true;
    case CommandKind::aircraft_start:
        if (std::string error = panel.session().start_aircraft(command.name); !error.empty())
            return stop(error);
        return true;
    case CommandKind::aircraft_stop:
        panel.session().stop_aircraft();
        return true;
    case CommandKind::light:
        panel.set_light(command.real);
        return true;
    case CommandKind::snapshot:
        return true;
    case CommandKind::click:
    case CommandKind::kill:
    case CommandKind::install:
    case CommandKind::initialize: {
        GaugeInstance* gauge = host.current();
        if (gauge == nullptr)
            return stop("no gauge is loaded");
        if (command.kind == CommandKind::click)
            panel.click_gauge(*gauge, command.x, command.y);
        else if (command.kind == CommandKind::kill)
            host.kill(*gauge);
        else if (command.kind == CommandKind::install)
            host.install(*gauge, 0);
        else
            host.initialize(*gauge);
        return true;
    }
    default:
        ++checks_;
        return true;
    }
}
