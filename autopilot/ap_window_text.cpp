#include "autopilot/ap_window_text.h"

#include <cmath>
#include <cstring>

#include "frame/bounded_text.h"
#include "frame/small_format.h"
#include "platform/platform.h"

namespace {

// What the platform's formatter may write at most, and its zero.
constexpr uint32_t integer_scratch_size = 1025;

void write_fitting(StringElement& window, const char* text, int length) {
    if (length < 0 || static_cast<uint32_t>(length) > window.max_chars) {
        write_unlit(window);
        return;
    }
    bounded_copy(window.text, window.max_chars, text);
}

// The smallest whole number with more digits than the window has places:
// 10 to the power max_chars, or infinity past the largest double.
double first_unfitting_whole(uint32_t max_chars) {
    double limit = 1.0;
    for (uint32_t n = 0; n < max_chars && std::isfinite(limit); ++n)
        limit *= 10.0;
    return limit;
}

} // namespace

void write_unlit(StringElement& window) {
    if (window.text == nullptr)
        return;
    uint32_t n = 0;
    for (; n < window.max_chars; ++n)
        window.text[n] = '=';
    window.text[n] = '\0';
}

void write_text(StringElement& window, const char* text) {
    write_fitting(window, text, static_cast<int>(std::strlen(text)));
}

void write_integer(StringElement& window, const char* format, int32_t value) {
    char scratch[integer_scratch_size];
    const int32_t length = platform_format_int(scratch, format, value);
    write_fitting(window, scratch, length);
}

void write_whole(StringElement& window, const char* format, double value) {
    if (!std::isfinite(value)) {
        write_unlit(window);
        return;
    }
    // std::round takes halves away from zero and keeps the sign, so a
    // negative value that rounds to zero prints as the print gives it ("-00").
    const double whole = std::round(value);
    // Its digits alone would overflow the window: spare the print, which
    // would spell out every one of a huge value's digits only to be refused.
    if (std::fabs(whole) >= first_unfitting_whole(window.max_chars)) {
        write_unlit(window);
        return;
    }
    char scratch[64];
    const int length = small_snprintf(scratch, sizeof scratch, format, whole);
    write_fitting(window, scratch, length);
}
