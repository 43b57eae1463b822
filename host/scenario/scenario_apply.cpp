/*
 * Dispatches one acting scenario command through std::visit to the session, its panel, its
 * variables or the platform's fault hooks, returning whether the file may go on and what to
 * report. Commands on the current gauge go through on_current, which stops the file when none is
 * loaded; the resource replacement reads its file relative to the scenario before handing the
 * bytes to the platform.
 */
#include "host/scenario/scenario_apply.h"

#include "host/scenario/resource_file.h"
#include "platform/platform_control.h"

namespace {

// A stop carries go_on false with its reason.
ActionOutcome stop(std::string why) {
    return {false, std::move(why)};
}

// A routine or click without a current gauge stops the file.
template <typename Act> ActionOutcome on_current(Panel& panel, Act act) {
    GaugeInstance* gauge = panel.current();
    if (gauge == nullptr)
        return stop("no gauge is loaded");
    act(*gauge);
    return {};
}

// An empty gauge name is passed as null, not as an empty string.
const char* module_or_every(const std::string& gauge) {
    return gauge.empty() ? nullptr : gauge.c_str();
}

// The file's bytes stand in for the resource; a file that cannot be had
// stops the scenario, which would otherwise test the module's own sound.
ActionOutcome replace_resource(const act::ReplaceResource& a, const std::string* scenario_path) {
    // Rebuilds the command's words for messages, e.g. gauge "g" and name "snd" give "fault
    // resource g:snd", and no gauge gives "fault resource snd".
    const std::string line = "fault resource " + (a.gauge.empty() ? "" : a.gauge + ":") + a.name;
    if (scenario_path == nullptr)
        return stop(line + " " + a.file + ": this player reads no files");
    std::vector<unsigned char> bytes;
    const std::string path = resource_file_path(*scenario_path, a.file);
    if (std::string error = read_resource_file(path, bytes); !error.empty())
        return stop(line + ": " + error);
    // An empty file is an empty resource, not a missing one.
    static const unsigned char nothing = 0;
    // Passing &nothing keeps the pointer non-null for an empty file, unlike the null pointer the
    // plain fault resource command passes.
    platform_fault_resource(module_or_every(a.gauge), a.name.c_str(),
                            bytes.empty() ? &nothing : bytes.data(),
                            static_cast<uint32_t>(bytes.size()));
    return {};
}

} // namespace

ActionOutcome apply_action(PanelSession& session, const ScenarioAction& action,
                           SnapshotSink* snapshots, const std::string* scenario_path) {
    Panel& panel = session.panel();
    // Each alternative of ScenarioAction has its own lambda, and every one yields an
    // ActionOutcome.
    return std::visit(
        Overloaded{
            [](const act::FaultResource& a) -> ActionOutcome {
                platform_fault_resource(module_or_every(a.gauge), a.name.c_str(), nullptr, 0);
                return {};
            },
            [&](const act::ReplaceResource& a) { return replace_resource(a, scenario_path); },
            [](const act::FaultSoundDevice&) -> ActionOutcome {
                platform_fault_sound_device(1);
                return {};
            },
            [](const act::FaultPlay&) -> ActionOutcome {
                platform_fault_play(1);
                return {};
            },
            [](const act::FaultSharedBlock&) -> ActionOutcome {
                platform_fault_shared_block(1);
                return {};
            },
            [&](const act::Gauge& a) -> ActionOutcome {
                // A gauge that fails to load stops the file with load_gauge's message.
                std::string error = session.load_gauge(a.name);
                return error.empty() ? ActionOutcome{} : stop(error);
            },
            [&](const act::Use& a) -> ActionOutcome {
                // A name that is not loaded stops the file with its own message.
                return panel.use(a.name) ? ActionOutcome{}
                                         : stop("no gauge " + a.name + " is loaded");
            },
            [&](const act::VarReal& a) -> ActionOutcome {
                // var sets the value as a real; VarRaw below stores the packed bytes unchanged.
                session.variables().set_real(a.token, a.value);
                return {};
            },
            [&](const act::VarRaw& a) -> ActionOutcome {
                session.variables().set_raw(a.token, a.raw);
                return {};
            },
            [&](const act::Frame& a) -> ActionOutcome {
                // A host fault stops the frames: the same report a thousand
                // times says no more than once.
                for (uint32_t i = 0; i < a.count && !panel.has_complaints(); ++i)
                    session.step();
                // Frames cut short by complaints still return go_on true.
                return {};
            },
            [&](const act::Click& a) {
                // Click, kill, install and initialize act on the current gauge only.
                return on_current(panel, [&](GaugeInstance& g) { session.click(g, a.x, a.y); });
            },
            [&](const act::Kill&) {
                return on_current(panel, [&](GaugeInstance& g) { panel.kill(g); });
            },
            [&](const act::Install&) {
                return on_current(panel, [&](GaugeInstance& g) { panel.install(g, 0); });
            },
            [&](const act::Initialize&) {
                return on_current(panel, [&](GaugeInstance& g) { panel.initialize(g); });
            },
            [&](const act::Snapshot& a) -> ActionOutcome {
                // Without a sink a snapshot neither acts nor fails.
                if (snapshots == nullptr)
                    return {};
                std::string problem = snapshots->take(a.name, panel, session.light());
                // A snapshot problem is reported with the snapshot's name in front, but the file
                // goes on.
                return {true, problem.empty() ? problem : "snapshot " + a.name + ": " + problem};
            },
            [&](const act::Light& a) -> ActionOutcome {
                session.set_light(a.level);
                return {};
            },
            [&](const act::AircraftStart& a) -> ActionOutcome {
                // An aircraft that cannot start stops the file.
                std::string error = session.start_aircraft(a.preset);
                return error.empty() ? ActionOutcome{} : stop(error);
            },
            [&](const act::AircraftStop&) -> ActionOutcome {
                session.stop_aircraft();
                return {};
            },
            [&](const act::AircraftHold& a) -> ActionOutcome {
                // Held steps stop early on complaints, like frames.
                for (uint32_t i = 0; i < a.count && !panel.has_complaints(); ++i)
                    session.step_held();
                return {};
            },
        },
        action);
}
