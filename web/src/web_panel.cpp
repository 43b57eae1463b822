/*
 * Wraps one PanelSession for the page and answers its questions as JSON text. The fonts and
 * renderer are built once, while reset tears the session down, probes each panel gauge's mouse
 * areas, and builds a fresh session and predictor. Observations, problems and clicks pile up in
 * members between calls and are emptied only by state_json, so the page sees each of them once.
 * The session is given this object as its click listener, and before_click and after_click bracket
 * each click to split off what that click sent. update_picture feeds picture_changes_, so render
 * and render_changed_json both add to the change list that render_changed_json empties.
 */
#include "web/src/web_panel.h"

#include <cstdio>
#include <cstring>

#include "frame/gauge_names.h"
#include "host/aircraft/aircraft_events.h"
#include "host/aircraft/airfield.h"
#include "host/controls/control_names.h"
#include "host/names/element_names.h"
#include "host/names/variable_names.h"
#include "host/render/font_files.h"
#include "host/runtime/element_tree.h"
#include "host/text/json_text.h"
#include "host/text/utf8_decode.h"
#include "platform/platform_control.h"

namespace {

// Returns the fonts by value and hands the loader's report out through `problem`, so a single
// member initializer can both build the renderer and keep that report.
FontSet load_fonts_from(const std::string& dir, std::string& problem) {
    FontSet fonts;
    problem = load_default_fonts(fonts, dir);
    return fonts;
}

// Upper-case hex with no padding, so 10 gives "0xA" and 0x1A2B gives "0x1A2B". Sixteen chars hold
// "0x", eight digits and the terminator for any uint32_t.
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A variable's value as the inspector shows it: a packed one (BCD) as its
// two bytes in hex, else the real.
void variable_value_json(JsonText& json, const VariableStore& store, const NamedVariable& var) {
    // Only the first two bytes are read, the first one being the low byte. Bytes 0x80 then 0x10
    // give "0x1080".
    if (var.packed) {
        const VariableBytes bytes = store.bytes(var.token);
        json.value(hex(static_cast<uint32_t>(bytes[0] | bytes[1] << 8)));
    } else {
        json.value(store.real(var.token));
    }
}

// One observation with its trace line; a key event also gets its name and
// what the aircraft does with it, from the aircraft's event table. A
// message's texts are the gauge's, in Latin-1.
void observation_json(JsonText& json, const Observation& observation) {
    // The whole formatted trace line is converted from Latin-1, not just the message texts inside
    // it.
    json.begin_object().key("line").value(latin1_to_utf8(format_observation(observation)));
    json.key("tick").value(observation.tick);
    // Only one alternative can match. A kind not listed here still gets its line and tick, but no
    // "kind" key.
    if (const auto* event = std::get_if<KeyEventRecord>(&observation.what)) {
        json.key("kind").value("key").key("id").value(hex(event->id));
        json.key("param").value(static_cast<int64_t>(event->param));
        // An id that is not in the aircraft's event table gets no name, effect or sent_by, so the
        // page must treat those keys as optional.
        if (const AircraftEvent* known = find_aircraft_event(event->id)) {
            json.key("name").value(known->name).key("effect").value(known->effect);
            json.key("sent_by").value(known->sent_by);
        }
    } else if (const auto* sound = std::get_if<SoundRecord>(&observation.what)) {
        json.key("kind").value("sound").key("resource").value(sound->resource);
    } else if (const auto* message = std::get_if<MessageBoxRecord>(&observation.what)) {
        json.key("kind").value("message").key("caption").value(latin1_to_utf8(message->caption));
        json.key("text").value(latin1_to_utf8(message->text));
    } else if (const auto* call = std::get_if<GaugeElementCall>(&observation.what)) {
        json.key("kind").value("call").key("gauge").value(call->gauge);
        json.key("service").value(call->call.service).key("element").value(call->call.element);
    }
    json.end_object();
}

} // namespace

// The fonts and renderer live as long as the WebPanel. Only the session and what hangs off it are
// rebuilt by reset.
WebPanel::WebPanel(std::string modules_dir, std::string fonts_dir)
    : modules_dir_(std::move(modules_dir)), renderer_(load_fonts_from(fonts_dir, font_problem_)) {
    make_session();
}

