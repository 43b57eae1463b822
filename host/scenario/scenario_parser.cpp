/*
 * Parses scenario text line by line into commands. Each line is split into tokens, where quoted
 * texts take C escapes and '#' starts a comment. A leading `repeat N` is removed. A row of the
 * command table is then chosen by the line's first one or two words and by whether its tokens fit
 * the row's arguments. `ArgReader` turns each argument's tokens into an `ArgValue` according to
 * its kind, and the row's `build` makes the command from that list. The gauge last named by
 * `gauge` or `use` is carried forward so later element names resolve against it. The first bad
 * line ends parsing and clears every command.
 */
#include "host/scenario/scenario_parser.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "host/scenario/scenario_command_table.h"
#include "host/scenario/scenario_names.h"
#include "host/text/number_literal.h"

namespace {

struct Token {
    std::string text;
    // Marks a token read from quotes, so a quoted "none" or "repeat" is never taken as the
    // keyword.
    bool quoted;
};

// A parse failure inside one line; the line number is added by the caller.
struct LineError {
    std::string message;
    // Set only when a name lookup failed; parse_scenario copies it into the file's error.
    bool unknown_name = false;
};

// Newlines are absent because text is split at '\n' first, and a trailing '\r' is removed before
// tokenizing.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Returns -1 for anything that is not a hex digit, so callers test for a result of 0 or more.
int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the quoted text starting at line[i] == '"'; leaves i past the closing quote.
std::optional<std::string> read_quoted(std::string_view line, std::size_t& i, LineError& error) {
    std::string text;
    // Steps over the opening quote.
    ++i;
    while (i < line.size() && line[i] != '"') {
        char c = line[i++];
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character stops the loop with i at the end, which is reported
        // below as a missing closing quote.
        if (i == line.size())
            break;
        char e = line[i++];
        switch (e) {
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'a':
            text += '\a';
            break;
        case 'b':
            text += '\b';
            break;
        case 'f':
            text += '\f';
            break;
        case 'v':
            text += '\v';
            break;
        case '\\':
            text += '\\';
            break;
        case '"':
            text += '"';
            break;
        case '\'':
            text += '\'';
            break;
        case '?':
            text += '?';
            break;
        case 'x': {
            int value = 0;
            int digits = 0;
            // Every hex digit that follows belongs to the escape, as in C.
            while (i < line.size() && hex_value(line[i]) >= 0) {
                value = value * 16 + hex_value(line[i++]);
                ++digits;
                // Checked after each digit, so a long run fails as soon as it passes 0xFF. For
                // example, \x100 fails at its third digit.
                if (value > 0xFF) {
                    error.message = "escape \\x out of range in a text";
                    return std::nullopt;
                }
            }
            if (digits == 0) {
                error.message = "escape \\x without hex digits in a text";
                return std::nullopt;
            }
            text += static_cast<char>(value);
            break;
        }
        default:
            // Takes up to three octal digits, so \101 is one character and \1012 is that character
            // followed by '2'. \777 is 511 and is rejected; \0 gives a NUL character inside the
            // text.
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n) {
                    value = value * 8 + (line[i++] - '0');
                }
                if (value > 0xFF) {
                    error.message = "octal escape out of range in a text";
                    return std::nullopt;
                }
                text += static_cast<char>(value);
                break;
            }
            error.message = std::string("unknown escape \\") + e + " in a text";
            return std::nullopt;
        }
    }
    // Reaching the end of the line without a closing quote, including after a trailing backslash.
    if (i >= line.size()) {
        error.message = "text without its closing quote";
        return std::nullopt;
    }
    ++i;
    return text;
}

// Returns an empty vector for a blank or comment-only line. '#' ends a word even without a space
// before it, so "frame 10# wait" gives two tokens. Returns nullopt, with `error` filled in, for a
// bad quoted text or a quote that touches a word.
std::optional<std::vector<Token>> tokenize(std::string_view line, LineError& error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i]))
            ++i;
        if (i == line.size() || line[i] == '#')
            return tokens;
        if (line[i] == '"') {
            std::optional<std::string> text = read_quoted(line, i, error);
            if (!text)
                return std::nullopt;
            // After a closing quote only a space, '#' or the end of the line may follow, so "a"b
            // is rejected.
            if (i < line.size() && !is_space(line[i]) && line[i] != '#') {
                error.message = "text runs into \"" + std::string(line.substr(i, 1)) + "\"";
                return std::nullopt;
            }
            tokens.push_back({*text, true});
            continue;
        }
        std::size_t start = i;
        while (i < line.size() && !is_space(line[i]) && line[i] != '#' && line[i] != '"')
            ++i;
        // A quote inside or right after a word, as in abc"def, is rejected rather than split into
        // two tokens.
        if (i < line.size() && line[i] == '"') {
            error.message =
                "stray quote after \"" + std::string(line.substr(start, i - start)) + "\"";
            return std::nullopt;
        }
        tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
}

