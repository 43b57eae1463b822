/*
 * Evaluates one scenario check against a session and returns nothing on success or a CheckFailure
 * holding the expected line and what was found. run_check dispatches by alternative; element
 * checks share element(), which finds the current gauge's slot and checks its kind, and record
 * checks share compare_fields, which reads each wanted field through a lambda and describes what
 * was read. Observed items come from the session's log through its take_ methods and are compared
 * exactly, or in order with gaps for the including forms.
 */
#include "host/scenario/scenario_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/gauge_names.h"
#include "host/runtime/element_box.h"
#include "host/scenario/item_lists.h"
#include "host/scenario/real_match.h"
#include "host/scenario/scenario_command_table.h"
#include "host/scenario/sequence_match.h"
#include "host/text/c_text.h"
#include "host/text/number_literal.h"
#include "platform/platform_control.h"

namespace {

// Passed as kind to element() to skip the kind test.
constexpr uint32_t ANY_KIND = UINT32_MAX;
constexpr const char* NO_GAUGE = "no gauge loaded";

using Found = std::optional<CheckFailure>;

// Wraps a condition: no failure when ok, else the two texts as a CheckFailure.
Found unless(bool ok, std::string expected, std::string got) {
    if (ok)
        return std::nullopt;
    return CheckFailure{std::move(expected), std::move(got)};
}

std::string hex_word(uint32_t word) {
    char text[16];
    // At least six hexadecimal digits, so 0xFF writes as "0x0000FF"; wider words keep all their
    // digits.
    std::snprintf(text, sizeof text, "0x%06X", word);
    return text;
}

// Whether `wanted` occurs in `got` in order, other items between allowed.
template <typename T> bool in_order_among(const std::vector<T>& wanted, const std::vector<T>& got) {
    // Walks got once, matching wanted greedily: wanted a c in got a b c matches, wanted c a does
    // not, an empty wanted always matches, and a repeated wanted item needs as many occurrences.
    std::size_t next = 0;
    for (const T& item : got) {
        if (next < wanted.size() && item == wanted[next])
            ++next;
    }
    return next == wanted.size();
}

// The element at INDEX of the current gauge, or the failure saying why
// there is none.
struct ElementLookup {
    ElementSlot* slot = nullptr;
    Found failure;
};

// Fails, in this order, on no current gauge, no slot at index, and a kind other than the one asked
// for; the slot is null on every failure.
ElementLookup element(Panel& panel, uint32_t index, uint32_t kind, const std::string& expected) {
    GaugeInstance* gauge = panel.current();
    if (gauge == nullptr)
        return {nullptr, CheckFailure{expected, NO_GAUGE}};
    ElementSlot* slot = gauge->slot_at(index);
    if (slot == nullptr) {
        return {nullptr, CheckFailure{expected, "no element " + std::to_string(index) + " (" +
                                                    gauge->name + "'s root has " +
                                                    std::to_string(gauge->root_child_count()) +
                                                    " children)"}};
    }
    if (kind != ANY_KIND && slot->element->kind != kind) {
        return {nullptr,
                CheckFailure{expected, "element " + std::to_string(index) + " is " +
                                           element_kind_with_article(slot->element->kind)}};
    }
    return {slot, std::nullopt};
}

// Text is compared as the characters before the first zero within the buffer, quoted C-style in
// both texts.
Found check_text(Panel& panel, const check::Text& c) {
    std::string expected = "text " + std::to_string(c.index) + " " + c_quote(c.text);
    ElementLookup found = element(panel, c.index, KIND_STRING, expected);
    if (found.slot == nullptr)
        return found.failure;
    const ElementSlot& slot = *found.slot;
    if (!slot.text)
        return CheckFailure{expected, "no text buffer (the gauge was never initialized)"};
    // strnlen stops at text_size, so a buffer with no zero yields length text_size instead of
    // reading past it.
    std::size_t length = strnlen(slot.text.get(), slot.text_size);
    std::string got(slot.text.get(), length);
    // A string filling the whole buffer without its zero fails even if its characters match.
    if (length == slot.text_size)
        return CheckFailure{expected, c_quote(got) + " without its terminating zero"};
    return unless(got == c.text, expected, c_quote(got));
}

// What the icon or string callback returned at its last evaluation.
Found check_result(Panel& panel, uint32_t index, bool icon, double wanted) {
    // image checks read an icon element, return checks a string element; both compare the
    // callback's last result as a real.
    std::string expected =
        (icon ? "image " : "return ") + std::to_string(index) + " " + format_real(wanted);
    ElementLookup found = element(panel, index, icon ? KIND_ICON : KIND_STRING, expected);
    if (found.slot == nullptr)
        return found.failure;
    // An empty last_result fails rather than comparing as zero.
    if (!found.slot->last_result)
        return CheckFailure{expected, "no result (its callback has not run)"};
    return unless(reals_match(wanted, *found.slot->last_result), expected,
                  format_real(*found.slot->last_result));
}

// "box 35 49 23 18 cursor 2 flags 0x20200000": the fields as a line writes
// them, words in hexadecimal.
std::string describe_fields(const std::vector<RecordField>& fields, ArgKind kind) {
    // A field counts as a word when this kind's rows list it with FieldValue::word; such values
    // print in hexadecimal, e.g. flags 536870912 as 0x20000000, others in decimal.
    std::string text;
    for (const RecordField& field : fields) {
        bool word = false;
        for (const FieldRow& row : record_field_rows(kind))
            word = word || (row.name == field.name && row.value == FieldValue::word);
        text += (text.empty() ? "" : " ") + field.name;
        for (int64_t value : field.values) {
            char number[24];
            std::snprintf(number, sizeof number, word ? "0x%llX" : "%lld",
                          static_cast<long long>(value));
            text += std::string(" ") + number;
        }
    }
    return text;
}

// Each field of `wanted` with the values `read` gives it, or the reason the
// record has no such field; then the check's outcome.
template <typename Read>
Found compare_fields(const std::vector<RecordField>& wanted, ArgKind kind,
                     const std::string& expected, Read read) {
    // The first field that read refuses stops the check with that reason; otherwise every wanted
    // field is read so the failure shows them all, not just the first mismatch.
    std::vector<RecordField> got;
    bool same = true;
    for (const RecordField& field : wanted) {
        RecordField actual{field.name, {}};
        std::string missing = read(field.name, actual.values);
        if (!missing.empty())
            return CheckFailure{expected, missing};
        // The name is copied from the wanted field, so only the values can differ.
        same = same && actual == field;
        got.push_back(std::move(actual));
    }
    return unless(same, expected, describe_fields(got, kind));
}

Found check_area(Panel& panel, const check::Area& c) {
    const std::string expected =
        "area " + std::to_string(c.index) + " " + describe_fields(c.fields, ArgKind::area_fields);
    // Area checks need an installed, well-formed mouse list on the current gauge.
    const GaugeInstance* gauge = panel.current();
    if (gauge == nullptr)
        return CheckFailure{expected, NO_GAUGE};
    if (gauge->mouse_list == nullptr)
        return CheckFailure{expected, gauge->name + " has installed no mouse list"};
    const MouseLayout& layout = gauge->mouse_layout;
    if (!layout.error.empty())
        return CheckFailure{expected, gauge->name + "'s mouse list is malformed: " + layout.error};
    // index counts entries_placed, the areas as the layout placed them.
    if (c.index >= layout.entries_placed.size()) {
        return CheckFailure{expected, "no area " + std::to_string(c.index) + " (" + gauge->name +
                                          "'s mouse list has " +
                                          std::to_string(layout.entries_placed.size()) +
                                          " entries, 0 to " +
                                          std::to_string(layout.entries_placed.size() - 1) + ")"};
    }
    const PlacedArea& placed = layout.entries_placed[c.index];
    const MouseArea& area = *placed.area;
    return compare_fields(c.fields, ArgKind::area_fields, expected,
                          [&](const std::string& name, std::vector<int64_t>& values) {
                              // box is the placed position with the area's own size; any name
                              // other than box, cursor and help reads mouse_flags, and no name is
                              // refused.
                              if (name == "box")
                                  values = {placed.left, placed.top, area.width, area.height};
                              else if (name == "cursor")
                                  values = {area.cursor};
                              else if (name == "help")
                                  values = {area.help_id};
                              else
                                  values = {area.mouse_flags};
                              return std::string();
                          });
}

Found check_element(Panel& panel, const check::Element& c) {
    const std::string expected = "element " + std::to_string(c.index) + " " +
                                 describe_fields(c.fields, ArgKind::element_fields);
    ElementLookup found = element(panel, c.index, ANY_KIND, expected);
    if (found.slot == nullptr)
        return found.failure;
    // element() succeeded, so a current gauge exists.
    const GaugeInstance& gauge = *panel.current();
    const ElementHeader& record = *found.slot->element;
    return compare_fields(
        c.fields, ArgKind::element_fields, expected,
        [&](const std::string& name, std::vector<int64_t>& values) -> std::string {
            if (name == "box") {
                // A box that element_box cannot give refuses the field with its error.
                ElementBox box = element_box(gauge, record);
                if (!box.error.empty())
                    return "no box: " + box.error;
                values = {box.x, box.y, box.width, box.height};
            } else if (name == "image-flags") {
                values = {record.image_flags};
            } else if (record.kind != KIND_STRING) {
                return "element " + std::to_string(c.index) + " is " +
                       element_kind_with_article(record.kind) + ", which has no " + name;
            } else {
                // Any such name on a string element reads max_chars.
                values = {reinterpret_cast<const StringElement&>(record).max_chars};
            }
            return {};
        });
}

} // namespace

