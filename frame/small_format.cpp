#include "frame/small_format.h"

#include <cstdint>
#include <cstring>

namespace {

// A whole number of up to 1120 bits, enough for the largest double times
// 10^9. Division goes 16 bits at a time, so no 64-bit divide is needed.
struct WholeNumber {
    static constexpr int limb_count = 35;
    uint32_t limbs[limb_count] = {}; // least significant first

    void multiply_add(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t& limb : limbs) {
            const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
    }
    void shift_left(uint32_t bits) {
        for (; bits >= 32; bits -= 32) {
            for (int i = limb_count - 1; i > 0; --i) limbs[i] = limbs[i - 1];
            limbs[0] = 0;
        }
        if (bits == 0) return;
        for (int i = limb_count - 1; i > 0; --i)
            limbs[i] = (limbs[i] << bits) | (limbs[i - 1] >> (32 - bits));
        limbs[0] <<= bits;
    }
    bool bit(uint32_t index) const {
        return index / 32 < limb_count && ((limbs[index / 32] >> (index % 32)) & 1u) != 0;
    }
    bool any_bit_below(uint32_t index) const {
        for (uint32_t i = 0; i < index && i / 32 < limb_count; ++i) {
            if (bit(i)) return true;
        }
        return false;
    }
    void shift_right(uint32_t bits) {
        for (; bits >= 32; bits -= 32) {
            for (int i = 0; i + 1 < limb_count; ++i) limbs[i] = limbs[i + 1];
            limbs[limb_count - 1] = 0;
        }
        if (bits == 0) return;
        for (int i = 0; i + 1 < limb_count; ++i)
            limbs[i] = (limbs[i] >> bits) | (limbs[i + 1] << (32 - bits));
        limbs[limb_count - 1] >>= bits;
    }
    // Divides by `n` (at most 65535) and returns the remainder.
    uint32_t divide(uint32_t n) {
        uint32_t rest = 0;
        for (int i = limb_count - 1; i >= 0; --i) {
            const uint32_t high = (rest << 16) | (limbs[i] >> 16);
            rest = high % n;
            const uint32_t low = (rest << 16) | (limbs[i] & 0xFFFFu);
            rest = low % n;
            limbs[i] = ((high / n) << 16) | (low / n);
        }
        return rest;
    }
    bool is_zero() const {
        for (uint32_t limb : limbs) {
            if (limb != 0) return false;
        }
        return true;
    }
};

constexpr uint32_t max_places = 9;

struct Spec {
    bool left = false, plus = false, space = false, zero = false, alternate = false;
    uint32_t width = 0;
    int32_t precision = -1; // none given
};

// Writes characters while there is room, and counts all of them.
struct Output {
    char* out;
    std::size_t size;
    std::size_t length = 0;
    void put(char c) {
        if (length + 1 < size) out[length] = c;
        ++length;
    }
    void put_repeated(char c, uint32_t count) {
        for (; count > 0; --count) put(c);
    }
};

// Sign, zeros, digits and padding as printf places them.
void put_field(Output& output, const Spec& spec, char sign, const char* digits, uint32_t length,
               bool zero_pad) {
    const uint32_t used = length + (sign != 0 ? 1 : 0);
    const uint32_t pad = spec.width > used ? spec.width - used : 0;
    if (!spec.left && !zero_pad) output.put_repeated(' ', pad);
    if (sign != 0) output.put(sign);
    if (!spec.left && zero_pad) output.put_repeated('0', pad);
    for (uint32_t i = 0; i < length; ++i) output.put(digits[i]);
    if (spec.left) output.put_repeated(' ', pad);
}

char sign_for(bool negative, const Spec& spec) {
    if (negative) return '-';
    if (spec.plus) return '+';
    return spec.space ? ' ' : 0;
}

void put_integer(Output& output, const Spec& spec, int32_t value) {
    const bool negative = value < 0;
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char reversed[16];
    uint32_t count = 0;
    while (magnitude != 0) {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    const uint32_t min_digits = spec.precision < 0 ? 1 : static_cast<uint32_t>(spec.precision);
    char digits[48];
    uint32_t length = 0;
    for (uint32_t n = count; n < min_digits && length < 32; ++n) digits[length++] = '0';
    while (count > 0) digits[length++] = reversed[--count];
    put_field(output, spec, sign_for(negative, spec), digits, length,
              spec.zero && spec.precision < 0);
}

void put_real(Output& output, const Spec& spec, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const uint32_t biased = static_cast<uint32_t>(bits >> 52) & 0x7FFu;
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        put_field(output, spec, sign_for(negative, spec), mantissa != 0 ? "nan" : "inf", 3, false);
        return;
    }
    const uint32_t places =
        spec.precision < 0 ? 6 : (static_cast<uint32_t>(spec.precision) > max_places ? max_places : static_cast<uint32_t>(spec.precision));
    int32_t exponent = biased == 0 ? -1074 : static_cast<int32_t>(biased) - 1075;
    if (biased != 0) mantissa |= uint64_t{1} << 52;

    // value * 10^places = mantissa * 10^places * 2^exponent, rounded to a
    // whole number, halves to even.
    WholeNumber whole;
    whole.limbs[0] = static_cast<uint32_t>(mantissa);
    whole.limbs[1] = static_cast<uint32_t>(mantissa >> 32);
    for (uint32_t n = 0; n < places; ++n) whole.multiply_add(10, 0);
    if (exponent >= 0) {
        whole.shift_left(static_cast<uint32_t>(exponent));
    } else {
        const uint32_t shift = static_cast<uint32_t>(-exponent);
        const bool half = whole.bit(shift - 1);
        const bool beyond_half = whole.any_bit_below(shift - 1);
        whole.shift_right(shift);
        if (half && (beyond_half || whole.bit(0))) whole.multiply_add(1, 1);
    }

    char reversed[360];
    uint32_t count = 0;
    while ((!whole.is_zero() || count <= places) && count < sizeof reversed)
        reversed[count++] = static_cast<char>('0' + whole.divide(10));
    char digits[362];
    uint32_t length = 0;
    while (count > places) digits[length++] = reversed[--count];
    if (places > 0 || spec.alternate) digits[length++] = '.';
    while (count > 0) digits[length++] = reversed[--count];
    put_field(output, spec, sign_for(negative, spec), digits, length, spec.zero);
}

} // namespace