// The predictor is replaced together with the session, so no prediction learned in one flight
// carries into the next. keep_records makes the log hold the records that collect_observations
// later takes.
void WebPanel::make_session() {
    session_ = std::make_unique<PanelSession>(modules_dir_);
    predictor_ = ControlPredictor();
    session_->log().keep_records(true);
    session_->set_click_listener(this);
}

// Problems found by the probes are added to problems_, which reset does not clear, so they reach
// the page on its next state_json.
void WebPanel::reset(const std::string& preset) {
    // The probes need the host's services and the platform's observer to
    // themselves, so the live session goes first.
    session_.reset();
    // Kept so that save_flight can write down which preset the flight began with.
    preset_ = preset;
    probes_.clear();
    // One probe per PANEL_GAUGES entry, in that order. areas_json looks them up by gauge name.
    for (const char* gauge : PANEL_GAUGES) {
        probes_.push_back(probe_gauge_areas(modules_dir_, gauge, preset));
        for (const std::string& problem : probes_.back().problems)
            problems_.push_back("probe of " + std::string(gauge) + ": " + problem);
    }
    make_session();
    // Observations and clicks of the old session are dropped, since they belong to a panel that no
    // longer exists.
    observations_.clear();
    clicks_.clear();
    // Other gauges: the page is handed the whole picture next.
    panel_picture_.invalidate();
    picture_changes_.clear();
}

// One held step of the session, then everything it logged is moved into observations_ before the
// log is told to forget_unchecked.
void WebPanel::run_held_frame() {
    session_->step_held();
    after_frame();
    collect_observations();
    session_->log().forget_unchecked();
}

// Only variables the store reports as set are written. On restore, every other variable keeps the
// value the fresh session gives it.
std::string WebPanel::save_flight() {
    SavedFlight flight;
    flight.preset = preset_;
    flight.aircraft_flying = session_->aircraft().running();
    flight.aircraft = session_->aircraft().state();
    const VariableStore& store = session_->variables();
    for (const NamedVariable& var : named_variables()) {
        if (store.was_set(var.token))
            flight.variables.emplace_back(var.token, store.bytes(var.token));
    }
    flight.light = session_->light();
    // A snapshot of what the panel shows, which restore_flight compares against the restored
    // panel.
    flight.panel = look_at_panel(session_->panel());
    return write_flight_file(flight);
}

std::string WebPanel::restore_flight(const SavedFlight& flight) {
    // As a new process: the variables and the aircraft first, so that the
    // gauges' initialize reads them, as on a flight's start.
    reset(flight.preset);
    for (const auto& [token, bytes] : flight.variables)
        session_->variables().set_bytes(token, bytes);
    // An aircraft that was not flying at save time is left as the new session made it.
    if (flight.aircraft_flying)
        session_->resume_aircraft(flight.aircraft);
    std::string error;
    // Loading stops at the first gauge that reports an error. Later gauges stay unloaded, and the
    // error is that gauge's message.
    for (const char* gauge : PANEL_GAUGES) {
        if (error.empty())
            error = session_->load_gauge(gauge);
    }
    // The light is set even when a gauge failed to load.
    session_->set_light(flight.light);
    // Only a fully loaded panel gets its first held frame.
    if (error.empty())
        run_held_frame();
    JsonText json;
    json.begin_object().key("error").value(error);
    json.key("differences").begin_array();
    // The differences are listed even after a load error, comparing the saved snapshot with
    // whatever the panel shows now.
    for (const std::string& difference :
         panel_differences(flight.panel, look_at_panel(session_->panel())))
        json.value(difference);
    json.end_array().end_object();
    return json.str();
}

// The panel's complaints are marked "host: ", while the session's own problems go in as they
// stand.
void WebPanel::collect_problems() {
    for (std::string& complaint : session_->panel().take_complaints())
        problems_.push_back("host: " + complaint);
    for (std::string& problem : session_->take_problems())
        problems_.push_back(std::move(problem));
}

void WebPanel::collect_observations() {
    for (Observation& observation : session_->log().take_records())
        observations_.push_back(std::move(observation));
}