// Reads one argument token (two for a message) as its kind says.
class ArgReader {
  public:
    using Result = std::optional<LineError>;

    // `gauge` is the current gauge: element names are its elements'.
    ArgReader(const std::vector<Token>& tokens, std::string_view gauge)
        : tokens_(tokens), gauge_(gauge) {}

    // The value of the argument at tokens_[i], appended to `values`.
    Result read(std::size_t i, const ArgumentRow& arg, std::vector<ArgValue>& values) const {
        // Callers guarantee that the tokens this kind needs exist: `fits` checked the count, and
        // for `message` that covers tokens_[i + 1]. Every kind except keyword appends at most one
        // value, and only when reading succeeds.
        switch (arg.kind) {
        case ArgKind::name:
            return name(i, values);
        case ArgKind::variable:
            return keep<uint32_t>(values, [&](uint32_t& out) {
                return number_or_name(i, arg.what, out, variable_by_name);
            });
        case ArgKind::element:
            return keep<uint32_t>(values, [&](uint32_t& out) { return element(i, arg.what, out); });
        case ArgKind::coordinate:
            return keep<int32_t>(values, [&](int32_t& out) { return signed32(i, arg.what, out); });
        case ArgKind::frame_count:
            // The limit is checked after the number has been read as unsigned. For example,
            // "2000000" fails with "... above the limit of 1000000".
            return keep<uint32_t>(values, [&](uint32_t& out) -> Result {
                if (Result r = unsigned32(i, arg.what, out))
                    return r;
                if (out > MAX_FRAME_COUNT) {
                    return fail(std::string(arg.what) + " " + quoted(i) + " above the limit of " +
                                std::to_string(MAX_FRAME_COUNT));
                }
                return std::nullopt;
            });
        case ArgKind::real:
            return keep<double>(values, [&](double& out) { return real(i, out); });
        case ArgKind::light_level:
            return keep<double>(values, [&](double& out) -> Result {
                if (Result r = real(i, out))
                    return r;
                // Written as a negated range test, so a NaN also fails.
                if (!(out >= 0.0 && out <= 1.0))
                    return fail(std::string(arg.what) + " " + quoted(i) +
                                " is not between 0 and 1");
                return std::nullopt;
            });
        case ArgKind::word:
            return keep<uint32_t>(values, [&](uint32_t& out) { return word32(i, arg.what, out); });
        case ArgKind::raw:
            return keep<uint64_t>(values, [&](uint64_t& out) { return raw(i, arg.what, out); });
        case ArgKind::text:
            if (!tokens_[i].quoted)
                return fail("expected a quoted text, got " + tokens_[i].text);
            values.emplace_back(tokens_[i].text);
            return std::nullopt;
        case ArgKind::keyword:
            // A keyword appends no value, so `build` receives nothing for it.
            return std::nullopt; // matched with the command's shape
        case ArgKind::event:
            return keep<KeyEventRecord>(values, [&](KeyEventRecord& out) { return event(i, out); });
        case ArgKind::message:
            if (!tokens_[i + 1].quoted)
                return fail("expected a quoted message text, got " + tokens_[i + 1].text);
            values.emplace_back(MessageBoxRecord{tokens_[i].text, tokens_[i + 1].text});
            return std::nullopt;
        case ArgKind::call:
            return keep<ElementCallRecord>(values,
                                           [&](ElementCallRecord& out) { return call(i, out); });
        case ArgKind::block:
            // Only an unquoted `none` means no block. A quoted "none" goes on to `word32`, which
            // rejects quoted text.
            if (!tokens_[i].quoted && tokens_[i].text == "none") {
                values.emplace_back(std::optional<uint32_t>());
                return std::nullopt;
            }
            return keep<std::optional<uint32_t>>(values,
                                                 [&](std::optional<uint32_t>& out) -> Result {
                                                     uint32_t word = 0;
                                                     if (Result r = word32(i, arg.what, word))
                                                         return r;
                                                     out = word;
                                                     return std::nullopt;
                                                 });
        case ArgKind::hidden_bit:
            return keep<uint32_t>(values, [&](uint32_t& out) -> Result {
                if (Result r = unsigned32(i, arg.what, out))
                    return r;
                if (out > 1)
                    return fail(std::string(arg.what) + " must be 0 or 1, got " + tokens_[i].text);
                return std::nullopt;
            });
        case ArgKind::image:
            return keep<double>(values, [&](double& out) -> Result {
                if (Result r = real(i, out))
                    return r;
                // The value is read as a real, so "1.0" and "-1" pass, while "0.5" fails.
                if (out != -1.0 && out != 0.0 && out != 1.0)
                    return fail(std::string(arg.what) + " must be -1, 0 or 1, got " +
                                tokens_[i].text);
                return std::nullopt;
            });
        case ArgKind::picture_name:
            return keep<std::string>(values, [&](std::string& out) -> Result {
                if (Result r = bare(i))
                    return r;
                out = tokens_[i].text;
                return picture_name(out);
            });
        case ArgKind::repeat_count:
        // Both kinds belong only to the repeat row, which `parse_line` never chooses. Reaching
        // here means a repeat was nested.
        case ArgKind::command:
            // A repeat is taken off the line before its command is read.
            return fail("repeat cannot repeat a repeat");
        case ArgKind::seq_item:
        case ArgKind::seq_or_call:
            return keep<SequenceItem>(values, [&](SequenceItem& out) {
                return sequence_item(i, arg.kind == ArgKind::seq_or_call, out);
            });
        case ArgKind::style_owner:
            return keep<MessageStyleRecord>(
                values, [&](MessageStyleRecord& out) { return message_style(i, out); });
        case ArgKind::resource:
            return keep<ResourceName>(values, [&](ResourceName& out) { return resource(i, out); });
        case ArgKind::file:
            // A file may be a bare word or a quoted text; only an empty quoted text is rejected.
            if (tokens_[i].text.empty())
                return fail("expected a file name, got an empty text");
            values.emplace_back(tokens_[i].text);
            return std::nullopt;
        case ArgKind::area_index:
            return keep<uint32_t>(values,
                                  [&](uint32_t& out) { return unsigned32(i, arg.what, out); });
        case ArgKind::area_fields:
        case ArgKind::element_fields:
            return keep<std::vector<RecordField>>(
                values, [&](std::vector<RecordField>& out) { return fields(i, arg, out); });
        }
        // Reached only for a value outside the enumerators handled above.
        return fail("internal: an argument of no kind");
    }

