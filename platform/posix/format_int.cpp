// wsprintfA's integer and text conversions, character for character.
//
// Checked against wsprintfA itself. Its habits, kept here:
// - flags are read in the fixed order '-', '#', '0', each at most once;
// - the sign of a negative number counts in the precision, and zeros go
//   between the sign and the digits ("%05d" of -5 is "-0005", "%.3d" is "-05");
// - precision 0 means none given: "%.0d" of 0 is "0", "%.0s" is the whole text;
// - '#' puts "0x" or "0X" before hex digits, zero included, outside the width;
// - '0' pads numbers only; texts and characters pad with spaces;
// - 'h' does not narrow numbers; 'l' reads the same 32-bit value;
// - "%c" of 0 writes a zero character and counts it;
// - a null text prints "(null)";
// - an unknown conversion character is copied as it is; a '%' at the end of
//   the format is dropped.
// Wide texts (%S, %ls, %ws) are not provided: the conversion character is
// copied and no argument is read.
//
// The output never takes more than 1024 bytes with its zero: at most 1023
// characters, and the result is the number actually written. (wsprintfA
// reports 1024 for a cut output although it wrote 1023.)

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr uint32_t max_output_chars = 1023;

class Output {
  public:
    explicit Output(char* out) : out_(out) {}
    void put(char c) {
        if (count_ < max_output_chars)
            out_[count_++] = c;
    }
    void put_repeated(char c, int32_t times) {
        for (int32_t i = 0; i < times; ++i)
            put(c);
    }
    int32_t finish() {
        out_[count_] = '\0';
        return static_cast<int32_t>(count_);
    }

  private:
    char* out_;
    uint32_t count_ = 0;
};

struct Spec {
    bool left = false;
    bool hex_prefix = false;
    bool zero_pad = false;
    int32_t width = 0;
    int32_t precision = 0;
    char size = '\0'; // 'l', 'h', 'w' or none
    char type = '\0';
};

int32_t read_number(const char*& p) {
    int32_t value = 0;
    while (*p >= '0' && *p <= '9') {
        // Beyond the output limit any width is the same width.
        if (value < 100000)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Reads the conversion that follows a '%'; p is left on the conversion character.
Spec parse_spec(const char*& p) {
    Spec spec;
    if (*p == '-') {
        spec.left = true;
        ++p;
    }
    if (*p == '#') {
        spec.hex_prefix = true;
        ++p;
    }
    if (*p == '0') {
        spec.zero_pad = true;
        ++p;
    }
    spec.width = read_number(p);
    if (*p == '.') {
        ++p;
        spec.precision = read_number(p);
    }
    if (*p == 'l' || *p == 'h' || *p == 'w')
        spec.size = *p++;
    spec.type = *p;
    return spec;
}

// Digits of `magnitude` in `base`, written backwards from `end`; returns the first.
char* digits_of(uint32_t magnitude, uint32_t base, bool upper, char* end) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* p = end;
    do {
        *--p = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    return p;
}

void put_number(Output& out, const Spec& spec, bool negative, const char* digits,
                int32_t digit_count, const char* prefix) {
    const int32_t length = digit_count + (negative ? 1 : 0);
    int32_t precision = spec.precision > length ? spec.precision : length;
    const bool zero_pad = spec.zero_pad && !spec.left;
    if (zero_pad && spec.width > precision)
        precision = spec.width;
    if (!spec.left)
        out.put_repeated(' ', spec.width - precision);
    for (const char* p = prefix; *p != '\0'; ++p)
        out.put(*p);
    if (negative)
        out.put('-');
    out.put_repeated('0', precision - length);
    for (int32_t i = 0; i < digit_count; ++i)
        out.put(digits[i]);
    if (spec.left)
        out.put_repeated(' ', spec.width - precision);
}

void put_text(Output& out, const Spec& spec, const char* text, int32_t length) {
    if (!spec.left)
        out.put_repeated(' ', spec.width - length);
    for (int32_t i = 0; i < length; ++i)
        out.put(text[i]);
    if (spec.left)
        out.put_repeated(' ', spec.width - length);
}

bool is_wide(const Spec& spec) {
    if (spec.type == 'C' || spec.type == 'S')
        return spec.size != 'h';
    return spec.size == 'l' || spec.size == 'w';
}

} // namespace

extern "C" int32_t platform_format_int(char* out, const char* format, ...) {
    if (out == nullptr)
        return 0;
    Output output(out);
    if (format == nullptr)
        return output.finish();

    va_list args;
    va_start(args, format);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            output.put(*p);
            continue;
        }
        ++p;
        if (*p == '%') {
            output.put('%');
            continue;
        }
        const Spec spec = parse_spec(p);
        if (spec.type == '\0')
            break;

        char buffer[16];
        char* const end = buffer + sizeof buffer;
        switch (spec.type) {
        case 'd':
        case 'i': {
            const int32_t value = va_arg(args, int32_t);
            const bool negative = value < 0;
            // Unsigned negation keeps INT_MIN exact.
            const uint32_t magnitude =
                negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            const char* first = digits_of(magnitude, 10, false, end);
            put_number(output, spec, negative, first, static_cast<int32_t>(end - first), "");
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const uint32_t value = va_arg(args, uint32_t);
            const bool hex = spec.type != 'u';
            const char* first = digits_of(value, hex ? 16 : 10, spec.type == 'X', end);
            const char* prefix = !hex || !spec.hex_prefix ? "" : spec.type == 'X' ? "0X" : "0x";
            put_number(output, spec, false, first, static_cast<int32_t>(end - first), prefix);
            break;
        }
        case 'p': {
            // Every digit of the pointer, upper case.
            const auto value = reinterpret_cast<uintptr_t>(va_arg(args, void*));
            char* first = end;
            for (std::size_t i = 0; i < sizeof value * 2; ++i) {
                *--first = "0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
            }
            Spec pointer = spec;
            pointer.precision = 0;
            put_number(output, pointer, false, first, static_cast<int32_t>(end - first), "");
            break;
        }
        case 'c':
        case 'C': {
            const int32_t value = va_arg(args, int32_t);
            char c = static_cast<char>(value);
            // A wide character outside ASCII has no single narrow form here.
            if (is_wide(spec) && (value < 0 || value > 0x7F))
                c = '?';
            put_text(output, spec, &c, 1);
            break;
        }
        case 's':
        case 'S': {
            if (is_wide(spec)) {
                output.put(spec.type);
                break;
            }
            const char* text = va_arg(args, const char*);
            if (text == nullptr)
                text = "(null)";
            int32_t length = 0;
            // A precision cuts the text, and bounds how far it is read.
            while (text[length] != '\0' && (spec.precision == 0 || length < spec.precision) &&
                   length <= static_cast<int32_t>(max_output_chars)) {
                ++length;
            }
            put_text(output, spec, text, length);
            break;
        }
        default:
            output.put(spec.type);
            break;
        }
    }
    va_end(args);
    return output.finish();
}
