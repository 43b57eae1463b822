// Writing a panel window's text. Every write stays inside the window's
// max_chars characters and its terminating zero; a text that would not fit
// is not cut (a cut number reads as another number) but replaced by the
// window's unlit places, all '='.
#pragma once

#include <cstdint>

#include "frame/records.h"

// Lights none of the window's places: max_chars '=' characters.
void write_unlit(StringElement& window);
// A fixed text, through the standard library's copy.
void write_text(StringElement& window, const char* text);
// One 32-bit integer through the platform's wsprintfA-style formatter.
void write_integer(StringElement& window, const char* format, int32_t value);
// A real rounded to a whole number, through the standard library's
// formatted print (format with "%.0f" in it). Exact halves round away from
// zero on every platform; NaN and infinities are unlit.
void write_whole(StringElement& window, const char* format, double value);