    // How many tokens the item of the argument at tokens[i] takes: a
    // sequence item's first word says which kind of item it is.
    static std::size_t width(const ArgumentRow& arg, const std::vector<Token>& tokens,
                             std::size_t i) {
        // A sequence item takes its keyword plus one value, or plus caption and text for
        // `message`, giving 3 tokens. When `i` is past the end the width is 2, so `fits` finds too
        // few tokens.
        if (arg.kind == ArgKind::message)
            return 2;
        if (arg.kind == ArgKind::seq_item || arg.kind == ArgKind::seq_or_call) {
            const bool message =
                i < tokens.size() && !tokens[i].quoted && tokens[i].text == "message";
            return message ? 3 : 2;
        }
        return 1;
    }

  private:
    // Errors made here never set `unknown_name`; only a failed name lookup does.
    static LineError fail(std::string message) { return LineError{std::move(message)}; }
    std::string quoted(std::size_t i) const { return "\"" + tokens_[i].text + "\""; }

    template <typename T, typename Read>
    static Result keep(std::vector<ArgValue>& values, Read read) {
        // The value starts default-constructed and is appended only when `read` succeeds, so
        // `values` never holds a partly read argument.
        T value{};
        if (Result r = read(value))
            return r;
        values.emplace_back(std::move(value));
        return std::nullopt;
    }

    // A whole number, or a name that `look_up` turns into one.
    template <typename LookUp>
    Result number_or_name(std::size_t i, const char* what, uint32_t& out, LookUp look_up) const {
        // A quoted token, or one starting with a digit, sign or point, is read as a number, and
        // number parsing rejects quoted text. A failed lookup returns its message and sets
        // `unknown_name`.
        if (tokens_[i].quoted || !looks_like_name(tokens_[i].text))
            return unsigned32(i, what, out);
        NameLookup found = look_up(tokens_[i].text);
        if (!found.value)
            return LineError{found.error, true};
        out = *found.value;
        return std::nullopt;
    }
    Result element(std::size_t i, const char* what, uint32_t& out) const {
        return number_or_name(i, what, out,
                              [&](std::string_view name) { return element_by_name(gauge_, name); });
    }

