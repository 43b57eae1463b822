// A small bounded JSON reader for files the page hands in (a saved flight):
// the text, the nesting and the number of values are limited, so a hostile
// file costs a refusal, never the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool flag = false;
    double number = 0.0;
    std::string text;
    // An array's values; an object's member values, named by `names`
    // (a vector of pairs would need the type complete here).
    std::vector<JsonValue> items;
    std::vector<std::string> names;

    // The member of that name, or null when there is none (or this is no object).
    const JsonValue* find(std::string_view name) const;
};

struct JsonLimits {
    std::size_t max_bytes = 1 << 20;
    std::size_t max_depth = 16;
    std::size_t max_values = 100000;
};

// Parses the whole text into `out`. Returns why it is not JSON, empty on success.
std::string read_json(std::string_view text, JsonValue& out, const JsonLimits& limits = {});
