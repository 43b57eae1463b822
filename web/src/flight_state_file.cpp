/*
 * Saves a flight as JSON text and reads it back. write_flight_file writes a SavedFlight's preset,
 * aircraft state, variable bytes and panel element looks. read_flight_file checks the magic and
 * version, then checks each part with the reading helpers. The helpers record only the first error
 * in a shared string, and any error leaves an empty SavedFlight. The field tables drive both the
 * writer and the reader, so the key names match by construction. look_at_panel records the
 * elements of a live panel, and panel_differences describes how those looks differ from saved
 * ones.
 */
#include "web/src/flight_state_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

#include "host/names/element_names.h"
#include "host/names/variable_names.h"
#include "host/runtime/element_tree.h"
#include "host/text/json_text.h"
#include "host/text/number_literal.h"
#include "host/text/utf8_decode.h"

namespace {

// The aircraft's state field by field; a field added to AircraftState
// belongs here too, or a restored flight would lose it. Each real has the
// range the model keeps it in, widely: what lies outside (a hand-edited
// 1e300, an infinity) is no flight the model or the instruments can carry on.
constexpr double FAR = 1e9;
// A member pointer lets one loop write and read every real by name. low and high are inclusive
// bounds checked on reading.
struct RealField {
    const char* name;
    double AircraftState::*member;
    double low, high;
};
constexpr RealField REAL_FIELDS[] = {
    {"east_m", &AircraftState::east_m, -FAR, FAR},
    {"north_m", &AircraftState::north_m, -FAR, FAR},
    {"altitude_ft", &AircraftState::altitude_ft, -FAR, FAR},
    {"heading_deg", &AircraftState::heading_deg, 0.0, 360.0},
    {"turn_rate_dps", &AircraftState::turn_rate_dps, -FAR, FAR},
    {"ias_kt", &AircraftState::ias_kt, 0.0, FAR},
    {"vs_fpm", &AircraftState::vs_fpm, -FAR, FAR},
    {"touchdown_vs_fpm", &AircraftState::touchdown_vs_fpm, -FAR, FAR},
    {"held_gs_needle", &AircraftState::held_gs_needle, -FAR, FAR},
    {"obs_course_deg", &AircraftState::obs_course_deg, 0.0, 360.0},
};
// Booleans only need to be present and of boolean type.
struct FlagField {
    const char* name;
    bool AircraftState::*member;
};
constexpr FlagField FLAG_FIELDS[] = {
    {"on_ground", &AircraftState::on_ground},
    {"flare_armed", &AircraftState::flare_armed},
    {"spoilers_armed", &AircraftState::spoilers_armed},
    {"spoilers_deployed", &AircraftState::spoilers_deployed},
    {"turbulence_mode", &AircraftState::turbulence_mode},
    {"nav2_ident_audio", &AircraftState::nav2_ident_audio},
    {"loc_captured", &AircraftState::loc_captured},
    {"gs_captured", &AircraftState::gs_captured},
    {"gs_needle_held", &AircraftState::gs_needle_held},
};
// Read back as whole numbers from 0 to 1e6.
struct CountField {
    const char* name;
    int32_t AircraftState::*member;
};
constexpr CountField COUNT_FIELDS[] = {
    {"brake_ticks", &AircraftState::brake_ticks},
    {"reverse_ticks", &AircraftState::reverse_ticks},
};
// The tables above, the throttle pair and the tick cover every field.
constexpr std::size_t FIELD_BYTES = sizeof(double) * (std::size(REAL_FIELDS) + 2) +
                                    std::size(FLAG_FIELDS) + 4 * std::size(COUNT_FIELDS) + 8;
// Ten reals plus the throttle pair give 12 × 8 = 96 bytes, nine flags give 9, and two counts give
// 8, with 8 for the tick: 121 bytes. The struct must be 121 to 137 bytes, which leaves room for
// padding but not for another double-sized field.
static_assert(sizeof(AircraftState) <= FIELD_BYTES + 16 && sizeof(AircraftState) >= FIELD_BYTES,
              "AircraftState changed: keep the flight file's fields in step");

// The three gauges have some 60 top-level elements.
constexpr std::size_t MAX_SAVED_ELEMENTS = 1000;

// Uppercase hex digits, for example 103 gives "0x67" and 255 gives "0xFF". hex_word reads both
// cases back.
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Names and colours are ASCII; the writer would take other bytes for Latin-1.
bool plain_ascii(std::string_view text) {
    // Tests each byte as unsigned, since char may be signed.
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A linear scan of the named variables; no token outside that list is restored.
bool known_token(uint32_t token) {
    for (const NamedVariable& var : named_variables()) {
        if (var.token == token)
            return true;
    }
    return false;
}

// ---- reading: each helper says what is wrong, or leaves `error` empty ----

// Which kind of value a member must be: &Json::is_boolean, &Json::is_string...
using KindTest = bool (Json::*)() const noexcept;

// The member of that name, or null when there is none (or this is no object).
const Json* field_of(const Json& object, const char* name) {
    // Also returns null for a non-object item, so list items can be probed without checking their
    // type.
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found != object.end() ? &*found : nullptr;
}

// Callers test is_string before calling this.
const std::string& text_of(const Json& value) {
    return value.get_ref<const std::string&>();
}

// Returns null both when the member is missing and when its kind is wrong. Only the first error
// message is kept, and later calls leave it alone.
const Json* member(const Json& object, const char* name, KindTest is_kind, const std::string& where,
                   std::string& error) {
    const Json* value = field_of(object, name);
    if (value == nullptr || !(value->*is_kind)()) {
        if (error.empty())
            error = where + name + (value == nullptr ? " is missing" : " has the wrong type");
        return nullptr;
    }
    return value;
}

// A real as the writer gives it: a number, or "nan", "inf", "-inf".
bool real_of(const Json& value, double& out) {
    // Any JSON number is accepted here; ranges are checked by the callers.
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (!value.is_string())
        return false;
    const std::string& text = text_of(value);
    // Only the exact lowercase spellings are accepted. copysign gives -inf a negative sign and inf
    // a positive one.
    if (text == "nan")
        out = std::numeric_limits<double>::quiet_NaN();
    else if (text == "inf" || text == "-inf")
        out = std::copysign(std::numeric_limits<double>::infinity(), text[0] == '-' ? -1 : 1);
    else
        return false;
    return true;
}

// 3.0 passes and 2.5 fails. out is assigned, through the comma expression, only when every test
// has passed.
bool whole_in(const Json& value, double low, double high, double& out) {
    if (!value.is_number())
        return false;
    const double number = value.get<double>();
    return number == std::floor(number) && number >= low && number <= high && (out = number, true);
}

bool hex_word(const std::string& text, uint32_t& out) {
    // "0x" plus one to eight digits, so the value always fits 32 bits. "0x" alone and
    // "0x123456789" are refused.
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    out = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        // Each digit shifts in four bits: "0x67" gives 6, then 6 × 16 + 7 = 103.
        out = out << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

// Eight bytes as 16 hex digits, first byte first.
std::string bytes_text(const VariableBytes& bytes) {
    // Lowercase pairs, for example bytes 01 ab give "01ab".
    std::string text;
    char pair[3];
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

bool bytes_of(const std::string& text, VariableBytes& out) {
    if (text.size() != 16)
        return false;
    for (std::size_t i = 0; i < 8; ++i) {
        uint32_t byte = 0;
        // Each pair reuses hex_word by gaining a "0x" prefix. On a bad pair out may already hold
        // earlier bytes; read_variables then sets an error and stops.
        if (!hex_word("0x" + text.substr(2 * i, 2), byte))
            return false;
        out[i] = static_cast<unsigned char>(byte);
    }
    return true;
}

// Every field is visited even after an error, with only the first message kept. Values are stored
// into out as they are read, and read_flight_file clears out when anything failed.
void read_aircraft(const Json& object, SavedFlight& out, std::string& error) {
    const std::string where = "aircraft.";
    const Json* flying = member(object, "flying", &Json::is_boolean, where, error);
    if (flying != nullptr)
        out.aircraft_flying = flying->get<bool>();
    for (const RealField& field : REAL_FIELDS) {
        const Json* value = field_of(object, field.name);
        double& real = out.aircraft.*field.member;
        // A missing value, a string other than "nan" or "inf", or another type all give the same
        // message.
        if (value == nullptr || !real_of(*value, real)) {
            if (error.empty())
                error = where + field.name + " is not a number";
        } else if (!(real >= field.low && real <= field.high) && error.empty()) {
            error = where + field.name + " is " + format_real(real) + ", outside " +
                    format_real(field.low) + " to " + format_real(field.high);
        }
    }
    for (const FlagField& field : FLAG_FIELDS) {
        if (const Json* value = member(object, field.name, &Json::is_boolean, where, error))
            out.aircraft.*field.member = value->get<bool>();
    }
    double whole = 0;
    for (const CountField& field : COUNT_FIELDS) {
        const Json* value = field_of(object, field.name);
        // A count must be a whole number from 0 to 1e6, so the int32_t cast cannot overflow.
        if (value == nullptr || !whole_in(*value, 0, 1e6, whole)) {
            if (error.empty())
                error = where + field.name + " is not a count of ticks";
        } else {
            out.aircraft.*field.member = static_cast<int32_t>(whole);
        }
    }
    const Json* tick = field_of(object, "tick");
    // 1e15 lies below 2^53, so every whole tick up to it is exact as a double.
    if (tick == nullptr || !whole_in(*tick, 0, 1e15, whole)) {
        if (error.empty())
            error = where + "tick is not a count of ticks";
    } else {
        out.aircraft.tick = static_cast<int64_t>(whole);
    }
    const Json* throttle = member(object, "throttle", &Json::is_array, where, error);
    if (throttle != nullptr) {
        // Each lever's travel lies from 0 to 1; NaN and the infinities fail.
        const auto lever = [](const Json& item, double& travel) {
            return real_of(item, travel) && travel >= 0.0 && travel <= 1.0;
        };
        // The size is tested first, so indexing 0 and 1 stays within the array.
        if (throttle->size() != 2 || !lever((*throttle)[0], out.aircraft.throttle[0]) ||
            !lever((*throttle)[1], out.aircraft.throttle[1])) {
            if (error.empty())
                error = where + "throttle is not two levers";
        }
    }
}

void read_variables(const Json& list, SavedFlight& out, std::string& error) {
    // Unlike read_aircraft, this stops at the first bad variable and keeps the variables read
    // before it.
    for (const Json& item : list) {
        const Json* token = field_of(item, "token");
        const Json* bytes = field_of(item, "bytes");
        uint32_t id = 0;
        VariableBytes value{};
        if (token == nullptr || !token->is_string() || !hex_word(text_of(*token), id)) {
            error = "a variable without a token such as \"0x67\"";
            return;
        }
        if (!known_token(id)) {
            error = "variable " + text_of(*token) +
                    " is not one the panel reads or the aircraft writes";
            return;
        }
        // A linear search over those already read; a token given twice is refused.
        for (const auto& [seen, unused] : out.variables) {
            if (seen == id) {
                error = "variable " + text_of(*token) + " is there twice";
                return;
            }
        }
        if (bytes == nullptr || !bytes->is_string() || !bytes_of(text_of(*bytes), value)) {
            error = "variable " + text_of(*token) + " has no 16 hex digits of bytes";
            return;
        }
        out.variables.emplace_back(id, value);
    }
}

void read_panel(const Json& panel, SavedFlight& out, std::string& error) {
    const std::string where = "panel.";
    if (const Json* light = member(panel, "light", &Json::is_number, where, error)) {
        out.light = light->get<double>();
        // NaN fails this test as well. read_panel only runs when error is empty, so this
        // assignment replaces no earlier message.
        if (!(out.light >= 0.0 && out.light <= 1.0))
            error = "panel.light is not between 0 and 1";
    }
    const Json* elements = member(panel, "elements", &Json::is_array, where, error);
    if (elements == nullptr)
        return;
    // The size is refused before any item is read.
    if (elements->size() > MAX_SAVED_ELEMENTS) {
        error = "more elements than a panel holds";
        return;
    }
    for (const Json& item : *elements) {
        const Json* gauge = field_of(item, "gauge");
        const Json* label = field_of(item, "index");
        const Json* hidden = field_of(item, "hidden");
        if (gauge == nullptr || !gauge->is_string() || label == nullptr || !label->is_string() ||
            hidden == nullptr || !hidden->is_boolean()) {
            error = "an element of the panel without its gauge, index or hidden bit";
            return;
        }
        if (!plain_ascii(text_of(*gauge)) || !plain_ascii(text_of(*label))) {
            error = "an element of the panel named outside ASCII";
            return;
        }
        // The fields are gauge, label, text, colour, hidden and result; text and result stay empty
        // unless present below.
        ElementLook look{text_of(*gauge), text_of(*label), {}, {}, hidden->get<bool>(), {}};
        // A text marks a window element, and a window also needs its colour.
        if (const Json* text = field_of(item, "text"); text != nullptr) {
            const Json* color = field_of(item, "color");
            if (!text->is_string() || color == nullptr || !color->is_string()) {
                error = "a window of the panel without its text or colour";
                return;
            }
            // The text is stored as Latin-1, the reverse of the writer's latin1_to_utf8.
            if (!utf8_to_latin1(text_of(*text), look.text.emplace()) ||
                !plain_ascii(text_of(*color))) {
                error = "a window text outside Latin-1 or a colour outside ASCII";
                return;
            }
            look.color = text_of(*color);
        }
        // An optional result; "nan", "inf" and "-inf" are accepted as in the aircraft fields.
        if (const Json* result = field_of(item, "result"); result != nullptr) {
            double value = 0;
            if (!real_of(*result, value)) {
                error = "an element's last result is not a number";
                return;
            }
            look.result = value;
        }
        out.panel.push_back(std::move(look));
    }
}

} // namespace

std::vector<ElementLook> look_at_panel(Panel& panel) {
    std::vector<ElementLook> looks;
    for (const auto& gauge : panel.gauges()) {
        for (const ElementSlot& slot : gauge->elements) {
            // Slots deeper than 1 are skipped.
            if (slot.depth > 1)
                continue;
            const ElementHeader& element = *slot.element;
            ElementLook look{
                gauge->name,     slot.label, {}, {}, (element.image_flags & ELEMENT_HIDDEN) != 0,
                slot.last_result};
            if (element.kind == KIND_STRING) {
                // strnlen stops at text_size, so a buffer without a terminator is still read
                // within bounds. No buffer gives an empty text.
                look.text = slot.text ? std::string(slot.text.get(),
                                                    strnlen(slot.text.get(), slot.text_size))
                                      : std::string();
                // The cast is only reached for KIND_STRING elements, whose text colour is written
                // in hex.
                look.color = hex(reinterpret_cast<const StringElement&>(element).text_color);
            }
            looks.push_back(std::move(look));
        }
    }
    return looks;
}

std::string write_flight_file(const SavedFlight& flight) {
    JsonText json;
    json.begin_object();
    // The reader looks members up by name, so the key order here matters only to a person reading
    // the file.
    json.key("magic").value(FLIGHT_FILE_MAGIC).key("version").value(FLIGHT_FILE_VERSION);
    json.key("preset").value(flight.preset);

    json.key("aircraft").begin_object().key("flying").value(flight.aircraft_flying);
    for (const RealField& field : REAL_FIELDS)
        json.key(field.name).value(flight.aircraft.*field.member);
    for (const FlagField& field : FLAG_FIELDS)
        json.key(field.name).value(flight.aircraft.*field.member);
    for (const CountField& field : COUNT_FIELDS)
        json.key(field.name).value(flight.aircraft.*field.member);
    json.key("tick").value(flight.aircraft.tick);
    json.key("throttle").begin_array();
    json.value(flight.aircraft.throttle[0]).value(flight.aircraft.throttle[1]).end_array();
    json.end_object();

    // The bytes exactly; the value beside them is for a reader of the file.
    json.key("variables").begin_array();
    for (const auto& [token, bytes] : flight.variables) {
        double real = 0;
        // The first eight bytes are read as a double only for display; the reader ignores "real"
        // and restores "bytes".
        std::memcpy(&real, bytes.data(), sizeof real);
        json.begin_object().key("token").value(hex(token)).key("bytes").value(bytes_text(bytes));
        json.key("real").value(real).end_object();
    }
    json.end_array();

    json.key("panel").begin_object().key("light").value(flight.light);
    json.key("elements").begin_array();
    for (const ElementLook& look : flight.panel) {
        json.begin_object().key("gauge").value(look.gauge).key("index").value(look.label);
        // Window text is held as Latin-1 and written as UTF-8.
        if (look.text)
            json.key("text").value(latin1_to_utf8(*look.text)).key("color").value(look.color);
        json.key("hidden").value(look.hidden);
        if (look.result)
            json.key("result").value(*look.result);
        json.end_object();
    }
    json.end_array().end_object();

    json.end_object();
    return json.str();
}

std::string read_flight_file(std::string_view text, SavedFlight& out) {
    // out is cleared first, so the early returns below also leave it empty.
    out = SavedFlight{};
    Json root;
    // The page refuses larger files before they reach here.
    JsonLimits limits;
    // Input beyond 256 KiB is refused by read_json.
    limits.max_bytes = 256 * 1024;
    if (std::string error = read_json(text, root, limits); !error.empty())
        return error;
    const Json* magic = field_of(root, "magic");
    if (magic == nullptr || !magic->is_string() || text_of(*magic) != FLIGHT_FILE_MAGIC)
        return "not a saved flight (no \"magic\": \"" + std::string(FLIGHT_FILE_MAGIC) + "\")";
    const Json* version = field_of(root, "version");
    // The version is compared as a number, so 1 and 1.0 are both accepted when the version is 1.
    if (version == nullptr || !version->is_number() ||
        version->get<double>() != FLIGHT_FILE_VERSION)
        return "a saved flight of another version (this page reads version " +
               std::to_string(FLIGHT_FILE_VERSION) + ")";

    std::string error;
    if (const Json* preset = member(root, "preset", &Json::is_string, "", error)) {
        out.preset = text_of(*preset);
        // An empty preset is accepted; any other name must be one of the model's presets.
        bool known = out.preset.empty();
        for (const std::string& name : AircraftModel::preset_names())
            known = known || name == out.preset;
        if (!known)
            error = "no aircraft preset \"" + out.preset + "\"";
    }
    if (const Json* aircraft = member(root, "aircraft", &Json::is_object, "", error))
        read_aircraft(*aircraft, out, error);
    // Variables and panel are read only while no error has been found. The aircraft is read
    // regardless, but any earlier message still stands.
    if (const Json* variables = member(root, "variables", &Json::is_array, "", error);
        variables != nullptr && error.empty())
        read_variables(*variables, out, error);
    if (const Json* panel = member(root, "panel", &Json::is_object, "", error);
        panel != nullptr && error.empty())
        read_panel(*panel, out, error);
    // Any error leaves out empty rather than half read.
    if (!error.empty())
        out = SavedFlight{};
    return error;
}

std::vector<std::string> panel_differences(const std::vector<ElementLook>& saved,
                                           const std::vector<ElementLook>& now) {
    std::vector<std::string> differences;
    // Only saved elements are walked, so an element that is on the panel now but was never saved
    // is not reported.
    for (const ElementLook& was : saved) {
        const ElementLook* is = nullptr;
        for (const ElementLook& candidate : now) {
            // When two elements match, the last one wins.
            if (candidate.gauge == was.gauge && candidate.label == was.label)
                is = &candidate;
        }
        const char* declared = declared_element_name(was.gauge, was.label);
        // For example "ADI ROLL_BAR (#3)" with a declared name, otherwise "ADI #3".
        const std::string name = declared != nullptr
                                     ? was.gauge + " " + declared + " (#" + was.label + ")"
                                     : was.gauge + " #" + was.label;
        if (is == nullptr) {
            differences.push_back(name + ": not on the panel");
        } else if (!(*is == was)) {
            std::string what;
            if (is->text != was.text)
                what += " text \"" + is->text.value_or("") + "\", saved \"" +
                        was.text.value_or("") + "\";";
            if (is->color != was.color)
                what += " colour " + is->color + ", saved " + was.color + ";";
            if (is->hidden != was.hidden)
                what += is->hidden ? " hidden, saved shown;" : " shown, saved hidden;";
            if (is->result != was.result) {
                char text[64];
                // A missing result is printed as NaN, which %g shows as "nan".
                std::snprintf(text, sizeof text, " result %g, saved %g;", is->result.value_or(NAN),
                              was.result.value_or(NAN));
                what += text;
            }
            // Every part ends in ';', and pop_back drops the last one: " hidden, saved shown;"
            // gives "ADI #3: hidden, saved shown".
            what.pop_back();
            differences.push_back(name + ":" + what);
        }
    }
    return differences;
}