// The layout is computed anew on each call. The result is null when the pixel is on no gauge, or
// on no area that takes a single left click.
std::string WebPanel::area_at_json(int32_t x, int32_t y) {
    const PanelLayout layout = renderer_.lay_out_panel(session_->panel());
    const std::optional<PanelHit> hit = layout.hit(x, y);
    if (!hit)
        return "null";
    const GaugeInstance& gauge = *hit->placement->gauge;
    const PlacedArea* area =
        find_click_target(gauge.mouse_layout, hit->x, hit->y, MOUSE_LEFT_SINGLE);
    if (area == nullptr)
        return "null";
    JsonText json;
    json.begin_object().key("gauge").value(gauge.name);
    json.key("position").value(static_cast<int64_t>(area->position));
    json.key("cursor").value(area->area->cursor).end_object();
    return json.str();
}

// Collecting first makes the saved count mark the end of everything that happened before the
// click, so after_click can take exactly what came after.
void WebPanel::before_click() {
    collect_observations();
    observations_before_click_ = observations_.size();
}

// x and y arrive as gauge pixels and are turned into panel pixels by adding the gauge's placement.
// A gauge at (200, 40) clicked at (15, 7) gives a mark at (215, 47). If the gauge is missing from
// the layout, the mark keeps gauge pixels. area is -1 when no area takes the click.
void WebPanel::after_click(const GaugeInstance& gauge, int32_t x, int32_t y, bool took) {
    collect_observations();
    const PlacedArea* area = find_click_target(gauge.mouse_layout, x, y, MOUSE_LEFT_SINGLE);
    ClickMark mark{
        x, y, took, gauge.name, area != nullptr ? static_cast<int64_t>(area->position) : -1, {}};
    const PanelLayout layout = renderer_.lay_out_panel(session_->panel());
    if (const GaugePlacement* placement = layout.find(&gauge)) {
        mark.x += placement->rect.x;
        mark.y += placement->rect.y;
    }
    // Everything the click caused except gauge element calls, which leaves what went out, such as
    // key events, sounds and messages.
    for (std::size_t i = observations_before_click_; i < observations_.size(); ++i) {
        if (!std::holds_alternative<GaugeElementCall>(observations_[i].what))
            mark.sent.push_back(observations_[i]);
    }
    // The predictor learns only from clicks that reached an area, keyed by gauge name and area
    // position.
    if (area != nullptr)
        predictor_.after_click(session_->panel(), gauge.name, area->position, mark.sent);
    clicks_.push_back(std::move(mark));
}

// The changed rectangles are added with the picture's bounds as they are after this update, so a
// whole picture of a new size replaces the older rectangles.
void WebPanel::update_picture() {
    const std::vector<PixelRect> changed =
        panel_picture_.update(session_->panel(), session_->light());
    picture_changes_.add(changed, picture().bounds());
    for (std::string& problem : renderer_.take_problems())
        problems_.push_back("renderer: " + problem);
}

// Drawing for the full picture also records what changed, so a later render_changed_json still
// reports the areas this call redrew.
const Framebuffer& WebPanel::render() {
    update_picture();
    return picture();
}

// take empties the list, so a second call with nothing redrawn returns [].
std::string WebPanel::render_changed_json() {
    update_picture();
    JsonText json;
    json.begin_array();
    for (const PixelRect& rect : picture_changes_.take()) {
        json.begin_array().value(rect.x).value(rect.y).value(rect.width).value(rect.height);
        json.end_array();
    }
    json.end_array();
    return json.str();
}