    Result bare(std::size_t i) const {
        if (tokens_[i].quoted)
            return fail("expected a name or number, got text " + quoted(i));
        return std::nullopt;
    }
    Result name(std::size_t i, std::vector<ArgValue>& values) const {
        if (Result r = bare(i))
            return r;
        values.emplace_back(tokens_[i].text);
        return std::nullopt;
    }

    // Integers that must fit `max`, or down to `min` when negative.
    Result integer(std::size_t i, int64_t min, uint64_t max, const char* what, int64_t& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<IntegerLiteral> literal = parse_integer_literal(tokens_[i].text);
        if (!literal)
            return fail("malformed number " + quoted(i));
        if (literal->negative) {
            uint64_t lowest = min < 0 ? static_cast<uint64_t>(-(min + 1)) + 1 : 0;
            if (literal->magnitude > lowest) {
                return fail(std::string(what) + " " + quoted(i) + " out of range");
            }
            // The subtraction is done in uint64_t; `magnitude` is at most `lowest`, so the value
            // converted back to int64_t lies between `min` and 0.
            out = static_cast<int64_t>(0 - literal->magnitude);
        } else {
            if (literal->magnitude > max)
                return fail(std::string(what) + " " + quoted(i) + " out of range");
            out = static_cast<int64_t>(literal->magnitude);
        }
        return std::nullopt;
    }
    Result unsigned32(std::size_t i, const char* what, uint32_t& out) const {
        int64_t value = 0;
        if (Result r = integer(i, 0, UINT32_MAX, what, value))
            return r;
        out = static_cast<uint32_t>(value);
        return std::nullopt;
    }
    Result signed32(std::size_t i, const char* what, int32_t& out) const {
        int64_t value = 0;
        if (Result r = integer(i, INT32_MIN, INT32_MAX, what, value))
            return r;
        out = static_cast<int32_t>(value);
        return std::nullopt;
    }
    // A 32-bit word: 0 to 0xFFFFFFFF, or a negative value as its two's complement.
    Result word32(std::size_t i, const char* what, uint32_t& out) const {
        int64_t value = 0;
        if (Result r = integer(i, INT32_MIN, UINT32_MAX, what, value))
            return r;
        out = static_cast<uint32_t>(value);
        return std::nullopt;
    }
    // Takes the literal's full 64-bit magnitude; only a negative sign is rejected.
    Result raw(std::size_t i, const char* what, uint64_t& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<IntegerLiteral> literal = parse_integer_literal(tokens_[i].text);
        if (!literal)
            return fail("malformed number " + quoted(i));
        if (literal->negative)
            return fail(std::string(what) + " " + quoted(i) + " must not be negative");
        out = literal->magnitude;
        return std::nullopt;
    }
    Result real(std::size_t i, double& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<double> value = parse_real_literal(tokens_[i].text);
        if (!value)
            return fail("malformed number " + quoted(i));
        out = *value;
        return std::nullopt;
    }

    // "ID:PARAM" and "SERVICE:INDEX": the two halves read as tokens of their own.
    std::optional<std::pair<Token, Token>> halves(std::size_t i) const {
        const std::string& pair = tokens_[i].text;
        std::size_t colon = pair.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        return std::pair<Token, Token>{{pair.substr(0, colon), false},
                                       {pair.substr(colon + 1), false}};
    }
    // Wraps both halves in a two-token reader so they follow the usual rules. The id may be a key
    // event name or a number, and the parameter is a signed 32-bit number.
    Result event(std::size_t i, KeyEventRecord& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<std::pair<Token, Token>> parts = halves(i);
        if (!parts)
            return fail("expected ID:PARAM, got " + quoted(i));
        const std::vector<Token> pair = {parts->first, parts->second};
        const ArgReader part(pair, gauge_);
        if (Result r = part.number_or_name(0, "event id", out.id, key_event_by_name))
            return r;
        return part.signed32(1, "event parameter", out.param);
    }
    // Only the three single-element services are accepted. The index may be an element name of the
    // current gauge and is stored as decimal text. For example, if "needle" is element 7,
    // "element_plot:needle" gives {"element_plot", "7"}.
    Result call(std::size_t i, ElementCallRecord& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<std::pair<Token, Token>> parts = halves(i);
        if (!parts)
            return fail("expected SERVICE:INDEX, got " + quoted(i));
        const std::string& service = parts->first.text;
        if (service != "element_update" && service != "element_erase" &&
            service != "element_plot") {
            return fail("unknown single-element service \"" + service + "\"");
        }
        const std::vector<Token> pair = {parts->second};
        uint32_t index = 0;
        if (Result r = ArgReader(pair, gauge_).element(0, "index", index))
            return r;
        out = {service, std::to_string(index)};
        return std::nullopt;
    }

