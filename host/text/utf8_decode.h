// UTF-8 one code point at a time, for the report writers, which must put
// any byte string a scenario produced into well-formed XML; and the gauges'
// Latin-1 texts to UTF-8 and back.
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

std::string latin1_to_utf8(std::string_view latin1);
// Back to Latin-1; false when the text holds a character Latin-1 lacks or a
// byte that starts no valid sequence.
bool utf8_to_latin1(std::string_view utf8, std::string& latin1);
