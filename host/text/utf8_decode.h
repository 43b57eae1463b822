// Reads UTF-8 one code point at a time for the report writers, which must
// put any byte string a scenario produced into well-formed XML or JSON.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point at `at`, moving `at` past it. A byte that starts no valid
// sequence (overlong, surrogate, past U+10FFFF, cut short) reads as U+FFFD
// and is passed alone.
char32_t next_code_point(std::string_view text, std::size_t& at);

void append_utf8(std::string& out, char32_t code_point);