// Observations, problems and clicks are drained: listed once, then cleared. A second call right
// away returns those three arrays empty. Variables, aircraft, layout and gauges are snapshots and
// repeat.
std::string WebPanel::state_json() {
    JsonText json;
    json.begin_object();

    // What happened, in order, as `tessel-panel run --plain-trace` prints it.
    collect_observations(); // what gauge loads and routines did outside frames
    json.key("observations").begin_array();
    for (const Observation& observation : observations_)
        observation_json(json, observation);
    json.end_array();
    observations_.clear();

    json.key("problems").begin_array();
    // Pulled in from the session first, so this list includes the host's and the session's latest
    // problems.
    collect_problems();
    for (const std::string& problem : problems_)
        json.value(problem);
    json.end_array();
    problems_.clear();

    json.key("clicks").begin_array();
    for (const ClickMark& click : clicks_) {
        json.begin_object().key("x").value(click.x).key("y").value(click.y);
        json.key("took").value(click.took).key("gauge").value(click.gauge);
        json.key("area").value(click.area);
        json.key("sent").begin_array();
        for (const Observation& observation : click.sent)
            observation_json(json, observation);
        json.end_array().end_object();
    }
    json.end_array();
    clicks_.clear();

    const VariableStore& store = session_->panel().variables();
    json.key("variables").begin_array();
    // Each named variable appears even if it was never set. "set" tells the page whether the value
    // means anything yet.
    for (const NamedVariable& var : named_variables()) {
        json.begin_object().key("token").value(hex(var.token)).key("name").value(var.name);
        json.key("unit").value(var.unit).key("set").value(store.was_set(var.token));
        json.key("value");
        variable_value_json(json, store, var);
        json.end_object();
    }
    json.end_array();

    const AircraftState& state = session_->aircraft().state();
    json.key("aircraft").begin_object();
    json.key("flying").value(session_->aircraft().running());
    json.key("tick").value(static_cast<int64_t>(state.tick));
    json.key("east_m").value(state.east_m).key("north_m").value(state.north_m);
    json.key("altitude_ft").value(state.altitude_ft).key("heading_deg").value(state.heading_deg);
    json.key("ias_kt").value(state.ias_kt).key("vs_fpm").value(state.vs_fpm);
    json.key("turn_rate_dps").value(state.turn_rate_dps);
    json.key("on_ground").value(state.on_ground);
    json.key("loc_captured").value(state.loc_captured).key("gs_captured").value(state.gs_captured);
    json.end_object();

    // The one airfield, for the page's map.
    json.key("airfield").begin_object();
    json.key("runway_course_deg").value(airfield::RUNWAY_COURSE_DEG);
    json.key("elevation_ft").value(airfield::ELEVATION_FT);
    json.key("localizer_past_threshold_m").value(airfield::LOCALIZER_PAST_THRESHOLD_M);
    json.key("glide_point_past_threshold_m").value(airfield::GLIDE_POINT_PAST_THRESHOLD_M);
    json.key("glide_path_deg").value(airfield::GLIDE_PATH_DEG);
    json.key("ils_frequency").value(hex(airfield::ILS_FREQUENCY_BCD));
    json.end_object();

    // What a reader outside the panel sees in the autopilot's status block.
    int32_t block = 0;
    json.key("status_block");
    // A nonzero return means the block exists and its value was read. Otherwise the key holds the
    // string "none", so the page must accept a number or a string here.
    if (platform_shared_block_peek(STATUS_BLOCK_NAME, &block) != 0)
        json.value(block);
    else
        json.value("none");

    // Where each gauge lies on the panel picture.
    json.key("layout").begin_array();
    // The layout is computed again here, not shared with the click and hit methods.
    for (const GaugePlacement& placement : renderer_.lay_out_panel(session_->panel()).gauges) {
        json.begin_object().key("gauge").value(placement.gauge->name);
        json.key("x").value(placement.rect.x).key("y").value(placement.rect.y);
        json.key("width").value(placement.rect.width).key("height").value(placement.rect.height);
        json.end_object();
    }
    json.end_array();

    // Each gauge's elements as the host sees them: their declared names,
    // texts, colours, hidden bits, the icons' last results.
    json.key("gauges").begin_array();
    for (const auto& gauge : session_->panel().gauges()) {
        json.begin_object().key("name").value(gauge->name);
        json.key("running").value(gauge->running());
        json.key("elements").begin_array();
        // Only slots of depth 0 and 1 are listed, and deeper elements are skipped.
        for (const ElementSlot& slot : gauge->elements) {
            if (slot.depth > 1)
                continue;
            const ElementHeader& element = *slot.element;
            json.begin_object().key("index").value(slot.label);
            if (const char* name = declared_element_name(gauge->name, slot.label))
                json.key("name").value(name);
            json.key("kind").value(element_kind_name(element.kind));
            json.key("x").value(element.position.x).key("y").value(element.position.y);
            json.key("hidden").value((element.image_flags & ELEMENT_HIDDEN) != 0);
            // The window's text is bounded by text_size through strnlen, so a buffer full to the
            // end shows all text_size bytes. A window without a buffer shows "". The kind check is
            // what lets the header be read as a StringElement for its colour.
            if (element.kind == KIND_STRING) {
                const auto& window = reinterpret_cast<const StringElement&>(element);
                // The window's bytes are Latin-1, as the renderer draws them.
                json.key("text").value(latin1_to_utf8(
                    slot.text ? std::string_view(slot.text.get(),
                                                 strnlen(slot.text.get(), slot.text_size))
                              : std::string_view()));
                json.key("color").value(hex(window.text_color));
            }
            // The "result" key appears only for slots that have a last result.
            if (slot.last_result)
                json.key("result").value(*slot.last_result);
            json.end_object();
        }
        json.end_array().end_object();
    }
    json.end_array();

    json.end_object();
    return json.str();
}

