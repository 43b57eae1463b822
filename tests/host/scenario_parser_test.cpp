/*
 * Checks the number literals that scenario text uses, and the parser that turns a scenario's text
 * and file name into commands or a single error. parse_scenario gives ok and a list of commands,
 * each with its line and a two-level variant: an action or a check, then the command's own type.
 * parse_as and last_as unwrap both levels, from the only command or from the last one. The tests
 * cover real and integer literals, each command's arguments, comments and line endings, the error
 * text for bad lines, and names that stand for numbers, with element names resolved against the
 * gauge made current by the commands before them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/scenario/scenario_parser.h"
#include "host/text/number_literal.h"

namespace {

// Flags a failure but still returns a default command, so the caller's checks go on and report
// more.
ScenarioCommand parse_one(const std::string& line) {
    ParsedScenario parsed = parse_scenario(line, "t.scn");
    EXPECT_TRUE(parsed.ok) << parsed.error.describe();
    EXPECT_EQ(parsed.commands.size(), 1u);
    return parsed.commands.empty() ? ScenarioCommand{} : parsed.commands.front();
}

// IsAlternative has only the std::variant form defined; its value is true when T is one of the
// variant's types, which tells parse_as whether T is an action or a check.
template <typename T, typename Variant> struct IsAlternative;
template <typename T, typename... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {
};

// The one command on `line`, which must be a T.
template <typename T> T parse_as(const std::string& line) {
    ScenarioCommand command = parse_one(line);
    const T* found = nullptr;
    // if constexpr keeps the get_if for the wrong variant from being compiled, since T is not
    // among its types.
    if constexpr (IsAlternative<T, ScenarioAction>::value) {
        if (const auto* action = std::get_if<ScenarioAction>(&command.what))
            found = std::get_if<T>(action);
    } else {
        if (const auto* check = std::get_if<ScenarioCheck>(&command.what))
            found = std::get_if<T>(check);
    }
    if (found == nullptr) {
        ADD_FAILURE() << line << " is not the command expected";
        // Returning a default T lets the calling test go on after the failure is recorded.
        return T{};
    }
    return *found;
}

TEST(NumberLiteral, RealsAreCLiterals) {
    struct Case {
        const char* text;
        double value;
    };
    // Hex integers read as reals (0x67 gives 103), as do a missing digit before or after the
    // point, a signed exponent, a leading '+' and inf.
    const Case cases[] = {
        {"1.0", 1.0},   {"-0.0", -0.0},    {"249.9", 249.9},    {"25", 25.0},    {"0x67", 103.0},
        {"0X1b", 27.0}, {".5", 0.5},       {"5.", 5.0},         {"1e3", 1000.0}, {"-2.5E-1", -0.25},
        {"+3", 3.0},    {"inf", INFINITY}, {"-inf", -INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<double> value = parse_real_literal(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
        // EXPECT_EQ counts -0.0 equal to 0.0, so the sign bit is compared on its own to prove
        // "-0.0" keeps its sign.
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value));
    }
    // NaN never equals itself, so it is tested with isnan; only the lower-case spelling is read,
    // since "NaN" is rejected.
    std::optional<double> nan = parse_real_literal("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberLiteral, MalformedRealsAreRejected) {
    // Among the rejected texts are a hex float (0x1p3), a value too large for a double (1e999), a
    // trailing space and a decimal comma.
    for (const char* text : {"", "-", ".", "1.2.3", "1e", "1e+", "0x", "0xG", "abc", "1,5", "NaN",
                             "infinity", "1 ", "0x1p3", "1e999", "--1", "12a"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_real_literal(text).has_value());
    }
}

TEST(NumberLiteral, IntegersKeepAll64Bits) {
    // Sixteen hex digits F is 2^64 - 1, the largest magnitude; 0x1 followed by sixteen zeros is
    // 2^64 and is refused rather than wrapped to 0.
    std::optional<IntegerLiteral> big = parse_integer_literal("0xFFFFFFFFFFFFFFFF");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->magnitude, UINT64_MAX);
    EXPECT_FALSE(parse_integer_literal("0x10000000000000000").has_value());
    // The sign is kept apart from the magnitude: -12 is negative with magnitude 12.
    std::optional<IntegerLiteral> negative = parse_integer_literal("-12");
    ASSERT_TRUE(negative.has_value());
    EXPECT_TRUE(negative->negative);
    EXPECT_EQ(negative->magnitude, 12u);
}

// Decimal numbers are written as reals: where a whole number is wanted, a
// real with a whole value is that number.
TEST(NumberLiteral, WholeRealsAreIntegers) {
    struct Case {
        const char* text;
        bool negative;
        uint64_t magnitude;
    };
    // "-0.0" is not negative, since its magnitude is zero; 1.8446744073709550e19 rounds to
    // 18446744073709549568, 2^64 - 2048, the largest double below 2^64.
    const Case cases[] = {
        {"2.0", false, 2},
        {"-1.0", true, 1},
        {"-0.0", false, 0},
        {"1e3", false, 1000},
        {"1.8446744073709550e19", false, 18446744073709549568u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<IntegerLiteral> literal = parse_integer_literal(c.text);
        ASSERT_TRUE(literal.has_value());
        EXPECT_EQ(literal->negative, c.negative);
        EXPECT_EQ(literal->magnitude, c.magnitude);
    }
    // 1.8446744073709552e19 rounds to exactly 2^64 and overflows; -9.3e18 is rejected although its
    // magnitude fits in 64 bits, since it lies below the lowest signed 64-bit value; a hex number
    // with a point is no integer.
    for (const char* text :
         {"1.5", "-0.5", "nan", "inf", "-inf", "1.8446744073709552e19", "-9.3e18", "1e", "0x1.0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_integer_literal(text).has_value());
    }
}

TEST(NumberLiteral, FormatsTheShortestTextThatReadsBack) {
    // 110.8 prints without the digits the nearest double would add, a whole -1.0 prints as "-1",
    // and nan and -inf use the spellings parse_real_literal reads.
    EXPECT_EQ(format_real(110.8), "110.8");
    EXPECT_EQ(format_real(-1.0), "-1");
    EXPECT_EQ(format_real(NAN), "nan");
    EXPECT_EQ(format_real(-INFINITY), "-inf");
}

TEST(ScenarioParser, ReadsEveryCommand) {
    // The fault commands without arguments only have to parse as their own type.
    EXPECT_EQ(parse_as<act::FaultResource>("fault resource KNOBS_SOUND").name, "KNOBS_SOUND");
    parse_as<act::FaultSoundDevice>("fault sound-device");
    parse_as<act::FaultPlay>("fault play");
    parse_as<act::FaultSharedBlock>("fault shared-block");

    EXPECT_EQ(parse_as<act::Gauge>("gauge Tessel_NAV2").name, "Tessel_NAV2");
    EXPECT_EQ(parse_as<act::Use>("use Tessel_AP").name, "Tessel_AP");

    // The raw keyword chooses VarRaw and keeps all 64 bits of the hex value; without it the value
    // is a real and gives VarReal.
    act::VarReal var = parse_as<act::VarReal>("var 0x67 -2.5");
    EXPECT_EQ(var.token, 0x67u);
    EXPECT_EQ(var.value, -2.5);
    act::VarRaw raw = parse_as<act::VarRaw>("var 0x1b raw 0xFFFFFFFFFFFF1080");
    EXPECT_EQ(raw.token, 0x1Bu);
    EXPECT_EQ(raw.raw, 0xFFFFFFFFFFFF1080u);

    // frame with no count runs one frame; 0 is allowed, and 2.0 is accepted because a whole real
    // is an integer.
    EXPECT_EQ(parse_as<act::Frame>("frame").count, 1u);
    EXPECT_EQ(parse_as<act::Frame>("frame 20").count, 20u);
    EXPECT_EQ(parse_as<act::Frame>("frame 0").count, 0u);
    EXPECT_EQ(parse_as<act::Frame>("frame 2.0").count, 2u);

    act::Click click = parse_as<act::Click>("click 25 63");
    EXPECT_EQ(click.x, 25);
    EXPECT_EQ(click.y, 63);
    // Click coordinates are signed, so -1 is accepted.
    EXPECT_EQ(parse_as<act::Click>("click -1 0").x, -1);
    parse_as<act::Kill>("kill");
    parse_as<act::Install>("install");
    parse_as<act::Initialize>("initialize");

    check::Text text = parse_as<check::Text>(R"(expect text 1 "a \"b\"\\\n\t\x41\101#")");
    EXPECT_EQ(text.index, 1u);
    EXPECT_EQ(text.text, "a \"b\"\\\n\tAA#");
    EXPECT_EQ(parse_as<check::Text>(R"(expect text 2 "")").text, "");
    // As in C, \x takes every hex digit that follows; leading zeros are no range error.
    EXPECT_EQ(parse_as<check::Text>(R"(expect text 1 "\x0041\x00000042-")").text, "AB-");
    EXPECT_EQ(parse_as<check::Color>("expect color 3 0xFF00").color, 0xFF00u);
    check::Hidden hidden = parse_as<check::Hidden>("expect hidden 0 1");
    EXPECT_EQ(hidden.index, 0u);
    EXPECT_EQ(hidden.hidden, 1u);
    // The image value is read as a real, so -1 compares as -1.0.
    EXPECT_EQ(parse_as<check::Image>("expect image 2 -1").image, -1.0);
    EXPECT_TRUE(std::isnan(parse_as<check::Return>("expect return 1 nan").value));

    // Each event is ID:PARAM, and either part may be decimal or hex: 65536 is 0x10000, and 0x10
    // gives the parameter 16.
    EXPECT_EQ(parse_as<check::Events>("expect events 0x1002C:-1 0x10133:1 65536:0x10").events,
              (std::vector<KeyEventRecord>{{0x1002C, -1}, {0x10133, 1}, {0x10000, 16}}));
    EXPECT_TRUE(parse_as<check::Events>("expect events").events.empty());
    EXPECT_EQ(parse_as<check::Sounds>("expect sounds KNOBS_SOUND STOP").names,
              (std::vector<std::string>{"KNOBS_SOUND", "STOP"}));
    // Messages come in pairs of title and text: the title may be a bare word (FEHLER) or quoted
    // ("two words"), and the text is quoted.
    EXPECT_EQ(
        parse_as<check::Messages>(
            R"(expect messages FEHLER "Sound-Initialisieren fehlgeschlagen\n" "two words" "x")")
            .messages,
        (std::vector<MessageBoxRecord>{{"FEHLER", "Sound-Initialisieren fehlgeschlagen\n"},
                                       {"two words", "x"}}));
    // Each call is SERVICE:INDEX, and the index is kept as text, "7" and not 7.
    EXPECT_EQ(
        parse_as<check::Calls>("expect calls element_update:7 element_erase:0 element_plot:12")
            .calls,
        (std::vector<ElementCallRecord>{
            {"element_update", "7"}, {"element_erase", "0"}, {"element_plot", "12"}}));
    EXPECT_FALSE(parse_as<check::Block>("expect block none").value.has_value());
    // -1 as a block value is stored as 0xFFFFFFFF, the same 32 bits; message styles read -1 the
    // same way.
    EXPECT_EQ(parse_as<check::Block>("expect block -1").value, 0xFFFFFFFFu);
    check::Var expect_var = parse_as<check::Var>("expect var 0x51 inf");
    EXPECT_EQ(expect_var.token, 0x51u);
    EXPECT_EQ(expect_var.value, INFINITY);

    // A sequence is a list of items, each a keyword followed by its argument; a message item takes
    // a title and a text like expect messages.
    EXPECT_EQ(parse_as<check::Sequence>(
                  R"(expect sequence event 0x10111:1 sound AT_SOUND message "two words" "x\n" )"
                  R"(sound STOP)")
                  .items,
              (std::vector<SequenceItem>{{KeyEventRecord{0x10111, 1}},
                                         {SoundRecord{"AT_SOUND"}},
                                         {MessageBoxRecord{"two words", "x\n"}},
                                         {SoundRecord{"STOP"}}}));
    EXPECT_TRUE(parse_as<check::Sequence>("expect sequence").items.empty());
    // sequence-include also accepts call items, which a plain sequence rejects.
    EXPECT_EQ(parse_as<check::SequenceInclude>(
                  "expect sequence-include call element_plot:7 event 0x10144:-1 sound STOP")
                  .items,
              (std::vector<SequenceItem>{{ElementCallRecord{"element_plot", "7"}},
                                         {KeyEventRecord{0x10144, -1}},
                                         {SoundRecord{"STOP"}}}));
    EXPECT_EQ(
        parse_as<check::MessageStyles>("expect message-styles 0:active 0x30:none -1:active").styles,
        (std::vector<MessageStyleRecord>{{0, MessageOwner::active},
                                         {0x30, MessageOwner::none},
                                         {0xFFFFFFFF, MessageOwner::active}}));
    EXPECT_TRUE(parse_as<check::MessageStyles>("expect message-styles").styles.empty());
}

TEST(ScenarioParser, CommentsBlankLinesAndLineEndings) {
    ParsedScenario parsed =
        parse_scenario("# heading\n\n   \t\ngauge Tessel_NAV2   # the radio\r\nframe 2\r\n"
                       "expect text 1 \"a # b\" # comment after text\n",
                       "t.scn");
    ASSERT_TRUE(parsed.ok) << parsed.error.describe();
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].line, 4);
    EXPECT_EQ(std::get<act::Gauge>(std::get<ScenarioAction>(parsed.commands[0].what)).name,
              "Tessel_NAV2");
    EXPECT_EQ(parsed.commands[1].line, 5);
    EXPECT_EQ(std::get<act::Frame>(std::get<ScenarioAction>(parsed.commands[1].what)).count, 2u);
    EXPECT_EQ(parsed.commands[2].line, 6);
    EXPECT_EQ(std::get<check::Text>(std::get<ScenarioCheck>(parsed.commands[2].what)).text,
              "a # b");
}

TEST(ScenarioParser, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* line;
        // The expected text only has to appear somewhere in the message.
        const char* message; // a part of the message
    };
    const Case cases[] = {
        {"bogus 1", "unknown command \"bogus\""},
        {"var 0x67 1.2.3", "malformed number \"1.2.3\""},
        {"var 0x67", "usage: var TOKEN VALUE"},
        {"var 0x100000000 1", "token \"0x100000000\" out of range"},
        {"var 0x1b raw -1", "must not be negative"},
        {"var 0x1b raw 0x10000000000000000", "malformed number"},
        {"frame two", "malformed number \"two\""},
        {"frame 1 2", "usage: frame [N]"},
        {"frame 2000000", "above the limit"},
        {"click 1", "usage: click X Y"},
        {"click 1 0x80000000", "Y \"0x80000000\" out of range"},
        {"click 1.5 2", "malformed number \"1.5\""},
        {"kill now", "usage: kill"},
        {"gauge", "usage: gauge NAME"},
        {"gauge \"Tessel_NAV2\"", "got text"},
        {"fault", "usage: fault"},
        {"fault disk", "unknown command \"fault disk\""},
        {"fault resource", "usage: fault resource NAME"},
        {"fault play now", "usage: fault play"},
        {"expect", "usage: expect WHAT"},
        {"expect weather 1", "unknown command \"expect weather\""},
        {"expect text 1 110.80", "expected a quoted text"},
        {"expect text 1 \"open", "without its closing quote"},
        {"expect text 1 \"a\\qb\"", "unknown escape \\q"},
        {"expect text 1 \"\\x\"", "without hex digits"},
        {"expect text 1 \"\\x141\"", "out of range"},
        {"expect text 1 \"a\"b", "text runs into"},
        {"expect text x\"a\"", "stray quote"},
        {"expect text -1 \"a\"", "index \"-1\" out of range"},
        {"expect color 1 0x1FFFFFFFF", "out of range"},
        {"expect hidden 1 2", "must be 0 or 1"},
        {"expect image 2 0.5", "must be -1, 0 or 1"},
        {"expect return 1", "usage: expect return INDEX VALUE"},
        {"expect events 0x10133", "expected ID:PARAM"},
        {"expect events 0x10133:x", "malformed number \"x\""},
        {"expect events 0x10133:0x80000000", "out of range"},
        {"expect messages FEHLER", "usage: expect messages"},
        {"expect messages FEHLER text", "expected a quoted message text"},
        {"expect calls element_draw:1", "unknown single-element service"},
        {"expect calls element_update", "expected SERVICE:INDEX"},
        {"expect block", "usage: expect block"},
        {"expect block maybe", "malformed number \"maybe\""},
        {"expect var 0x67", "usage: expect var"},
        {"\"frame\"", "starts with a command"},
        {"expect sequence event", "usage: expect sequence [ITEM ...]"},
        {"expect sequence sound AT_SOUND message info", "usage: expect sequence [ITEM ...]"},
        {"expect sequence AT_SOUND x", "expected a sequence item (event, sound or message), got "
                                       "\"AT_SOUND\""},
        {"expect sequence call element_plot:7", "(event, sound or message), got \"call\""},
        {"expect sequence-include key 0x1:1", "(event, sound, message or call), got \"key\""},
        {"expect sequence \"sound\" x", "got text \"sound\""},
        {"expect sequence event 0x10133", "expected ID:PARAM"},
        {"expect sequence sound \"STOP\"", "got text \"STOP\""},
        {"expect sequence message info text", "expected a quoted message text"},
        {"expect sequence-include call element_draw:1", "unknown single-element service"},
        {"expect message-styles 0", "expected STYLE:OWNER"},
        {"expect message-styles 0:owner", "message owner \"owner\" is not active or none"},
        {"expect message-styles 0x100000000:none", "message style \"0x100000000\" out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = std::string("# first\nframe\n") + c.line + "\nframe\n";
        ParsedScenario parsed = parse_scenario(text, "dir/bad.scn");
        ASSERT_FALSE(parsed.ok);
        EXPECT_TRUE(parsed.commands.empty());
        EXPECT_EQ(parsed.error.line, 3);
        EXPECT_NE(parsed.error.message.find(c.message), std::string::npos) << parsed.error.message;
        EXPECT_EQ(parsed.error.describe().rfind("dir/bad.scn:3: ", 0), 0u)
            << parsed.error.describe();
    }
}

// The last command of `text`, which must parse.
ScenarioCommand parse_last(const std::string& text) {
    ParsedScenario parsed = parse_scenario(text, "t.scn");
    EXPECT_TRUE(parsed.ok) << parsed.error.describe();
    return parsed.commands.empty() ? ScenarioCommand{} : parsed.commands.back();
}

// std::get throws when the command is not a T, and gtest records an exception thrown by a test as
// a failure.
template <typename T> T last_as(const std::string& text) {
    ScenarioCommand command = parse_last(text);
    if constexpr (IsAlternative<T, ScenarioAction>::value)
        return std::get<T>(std::get<ScenarioAction>(command.what));
    else
        return std::get<T>(std::get<ScenarioCheck>(command.what));
}

// Names read as the numbers they stand for; element names are the current
// gauge's, as `gauge` and `use` leave it.
TEST(ScenarioParser, NamesStandForTheirNumbers) {
    // Variable and key event names need no gauge; the tokens match the numbers written out in the
    // tests above, such as 0x67.
    EXPECT_EQ(last_as<act::VarReal>("var AP_ENGAGED 1.0").token, 0x67u);
    EXPECT_EQ(last_as<act::VarRaw>("var NAV2_FREQUENCY raw 0x1080").token, 0x1Bu);
    EXPECT_EQ(last_as<check::Var>("expect var AP_HEADING_TARGET 250").token, 0x6Bu);
    EXPECT_EQ(last_as<check::Events>("expect events EVT_AP_MASTER:1 0x10133:1 EVT_ILS:-1").events,
              (std::vector<KeyEventRecord>{{0x1002C, 1}, {0x10133, 1}, {0x100BC, -1}}));
    EXPECT_EQ(last_as<check::EventsInclude>("expect events-include EVT_WHEEL_BRAKES:1").events,
              (std::vector<KeyEventRecord>{{0x10210, 1}}));
    EXPECT_EQ(last_as<check::Sequence>("expect sequence event EVT_AP_MASTER:1").items,
              (std::vector<SequenceItem>{{KeyEventRecord{0x1002C, 1}}}));
    // An element name in a call becomes its index as text: LateralModeWindow on Tessel_FMA gives
    // "8".
    EXPECT_EQ(last_as<check::SequenceInclude>(
                  "gauge Tessel_FMA\nexpect sequence-include call element_plot:LateralModeWindow")
                  .items,
              (std::vector<SequenceItem>{{ElementCallRecord{"element_plot", "8"}}}));

    const std::string ap = "gauge Tessel_AP\n";
    EXPECT_EQ(last_as<check::Text>(ap + "expect text AltitudeWindow \"=1000\"").index, 16u);
    EXPECT_EQ(last_as<check::Image>(ap + "expect image SpdSelLamp 1").index, 10u);
    EXPECT_EQ(last_as<check::Color>(ap + "expect color SpeedWindow 0x80FF").index, 17u);
    EXPECT_EQ(last_as<check::Return>(ap + "expect return VsWindow 0").index, 13u);
    EXPECT_EQ(last_as<check::Hidden>(ap + "expect hidden ApBackground 0").index, 0u);
    EXPECT_EQ(last_as<check::Hidden>("gauge Tessel_FMA\nexpect hidden ApFlagOverlay 1").index, 2u);
    EXPECT_EQ(
        last_as<check::Calls>("gauge Tessel_FMA\nexpect calls element_update:LateralModeWindow "
                              "element_plot:8")
            .calls,
        (std::vector<ElementCallRecord>{{"element_update", "8"}, {"element_plot", "8"}}));
    // gauge Tessel_NAV2 makes NAV2 current, then use Tessel_AP makes AP current again, so
    // HeadingWindow resolves in AP's names to 18, with the repeat prefix in front of the check.
    EXPECT_EQ(last_as<check::Text>(ap + "gauge Tessel_NAV2\nuse Tessel_AP\n"
                                        "repeat 2 expect text HeadingWindow \"x\"")
                  .index,
              18u);
    // A later gauge command replaces the current gauge, so IdButtonFrame resolves in NAV2's names.
    EXPECT_EQ(last_as<check::Image>(ap + "gauge Tessel_NAV2\nexpect image IdButtonFrame 1").index,
              2u);
}

TEST(ScenarioParser, AnUnknownNameIsAnErrorOnItsLineOfferingTheNearest) {
    struct Case {
        const char* text; // the name's line last
        int line;
        const char* message;
    };
    // The error's line is the line that holds the name, and nearest names are offered; ap_engaged
    // is not found but AP_ENGAGED is offered, so lookup is case-sensitive while the nearest names
    // ignore case.
    const Case cases[] = {
        {"var AP_HEADING_TARGT 250", 1,
         "unknown variable \"AP_HEADING_TARGT\" (nearest: AP_HEADING_TARGET, "},
        {"frame\nexpect var ap_engaged 1", 2,
         "unknown variable \"ap_engaged\" (nearest: AP_ENGAGED, "},
        {"var AP_ENGAGED raw 1\nvar Q raw 1", 2, "unknown variable \"Q\" (nearest: "},
        {"expect events EVT_AP_MASTR:1", 1,
         "unknown key event \"EVT_AP_MASTR\" (nearest: EVT_AP_MASTER, "},
        {"expect text AltitudeWindow \"x\"", 1,
         "element \"AltitudeWindow\" named before any gauge"},
        {"gauge Tessel_NAV2\nexpect text AltitudeWindow \"x\"", 2,
         "unknown element \"AltitudeWindow\" of Tessel_NAV2 (nearest: FrequencyWindow, "},
        {"gauge Tessel_AP\ngauge Tessel_FMA\nexpect image SpdSelLamp 1", 3,
         "unknown element \"SpdSelLamp\" of Tessel_FMA"},
        {"gauge Tessel_AP\nexpect calls element_plot:Altitude", 2,
         "unknown element \"Altitude\" of Tessel_AP (nearest: "},
        {"gauge Fixture_Gauge\nexpect hidden Background 1", 2,
         "element \"Background\": Fixture_Gauge has no element names; give its index"},
        // Numbers that are no names keep their messages.
        {"var 12x 1", 1, "malformed number \"12x\""},
        {"gauge Tessel_AP\nexpect text 1x \"a\"", 2, "malformed number \"1x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each text ends with the line that holds the name, so the expected line is also the
        // text's line count.
        ParsedScenario parsed = parse_scenario(c.text, "n.scn");
        ASSERT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error.line, c.line);
        EXPECT_NE(parsed.error.message.find(c.message), std::string::npos) << parsed.error.message;
    }
}

// Empty text parses as success with no commands, not as an error.
TEST(ScenarioParser, EmptyTextHasNoCommands) {
    ParsedScenario parsed = parse_scenario("", "empty.scn");
    EXPECT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.commands.empty());
}

} // namespace