    // "event ID:PARAM", "sound NAME", "message CAPTION \"TEXT\"", and where
    // calls may stand, "call SERVICE:INDEX".
    Result sequence_item(std::size_t i, bool calls, SequenceItem& out) const {
        const std::string kinds =
            calls ? "event, sound, message or call" : "event, sound or message";
        const std::string& kind = tokens_[i].text;
        // "call" is accepted only where `calls` is set; elsewhere it fails with the shorter list
        // of kinds.
        if (tokens_[i].quoted || (kind != "event" && kind != "sound" && kind != "message" &&
                                  (kind != "call" || !calls))) {
            return fail("expected a sequence item (" + kinds + "), got " +
                        (tokens_[i].quoted ? "text " : "") + quoted(i));
        }
        // Checks that the value tokens exist, because `fits` may have counted an item that runs
        // past the line's end.
        if (i + 1 >= tokens_.size() || (kind == "message" && i + 2 >= tokens_.size()))
            return fail("sequence item " + kind + " without its value");
        if (kind == "event") {
            KeyEventRecord event{};
            if (Result r = this->event(i + 1, event))
                return r;
            out.what = event;
        } else if (kind == "sound") {
            if (Result r = bare(i + 1))
                return r;
            out.what = SoundRecord{tokens_[i + 1].text};
        } else if (kind == "message") {
            if (!tokens_[i + 2].quoted)
                return fail("expected a quoted message text, got " + tokens_[i + 2].text);
            out.what = MessageBoxRecord{tokens_[i + 1].text, tokens_[i + 2].text};
        } else {
            ElementCallRecord call;
            if (Result r = this->call(i + 1, call))
                return r;
            out.what = call;
        }
        return std::nullopt;
    }

    // "0x0:active": a style word and the owner, active or none.
    Result message_style(std::size_t i, MessageStyleRecord& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<std::pair<Token, Token>> parts = halves(i);
        if (!parts)
            return fail("expected STYLE:OWNER, got " + quoted(i));
        const std::vector<Token> style = {parts->first};
        if (Result r = ArgReader(style, gauge_).word32(0, "message style", out.style))
            return r;
        if (parts->second.text == "active")
            out.owner = MessageOwner::active;
        else if (parts->second.text == "none")
            out.owner = MessageOwner::none;
        else
            return fail("message owner \"" + parts->second.text + "\" is not active or none");
        return std::nullopt;
    }

    // NAME, or GAUGE:NAME: the resource of module GAUGE only.
    Result resource(std::size_t i, ResourceName& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<std::pair<Token, Token>> parts = halves(i);
        if (!parts) {
            out = {"", tokens_[i].text};
            return std::nullopt;
        }
        out = {parts->first.text, parts->second.text};
        if (out.gauge.empty() || out.name.empty() || out.name.find(':') != std::string::npos)
            return fail("expected NAME or GAUGE:NAME, got " + quoted(i));
        return std::nullopt;
    }

