// JSON written through one library path (nlohmann's), for the page, the
// saved flight and the JSON report alike. Texts go in as UTF-8; a byte that
// starts no valid sequence comes out as U+FFFD. Texts the gauges hold are
// Latin-1: pass them through latin1_to_utf8 (host/text/utf8_decode.h) first.
//
// The writer builds as it is called: the caller opens and closes objects
// and arrays, names each member of an object with key() before its value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Members keep the order they were written in.
using Json = nlohmann::ordered_json;

// The value's text by the rule above: compact, or `indent` spaces a level.
std::string json_text(const Json& value, int indent = -1);

class JsonText {
  public:
    JsonText& begin_object() { return open(Json::object()); }
    JsonText& end_object() { return close(); }
    JsonText& begin_array() { return open(Json::array()); }
    JsonText& end_array() { return close(); }

    // The next value is this member of the open object.
    JsonText& key(std::string_view name);
    JsonText& value(std::string_view text);
    JsonText& value(const char* text) { return value(std::string_view(text)); }
    JsonText& value(const std::string& text) { return value(std::string_view(text)); }
    JsonText& value(bool flag) { return put(flag); }
    JsonText& value(int64_t number) { return put(number); }
    JsonText& value(int32_t number) { return put(number); }
    JsonText& value(uint32_t number) { return put(number); }
    // NaN and the infinities have no JSON form: they go as "nan", "inf", "-inf".
    JsonText& value(double number);

    // The text written so far, compact.
    std::string str() const;

  private:
    JsonText& open(Json container);
    JsonText& close();
    JsonText& put(Json value) {
        add(std::move(value));
        return *this;
    }
    // Places the value in the open container (under the pending key).
    Json& add(Json value);

    Json root_;
    std::vector<Json*> open_; // the containers being written, innermost last
    std::string key_;
};

// A JSON text read whole, within limits, so that a hostile file costs a
// refusal and never the page.
struct JsonLimits {
    std::size_t max_bytes = 1 << 20;
    std::size_t max_depth = 16;
    std::size_t max_values = 100000;
};
// Parses the whole text into `out`. Returns why it is not JSON (naming the
// byte where that was found), empty on success.
std::string read_json(std::string_view text, Json& out, const JsonLimits& limits = {});