// True when any command is a sequence or sequence-including check.
bool checks_sequence(const std::vector<ScenarioCommand>& commands) {
    return std::any_of(commands.begin(), commands.end(), [](const ScenarioCommand& command) {
        const auto* check = std::get_if<ScenarioCheck>(&command.what);
        return check != nullptr && (std::holds_alternative<check::Sequence>(*check) ||
                                    std::holds_alternative<check::SequenceInclude>(*check));
    });
}

// Each lambda builds the expected text from the check itself and the got text in the same format,
// so a failure line can show both.
std::optional<CheckFailure> run_check(PanelSession& session, const ScenarioCheck& check) {
    Panel& panel = session.panel();
    ObservationLog& log = session.log();
    return std::visit(
        Overloaded{
            [&](const check::Text& c) { return check_text(panel, c); },
            [&](const check::Color& c) -> Found {
                std::string expected = "color " + std::to_string(c.index) + " " + hex_word(c.color);
                ElementLookup found = element(panel, c.index, KIND_STRING, expected);
                if (found.slot == nullptr)
                    return found.failure;
                // element() confirmed KIND_STRING, so the record is read as a StringElement for
                // its text color.
                uint32_t got = reinterpret_cast<StringElement*>(found.slot->element)->text_color;
                return unless(got == c.color, expected, hex_word(got));
            },
            [&](const check::Hidden& c) -> Found {
                std::string expected =
                    "hidden " + std::to_string(c.index) + " " + std::to_string(c.hidden);
                ElementLookup found = element(panel, c.index, ANY_KIND, expected);
                if (found.slot == nullptr)
                    return found.failure;
                // Reduces the ELEMENT_HIDDEN bit to 1 or 0 to compare with the check's value.
                uint32_t got = (found.slot->element->image_flags & ELEMENT_HIDDEN) != 0 ? 1 : 0;
                return unless(got == c.hidden, expected, std::to_string(got));
            },
            [&](const check::Image& c) { return check_result(panel, c.index, true, c.image); },
            [&](const check::Return& c) { return check_result(panel, c.index, false, c.value); },
            [&](const check::Events& c) {
                std::vector<KeyEventRecord> got = log.take_key_events();
                // Exact equality: the same events in the same order and number.
                return unless(got == c.events, "events " + join_items(c.events, format_key_event),
                              join_items(got, format_key_event));
            },
            [&](const check::Sounds& c) {
                std::vector<std::string> got = log.take_sounds();
                return unless(got == c.names, "sounds " + join_items(c.names, as_written),
                              join_items(got, as_written));
            },
            [&](const check::Messages& c) {
                std::vector<MessageBoxRecord> got = log.take_message_boxes();
                return unless(got == c.messages,
                              "messages " + join_items(c.messages, format_message_box),
                              join_items(got, format_message_box));
            },
            [&](const check::Calls& c) -> Found {
                std::string expected = "calls " + join_items(c.calls, format_element_call);
                GaugeInstance* gauge = panel.current();
                if (gauge == nullptr)
                    return CheckFailure{expected, NO_GAUGE};
                // Element calls are asked of the log by the current gauge's name.
                std::vector<ElementCallRecord> got = log.take_element_calls(gauge->name);
                return unless(got == c.calls, expected, join_items(got, format_element_call));
            },
            [&](const check::Block& c) {
                int32_t value = 0;
                // A nonzero return means the block exists.
                bool exists = platform_shared_block_peek(STATUS_BLOCK_NAME, &value) != 0;
                std::string expected =
                    "block " + (c.value ? std::to_string(static_cast<int32_t>(*c.value))
                                        : std::string("none"));
                // With no value the check wants the block absent; with one, it wants it present
                // and equal when both are read as unsigned 32-bit.
                bool ok = c.value ? exists && static_cast<uint32_t>(value) == *c.value : !exists;
                return unless(ok, expected, exists ? std::to_string(value) : "none");
            },
            [&](const check::Var& c) {
                // An unset token reads 0.0, so var T 0 passes for a token never set.
                double got = session.variables().real(c.token);
                char token[16];
                std::snprintf(token, sizeof token, "0x%X", c.token);
                return unless(reals_match(c.value, got),
                              std::string("var ") + token + " " + format_real(c.value),
                              format_real(got));
            },
            [&](const check::EventsInclude& c) {
                std::vector<KeyEventRecord> got = log.take_key_events();
                // The got side is written in runs, e.g. forty equal events in a row as one item
                // followed by (x40), to keep long logs short.
                return unless(in_order_among(c.events, got),
                              "events including " + join_items(c.events, format_key_event),
                              join_item_runs(got, format_key_event));
            },
            [&](const check::SoundsInclude& c) {
                std::vector<std::string> got = log.take_sounds();
                return unless(in_order_among(c.names, got),
                              "sounds including " + join_items(c.names, as_written),
                              join_item_runs(got, as_written));
            },
            [&](const check::Sequence& c) {
                // A whole sequence is read with no gauge name; the including form below passes the
                // current gauge's name, or null with none loaded.
                return match_sequence(c.items, sequence_items(log.take_sequence(), nullptr));
            },
            [&](const check::SequenceInclude& c) {
                GaugeInstance* gauge = panel.current();
                std::vector<Observation> observed = log.take_sequence();
                return match_sequence_include(
                    c.items, sequence_items(observed, gauge != nullptr ? &gauge->name : nullptr));
            },
            [&](const check::MessageStyles& c) {
                // Message styles compare exactly, like messages.
                std::vector<MessageStyleRecord> got = log.take_message_styles();
                return unless(got == c.styles,
                              "message-styles " + join_items(c.styles, format_message_style),
                              join_items(got, format_message_style));
            },
            [&](const check::Area& c) { return check_area(panel, c); },
            [&](const check::Element& c) { return check_element(panel, c); },
        },
        check);
}