    // From tokens_[i] to the line's end: FIELD VALUE... for each field named.
    Result fields(std::size_t i, const ArgumentRow& arg, std::vector<RecordField>& out) const {
        const std::vector<FieldRow>& known = record_field_rows(arg.kind);
        while (i < tokens_.size()) {
            if (Result r = bare(i))
                return r;
            const std::string& name = tokens_[i].text;
            const FieldRow* row = nullptr;
            std::string names;
            for (const FieldRow& field : known) {
                names += std::string(names.empty() ? "" : ", ") + field.name;
                if (name == field.name)
                    row = &field;
            }
            if (row == nullptr)
                return fail("unknown " + std::string(arg.what) + " " + quoted(i) +
                            " (fields: " + names + ")");
            for (const RecordField& seen : out) {
                if (seen.name == name)
                    return fail(std::string(arg.what) + " " + name + " given twice");
            }
            const std::size_t count = field_value_count(*row);
            // Counts the tokens left after the field's name; too few gives the placeholders as the
            // usage.
            if (tokens_.size() - i - 1 < count)
                return fail(std::string(arg.what) + " " + name + " takes " + row->placeholders);
            RecordField field{name, {}};
            for (std::size_t n = 1; n <= count; ++n) {
                int64_t value = 0;
                // The range follows the field's FieldValue: coordinate is signed 32-bit, word
                // allows INT32_MIN to UINT32_MAX, and count is 0 to UINT32_MAX.
                Result r = row->value == FieldValue::coordinate
                               ? integer(i + n, INT32_MIN, INT32_MAX, name.c_str(), value)
                           : row->value == FieldValue::word
                               ? integer(i + n, INT32_MIN, UINT32_MAX, name.c_str(), value)
                               : integer(i + n, 0, UINT32_MAX, name.c_str(), value);
                if (r)
                    return r;
                // A word is kept as its 32 bits: -1 is 0xFFFFFFFF.
                if (row->value == FieldValue::word)
                    value = static_cast<int64_t>(static_cast<uint32_t>(value));
                field.values.push_back(value);
            }
            out.push_back(std::move(field));
            i += count + 1;
        }
        return std::nullopt;
    }

    // A snapshot's name becomes a file name: letters, digits, '_', '-' and
    // '.', not starting with '.'.
    static Result picture_name(const std::string& text) {
        // The name must be 1 to 64 allowed characters and must not start with '.'. For example,
        // "a.b" passes, while ".a" and "" fail.
        bool ok = !text.empty() && text.size() <= 64 && text[0] != '.';
        for (char c : text) {
            bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            ok = ok && allowed;
        }
        if (!ok) {
            return fail(
                "snapshot name \"" + text +
                "\" must be up to 64 letters, digits, '_', '-' or '.', not starting with '.'");
        }
        return std::nullopt;
    }

    // Holds a reference, so a reader must not outlive its token vector; the readers made inside
    // `event`, `call` and `message_style` are used only within that call.
    const std::vector<Token>& tokens_;
    std::string_view gauge_;
};

std::size_t word_count(const CommandRow& row) {
    // Any space counts as two words; command words in the table are taken to have at most one
    // space.
    return std::string_view(row.words).find(' ') == std::string_view::npos ? 1 : 2;
}

// n == 0 gives the first word, or all of `words` if there is no space. Any other n gives
// everything after the first space, or an empty view for a one-word command.
std::string_view word_at(const CommandRow& row, std::size_t n) {
    std::string_view words = row.words;
    std::size_t space = words.find(' ');
    if (n == 0)
        return words.substr(0, space);
    return space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
}

// Whether the arguments after the command's words have the command's shape:
// as many tokens as its arguments take, and each keyword in its place.
bool fits(const CommandRow& row, const std::vector<Token>& tokens, std::size_t first) {
    // Steps `i` over each argument's width without reading values. A single argument needs all its
    // tokens, and an optional one is taken only if it fits whole. An `any` argument consumes items
    // to the end and must land exactly on it. A `rest` argument needs at least two tokens. For
    // example, for "frame N" with tokens {frame, 10} and first = 1, the width is 1 and i ends at
    // 2, the token count, so the row fits.
    std::size_t i = first;
    for (const ArgumentRow& arg : row.args) {
        std::size_t width = ArgReader::width(arg, tokens, i);
        std::size_t left = tokens.size() - i;
        switch (arg.count) {
        case ArgCount::one:
            if (left < width)
                return false;
            // A keyword must be unquoted and equal to its placeholder as written.
            if (arg.kind == ArgKind::keyword &&
                (tokens[i].quoted || tokens[i].text != arg.placeholder)) {
                return false;
            }
            i += width;
            break;
        case ArgCount::optional:
            if (left >= width)
                i += width;
            break;
        case ArgCount::any:
            while (i < tokens.size())
                i += ArgReader::width(arg, tokens, i);
            if (i != tokens.size())
                return false;
            break;
        case ArgCount::rest:
            // At least a field and its value; the kind reads them later.
            if (left < 2)
                return false;
            i = tokens.size();
            break;
        }
    }
    return i == tokens.size();
}

// Joins the alternatives with " | " after a single "usage: ".
std::string usages(const std::vector<const CommandRow*>& rows) {
    std::string text = "usage: ";
    for (std::size_t n = 0; n < rows.size(); ++n)
        text += (n > 0 ? " | " : "") + command_usage(*rows[n]);
    return text;
}

