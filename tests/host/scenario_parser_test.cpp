#include <gtest/gtest.h>

#include <cmath>

#include "host/number_literal.h"
#include "host/scenario_parser.h"

namespace {

ScenarioCommand parse_one(const std::string& line) {
    ParsedScenario parsed = parse_scenario(line, "t.scn");
    EXPECT_TRUE(parsed.ok) << parsed.error.describe();
    EXPECT_EQ(parsed.commands.size(), 1u);
    return parsed.commands.empty() ? ScenarioCommand{} : parsed.commands.front();
}

TEST(NumberLiteral, RealsAreCLiterals) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {    "1.0",       1.0},
        {   "-0.0",      -0.0},
        {  "249.9",     249.9},
        {     "25",      25.0},
        {   "0x67",     103.0},
        {   "0X1b",      27.0},
        {     ".5",       0.5},
        {     "5.",       5.0},
        {    "1e3",    1000.0},
        {"-2.5E-1",     -0.25},
        {     "+3",       3.0},
        {    "inf",  INFINITY},
        {   "-inf", -INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<double> value = parse_real_literal(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value));
    }
    std::optional<double> nan = parse_real_literal("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberLiteral, MalformedRealsAreRejected) {
    for (const char* text : {"", "-", ".", "1.2.3", "1e", "1e+", "0x", "0xG", "abc", "1,5", "NaN",
                             "infinity", "1 ", "0x1p3", "1e999", "--1", "12a"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_real_literal(text).has_value());
    }
}

