/*
 * Parses scenario text into a list of ScenarioCommand, one line at a time. Each line is split into
 * tokens: bare words, or quoted texts with C-style escapes, with '#' outside quotes starting a
 * comment. An optional "repeat N" prefix is then removed, and LineParser dispatches on the first
 * word to fill one command, checking argument counts and number ranges. Blank and comment-only
 * lines are skipped but still counted. The first bad line stops the whole parse: the commands are
 * cleared, ok becomes false, and the error carries the file name, the line number and the message.
 */
#include "host/scenario_parser.h"

#include <limits>
#include <optional>

#include "host/number_literal.h"

namespace {

// `quoted` tells text written in quotes apart from a bare word. The name and number helpers reject
// quoted tokens, and the keyword tests ("raw", "none", "repeat") only match unquoted ones.
struct Token {
    std::string text;
    bool quoted;
};

// A parse failure inside one line; the line number is added by the caller.
struct LineError {
    std::string message;
};

// Newlines never reach this test, because parse_scenario splits on them and removes one trailing
// '\r'. A '\r' anywhere else is not space.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Returns -1 for a non-hex character, so the \x loop can use it as its stopping test.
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
    // Skips the opening quote.
    ++i;
    while (i < line.size() && line[i] != '"') {
        char c = line[i++];
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the line's last character leaves the loop with i at the end, which then
        // reports the missing closing quote.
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
                // The value is checked after each digit, so "\x100" fails instead of wrapping.
                // Leading zeros are fine: "\x0041" stays at 0x41.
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
            // An octal escape takes at most three digits. "\1234" is octal 123 (value 83) followed
            // by the character '4'.
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n) {
                    value = value * 8 + (line[i++] - '0');
                }
                // Three octal digits can reach 0777 (511), so "\400" and above are rejected.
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
    if (i >= line.size()) {
        error.message = "text without its closing quote";
        return std::nullopt;
    }
    // Steps past the closing quote, so the caller sees what follows it.
    ++i;
    return text;
}

std::optional<std::vector<Token>> tokenize(std::string_view line, LineError& error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i]))
            ++i;
        // A '#' reached here, outside any quote, ends the line. Inside quotes, read_quoted keeps
        // '#' as text.
        if (i == line.size() || line[i] == '#')
            return tokens;
        if (line[i] == '"') {
            std::optional<std::string> text = read_quoted(line, i, error);
            if (!text)
                return std::nullopt;
            // A quoted text must be followed by space, '#' or the end of the line, so "a"b is
            // rejected.
            if (i < line.size() && !is_space(line[i]) && line[i] != '#') {
                error.message = "text runs into \"" + std::string(line.substr(i, 1)) + "\"";
                return std::nullopt;
            }
            tokens.push_back({*text, true});
            continue;
        }
        std::size_t start = i;
        // A bare word ends at space, '#' or a quote. A quote directly after a word is an error
        // instead of starting a new token.
        while (i < line.size() && !is_space(line[i]) && line[i] != '#' && line[i] != '"')
            ++i;
        if (i < line.size() && line[i] == '"') {
            error.message =
                "stray quote after \"" + std::string(line.substr(start, i - start)) + "\"";
            return std::nullopt;
        }
        tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
}

// Holds one line's tokens and writes into the caller's command. Each helper returns an empty
// optional on success, so callers can chain `if (Result r = ...) return r;`. The kind is set
// before the arguments are checked, so a failed line leaves it set, but parse_scenario then throws
// the whole result away.
class LineParser {
  public:
    LineParser(std::vector<Token> tokens, ScenarioCommand& command)
        : tokens_(std::move(tokens)), command_(command) {}

    std::optional<LineError> parse();

  private:
    using Result = std::optional<LineError>;

    static LineError fail(std::string message) { return LineError{std::move(message)}; }
    const std::string& word() const { return tokens_[0].text; }
    // `arguments` counts the tokens after the command word. tokens_ is never empty here: empty
    // lines are skipped, and take_repeat leaves at least one token.
    Result arity(std::size_t arguments, const char* usage) const {
        if (tokens_.size() - 1 != arguments)
            return fail("usage: " + std::string(usage));
        return std::nullopt;
    }
    Result bare(std::size_t i) const {
        if (tokens_[i].quoted)
            return fail("expected a name or number, got text " + quoted(i));
        return std::nullopt;
    }
    std::string quoted(std::size_t i) const { return "\"" + tokens_[i].text + "\""; }

