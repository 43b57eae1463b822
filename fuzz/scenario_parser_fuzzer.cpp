// The scenario parser of tessel-panel on arbitrary text. Besides memory and
// undefined behaviour, what it returns must hold together: an error names a
// line of the text and leaves no commands; commands come in line order, no
// line or file giving more than repeats allow, with the limits their checks
// promise; every real reads back from its shortest text.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/scenario/scenario_parser.h"
#include "host/text/number_literal.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "parse_scenario: %s\n", what.c_str());
    std::abort();
}

bool same_real(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

void check_round_trip(double value) {
    const std::string text = format_real(value);
    const std::optional<double> back = parse_real_literal(text);
    if (!back || !same_real(*back, value))
        fail("real " + text + " does not read back as itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;

    const ParsedScenario parsed = parse_scenario(text, "fuzz.scn");
    if (!parsed.ok) {
        if (!parsed.commands.empty())
            fail("an error with commands left");
        if (parsed.error.line < 1 || parsed.error.line > lines)
            fail("error on a line the text does not have");
        if (parsed.error.message.empty())
            fail("error without a message");
        if (parsed.error.describe().rfind("fuzz.scn:", 0) != 0)
            fail("error that does not name the file");
        return 0;
    }
    int previous_line = 0;
    uint32_t from_this_line = 0;
    std::size_t repeated = 0;
    for (const ScenarioCommand& command : parsed.commands) {
        if (command.line < previous_line || command.line > lines)
            fail("command lines out of order");
        from_this_line = command.line == previous_line ? from_this_line + 1 : 1;
        if (from_this_line > MAX_REPEAT_COUNT)
            fail("one line gave more commands than a repeat allows");
        if (from_this_line > 1 && ++repeated > MAX_REPEATED_COMMANDS)
            fail("repeats added more commands than allowed");
        previous_line = command.line;
        // Only these commands carry a promise beyond their parse; the rest
        // need nothing checked here.
        const auto* action = std::get_if<ScenarioAction>(&command.what);
        const auto* check = std::get_if<ScenarioCheck>(&command.what);
        if (action != nullptr) {
            if (const auto* frame = std::get_if<act::Frame>(action);
                frame && frame->count > MAX_FRAME_COUNT)
                fail("frame count above the limit");
            if (const auto* var = std::get_if<act::VarReal>(action))
                check_round_trip(var->value);
        } else {
            if (const auto* hidden = std::get_if<check::Hidden>(check);
                hidden && hidden->hidden > 1)
                fail("hidden bit other than 0 or 1");
            if (const auto* image = std::get_if<check::Image>(check)) {
                if (image->image != -1.0 && image->image != 0.0 && image->image != 1.0)
                    fail("image other than -1, 0, 1");
            }
            if (const auto* returned = std::get_if<check::Return>(check))
                check_round_trip(returned->value);
            if (const auto* var = std::get_if<check::Var>(check))
                check_round_trip(var->value);
        }
    }
    return 0;
}