// A family's usage: each member's in full, or for a large one the words
// that follow the first.
std::string family_usage(const std::vector<const CommandRow*>& members) {
    // A family of four or fewer rows gets every usage in full. A larger one gets "usage: fault
    // WHAT ... (WHAT: a, b)", where consecutive rows sharing a second word are named once.
    if (members.size() <= 4)
        return usages(members);
    std::string text = "usage: " + std::string(word_at(*members.front(), 0)) + " WHAT ... (WHAT: ";
    for (std::size_t n = 0; n < members.size(); ++n) {
        // Rows of one command (fault resource NAME, and with FILE) are one WHAT.
        if (n > 0 && word_at(*members[n], 1) == word_at(*members[n - 1], 1))
            continue;
        text += (n > 0 ? ", " : "") + std::string(word_at(*members[n], 1));
    }
    return text + ")";
}

// The command on one line, chosen from the table by its words and shape.
std::optional<LineError> parse_line(const std::vector<Token>& tokens, std::string_view gauge,
                                    CommandBody& out) {
    // Expects at least one token; the caller skips empty lines before calling.
    if (tokens[0].quoted)
        return LineError{"a line starts with a command, not with text \"" + tokens[0].text + "\""};
    std::vector<const CommandRow*> named;
    for (const CommandRow& row : scenario_command_table()) {
        // The repeat row is left out because `repeat` has already been taken off the line.
        if (word_at(row, 0) == tokens[0].text && row.role != CommandRole::repeats)
            named.push_back(&row);
    }
    if (named.empty())
        return LineError{"unknown command \"" + tokens[0].text + "\""};
    // A word that heads a family (fault, expect, aircraft): the second word
    // names the member.
    std::size_t words = word_count(*named.front());
    if (words == 2) {
        if (tokens.size() < 2)
            return LineError{family_usage(named)};
        if (tokens[1].quoted)
            return LineError{"expected a name or number, got text \"" + tokens[1].text + "\""};
        std::erase_if(named,
                      [&](const CommandRow* row) { return word_at(*row, 1) != tokens[1].text; });
        if (named.empty())
            return LineError{"unknown command \"" + tokens[0].text + " " + tokens[1].text + "\""};
    }
    const CommandRow* chosen = nullptr;
    // The first fitting row in table order wins, so the table's order decides between rows with
    // the same words.
    for (const CommandRow* row : named) {
        if (chosen == nullptr && fits(*row, tokens, words))
            chosen = row;
    }
    if (chosen == nullptr)
        return LineError{usages(named)};

    const ArgReader reader(tokens, gauge);
    std::vector<ArgValue> values;
    std::size_t i = words;
    for (const ArgumentRow& arg : chosen->args) {
        // A `rest` argument hands the reader the whole remainder of the line as one value.
        if (arg.count == ArgCount::rest) {
            if (std::optional<LineError> failed = reader.read(i, arg, values))
                return failed;
            i = tokens.size();
            continue;
        }
        // The reading end is `i + width` for a single argument. For an optional one it is capped
        // at the token count, so an absent optional reads nothing. For `any` it is the line's end,
        // and each item's width is measured as it is read.
        const std::size_t end = arg.count == ArgCount::one ? i + ArgReader::width(arg, tokens, i)
                                : arg.count == ArgCount::optional
                                    ? std::min(tokens.size(), i + ArgReader::width(arg, tokens, i))
                                    : tokens.size();
        while (i < end) {
            if (std::optional<LineError> failed = reader.read(i, arg, values))
                return failed;
            i += ArgReader::width(arg, tokens, i);
        }
    }
    // `values` holds one entry for each value-giving argument, one for each `any` item, and none
    // for keywords or an absent optional, which is what `build` expects.
    out = chosen->build(values);
    return std::nullopt;
}

const CommandRow& repeat_row() {
    for (const CommandRow& row : scenario_command_table()) {
        if (row.role == CommandRole::repeats)
            return row;
    }
    // Returns the first row only if the table has no repeat row; the result is used only for the
    // usage text.
    return scenario_command_table().front();
}