int small_vsnprintf(char* out, std::size_t size, const char* format, va_list args) {
    Output output{out, size};
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            output.put(*p++);
            continue;
        }
        const char* start = p++;
        Spec spec;
        for (;; ++p) {
            if (*p == '-') spec.left = true;
            else if (*p == '+') spec.plus = true;
            else if (*p == ' ') spec.space = true;
            else if (*p == '0') spec.zero = true;
            else if (*p == '#') spec.alternate = true;
            else break;
        }
        for (; *p >= '0' && *p <= '9'; ++p) {
            if (spec.width < 1000) spec.width = spec.width * 10 + static_cast<uint32_t>(*p - '0');
        }
        if (*p == '.') {
            spec.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) {
                if (spec.precision < 1000) spec.precision = spec.precision * 10 + (*p - '0');
            }
        }
        if (*p == 'd' || *p == 'i') {
            put_integer(output, spec, va_arg(args, int));
        } else if (*p == 'f') {
            put_real(output, spec, va_arg(args, double));
        } else if (*p == '%') {
            output.put('%');
        } else {
            while (start != p) output.put(*start++);
            continue;
        }
        ++p;
    }
    if (size > 0) out[output.length < size ? output.length : size - 1] = '\0';
    return static_cast<int>(output.length);
}

int small_snprintf(char* out, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = small_vsnprintf(out, size, format, args);
    va_end(args);
    return length;
}