    // Integers that must fit `max`, or down to `min` when negative.
    Result integer(std::size_t i, int64_t min, uint64_t max, const char* what, int64_t& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<IntegerLiteral> literal = parse_integer_literal(tokens_[i].text);
        if (!literal)
            return fail("malformed number " + quoted(i));
        if (literal->negative) {
            // The most negative value allowed is -min, computed without negating min directly.
            // With min = INT32_MIN this gives 2147483648. With min = 0 it gives 0, so only "-0"
            // passes.
            uint64_t lowest = min < 0 ? static_cast<uint64_t>(-(min + 1)) + 1 : 0;
            if (literal->magnitude > lowest) {
                return fail(std::string(what) + " " + quoted(i) + " out of range");
            }
            // Unsigned subtraction wraps to the two's complement, so the cast gives the negative
            // value: magnitude 5 becomes -5.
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
        // A negative word keeps its bit pattern: -1 becomes 0xFFFFFFFF.
        out = static_cast<uint32_t>(value);
        return std::nullopt;
    }
    // No range is checked here. Commands such as light and expect image limit the value
    // themselves.
    Result real(std::size_t i, double& out) const {
        if (Result r = bare(i))
            return r;
        std::optional<double> value = parse_real_literal(tokens_[i].text);
        if (!value)
            return fail("malformed number " + quoted(i));
        out = *value;
        return std::nullopt;
    }
    // The bare token is taken as written, with no character rules. Snapshot names get those from
    // picture_name.
    Result name(std::size_t i, std::string& out) const {
        if (Result r = bare(i))
            return r;
        out = tokens_[i].text;
        return std::nullopt;
    }

    Result parse_fault();
    Result parse_aircraft();
    Result picture_name(const std::string& text);
    Result parse_var();
    Result parse_expect();
    Result parse_events();
    Result parse_messages();
    Result parse_calls();

    std::vector<Token> tokens_;
    ScenarioCommand& command_;
};

LineParser::Result LineParser::parse() {
    if (tokens_[0].quoted)
        return fail("a line starts with a command, not with text " + quoted(0));
    const std::string& command = word();
    if (command == "fault")
        return parse_fault();
    if (command == "gauge" || command == "use") {
        command_.kind = command == "gauge" ? CommandKind::gauge : CommandKind::use;
        if (Result r = arity(1, command == "gauge" ? "gauge NAME" : "use NAME"))
            return r;
        return name(1, command_.name);
    }
    if (command == "var")
        return parse_var();
    if (command == "frame") {
        command_.kind = CommandKind::frame;
        // A bare "frame" means one frame. A count must fit 32 bits first, then stay within
        // MAX_FRAME_COUNT.
        if (tokens_.size() > 2)
            return fail("usage: frame [N]");
        command_.count = 1;
        if (tokens_.size() == 2) {
            if (Result r = unsigned32(1, "frame count", command_.count))
                return r;
            if (command_.count > MAX_FRAME_COUNT) {
                return fail("frame count " + quoted(1) + " above the limit of " +
                            std::to_string(MAX_FRAME_COUNT));
            }
        }
        return std::nullopt;
    }
    if (command == "click") {
        command_.kind = CommandKind::click;
        if (Result r = arity(2, "click X Y"))
            return r;
        if (Result r = signed32(1, "X", command_.x))
            return r;
        return signed32(2, "Y", command_.y);
    }
    if (command == "kill" || command == "install" || command == "initialize") {
        command_.kind = command == "kill"      ? CommandKind::kill
                        : command == "install" ? CommandKind::install
                                               : CommandKind::initialize;
        // The usage shown is just the command word, because these commands take no arguments.
        return arity(0, command.c_str());
    }
    if (command == "expect")
        return parse_expect();
    if (command == "snapshot") {
        command_.kind = CommandKind::snapshot;
        if (Result r = arity(1, "snapshot NAME"))
            return r;
        if (Result r = name(1, command_.name))
            return r;
        // The name is checked twice: first as a bare token, then for the characters a file name
        // may hold.
        return picture_name(command_.name);
    }
    if (command == "light") {
        command_.kind = CommandKind::light;
        if (Result r = arity(1, "light LEVEL"))
            return r;
        if (Result r = real(1, command_.real))
            return r;
        // The test is written as a negation, so a value that fails both comparisons, such as NaN,
        // is rejected as well.
        if (!(command_.real >= 0.0 && command_.real <= 1.0))
            return fail("light level " + quoted(1) + " is not between 0 and 1");
        return std::nullopt;
    }
    if (command == "aircraft")
        return parse_aircraft();
    return fail("unknown command \"" + command + "\"");
}

// A snapshot's name becomes a file name: letters, digits, '_', '-' and '.',
// not starting with '.'.
LineParser::Result LineParser::picture_name(const std::string& text) {
    // `ok` is combined across every character, so a single disallowed character, an empty name or
    // more than 64 characters fails.
    bool ok = !text.empty() && text.size() <= 64 && text[0] != '.';
    for (char c : text) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
        ok = ok && allowed;
    }
    if (!ok) {
        return fail("snapshot name \"" + text +
                    "\" must be up to 64 letters, digits, '_', '-' or '.', not starting with '.'");
    }
    return std::nullopt;
}