TEST(NumberLiteral, IntegersKeepAll64Bits) {
    std::optional<IntegerLiteral> big = parse_integer_literal("0xFFFFFFFFFFFFFFFF");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->magnitude, UINT64_MAX);
    EXPECT_FALSE(parse_integer_literal("0x10000000000000000").has_value());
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
    const Case cases[] = {
        {                  "2.0", false,                     2},
        {                 "-1.0",  true,                     1},
        {                 "-0.0", false,                     0},
        {                  "1e3", false,                  1000},
        {"1.8446744073709550e19", false, 18446744073709549568u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<IntegerLiteral> literal = parse_integer_literal(c.text);
        ASSERT_TRUE(literal.has_value());
        EXPECT_EQ(literal->negative, c.negative);
        EXPECT_EQ(literal->magnitude, c.magnitude);
    }
    for (const char* text :
         {"1.5", "-0.5", "nan", "inf", "-inf", "1.8446744073709552e19", "-9.3e18", "1e", "0x1.0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_integer_literal(text).has_value());
    }
}

TEST(NumberLiteral, FormatsTheShortestTextThatReadsBack) {
    EXPECT_EQ(format_real(110.8), "110.8");
    EXPECT_EQ(format_real(-1.0), "-1");
    EXPECT_EQ(format_real(NAN), "nan");
    EXPECT_EQ(format_real(-INFINITY), "-inf");
}

TEST(ScenarioParser, ReadsEveryCommand) {
    ScenarioCommand c = parse_one("fault resource KNOBS_SOUND");
    EXPECT_EQ(c.kind, CommandKind::fault_resource);
    EXPECT_EQ(c.name, "KNOBS_SOUND");
    EXPECT_EQ(parse_one("fault sound-device").kind, CommandKind::fault_sound_device);
    EXPECT_EQ(parse_one("fault play").kind, CommandKind::fault_play);
    EXPECT_EQ(parse_one("fault shared-block").kind, CommandKind::fault_shared_block);

    c = parse_one("gauge Tessel_NAV2");
    EXPECT_EQ(c.kind, CommandKind::gauge);
    EXPECT_EQ(c.name, "Tessel_NAV2");
    c = parse_one("use Tessel_AP");
    EXPECT_EQ(c.kind, CommandKind::use);
    EXPECT_EQ(c.name, "Tessel_AP");

    c = parse_one("var 0x67 -2.5");
    EXPECT_EQ(c.kind, CommandKind::var_real);
    EXPECT_EQ(c.token, 0x67u);
    EXPECT_EQ(c.real, -2.5);
    c = parse_one("var 0x1b raw 0xFFFFFFFFFFFF1080");
    EXPECT_EQ(c.kind, CommandKind::var_raw);
    EXPECT_EQ(c.token, 0x1Bu);
    EXPECT_EQ(c.raw, 0xFFFFFFFFFFFF1080u);

    c = parse_one("frame");
    EXPECT_EQ(c.kind, CommandKind::frame);
    EXPECT_EQ(c.count, 1u);
    EXPECT_EQ(parse_one("frame 20").count, 20u);
    EXPECT_EQ(parse_one("frame 0").count, 0u);
    EXPECT_EQ(parse_one("frame 2.0").count, 2u);

    c = parse_one("click 25 63");
    EXPECT_EQ(c.kind, CommandKind::click);
    EXPECT_EQ(c.x, 25);
    EXPECT_EQ(c.y, 63);
    EXPECT_EQ(parse_one("click -1 0").x, -1);
    EXPECT_EQ(parse_one("kill").kind, CommandKind::kill);
    EXPECT_EQ(parse_one("install").kind, CommandKind::install);
    EXPECT_EQ(parse_one("initialize").kind, CommandKind::initialize);

    c = parse_one(R"(expect text 1 "a \"b\"\\\n\t\x41\101#")");
    EXPECT_EQ(c.kind, CommandKind::expect_text);
    EXPECT_EQ(c.index, 1u);
    EXPECT_EQ(c.text, "a \"b\"\\\n\tAA#");
    EXPECT_EQ(parse_one(R"(expect text 2 "")").text, "");
    // As in C, \x takes every hex digit that follows; leading zeros are no range error.
    EXPECT_EQ(parse_one(R"(expect text 1 "\x0041\x00000042-")").text, "AB-");
    c = parse_one("expect color 3 0xFF00");
    EXPECT_EQ(c.kind, CommandKind::expect_color);
    EXPECT_EQ(c.word, 0xFF00u);
    c = parse_one("expect hidden 0 1");
    EXPECT_EQ(c.kind, CommandKind::expect_hidden);
    EXPECT_EQ(c.index, 0u);
    EXPECT_EQ(c.word, 1u);
    c = parse_one("expect image 2 -1");
    EXPECT_EQ(c.kind, CommandKind::expect_image);
    EXPECT_EQ(c.real, -1.0);
    c = parse_one("expect return 1 nan");
    EXPECT_EQ(c.kind, CommandKind::expect_return);
    EXPECT_TRUE(std::isnan(c.real));

    c = parse_one("expect events 0x1002C:-1 0x10133:1 65536:0x10");
    EXPECT_EQ(c.kind, CommandKind::expect_events);
    EXPECT_EQ(c.events, (std::vector<KeyEventRecord>{
                            {0x1002C, -1},
                            {0x10133,  1},
                            {0x10000, 16}
    }));
    EXPECT_TRUE(parse_one("expect events").events.empty());
    c = parse_one("expect sounds KNOBS_SOUND STOP");
    EXPECT_EQ(c.names, (std::vector<std::string>{"KNOBS_SOUND", "STOP"}));
    c = parse_one(
        R"(expect messages FEHLER "Sound-Initialisieren fehlgeschlagen\n" "two words" "x")");
    EXPECT_EQ(c.messages,
              (std::vector<MessageBoxRecord>{
                  {   "FEHLER", "Sound-Initialisieren fehlgeschlagen\n"},
                  {"two words",                                     "x"}
    }));
    c = parse_one("expect calls element_update:7 element_erase:0 element_plot:12");
    EXPECT_EQ(c.calls,
              (std::vector<ElementCallRecord>{
                  {"element_update",  "7"},
                  { "element_erase",  "0"},
                  {  "element_plot", "12"}
    }));
    c = parse_one("expect block none");
    EXPECT_EQ(c.kind, CommandKind::expect_block);
    EXPECT_TRUE(c.block_none);
    c = parse_one("expect block -1");
    EXPECT_FALSE(c.block_none);
    EXPECT_EQ(c.word, 0xFFFFFFFFu);
    c = parse_one("expect var 0x51 inf");
    EXPECT_EQ(c.kind, CommandKind::expect_var);
    EXPECT_EQ(c.token, 0x51u);
    EXPECT_EQ(c.real, INFINITY);
}

TEST(ScenarioParser, CommentsBlankLinesAndLineEndings) {
    ParsedScenario parsed =
        parse_scenario("# heading\n\n   \t\ngauge Tessel_NAV2   # the radio\r\nframe 2\r\n"
                       "expect text 1 \"a # b\" # comment after text\n",
                       "t.scn");
    ASSERT_TRUE(parsed.ok) << parsed.error.describe();
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].line, 4);
    EXPECT_EQ(parsed.commands[0].name, "Tessel_NAV2");
    EXPECT_EQ(parsed.commands[1].line, 5);
    EXPECT_EQ(parsed.commands[1].count, 2u);
    EXPECT_EQ(parsed.commands[2].line, 6);
    EXPECT_EQ(parsed.commands[2].text, "a # b");
}

