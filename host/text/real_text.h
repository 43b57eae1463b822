// Reals to and from decimal text as <charconv> gives them, for a C++ library
// without its floating-point overloads (emscripten's): the same results,
// made from the C library's strtod and snprintf. number_literal.cpp uses
// <charconv> where it can.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// std::from_chars on the whole text: a decimal real ("249.9", "1e3"), no
// sign, no "nan"/"inf". Null when any character is left over, or the value
// overflows or underflows to zero (a subnormal is kept).
std::optional<double> real_from_decimal_text(std::string_view text);

// std::to_chars(first, last, value) of a finite value: the fewest digits
// that read back as the same real, written fixed or scientific, whichever is
// shorter (fixed on a tie): "110.8", "-0", "1e+22", "1e-05".
std::string shortest_real_text(double value);