LineParser::Result LineParser::parse_aircraft() {
    const char* usage = "aircraft start [PRESET] | aircraft stop";
    if (tokens_.size() < 2)
        return fail(std::string("usage: ") + usage);
    if (Result r = bare(1))
        return r;
    // The subcommand must be an unquoted word.
    const std::string& what = tokens_[1].text;
    if (what == "start") {
        command_.kind = CommandKind::aircraft_start;
        if (tokens_.size() > 3)
            return fail("usage: aircraft start [PRESET]");
        // Without a preset, the name stays empty.
        if (tokens_.size() == 3)
            return name(2, command_.name);
        return std::nullopt;
    }
    if (what == "stop") {
        command_.kind = CommandKind::aircraft_stop;
        if (tokens_.size() != 2)
            return fail("usage: aircraft stop");
        return std::nullopt;
    }
    return fail("unknown aircraft command \"" + what + "\" (" + usage + ")");
}

LineParser::Result LineParser::parse_fault() {
    const char* usage =
        "fault resource NAME | fault sound-device | fault play | fault shared-block";
    if (tokens_.size() < 2)
        return fail(std::string("usage: ") + usage);
    if (Result r = bare(1))
        return r;
    const std::string& what = tokens_[1].text;
    if (what == "resource") {
        command_.kind = CommandKind::fault_resource;
        if (tokens_.size() != 3)
            return fail("usage: fault resource NAME");
        return name(2, command_.name);
    }
    // The three remaining faults take no argument. The check after them rejects any extra token
    // and names the fault in its usage message.
    if (what == "sound-device")
        command_.kind = CommandKind::fault_sound_device;
    else if (what == "play")
        command_.kind = CommandKind::fault_play;
    else if (what == "shared-block")
        command_.kind = CommandKind::fault_shared_block;
    else
        return fail("unknown fault \"" + what + "\"");
    if (tokens_.size() != 2)
        return fail("usage: fault " + what);
    return std::nullopt;
}

LineParser::Result LineParser::parse_var() {
    // The raw form is taken only with exactly four tokens and an unquoted "raw" as the third.
    // Anything else is parsed as var_real, so "var 5 raw" fails as a malformed number "raw".
    if (tokens_.size() == 4 && !tokens_[2].quoted && tokens_[2].text == "raw") {
        command_.kind = CommandKind::var_raw;
        if (Result r = unsigned32(1, "token", command_.token))
            return r;
        if (Result r = bare(3))
            return r;
        std::optional<IntegerLiteral> literal = parse_integer_literal(tokens_[3].text);
        if (!literal)
            return fail("malformed number " + quoted(3));
        if (literal->negative)
            return fail("raw value " + quoted(3) + " must not be negative");
        // Raw keeps the literal's full 64-bit magnitude, with no narrower limit.
        command_.raw = literal->magnitude;
        return std::nullopt;
    }
    command_.kind = CommandKind::var_real;
    if (Result r = arity(2, "var TOKEN VALUE | var TOKEN raw HEX"))
        return r;
    if (Result r = unsigned32(1, "token", command_.token))
        return r;
    return real(2, command_.real);
}

