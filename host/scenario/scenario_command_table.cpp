/*
 * Holds the scenario language as one table of command rows: each row gives the command's words,
 * its argument rows (placeholder, kind, name and how many), whether it acts, checks or repeats, a
 * meaning, an example and a builder that turns the argument values into an act or check struct.
 * scenario_command_table builds the rows once and hands out the same vector afterwards. Builders
 * read the values by position with at and from. command_usage and
 * scenario_command_reference_markdown turn the same rows into usage lines and a Markdown
 * reference, with kind_meaning describing each argument kind. record_field_rows and
 * field_value_count describe the FIELD VALUE pairs of `expect area` and `expect element`.
 */
#include "host/scenario/scenario_command_table.h"

namespace {

using Values = std::vector<ArgValue>;

// Reads argument value i as a T. std::get throws std::bad_variant_access when value i holds
// another type, so a builder's types and positions must match what its argument rows produce. i
// must be below values.size().
template <typename T> const T& at(const Values& values, std::size_t i) {
    return std::get<T>(values[i]);
}

// Every value from position `first` on: the items of an `any` argument.
template <typename T> std::vector<T> from(const Values& values, std::size_t first) {
    // If first is at or past the end, the result is empty. That is how `expect events` with no
    // pairs comes to mean "no events".
    std::vector<T> items;
    for (std::size_t i = first; i < values.size(); ++i)
        items.push_back(std::get<T>(values[i]));
    return items;
}

// "`box X Y W H`, `cursor N`, ...": the fields a kind of fields takes.
std::string field_list(ArgKind kind) {
    // For area_fields this gives "`box X Y W H`, `cursor N`, `help HEX`, `flags HEX`". For any
    // kind without field rows it gives an empty string.
    std::string list;
    for (const FieldRow& field : record_field_rows(kind))
        list += std::string(list.empty() ? "" : ", ") + "`" + field.name + " " +
                field.placeholders + "`";
    return list;
}

// Gives the plain-English meaning of an argument kind for the Arguments column of the reference.
// Most answers are fixed text. The two field kinds build theirs from record_field_rows, so their
// text always matches the fields the table lists.
std::string kind_meaning(ArgKind kind) {
    // The switch has no default, so an ArgKind added without a case here can be caught by switch
    // warnings instead of silently falling through.
    switch (kind) {
    case ArgKind::name:
        return "a name";
    case ArgKind::variable:
        return "a whole number, 0 to 0xFFFFFFFF, or a variable's name (`AP_ENGAGED`)";
    case ArgKind::element:
        return "a whole number, 0 to 0xFFFFFFFF, or the element's declared name in the current "
               "gauge (`AltitudeWindow`)";
    case ArgKind::coordinate:
        return "a whole number, -2147483648 to 2147483647";
    case ArgKind::frame_count:
        return "a whole number, 0 to 1000000";
    case ArgKind::real:
        return "a real";
    case ArgKind::light_level:
        return "a real from 0 to 1";
    case ArgKind::word:
        return "a 32-bit word; a negative number stands for its two's complement";
    case ArgKind::raw:
        return "a 64-bit whole number, not negative";
    case ArgKind::text:
        return "a quoted text";
    case ArgKind::keyword:
        return "the word itself";
    case ArgKind::event:
        return "a key-event id (a whole number, or its name: `EVT_AP_MASTER`) and a signed "
               "32-bit parameter, joined by ':'";
    case ArgKind::message:
        return "a caption (a word or a quoted text) and a quoted text";
    case ArgKind::call:
        return "element_update, element_erase or element_plot and an INDEX, joined by ':'";
    case ArgKind::block:
        return "a 32-bit word, or none";
    case ArgKind::hidden_bit:
        return "0 or 1";
    case ArgKind::image:
        return "-1, 0 or 1";
    case ArgKind::picture_name:
        return "up to 64 letters, digits, '_', '-' or '.', not starting with '.'";
    case ArgKind::repeat_count:
        return "a whole number, 1 to 1000";
    case ArgKind::command:
        return "any command but repeat, with its arguments";
    case ArgKind::seq_item:
        return "`event ID:PARAM`, `sound NAME` or `message CAPTION \"TEXT\"`, each as its own "
               "check takes it";
    case ArgKind::seq_or_call:
        return "`event ID:PARAM`, `sound NAME`, `message CAPTION \"TEXT\"` or `call "
               "SERVICE:INDEX`, each as its own check takes it";
    case ArgKind::style_owner:
        return "a 32-bit word and `active` or `none`, joined by ':'";
    case ArgKind::resource:
        return "a WAV resource's name, or GAUGE:NAME for module GAUGE's only "
               "(`Tessel_AP:KNOBS_SOUND`)";
    case ArgKind::file:
        return "a file's path (a word or a quoted text), relative to the scenario file's folder";
    case ArgKind::area_index:
        return "a whole number, 0 to 0xFFFFFFFF";
    // The two field kinds share one sentence. field_list(kind) fills in each kind's own fields.
    case ArgKind::area_fields:
    case ArgKind::element_fields:
        return "one or more of " + field_list(kind) + ", each at most once; X, Y, W, H and N " +
               "whole numbers, HEX a 32-bit word";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

// Builds every command row in its listed order. Two rows may share their words ("fault resource",
// "var") and differ only in their argument rows. A keyword argument such as `raw` produces no
// value, which is why the var-raw builder reads HEX at position 1. An optional argument that is
// absent leaves the values empty, and the builders then use the default (1 frame, an empty
// preset). `repeat` has no builder: it carries a nullptr, and its role is CommandRole::repeats.
std::vector<CommandRow> make_table() {
    using K = ArgKind;
    using C = ArgCount;
    // Shared argument rows. INDEX (an element) and TOKEN (a variable) are used by several
    // commands, so they read the same everywhere.
    const ArgumentRow index{"INDEX", K::element, "index"};
    const ArgumentRow token{"TOKEN", K::variable, "token"};
    // Short names for the two roles, so the rows stay one field to a line.
    const CommandRole acts = CommandRole::acts;
    const CommandRole checks = CommandRole::checks;
    // One row a command, its fields one to a line.
    // clang-format off
    return {
        {"fault resource",
         {{"NAME", K::resource, "resource"}},
         acts,
         "the module's WAV resource NAME cannot be found (before `gauge`)",
         "fault resource KNOBS_SOUND",
         [](const Values& v) -> CommandBody {
             // A resource argument arrives as one ResourceName. An empty gauge means the fault
             // applies to every module's resource of that name.
             const auto& resource = at<ResourceName>(v, 0);
             // act::FaultResource lists name before gauge, the reverse of ResourceName's field
             // order, so the fields are passed by name and not copied as a whole.
             return act::FaultResource{resource.name, resource.gauge};
         }},
        {"fault resource",
         {{"NAME", K::resource, "resource"}, {"FILE", K::file, "file"}},
         acts,
         "from then on a module that looks for its WAV resource NAME (the gauges do at "
         "initialize) finds it holding FILE's bytes; FILE is read when the line runs, at most "
         "1 MiB (1048576 bytes). The page's player has no files and refuses the line",
         "fault resource Tessel_FMA:STOP resources/fmt_12_bytes.wav",
         [](const Values& v) -> CommandBody {
             // The same resource split as in the single-argument row. Only the FILE argument is
             // added.
             const auto& resource = at<ResourceName>(v, 0);
             // FILE arrives as the string value at position 1. It is kept as given, relative to
             // the scenario file's folder, not read here.
             return act::ReplaceResource{resource.name, resource.gauge, at<std::string>(v, 1)};
         }},
        {"fault sound-device",
         {},
         acts,
         "creating a sound device fails (before `gauge`)",
         "fault sound-device",
         [](const Values&) -> CommandBody { return act::FaultSoundDevice{}; }},
        {"fault play",
         {},
         acts,
         "every clip's play reports a non-zero result",
         "fault play",
         [](const Values&) -> CommandBody { return act::FaultPlay{}; }},
        {"fault shared-block",
         {},
         acts,
         "the named shared block cannot be created (before `gauge`)",
         "fault shared-block",
         [](const Values&) -> CommandBody { return act::FaultSharedBlock{}; }},
        {"gauge",
         {{"NAME", K::name, "gauge"}},
         acts,
         "load module NAME (`Tessel_FMA`, `Tessel_AP`, `Tessel_NAV2`), then query, install "
         "(parameter 0), initialize. It becomes the current gauge",
         "gauge Tessel_NAV2",
         [](const Values& v) -> CommandBody { return act::Gauge{at<std::string>(v, 0)}; }},
        {"use",
         {{"NAME", K::name, "gauge"}},
         acts,
         "make an already loaded gauge the current one",
         "use Tessel_AP",
         [](const Values& v) -> CommandBody { return act::Use{at<std::string>(v, 0)}; }},
        {"var",
         {token, {"VALUE", K::real, "value"}},
         acts,
         "set host variable TOKEN to the real VALUE",
         "var 0x67 1",
         [](const Values& v) -> CommandBody { return act::VarReal{at<uint32_t>(v, 0), at<double>(v, 1)}; }},
        {"var",
         {token, {"raw", K::keyword, "raw"}, {"HEX", K::raw, "raw value"}},
         acts,
         "set the 8 bytes of host variable TOKEN to the little-endian 64-bit integer HEX",
         "var 0x1b raw 0x1080",
         [](const Values& v) -> CommandBody { return act::VarRaw{at<uint32_t>(v, 0), at<uint64_t>(v, 1)}; }},
        {"frame",
         {{"N", K::frame_count, "frame count", C::optional}},
         acts,
         "N host frames (default 1); a frame runs update, generate (0) and draw on every loaded "
         "gauge, in load order",
         "frame 20",
         [](const Values& v) -> CommandBody { return act::Frame{v.empty() ? 1u : at<uint32_t>(v, 0)}; }},
        {"click",
         {{"X", K::coordinate, "X"}, {"Y", K::coordinate, "Y"}},
         acts,
         "a left click at gauge pixel (X, Y) of the current gauge",
         "click 25 63",
         [](const Values& v) -> CommandBody { return act::Click{at<int32_t>(v, 0), at<int32_t>(v, 1)}; }},
        {"kill",
         {},
         acts,
         "the kill routine of the current gauge",
         "kill",
         [](const Values&) -> CommandBody { return act::Kill{}; }},
        {"install",
         {},
         acts,
         "the install routine of the current gauge, with 0",
         "install",
         [](const Values&) -> CommandBody { return act::Install{}; }},
        {"initialize",
         {},
         acts,
         "the initialize routine of the current gauge",
         "initialize",
         [](const Values&) -> CommandBody { return act::Initialize{}; }},
        {"expect text",
         {index, {"\"TEXT\"", K::text, "text"}},
         checks,
         "the window's text buffer holds TEXT",
         "expect text 1 \"110.80\"",
         [](const Values& v) -> CommandBody { return check::Text{at<uint32_t>(v, 0), at<std::string>(v, 1)}; }},
        {"expect color",
         {index, {"HEX", K::word, "colour"}},
         checks,
         "the window's `text_color` word",
         "expect color 1 0xFF00",
         [](const Values& v) -> CommandBody { return check::Color{at<uint32_t>(v, 0), at<uint32_t>(v, 1)}; }},
        {"expect hidden",
         {index, {"0|1", K::hidden_bit, "hidden bit"}},
         checks,
         "the element's hidden bit",
         "expect hidden 3 1",
         [](const Values& v) -> CommandBody { return check::Hidden{at<uint32_t>(v, 0), at<uint32_t>(v, 1)}; }},
        {"expect image",
         {index, {"-1|0|1", K::image, "image"}},
         checks,
         "what the icon's callback returned at its last evaluation",
         "expect image 2 1",
         [](const Values& v) -> CommandBody { return check::Image{at<uint32_t>(v, 0), at<double>(v, 1)}; }},
        {"expect return",
         {index, {"VALUE", K::real, "value"}},
         checks,
         "what the string callback returned at its last evaluation",
         "expect return 1 110.8",
         [](const Values& v) -> CommandBody { return check::Return{at<uint32_t>(v, 0), at<double>(v, 1)}; }},
        {"expect events",
         {{"ID:PARAM", K::event, "event", C::any}},
         checks,
         "the key events sent since the last `expect events` (or since the start), exactly and "
         "in order; no pairs means none",
         "expect events 0x10133:1",
         [](const Values& v) -> CommandBody { return check::Events{from<KeyEventRecord>(v, 0)}; }},
        {"expect sounds",
         {{"NAME", K::name, "sound", C::any}},
         checks,
         "the clips that started playing since the last `expect sounds`, by the resource name "
         "they were loaded from, in order; a play that failed or had no clip is not a sound",
         "expect sounds BUTTONS_SOUND",
         [](const Values& v) -> CommandBody { return check::Sounds{from<std::string>(v, 0)}; }},
        {"expect messages",
         {{"CAPTION \"TEXT\"", K::message, "message", C::any}},
         checks,
         "the message boxes shown since the last `expect messages`, in order",
         "expect messages FEHLER \"Sound-Initialisieren fehlgeschlagen\\n\"",
         [](const Values& v) -> CommandBody { return check::Messages{from<MessageBoxRecord>(v, 0)}; }},
        {"expect calls",
         {{"SERVICE:INDEX", K::call, "call", C::any}},
         checks,
         "single-element service calls (`element_update`, `element_erase`, `element_plot`) made "
         "by the current gauge since the last `expect calls`, in order",
         "expect calls element_update:8",
         [](const Values& v) -> CommandBody { return check::Calls{from<ElementCallRecord>(v, 0)}; }},
        {"expect block",
         {{"VALUE|none", K::block, "block value"}},
         checks,
         "the 32-bit value that a reader opening the shared block \"TesselTRP\" by name sees; "
         "`expect block none` when no such block exists",
         "expect block 1",
         [](const Values& v) -> CommandBody { return check::Block{at<std::optional<uint32_t>>(v, 0)}; }},
        {"expect var",
         {token, {"VALUE", K::real, "value"}},
         checks,
         "the host variable's current value (with the built-in aircraft model running)",
         "expect var 0x67 1",
         [](const Values& v) -> CommandBody { return check::Var{at<uint32_t>(v, 0), at<double>(v, 1)}; }},
        {"expect events-include",
         {{"ID:PARAM", K::event, "event", C::any}},
         checks,
         "as `expect events`, but the pairs need only appear in order among the events sent "
         "since the last check",
         "expect events-include 0x10210:1 0x10034:1",
         [](const Values& v) -> CommandBody { return check::EventsInclude{from<KeyEventRecord>(v, 0)}; }},
        {"expect sounds-include",
         {{"NAME", K::name, "sound", C::any}},
         checks,
         "as `expect sounds`, but the clips need only appear in order among those played since "
         "the last check",
         "expect sounds-include AP_DISCO",
         [](const Values& v) -> CommandBody { return check::SoundsInclude{from<std::string>(v, 0)}; }},
        {"expect sequence",
         {{"ITEM", K::seq_item, "sequence item", C::any}},
         checks,
         "the key events, sounds and message boxes since the last `expect sequence` or `expect "
         "sequence-include` (or since the start), all together, exactly and in the order they "
         "happened; no items means none. The checks of each kind keep their own marks; under "
         "`--strict` what it took counts as checked",
         "expect sequence event 0x10111:1 sound AT_SOUND event 0x10144:1 sound BUTTONS_SOUND",
         [](const Values& v) -> CommandBody { return check::Sequence{from<SequenceItem>(v, 0)}; }},
        {"expect sequence-include",
         {{"ITEM", K::seq_or_call, "sequence item", C::any}},
         checks,
         "as `expect sequence`, but the items need only appear in order among what happened, "
         "where the current gauge's single-element calls (as `expect calls` counts them) stand "
         "among the rest",
         "expect sequence-include call element_plot:7 sound STOP",
         [](const Values& v) -> CommandBody { return check::SequenceInclude{from<SequenceItem>(v, 0)}; }},
        {"expect message-styles",
         {{"STYLE:OWNER", K::style_owner, "message style", C::any}},
         checks,
         "the style word and the owner of each message box shown since the last `expect "
         "message-styles`, in order: `active` when the owner is the window the gauge is told is "
         "active, `none` when it is no window",
         "expect message-styles 0x0:active",
         [](const Values& v) -> CommandBody { return check::MessageStyles{from<MessageStyleRecord>(v, 0)}; }},
        {"expect area",
         {{"INDEX", K::area_index, "area index"}, {"FIELD VALUE...", K::area_fields, "area field", C::rest}},
         checks,
         "the fields of the current gauge's mouse-list entry at INDEX, its position in the list "
         "as `--coverage` counts it (0 is the outermost parent; ends count too): `box` on the "
         "gauge, the parents' corners added (an end entry's box is its own words), `cursor`, "
         "`help` (the entry's own help id), `flags` (its mouse flags)",
         "expect area 2 box 35 49 23 18 cursor 2 flags 0x20200000",
         [](const Values& v) -> CommandBody { return check::Area{at<uint32_t>(v, 0), at<std::vector<RecordField>>(v, 1)}; }},
        {"expect element",
         {index, {"FIELD VALUE...", K::element_fields, "element field", C::rest}},
         checks,
         "the element's fields: `box` where the host draws it (a window's box; a static image's "
         "or an icon's first bitmap, at its position), `image-flags`, `max-chars` (windows only)",
         "expect element 1 box 17 15 56 14 image-flags 0x6 max-chars 6",
         [](const Values& v) -> CommandBody { return check::Element{at<uint32_t>(v, 0), at<std::vector<RecordField>>(v, 1)}; }},
        {"aircraft start",
         {{"PRESET", K::name, "preset", C::optional}},
         acts,
         "start the built-in aircraft (`cruise`, the default, or `approach`); from then on each "
         "frame first moves it one step of 1/18 s, then runs the gauges",
         "aircraft start approach",
         [](const Values& v) -> CommandBody { return act::AircraftStart{v.empty() ? std::string() : at<std::string>(v, 0)}; }},
        {"aircraft stop",
         {},
         acts,
         "stop the built-in aircraft; the variables keep their last values",
         "aircraft stop",
         [](const Values&) -> CommandBody { return act::AircraftStop{}; }},
        {"aircraft hold",
         {{"N", K::frame_count, "frame count", C::optional}},
         acts,
         "N host frames (default 1) with the built-in aircraft held where it is: the gauges run "
         "as at `frame`, the aircraft does not move (the live panel's frame after a press while "
         "it is paused)",
         "aircraft hold",
         [](const Values& v) -> CommandBody { return act::AircraftHold{v.empty() ? 1u : at<uint32_t>(v, 0)}; }},
        {"snapshot",
         {{"NAME", K::picture_name, "snapshot name"}},
         acts,
         "under `render`, draw the panel to `DIR/<file name>/NAME.png`",
         "snapshot cruise",
         [](const Values& v) -> CommandBody { return act::Snapshot{at<std::string>(v, 0)}; }},
        {"light",
         {{"LEVEL", K::light_level, "light level"}},
         acts,
         "the panel light for later snapshots, 0 to 1 (1, the start, is full light); below 1 it "
         "dims all but the bright elements",
         "light 0.35",
         [](const Values& v) -> CommandBody { return act::Light{at<double>(v, 0)}; }},
        {"repeat",
         {{"N", K::repeat_count, "repeat count"}, {"COMMAND...", K::command, "command"}},
         CommandRole::repeats,
         "the command N times",
         "repeat 10 click 80 50",
         nullptr},
    };
    // clang-format on
}

// Puts a backslash before each '|' so that a cell's text cannot end the Markdown cell early. For
// example, the usage "expect hidden INDEX 0|1" becomes "expect hidden INDEX 0\|1". No other
// character is changed.
std::string escape_cell(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '|')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

// Returns the FIELD VALUE rows that `expect area` and `expect element` accept, with each value's
// placeholders and value type. The vectors are function-local statics, so the returned reference
// stays valid for the whole program.
const std::vector<FieldRow>& record_field_rows(ArgKind kind) {
    static const std::vector<FieldRow> area = {
        {"box", "X Y W H", FieldValue::coordinate},
        {"cursor", "N", FieldValue::coordinate},
        {"help", "HEX", FieldValue::word},
        {"flags", "HEX", FieldValue::word},
    };
    static const std::vector<FieldRow> element = {
        {"box", "X Y W H", FieldValue::coordinate},
        {"image-flags", "HEX", FieldValue::word},
        {"max-chars", "N", FieldValue::count},
    };
    static const std::vector<FieldRow> none;
    // Every kind other than the two field kinds gets the shared empty list. So callers such as
    // field_list need no special case for them.
    return kind == ArgKind::area_fields ? area : kind == ArgKind::element_fields ? element : none;
}

// Counts how many values a field takes by counting its placeholder words: one plus each space. For
// example, "X Y W H" gives 4 and "HEX" gives 1. This depends on single spaces between words; an
// empty placeholder string would still count as 1.
std::size_t field_value_count(const FieldRow& row) {
    std::size_t count = 1;
    // Walks the C string up to its terminating '\0'. placeholders must therefore be a non-null,
    // terminated string.
    for (const char* c = row.placeholders; *c != '\0'; ++c)
        count += *c == ' ' ? 1 : 0;
    return count;
}

// make_table runs once, on the first call; C++ makes that first initialisation thread-safe. Every
// later call returns the same vector, so row addresses and builders stay stable.
const std::vector<CommandRow>& scenario_command_table() {
    static const std::vector<CommandRow> table = make_table();
    return table;
}

// Renders a row as its command words followed by each argument's placeholder. Optional arguments
// are bracketed ("frame [N]"). Repeated ones are bracketed with an ellipsis ("expect events
// [ID:PARAM ...]"). one and rest print plainly, since a rest placeholder already ends in "...". A
// keyword argument prints its own placeholder, as in "var TOKEN raw HEX".
std::string command_usage(const CommandRow& row) {
    std::string usage = row.words;
    for (const ArgumentRow& arg : row.args) {
        usage += ' ';
        // This switch also has no default, so every ArgCount is spelled out.
        switch (arg.count) {
        case ArgCount::one:
        case ArgCount::rest:
            usage += arg.placeholder;
            break;
        case ArgCount::optional:
            usage += std::string("[") + arg.placeholder + "]";
            break;
        case ArgCount::any:
            usage += std::string("[") + arg.placeholder + " ...]";
            break;
        }
    }
    return usage;
}

// Renders the whole table as one Markdown table, one line per row in table order: usage, role, the
// argument meanings joined by "; ", the meaning, and the example in backticks.
std::string scenario_command_reference_markdown() {
    std::string text =
        "| Command | Does | Arguments | Meaning | Example |\n|---|---|---|---|---|\n";
    for (const CommandRow& row : scenario_command_table()) {
        std::string arguments;
        for (const ArgumentRow& arg : row.args) {
            // Keyword arguments are left out of the Arguments column, since the usage column
            // already spells out the word.
            if (arg.kind == ArgKind::keyword)
                continue;
            if (!arguments.empty())
                arguments += "; ";
            arguments += std::string("`") + arg.placeholder + "`: " + kind_meaning(arg.kind);
        }
        // The role cell is one of three fixed words and needs no escaping.
        const char* role = row.role == CommandRole::acts     ? "acts"
                           : row.role == CommandRole::checks ? "checks"
                                                             : "repeats";
        // Every free-text cell passes through escape_cell. A row with no non-keyword argument
        // shows "none" rather than an empty cell.
        text += "| `" + escape_cell(command_usage(row)) + "` | " + role + " | " +
                escape_cell(arguments.empty() ? "none" : arguments) + " | " +
                escape_cell(row.meaning) + " | `" + escape_cell(row.example) + "` |\n";
    }
    return text;
}
