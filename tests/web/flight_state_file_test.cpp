// The saved flight's file: a window's Latin-1 bytes come back exactly, and
// a file that is not a saved flight of this version is refused with a
// reason, nothing read.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "frame/host_variables.h"

#include "host/text/json_text.h"
#include "web/src/flight_state_file.h"

namespace {

// A flight whose one window holds every byte but the terminating zero.
SavedFlight flight_with_every_latin1_byte() {
    SavedFlight flight;
    std::string text;
    // Bytes 1 to 255 in order, so every Latin-1 character is covered, including the control
    // characters and the quote that JSON has to escape.
    for (int byte = 1; byte < 256; ++byte)
        text += static_cast<char>(byte);
    flight.panel.push_back({.gauge = "Tessel_NAV2",
                            .label = "1",
                            .text = text,
                            .color = "0xFF00",
                            .hidden = false,
                            .result = 0.5});
    // The variable's eight bytes are compared back exactly, whatever value they hold.
    flight.variables.emplace_back(host_var::AP_ENGAGED,
                                  VariableBytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    return flight;
}

// The text with its first `from` made `to`.
std::string with(const std::string& text, std::string_view from, std::string_view to) {
    // Only the first occurrence is replaced. If `from` is missing, the text comes back unchanged
    // and that case would run on the good file.
    const std::size_t at = text.find(from);
    return at == std::string::npos
               ? text
               : text.substr(0, at) + std::string(to) + text.substr(at + from.size());
}

TEST(FlightStateFile, AWindowsLatin1BytesComeBackExactly) {
    const SavedFlight flight = flight_with_every_latin1_byte();
    const std::string file = write_flight_file(flight);
    // The file is UTF-8: 0xE9 is written as the two bytes of U+00E9.
    EXPECT_NE(file.find("\xC3\xA9"), std::string::npos);
    SavedFlight read;
    ASSERT_EQ(read_flight_file(file, read), "");
    ASSERT_EQ(read.panel.size(), 1u);
    EXPECT_EQ(read.panel[0], flight.panel[0]);
    EXPECT_EQ(read.variables, flight.variables);
    // Saving a flight that was just read gives the same text again, with no reordering or
    // reformatting.
    EXPECT_EQ(write_flight_file(read), file);
}

TEST(FlightStateFile, RefusesWhatIsNoSavedFlightOfThisVersionAndSaysWhy) {
    const std::string good = write_flight_file(flight_with_every_latin1_byte());
    // This depends on the writer emitting "version":1 with no space after the colon.
    const std::string other_version = with(good, "\"version\":1", "\"version\":2");
    const std::string outside_latin1 = with(good, "\xC3\xA9", "\xE2\x82\xAC"); // the euro sign
    // A lone 0xE9 byte is not valid UTF-8, so the file must be refused as not JSON.
    const std::string not_utf8 = with(good, "\xC3\xA9", "\xE9");
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "not JSON at byte"},
        {"not UTF-8", not_utf8, "not JSON at byte"},
        {"too large", std::string(300 * 1024, ' '), "the file is larger than 262144 bytes"},
        {"too deep", std::string(5000, '[') + std::string(5000, ']'), "nested deeper than 16"},
        {"foreign", R"({"name": "tessel-panel-web", "private": true})", "not a saved flight"},
        {"an array", "[1, 2]", "not a saved flight"},
        {"another version", other_version, "a saved flight of another version"},
        {"outside Latin-1", outside_latin1, "a window text outside Latin-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // read starts out filled, so the check below shows that a refused file leaves it empty,
        // not holding old or partly read content.
        SavedFlight read = flight_with_every_latin1_byte();
        const std::string error = read_flight_file(c.file, read);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(read.panel.empty() && read.variables.empty());
    }
}

// Members keep the order they were written in (b before a), and 0.1 prints as 0.1. NaN and the
// infinities become strings. A lone 0xFF byte, which is not valid UTF-8, becomes U+FFFD, whose
// UTF-8 bytes are EF BF BD.
TEST(JsonText, WritesMembersInOrderRealsWhole) {
    JsonText json;
    json.begin_object().key("b").value(0.1).key("a").begin_array();
    json.value(std::numeric_limits<double>::quiet_NaN())
        .value(-std::numeric_limits<double>::infinity())
        .value(int64_t{-3});
    json.end_array().key("t").value("\xFF").end_object();
    EXPECT_EQ(json.str(), "{\"b\":0.1,\"a\":[\"nan\",\"-inf\",-3],\"t\":\"\xEF\xBF\xBD\"}");
}

} // namespace
