#include "host/scenario/scenario_apply.h"

#include "platform/platform_control.h"

namespace {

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

} // namespace

ActionOutcome apply_action(PanelSession& session, const ScenarioAction& action,
                           SnapshotSink* snapshots) {
    Panel& panel = session.panel();
    return std::visit(
        Overloaded{
            [](const act::FaultResource& a) -> ActionOutcome {
                platform_fault_missing_resource(a.name.c_str());
                return {};
            },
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
                std::string error = session.load_gauge(a.name);
                return error.empty() ? ActionOutcome{} : stop(error);
            },
            [&](const act::Use& a) -> ActionOutcome {
                return panel.use(a.name) ? ActionOutcome{}
                                         : stop("no gauge " + a.name + " is loaded");
            },
            [&](const act::VarReal& a) -> ActionOutcome {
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
                return {};
            },
            [&](const act::Click& a) {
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
                if (snapshots == nullptr)
                    return {};
                std::string problem = snapshots->take(a.name, panel, session.light());
                return {true, problem.empty() ? problem : "snapshot " + a.name + ": " + problem};
            },
            [&](const act::Light& a) -> ActionOutcome {
                session.set_light(a.level);
                return {};
            },
            [&](const act::AircraftStart& a) -> ActionOutcome {
                std::string error = session.start_aircraft(a.preset);
                return error.empty() ? ActionOutcome{} : stop(error);
            },
            [&](const act::AircraftStop&) -> ActionOutcome {
                session.stop_aircraft();
                return {};
            },
        },
        action);
}