TEST(ScenarioParser, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* message; // a part of the message
    };
    const Case cases[] = {
        {                         "bogus 1",          "unknown command \"bogus\""},
        {                  "var 0x67 1.2.3",         "malformed number \"1.2.3\""},
        {                        "var 0x67",             "usage: var TOKEN VALUE"},
        {               "var 0x100000000 1", "token \"0x100000000\" out of range"},
        {                 "var 0x1b raw -1",               "must not be negative"},
        {"var 0x1b raw 0x10000000000000000",                   "malformed number"},
        {                       "frame two",           "malformed number \"two\""},
        {                       "frame 1 2",                   "usage: frame [N]"},
        {                   "frame 2000000",                    "above the limit"},
        {                         "click 1",                   "usage: click X Y"},
        {              "click 1 0x80000000",      "Y \"0x80000000\" out of range"},
        {                     "click 1.5 2",           "malformed number \"1.5\""},
        {                        "kill now",                        "usage: kill"},
        {                           "gauge",                  "usage: gauge NAME"},
        {           "gauge \"Tessel_NAV2\"",                           "got text"},
        {                           "fault",                       "usage: fault"},
        {                      "fault disk",             "unknown fault \"disk\""},
        {                  "fault resource",         "usage: fault resource NAME"},
        {                  "fault play now",                  "usage: fault play"},
        {                          "expect",                 "usage: expect WHAT"},
        {                "expect weather 1",   "unknown check \"expect weather\""},
        {            "expect text 1 110.80",             "expected a quoted text"},
        {            "expect text 1 \"open",          "without its closing quote"},
        {         "expect text 1 \"a\\qb\"",                 "unknown escape \\q"},
        {           "expect text 1 \"\\x\"",                 "without hex digits"},
        {        "expect text 1 \"\\x141\"",                       "out of range"},
        {            "expect text 1 \"a\"b",                     "text runs into"},
        {              "expect text x\"a\"",                        "stray quote"},
        {            "expect text -1 \"a\"",          "index \"-1\" out of range"},
        {      "expect color 1 0x1FFFFFFFF",                       "out of range"},
        {               "expect hidden 1 2",                     "must be 0 or 1"},
        {              "expect image 2 0.5",                 "must be -1, 0 or 1"},
        {                 "expect return 1",   "usage: expect return INDEX VALUE"},
        {           "expect events 0x10133",                  "expected ID:PARAM"},
        {         "expect events 0x10133:x",             "malformed number \"x\""},
        {"expect events 0x10133:0x80000000",                       "out of range"},
        {          "expect messages FEHLER",             "usage: expect messages"},
        {     "expect messages FEHLER text",     "expected a quoted message text"},
        {     "expect calls element_draw:1",     "unknown single-element service"},
        {     "expect calls element_update",             "expected SERVICE:INDEX"},
        {                    "expect block",                "usage: expect block"},
        {              "expect block maybe",         "malformed number \"maybe\""},
        {                 "expect var 0x67",                  "usage: expect var"},
        {                       "\"frame\"",              "starts with a command"},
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

TEST(ScenarioParser, EmptyTextHasNoCommands) {
    ParsedScenario parsed = parse_scenario("", "empty.scn");
    EXPECT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.commands.empty());
}

} // namespace
