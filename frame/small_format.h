// The part of printf that the gauges' windows use, written out so that a
// module links no C runtime formatter: literal text, %%, %d and %i (int),
// and %f (double, at most 9 places), each with the flags - + space 0 #, a
// width and a precision. The output is what the C library prints in the
// default rounding mode: a %f value is rounded exactly, halves to even.
// Anything else after a % is copied as it stands.
#pragma once

#include <cstdarg>
#include <cstddef>

// As vsnprintf: writes at most size - 1 characters and a zero, and returns
// the length the whole text has.
int small_vsnprintf(char* out, std::size_t size, const char* format, va_list args);

__attribute__((format(printf, 3, 4))) int small_snprintf(char* out, std::size_t size,
                                                         const char* format, ...);