LineParser::Result LineParser::parse_expect() {
    if (tokens_.size() < 2)
        return fail("usage: expect WHAT ...");
    if (Result r = bare(1))
        return r;
    // Copied by value, because the erase below shifts the tokens a reference would point into.
    const std::string what = tokens_[1].text;
    // Shift so that tokens_[1] is the first argument.
    tokens_.erase(tokens_.begin());

    if (what == "text") {
        command_.kind = CommandKind::expect_text;
        if (Result r = arity(2, "expect text INDEX \"TEXT\""))
            return r;
        if (Result r = unsigned32(1, "index", command_.index))
            return r;
        // Unlike names, the expected text must be quoted; a bare word is rejected.
        if (!tokens_[2].quoted)
            return fail("expected a quoted text, got " + tokens_[2].text);
        command_.text = tokens_[2].text;
        return std::nullopt;
    }
    if (what == "color") {
        command_.kind = CommandKind::expect_color;
        if (Result r = arity(2, "expect color INDEX HEX"))
            return r;
        if (Result r = unsigned32(1, "index", command_.index))
            return r;
        // Goes through word32, so a negative colour is accepted as its two's complement.
        return word32(2, "colour", command_.word);
    }
    if (what == "hidden") {
        command_.kind = CommandKind::expect_hidden;
        if (Result r = arity(2, "expect hidden INDEX 0|1"))
            return r;
        if (Result r = unsigned32(1, "index", command_.index))
            return r;
        if (Result r = unsigned32(2, "hidden bit", command_.word))
            return r;
        if (command_.word > 1)
            return fail("hidden bit must be 0 or 1, got " + tokens_[2].text);
        return std::nullopt;
    }
    if (what == "image") {
        command_.kind = CommandKind::expect_image;
        if (Result r = arity(2, "expect image INDEX -1|0|1"))
            return r;
        if (Result r = unsigned32(1, "index", command_.index))
            return r;
        if (Result r = real(2, command_.real))
            return r;
        // Only the exact parsed values -1, 0 and 1 pass.
        if (command_.real != -1.0 && command_.real != 0.0 && command_.real != 1.0) {
            return fail("image must be -1, 0 or 1, got " + tokens_[2].text);
        }
        return std::nullopt;
    }
    if (what == "return") {
        command_.kind = CommandKind::expect_return;
        if (Result r = arity(2, "expect return INDEX VALUE"))
            return r;
        if (Result r = unsigned32(1, "index", command_.index))
            return r;
        return real(2, command_.real);
    }
    if (what == "events")
        return parse_events();
    if (what == "events-include") {
        // parse_events sets expect_events, so the kind is overwritten afterwards; it ends up right
        // even when parsing failed.
        Result r = parse_events();
        command_.kind = CommandKind::expect_events_include;
        return r;
    }
    if (what == "sounds" || what == "sounds-include") {
        command_.kind = what == "sounds" ? CommandKind::expect_sounds
                                         : CommandKind::expect_sounds_include;
        // There is no arity check, so any number of names, including none, is accepted.
        for (std::size_t i = 1; i < tokens_.size(); ++i) {
            command_.names.emplace_back();
            if (Result r = name(i, command_.names.back()))
                return r;
        }
        return std::nullopt;
    }
    if (what == "messages")
        return parse_messages();
    if (what == "calls")
        return parse_calls();
    if (what == "block") {
        command_.kind = CommandKind::expect_block;
        if (Result r = arity(1, "expect block VALUE|none"))
            return r;
        // Only an unquoted none selects block_none; any other argument must be a 32-bit word.
        if (!tokens_[1].quoted && tokens_[1].text == "none") {
            command_.block_none = true;
            return std::nullopt;
        }
        return word32(1, "block value", command_.word);
    }
    if (what == "var") {
        command_.kind = CommandKind::expect_var;
        if (Result r = arity(2, "expect var TOKEN VALUE"))
            return r;
        if (Result r = unsigned32(1, "token", command_.token))
            return r;
        return real(2, command_.real);
    }
    return fail("unknown check \"expect " + what + "\"");
}

// Each argument is ID:PARAM, split at its first colon. A throwaway LineParser holding a dummy
// command word in slot 0 reuses the number checks, so range errors read the same as elsewhere. For
// example, "0x10133:-1" gives id 0x10133 and param -1.
LineParser::Result LineParser::parse_events() {
    command_.kind = CommandKind::expect_events;
    for (std::size_t i = 1; i < tokens_.size(); ++i) {
        if (Result r = bare(i))
            return r;
        const std::string& pair = tokens_[i].text;
        // Only the first colon splits, so "1:2:3" leaves "2:3" as the parameter, which then fails
        // as malformed.
        std::size_t colon = pair.find(':');
        if (colon == std::string::npos)
            return fail("expected ID:PARAM, got \"" + pair + "\"");
        Token id{pair.substr(0, colon), false};
        Token param{pair.substr(colon + 1), false};
        LineParser part(
            {
                {"", false},
                id, param
        },
            command_);
        KeyEventRecord event{};
        if (Result r = part.unsigned32(1, "event id", event.id))
            return r;
        if (Result r = part.signed32(2, "event parameter", event.param))
            return r;
        command_.events.push_back(event);
    }
    return std::nullopt;
}

