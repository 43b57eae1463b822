// The page's calls into the panel (web/panel.js calls them with cwrap).
// Texts returned stay valid until the next call that returns a text.

#include <emscripten.h>

#include <memory>
#include <string>

#include "host/text/json_text.h"
#include "web/src/command_stream.h"
#include "web/src/flight_state_file.h"
#include "web/src/scenario_recording.h"
#include "web/src/web_panel.h"

namespace {

std::unique_ptr<WebPanel> web_panel;
CommandStream stream;
std::string returned;

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

} // namespace

extern "C" {

// The modules and fonts are already in the page's file system. Returns why
// the fonts could not be loaded, or "".
EMSCRIPTEN_KEEPALIVE const char* web_init(const char* modules_dir, const char* fonts_dir) {
    web_panel = std::make_unique<WebPanel>(modules_dir, fonts_dir);
    return give(web_panel->font_problem());
}

EMSCRIPTEN_KEEPALIVE const char* web_presets() {
    JsonText json;
    json.begin_array();
    for (const std::string& name : AircraftModel::preset_names())
        json.value(name);
    json.end_array();
    return give(json.str());
}

// A new flight: an empty panel, the platform as in a new process, the
// click map probed with the aircraft at `preset`, and a new command stream
// named `name` (see CommandStream::restart). The stream's first lines load
// the gauges and start the aircraft.
EMSCRIPTEN_KEEPALIVE void web_new_flight(const char* preset, const char* name,
                                         int32_t keep_checks) {
    web_panel->reset(preset);
    stream.restart(name, keep_checks != 0);
}

// Scenario lines queued on the stream: "" or the parser's error, which
// queues nothing.
EMSCRIPTEN_KEEPALIVE const char* web_stream_feed(const char* text) {
    return give(stream.feed(text, *web_panel));
}

// What feeding the lines would say, queuing nothing: where the stream
// stands, or (`fresh` not 0) as the first lines of a new stream.
EMSCRIPTEN_KEEPALIVE const char* web_stream_check(const char* text, int32_t fresh) {
    return give(stream.check(text, fresh != 0));
}

// The queued commands up to the next tick (1 when one passed), or all of them.
EMSCRIPTEN_KEEPALIVE int32_t web_stream_advance() {
    return stream.advance(*web_panel) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void web_stream_drain() {
    stream.drain(*web_panel);
}

EMSCRIPTEN_KEEPALIVE const char* web_stream_status() {
    JsonText json;
    json.begin_object();
    json.key("pending").value(stream.pending());
    json.key("gauge").value(stream.current_gauge());
    json.key("line").value(stream.line());
    json.key("checks").value(static_cast<int64_t>(stream.checks_run()));
    json.key("failed_checks").begin_array();
    for (const FailedCheck& failed : stream.failed_checks()) {
        json.begin_object().key("line").value(failed.line);
        json.key("expected").value(failed.expected).key("got").value(failed.got).end_object();
    }
    json.end_array();
    json.key("stopped").value(stream.stopped());
    json.end_object();
    return give(json.str());
}

// The flight as a file's text, and a flight restored from one (JSON: see
// WebPanel::restore_flight). A refused file leaves the flight as it was; a
// restored one ends a played flight.
EMSCRIPTEN_KEEPALIVE const char* web_save_flight() {
    return give(web_panel->save_flight());
}
EMSCRIPTEN_KEEPALIVE const char* web_restore_flight(const char* text) {
    SavedFlight flight;
    if (std::string error = read_flight_file(text, flight); !error.empty()) {
        JsonText json;
        json.begin_object().key("refused").value(error).end_object();
        return give(json.str());
    }
    stream.restart("restored flight", false);
    return give(web_panel->restore_flight(flight));
}

// The mouse area a click at panel pixel (x, y) would reach: JSON or null.
EMSCRIPTEN_KEEPALIVE const char* web_area_at(int32_t x, int32_t y) {
    return give(web_panel->area_at_json(x, y));
}

// The gauge and gauge pixel under panel pixel (x, y) with the control there:
// JSON or null.
EMSCRIPTEN_KEEPALIVE const char* web_point_at(int32_t x, int32_t y) {
    return give(web_panel->point_at_json(x, y));
}

// The control at a gauge pixel, with its name and help text: JSON or null.
EMSCRIPTEN_KEEPALIVE const char* web_control_at(const char* gauge, int32_t x, int32_t y) {
    return give(web_panel->control_at_json(gauge, x, y));
}

// What a press on a gauge's mouse area would send now, and why not.
EMSCRIPTEN_KEEPALIVE const char* web_preview(const char* gauge, int32_t position) {
    return give(web_panel->preview_json(gauge, position));
}

// A variable's value by its name: JSON, null when the name is unknown.
EMSCRIPTEN_KEEPALIVE const char* web_variable(const char* name) {
    return give(web_panel->variable_json(name));
}

// For the scenario recorder's checks: every window's text as `expect text`
// lines (JSON).
EMSCRIPTEN_KEEPALIVE const char* web_text_checks() {
    return give(text_checks_json(*web_panel));
}

EMSCRIPTEN_KEEPALIVE void web_set_light(double light) {
    web_panel->set_light(light);
}

// The panel drawn now: width * height RGBA pixels.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_render() {
    return web_panel->render().rgba_bytes();
}
// The panel drawn now, again only where a gauge changed: the rectangles of
// the picture that changed since the last call, JSON [[x, y, width,
// height], ...] in panel pixels, [] when none; the whole picture first after
// a new flight, a restore or a new size.
EMSCRIPTEN_KEEPALIVE const char* web_render_changed() {
    return give(web_panel->render_changed_json());
}
// The picture as last drawn, not drawn again: width * height RGBA pixels.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_picture_pixels() {
    return web_panel->picture().rgba_bytes();
}
EMSCRIPTEN_KEEPALIVE int32_t web_picture_width() {
    return web_panel->picture().width();
}
EMSCRIPTEN_KEEPALIVE int32_t web_picture_height() {
    return web_panel->picture().height();
}

EMSCRIPTEN_KEEPALIVE const char* web_state() {
    return give(web_panel->state_json());
}

EMSCRIPTEN_KEEPALIVE const char* web_areas() {
    return give(web_panel->areas_json());
}

} // extern "C"
