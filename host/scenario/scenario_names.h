// Names where scenario files take numbers: variables, key events and the
// current gauge's elements. An unknown name is answered with the nearest
// known ones, so a typing slip is mended from the message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A name's number, or the message saying why there is none.
struct NameLookup {
    std::optional<uint32_t> value;
    std::string error;
};

// Whether a token is written as a name: it starts with a letter or '_'.
// Numbers start with a digit, a sign or a point.
bool looks_like_name(std::string_view token);

NameLookup variable_by_name(std::string_view name);
NameLookup key_event_by_name(std::string_view name);
// `gauge` is the current gauge, empty before any `gauge` or `use`.
NameLookup element_by_name(std::string_view gauge, std::string_view name);

// Up to `most` of `known`, nearest to `wanted` first by edit distance
// (letter case ignored), ties in the order given.
std::vector<std::string> nearest_names(std::string_view wanted,
                                       const std::vector<std::string_view>& known,
                                       std::size_t most = 3);