namespace {

// The parents of a well-formed mouse list with a box of their own (the whole
// gauge's outermost parent has none), placed as the children are: inside
// the parents around them.
std::vector<PlacedArea> placed_parents(const MouseLayout& layout) {
    // Parents with zero width or height are left out, since no point can lie inside them.
    std::vector<PlacedArea> parents;
    for (const PlacedArea& entry : layout.entries_placed) {
        if (entry.area->kind == AREA_PARENT && entry.area->width > 0 && entry.area->height > 0)
            parents.push_back(entry);
    }
    return parents;
}

// The host's name for the area and the help text that serves it.
void control_fields_json(JsonText& json, const GaugeInstance& gauge, std::size_t position) {
    // When the host has no name for this position, "name" is an empty string rather than missing.
    const ControlName* control = find_control(gauge.name, position);
    json.key("name").value(control != nullptr ? control->name : std::string_view());
    json.key("help").value(help_text(help_id_for(gauge.mouse_list, position)));
}

// x and y are panel pixels, found by adding the gauge's placement to the area's gauge offset. A
// placement at (200, 40) with left 12 and top 30 gives (212, 70). gauge_x and gauge_y keep the
// offset.
void area_fields_json(JsonText& json, const GaugePlacement& placement, std::size_t position,
                      const MouseArea& area, int64_t left, int64_t top) {
    json.key("gauge").value(placement.gauge->name);
    json.key("position").value(static_cast<int64_t>(position));
    json.key("x").value(static_cast<int64_t>(placement.rect.x + left));
    json.key("y").value(static_cast<int64_t>(placement.rect.y + top));
    json.key("width").value(area.width).key("height").value(area.height);
    json.key("cursor").value(area.cursor);
    json.key("gauge_x").value(left).key("gauge_y").value(top);
    json.key("help_id").value(hex(area.help_id));
    json.key("flags").value(hex(area.mouse_flags));
    control_fields_json(json, *placement.gauge, position);
}

} // namespace

// Gauges with no mouse list, or whose mouse layout failed, are left out entirely.
std::string WebPanel::areas_json() {
    const PanelLayout layout = renderer_.lay_out_panel(session_->panel());
    JsonText json;
    json.begin_array();
    for (const GaugePlacement& placement : layout.gauges) {
        const GaugeInstance& gauge = *placement.gauge;
        if (gauge.mouse_list == nullptr || !gauge.mouse_layout.error.empty())
            continue;
        const GaugeProbes* probes = nullptr;
        // Found by gauge name. If two probes share a name, the later one wins, and a gauge with no
        // probe gets no probe fields.
        for (const GaugeProbes& candidate : probes_) {
            if (candidate.gauge == gauge.name)
                probes = &candidate;
        }
        // Parents first: regions, which take no click themselves.
        for (const PlacedArea& parent : placed_parents(gauge.mouse_layout)) {
            json.begin_object().key("kind").value("parent");
            area_fields_json(json, placement, parent.position, *parent.area, parent.left,
                             parent.top);
            // Parents never carry probe results, and they always report no click and no callback.
            json.key("takes_click").value(false).key("has_callback").value(false);
            json.end_object();
        }
        for (const PlacedArea& placed : gauge.mouse_layout.children) {
            const MouseArea& area = *placed.area;
            json.begin_object().key("kind").value("child");
            area_fields_json(json, placement, placed.position, area, placed.left, placed.top);
            json.key("takes_click").value((area.mouse_flags & MOUSE_LEFT_SINGLE) != 0);
            json.key("has_callback").value(area.callback != nullptr);
            const AreaProbe* probe = nullptr;
            if (probes != nullptr) {
                // Each child is matched to its probe by position within the gauge's mouse list.
                for (const AreaProbe& candidate : probes->areas) {
                    if (candidate.position == placed.position)
                        probe = &candidate;
                }
            }
            // A child gets a probe object when its probe exists, or else the gauge probe's error
            // if there was one. Otherwise it gets neither key.
            if (probe != nullptr) {
                json.key("probe").begin_object();
                json.key("reachable").value(probe->reachable);
                json.key("callback_ran").value(probe->callback_ran);
                json.key("observations").begin_array();
                for (const Observation& observation : probe->observations)
                    observation_json(json, observation);
                json.end_array();
                json.end_object();
            } else if (probes != nullptr && !probes->error.empty()) {
                json.key("probe_error").value(probes->error);
            }
            json.end_object();
        }
    }
    json.end_array();
    return json.str();
}