LineParser::Result LineParser::parse_messages() {
    command_.kind = CommandKind::expect_messages;
    // Arguments come in caption and text pairs, so an odd count fails. None at all passes with an
    // empty list.
    if ((tokens_.size() - 1) % 2 != 0)
        return fail("usage: expect messages [CAPTION \"TEXT\" ...]");
    for (std::size_t i = 1; i < tokens_.size(); i += 2) {
        // Only the text must be quoted; the caption is taken as written, quoted or not.
        if (!tokens_[i + 1].quoted)
            return fail("expected a quoted message text, got " + tokens_[i + 1].text);
        command_.messages.push_back({tokens_[i].text, tokens_[i + 1].text});
    }
    return std::nullopt;
}

LineParser::Result LineParser::parse_calls() {
    command_.kind = CommandKind::expect_calls;
    for (std::size_t i = 1; i < tokens_.size(); ++i) {
        if (Result r = bare(i))
            return r;
        const std::string& pair = tokens_[i].text;
        std::size_t colon = pair.find(':');
        if (colon == std::string::npos)
            return fail("expected SERVICE:INDEX, got \"" + pair + "\"");
        std::string service = pair.substr(0, colon);
        // Only these three service names are accepted.
        if (service != "element_update" && service != "element_erase" &&
            service != "element_plot") {
            return fail("unknown single-element service \"" + service + "\"");
        }
        LineParser part(
            {
                {                    "", false},
                {pair.substr(colon + 1), false}
        },
            command_);
        uint32_t index = 0;
        if (Result r = part.unsigned32(1, "index", index))
            return r;
        // The index is stored as decimal text, so "element_update:0x8" is recorded as index "8".
        command_.calls.push_back({service, std::to_string(index)});
    }
    return std::nullopt;
}

// "repeat N COMMAND...": takes the count off the front and leaves the
// command to be parsed as usual.
std::optional<LineError> take_repeat(std::vector<Token>& tokens, uint32_t& copies) {
    const char* usage = "usage: repeat N COMMAND...";
    if (tokens.size() < 3)
        return LineError{usage};
    std::optional<IntegerLiteral> literal;
    if (!tokens[1].quoted)
        literal = parse_integer_literal(tokens[1].text);
    // A quoted count leaves `literal` empty and fails here, like zero, a negative value or one
    // above MAX_REPEAT_COUNT.
    if (!literal || literal->negative || literal->magnitude == 0 ||
        literal->magnitude > MAX_REPEAT_COUNT) {
        return LineError{"repeat count \"" + tokens[1].text + "\" is not a number from 1 to " +
                         std::to_string(MAX_REPEAT_COUNT)};
    }
    if (!tokens[2].quoted && tokens[2].text == "repeat")
        return LineError{"repeat cannot repeat a repeat"};
    copies = static_cast<uint32_t>(literal->magnitude);
    // Drops "repeat" and the count, leaving the repeated command's word first.
    tokens.erase(tokens.begin(), tokens.begin() + 2);
    return std::nullopt;
}

} // namespace

std::string ScenarioParseError::describe() const {
    // Formats as "file:line: message".
    return file + ":" + std::to_string(line) + ": " + message;
}

ParsedScenario parse_scenario(std::string_view text, const std::string& file_name) {
    ParsedScenario parsed;
    std::size_t repeated = 0;
    int line_number = 0;
    std::size_t start = 0;
    // Using <= means text that ends without a newline still has its last line read. Text ending in
    // '\n', and empty text, yield one final empty line, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        // Removes the '\r' of a CRLF line ending before tokenizing.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        LineError error;
        std::optional<std::vector<Token>> tokens = tokenize(line, error);
        // A failed tokenize gives no tokens at all and falls through to the error below. An empty
        // token list (blank or comment line) is skipped.
        if (tokens && tokens->empty())
            continue;
        ScenarioCommand command{};
        command.line = line_number;
        uint32_t copies = 1;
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
            LineParser parser(std::move(*tokens), command);
            if (std::optional<LineError> failed = parser.parse())
                error = *failed;
            else {
                // Pushes copies - 1 copies and then moves the original in, so every copy carries
                // the same line number.
                for (uint32_t i = 1; i < copies; ++i)
                    parsed.commands.push_back(command);
                parsed.commands.push_back(std::move(command));
                continue;
            }
        }
        // Reached by every failure path: a tokenize error, a bad repeat, or a parse error.
        // Clearing the commands means a failed file yields none.
        parsed.ok = false;
        parsed.error = {file_name, line_number, error.message};
        parsed.commands.clear();
        return parsed;
    }
    return parsed;
}
