// Every window text goes through here: the result never exceeds the window's
// max_chars characters plus the terminating zero, whatever the format makes.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "frame/small_format.h"

// Copies at most max_chars characters of `source` and a zero into `window`.
inline void bounded_copy(char* window, uint32_t max_chars, const char* source) {
    if (window == nullptr)
        return;
    uint32_t n = 0;
    while (n < max_chars && source[n] != '\0') {
        window[n] = source[n];
        ++n;
    }
    window[n] = '\0';
}

// Formats into `window` with the modules' own printf, cut at max_chars.
// Callers clamp the value to what the window can show before formatting.
__attribute__((format(printf, 3, 4))) inline void bounded_format(char* window, uint32_t max_chars,
                                                                 const char* format, ...) {
    if (window == nullptr)
        return;
    char scratch[64];
    va_list args;
    va_start(args, format);
    small_vsnprintf(scratch, sizeof scratch, format, args);
    va_end(args);
    bounded_copy(window, max_chars, scratch);
}