namespace {

// The control at gauge pixel (x, y): the area a click reaches, else the
// innermost region around the point.
struct FoundControl {
    // Index in the gauge's mouse list, which is also how find_control and the predictor name the
    // area.
    std::size_t position;
    const MouseArea* area;
    bool child;
};

// A clickable child wins. If there is none, `found` is overwritten by each parent that contains
// the point, so the last one in entries_placed order is returned.
std::optional<FoundControl> find_control_at(const GaugeInstance& gauge, int32_t x, int32_t y) {
    if (gauge.mouse_list == nullptr || !gauge.mouse_layout.error.empty())
        return std::nullopt;
    if (const PlacedArea* area = find_click_target(gauge.mouse_layout, x, y, MOUSE_LEFT_SINGLE))
        return FoundControl{area->position, area->area, true};
    std::optional<FoundControl> found;
    for (const PlacedArea& parent : placed_parents(gauge.mouse_layout)) {
        if (parent.contains(x, y))
            found = FoundControl{parent.position, parent.area, false};
    }
    return found;
}

void control_json(JsonText& json, const GaugeInstance& gauge, const FoundControl& control) {
    json.begin_object().key("gauge").value(gauge.name);
    json.key("position").value(static_cast<int64_t>(control.position));
    json.key("kind").value(control.child ? "child" : "parent");
    json.key("cursor").value(control.area->cursor);
    json.key("flags").value(hex(control.area->mouse_flags));
    control_fields_json(json, gauge, control.position);
    json.end_object();
}

} // namespace

// Gauge pixels are returned whenever the point is on a gauge. The "control" key is present only
// when something lies under the point.
std::string WebPanel::point_at_json(int32_t x, int32_t y) {
    const PanelLayout layout = renderer_.lay_out_panel(session_->panel());
    const std::optional<PanelHit> hit = layout.hit(x, y);
    if (!hit)
        return "null";
    const GaugeInstance& gauge = *hit->placement->gauge;
    JsonText json;
    json.begin_object().key("gauge").value(gauge.name);
    json.key("x").value(hit->x).key("y").value(hit->y);
    if (std::optional<FoundControl> control = find_control_at(gauge, hit->x, hit->y)) {
        json.key("control");
        control_json(json, gauge, *control);
    }
    json.end_object();
    return json.str();
}

// The gauge is found by name in the panel, without any layout, so x and y are gauge pixels here.
std::string WebPanel::control_at_json(const std::string& gauge, int32_t x, int32_t y) {
    const GaugeInstance* instance = session_->panel().find(gauge);
    if (instance == nullptr)
        return "null";
    const std::optional<FoundControl> control = find_control_at(*instance, x, y);
    if (!control)
        return "null";
    JsonText json;
    control_json(json, *instance, *control);
    return json.str();
}

// A negative position, such as the -1 a click mark carries when no area took the click, gives a
// default-constructed preview without asking the predictor.
std::string WebPanel::preview_json(const std::string& gauge, int64_t position) {
    const ControlPreview preview =
        position < 0
            ? ControlPreview{}
            : predictor_.predict(session_->panel(), gauge, static_cast<std::size_t>(position));
    JsonText json;
    json.begin_object().key("known").value(preview.known);
    json.key("sends").begin_array();
    for (const Observation& observation : preview.sends)
        observation_json(json, observation);
    json.end_array();
    json.key("effect").value(preview.effect).key("refusal").value(preview.refusal);
    json.end_object();
    return json.str();
}

// The name must match exactly, and the first matching entry answers. The value is a bare JSON
// number, or a hex string for a packed variable.
std::string WebPanel::variable_json(const std::string& name) {
    const VariableStore& store = session_->panel().variables();
    for (const NamedVariable& var : named_variables()) {
        if (name != var.name)
            continue;
        JsonText json;
        variable_value_json(json, store, var);
        return json.str();
    }
    return "null";
}
