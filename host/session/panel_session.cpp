/*
 * Builds and tears down the panel session. The constructor resets the platform, gives it a fresh
 * shared namespace, builds the panel and then the service binding on it, and routes the gauges'
 * key events to the aircraft. The destructor undoes these steps in reverse. A frame steps the
 * aircraft before the panel, and the problems the key handler finds wait until take_problems hands
 * them out.
 */
#include "host/session/panel_session.h"

#include <unistd.h>

#include <cstdio>

#include "platform/platform_control.h"

namespace {

// Each session gets its own block names, so parallel runs never meet.
std::string next_shared_namespace() {
    // The process id and the static counter make every name new: the third session in process 4711
    // gets "tessel-4711-3-".
    static unsigned counter = 0;
    return "tessel-" + std::to_string(static_cast<long>(getpid())) + "-" +
           std::to_string(++counter) + "-";
}

} // namespace

PanelSession::PanelSession(const std::string& modules_dir) {
    platform_reset();
    const std::string shared_namespace = next_shared_namespace();
    platform_set_shared_namespace(shared_namespace.c_str());
    panel_.emplace();
    // services_ binds *panel_, so it is built after it here and reset before it in the destructor.
    services_.emplace(*panel_);
    panel_->set_modules_dir(modules_dir);
    // Key events reach the aircraft only while it flies; every id the gauges
    // send must be one it knows.
    panel_->set_key_event_handler([this](uint32_t id, int32_t param) {
        // Ids sent while the aircraft is stopped are ignored; a rejected id is noted as, for
        // example, "aircraft: key event 0x1A is not in the aircraft's table".
        if (aircraft_.running() && !aircraft_.key_event(id, param, panel_->variables())) {
            char text[64];
            std::snprintf(text, sizeof text, "key event 0x%X is not in the aircraft's table", id);
            problems_.push_back(std::string("aircraft: ") + text);
        }
    });
}

PanelSession::~PanelSession() {
    panel_->unload_all();
    services_.reset();
    panel_.reset();
    platform_reset();
}

std::string PanelSession::load_gauge(const std::string& name) {
    if (std::string error = panel_->load_module(name); !error.empty())
        return "cannot load gauge " + name + ": " + error;
    panel_->start(*panel_->current());
    return {};
}

std::string PanelSession::start_aircraft(const std::string& preset) {
    if (aircraft_.start(preset, panel_->variables()))
        return {};
    std::string names;
    for (const std::string& known : AircraftModel::preset_names())
        names += (names.empty() ? "" : ", ") + known;
    return "no aircraft preset \"" + preset + "\" (presets: " + names + ")";
}

void PanelSession::step() {
    // The tick is set before the frame, so everything logged during it carries the new frame
    // number.
    panel_->log().set_tick(++frames_);
    aircraft_.step(panel_->variables());
    panel_->run_frame();
}

void PanelSession::step_held() {
    panel_->log().set_tick(++frames_);
    panel_->run_frame();
}

bool PanelSession::click(GaugeInstance& gauge, int32_t x, int32_t y) {
    // The listener is optional; without one the click goes straight to the panel.
    if (click_listener_ != nullptr)
        click_listener_->before_click();
    const bool took = panel_->click(gauge, x, y);
    if (click_listener_ != nullptr)
        click_listener_->after_click(gauge, x, y, took);
    return took;
}

std::vector<std::string> PanelSession::take_problems() {
    std::vector<std::string> taken;
    // The swap leaves problems_ empty, so each problem is handed out only once.
    taken.swap(problems_);
    return taken;
}
