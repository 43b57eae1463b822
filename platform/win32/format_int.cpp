// Integer text formatting: wsprintfA itself, through its va_list form.

#include <cstdarg>

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

namespace {

// wvsprintfA writes at most this many characters and a zero.
constexpr int32_t max_output_chars = 1023;

} // namespace

extern "C" int32_t platform_format_int(char* out, const char* format, ...) {
    if (out == nullptr)
        return 0;
    if (format == nullptr) {
        out[0] = '\0';
        return 0;
    }
    va_list args;
    va_start(args, format);
    const int32_t written = wvsprintfA(out, format, args);
    va_end(args);
    // A cut output is reported as 1024 although 1023 were written.
    return written > max_output_chars ? max_output_chars : written;
}