// "repeat N COMMAND...": takes the count off the front and leaves the
// command to be parsed as usual.
std::optional<LineError> take_repeat(std::vector<Token>& tokens, uint32_t& copies) {
    // A repeat needs at least three tokens: the keyword, the count and one word of the command.
    if (tokens.size() < 3)
        return LineError{"usage: " + command_usage(repeat_row())};
    std::optional<IntegerLiteral> literal;
    if (!tokens[1].quoted)
        literal = parse_integer_literal(tokens[1].text);
    // The count must be an unquoted whole number from 1 to MAX_REPEAT_COUNT; a quoted count leaves
    // `literal` empty and fails here.
    if (!literal || literal->negative || literal->magnitude == 0 ||
        literal->magnitude > MAX_REPEAT_COUNT) {
        return LineError{"repeat count \"" + tokens[1].text + "\" is not a number from 1 to " +
                         std::to_string(MAX_REPEAT_COUNT)};
    }
    if (!tokens[2].quoted && tokens[2].text == "repeat")
        return LineError{"repeat cannot repeat a repeat"};
    copies = static_cast<uint32_t>(literal->magnitude);
    // Removes `repeat N`, so "repeat 5 frame 1" leaves {frame, 1} with copies = 5.
    tokens.erase(tokens.begin(), tokens.begin() + 2);
    return std::nullopt;
}

// The gauge a command makes current, if it is `gauge` or `use`: element
// names after it are that gauge's.
std::optional<std::string> gauge_made_current(const CommandBody& body) {
    if (const auto* action = std::get_if<ScenarioAction>(&body)) {
        if (const auto* gauge = std::get_if<act::Gauge>(action))
            return gauge->name;
        if (const auto* use = std::get_if<act::Use>(action))
            return use->name;
    }
    return std::nullopt;
}

} // namespace

std::string ScenarioParseError::describe() const {
    // Formats as "FILE:LINE: MESSAGE".
    return file + ":" + std::to_string(line) + ": " + message;
}

ParsedScenario parse_scenario(std::string_view text, const std::string& file_name) {
    // Starts with a default position and discards it afterwards, for a text parsed as a whole.
    ScenarioPosition start;
    return parse_scenario(text, file_name, start);
}

ParsedScenario parse_scenario(std::string_view text, const std::string& file_name,
                              ScenarioPosition& at) {
    ParsedScenario parsed;
    std::size_t repeated = 0;
    std::string current_gauge = at.current_gauge;
    // Continues from `at`, so a file read in parts keeps counting lines and keeps its current
    // gauge. The count is raised before each line, so the first line is `at.line` + 1.
    int line_number = at.line;
    std::size_t start = 0;
    // `<=` makes the text after the last newline a line too, even when it is empty; such an empty
    // line is then skipped as blank.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        // A CRLF line ending is read the same as LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        LineError error;
        std::optional<std::vector<Token>> tokens = tokenize(line, error);
        // When `tokens` is nullopt, `error` already holds the message and the line falls through
        // to the failure below.
        if (tokens && tokens->empty())
            continue;
        ScenarioCommand command{};
        command.line = line_number;
        uint32_t copies = 1;
        // A quoted "repeat" is not the keyword, so the line goes to `parse_line`, which rejects a
        // line that starts with text.
        if (tokens && !(*tokens)[0].quoted && (*tokens)[0].text == "repeat") {
            if (std::optional<LineError> failed = take_repeat(*tokens, copies)) {
                error = *failed;
                tokens.reset();
            } else if ((repeated += copies - 1) > MAX_REPEATED_COMMANDS) {
                error.message = "repeats add more than " + std::to_string(MAX_REPEATED_COMMANDS) +
                                " commands to the file";
                tokens.reset();
            }
        }
        if (tokens) {
            if (std::optional<LineError> failed = parse_line(*tokens, current_gauge, command.what))
                error = *failed;
            else {
                // The current gauge changes only after the line has parsed, so the `gauge` or
                // `use` line itself is read against the previous gauge.
                if (std::optional<std::string> gauge = gauge_made_current(command.what))
                    current_gauge = std::move(*gauge);
                // Every copy is the same command and carries the same line number.
                for (uint32_t i = 1; i < copies; ++i)
                    parsed.commands.push_back(command);
                parsed.commands.push_back(std::move(command));
                continue;
            }
        }
        // The first failure ends the parse with no commands, and `at` is left unchanged.
        parsed.ok = false;
        parsed.error = {file_name, line_number, error.message, error.unknown_name};
        parsed.commands.clear();
        return parsed;
    }
    // A part that ends its last line leaves no line of its own after it.
    at = {std::move(current_gauge),
          text.empty() || text.back() != '\n' ? line_number : line_number - 1};
    return parsed;
}
