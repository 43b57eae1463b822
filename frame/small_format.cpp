/*
 * Formats text like snprintf for a subset of conversions: %d and %i, %f and %%, with the flags - +
 * space 0 #, a width and a precision; any other conversion is copied out as plain text. Integers
 * become digits by repeated division by 10. A real is converted exactly: put_real splits the
 * double into a mantissa and a power of two, scales it by 10^places in a WholeNumber, rounds
 * halves to even and peels off decimal digits four at a time. Every character goes through Output,
 * which stops storing when the buffer is full but keeps counting.
 */
#include "frame/small_format.h"

#include <cstdint>
#include <cstring>

namespace {

// A whole number of up to 1120 bits, enough for the largest double times
// 10^9, of which only the limbs in use are touched. Division goes 16 bits at
// a time, so no 64-bit divide is needed.
struct WholeNumber {
    // 35 × 32 = 1120 bits. The worst case is a 53-bit mantissa times 10^9 (under 2^30) shifted
    // left by the largest exponent, 2046 − 1075 = 971, which is about 1054 bits.
    static constexpr uint32_t limb_count = 35;
    uint32_t limbs[limb_count] = {}; // least significant first
    uint32_t used = 0;               // limbs up to the highest non-zero one

    void set(uint64_t value) {
        limbs[0] = static_cast<uint32_t>(value);
        limbs[1] = static_cast<uint32_t>(value >> 32);
        used = limbs[1] != 0 ? 2 : (limbs[0] != 0 ? 1 : 0);
    }
    // Computes value × factor + addend limb by limb. With used == 0 the addend alone becomes the
    // value, so rounding zero up yields 1.
    void multiply_add(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t i = 0; i < used; ++i) {
            const uint64_t product = static_cast<uint64_t>(limbs[i]) * factor + carry;
            limbs[i] = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0 && used < limb_count)
            limbs[used++] = static_cast<uint32_t>(carry);
    }
    void shift_left(uint32_t bits) {
        if (used == 0)
            return;
        const uint32_t whole = bits / 32;
        const uint32_t part = bits % 32;
        // One limb beyond used + whole catches the bits pushed out of the top limb; trim drops it
        // again when it comes out zero.
        uint32_t top = used + whole + 1;
        if (top > limb_count)
            top = limb_count;
        // Runs from the top down so that each source limb is read before it is overwritten, since
        // data moves to higher indices in place.
        for (uint32_t i = top; i-- > 0;) {
            const uint32_t from = i - whole; // wraps below zero: no limb there
            const uint32_t high = i >= whole && from < used ? limbs[from] : 0;
            const uint32_t low =
                part != 0 && i >= whole + 1 && from - 1 < used ? limbs[from - 1] : 0;
            limbs[i] = part == 0 ? high : (high << part) | (low >> (32 - part));
        }
        used = top;
        trim();
    }
    bool bit(uint32_t index) const {
        return index / 32 < used && ((limbs[index / 32] >> (index % 32)) & 1u) != 0;
    }
    // True when any bit strictly below index is set: whole limbs first, then the low part of the
    // limb holding index.
    bool any_bit_below(uint32_t index) const {
        for (uint32_t i = 0; i < index / 32 && i < used; ++i) {
            if (limbs[i] != 0)
                return true;
        }
        const uint32_t part = index % 32;
        return part != 0 && index / 32 < used && (limbs[index / 32] & ((1u << part) - 1)) != 0;
    }
    void shift_right(uint32_t bits) {
        const uint32_t whole = bits / 32;
        const uint32_t part = bits % 32;
        if (whole >= used) {
            used = 0;
            return;
        }
        const uint32_t remaining = used - whole;
        for (uint32_t i = 0; i < remaining; ++i) {
            const uint32_t low = limbs[i + whole];
            const uint32_t high = i + whole + 1 < used ? limbs[i + whole + 1] : 0;
            limbs[i] = part == 0 ? low : (low >> part) | (high << (32 - part));
        }
        used = remaining;
        trim();
    }
    // Divides by `n` (at most 65535) and returns the remainder.
    uint32_t divide(uint32_t n) {
        uint32_t rest = 0;
        for (uint32_t i = used; i-- > 0;) {
            // Long division in base 2^16: rest stays below n ≤ 65535, so rest << 16 plus 16 bits
            // fits in 32 bits and each half-quotient is under 2^16. Dividing a lone limb of
            // 123456789 by 10000 gives 12345 with rest 6789.
            const uint32_t high = (rest << 16) | (limbs[i] >> 16);
            rest = high % n;
            const uint32_t low = (rest << 16) | (limbs[i] & 0xFFFFu);
            rest = low % n;
            limbs[i] = ((high / n) << 16) | (low / n);
        }
        trim();
        return rest;
    }
    bool is_zero() const { return used == 0; }

  private:
    void trim() {
        while (used > 0 && limbs[used - 1] == 0)
            --used;
    }
};

// Larger precisions are clamped to this, which keeps the 10^places scaling within the WholeNumber
// bound.
constexpr uint32_t max_places = 9;

struct Conversion {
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
        if (length + 1 < size)
            out[length] = c;
        ++length;
    }
    void put_repeated(char c, uint32_t count) {
        for (; count > 0; --count)
            put(c);
    }
};

// Sign, zeros, digits and padding as printf places them.
void put_field(Output& output, const Conversion& conversion, char sign, const char* digits,
               uint32_t length, bool zero_pad) {
    // Zero padding goes between sign and digits; '-' overrides it because the left flag is tested
    // first.
    const uint32_t used = length + (sign != 0 ? 1 : 0);
    const uint32_t pad = conversion.width > used ? conversion.width - used : 0;
    if (!conversion.left && !zero_pad)
        output.put_repeated(' ', pad);
    if (sign != 0)
        output.put(sign);
    if (!conversion.left && zero_pad)
        output.put_repeated('0', pad);
    for (uint32_t i = 0; i < length; ++i)
        output.put(digits[i]);
    if (conversion.left)
        output.put_repeated(' ', pad);
}

char sign_for(bool negative, const Conversion& conversion) {
    if (negative)
        return '-';
    if (conversion.plus)
        return '+';
    return conversion.space ? ' ' : 0;
}

void put_integer(Output& output, const Conversion& conversion, int32_t value) {
    const bool negative = value < 0;
    // Negating as unsigned gives the magnitude even for INT32_MIN: 2147483648 fits in uint32_t
    // though not in int32_t.
    uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char reversed[16];
    uint32_t count = 0;
    while (magnitude != 0) {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    // Zero produces no digits in the loop above; the default minimum of one writes "0", while an
    // explicit precision of 0 prints nothing, as printf does. Leading zeros stop at 32, so digits
    // cannot overflow.
    const uint32_t min_digits =
        conversion.precision < 0 ? 1 : static_cast<uint32_t>(conversion.precision);
    char digits[48];
    uint32_t length = 0;
    for (uint32_t n = count; n < min_digits && length < 32; ++n)
        digits[length++] = '0';
    while (count > 0)
        digits[length++] = reversed[--count];
    put_field(output, conversion, sign_for(negative, conversion), digits, length,
              conversion.zero && conversion.precision < 0);
}

void put_real(Output& output, const Conversion& conversion, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const uint32_t biased = static_cast<uint32_t>(bits >> 52) & 0x7FFu;
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    // Exponent all ones: infinity when the mantissa is 0, NaN otherwise; the sign is kept and zero
    // padding is never used.
    if (biased == 0x7FF) {
        put_field(output, conversion, sign_for(negative, conversion), mantissa != 0 ? "nan" : "inf",
                  3, false);
        return;
    }
    const uint32_t places = conversion.precision < 0
                                ? 6
                                : (static_cast<uint32_t>(conversion.precision) > max_places
                                       ? max_places
                                       : static_cast<uint32_t>(conversion.precision));
    // value = mantissa × 2^exponent. For 1.5, biased is 1023 and the mantissa with its hidden bit
    // is 3 × 2^51, so exponent −52 gives 1.5.
    int32_t exponent = biased == 0 ? -1074 : static_cast<int32_t>(biased) - 1075;
    if (biased != 0)
        mantissa |= uint64_t{1} << 52;

    // value * 10^places = mantissa * 10^places * 2^exponent, rounded to a
    // whole number, halves to even.
    WholeNumber whole;
    whole.set(mantissa);
    for (uint32_t n = 0; n < places; ++n)
        whole.multiply_add(10, 0);
    if (exponent >= 0) {
        whole.shift_left(static_cast<uint32_t>(exponent));
    } else {
        const uint32_t shift = static_cast<uint32_t>(-exponent);
        // half is the first bit shifted out, beyond_half any lower one. Round up above half, or on
        // an exact half when the kept value is odd: 2.5 with %.0f keeps 2 while 3.5 gives 4.
        const bool half = whole.bit(shift - 1);
        const bool beyond_half = whole.any_bit_below(shift - 1);
        whole.shift_right(shift);
        if (half && (beyond_half || whole.bit(0)))
            whole.multiply_add(1, 1);
    }

    // Four digits at a time, then no leading zeros but the one before the
    // point.
    char reversed[364];
    uint32_t count = 0;
    while (!whole.is_zero() && count + 4 <= sizeof reversed) {
        uint32_t group = whole.divide(10000);
        for (int n = 0; n < 4; ++n) {
            reversed[count++] = static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    // At least places + 1 digits are kept, so one always precedes the point: 0.05 with %.2f rounds
    // to 5, stored as 5,0,0 and printed as 0.05.
    while (count > places + 1 && reversed[count - 1] == '0')
        --count;
    while (count <= places)
        reversed[count++] = '0';
    char digits[366];
    uint32_t length = 0;
    while (count > places)
        digits[length++] = reversed[--count];
    if (places > 0 || conversion.alternate)
        digits[length++] = '.';
    while (count > 0)
        digits[length++] = reversed[--count];
    // Unlike integers, the 0 flag applies here even when a precision is given.
    put_field(output, conversion, sign_for(negative, conversion), digits, length, conversion.zero);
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
        Conversion conversion;
        for (;; ++p) {
            if (*p == '-')
                conversion.left = true;
            else if (*p == '+')
                conversion.plus = true;
            else if (*p == ' ')
                conversion.space = true;
            else if (*p == '0')
                conversion.zero = true;
            else if (*p == '#')
                conversion.alternate = true;
            else
                break;
        }
        // Digits are ignored once the width reaches 1000, so a huge width cannot overflow;
        // precision is capped the same way.
        for (; *p >= '0' && *p <= '9'; ++p) {
            if (conversion.width < 1000)
                conversion.width = conversion.width * 10 + static_cast<uint32_t>(*p - '0');
        }
        if (*p == '.') {
            conversion.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p) {
                if (conversion.precision < 1000)
                    conversion.precision = conversion.precision * 10 + (*p - '0');
            }
        }
        if (*p == 'd' || *p == 'i') {
            put_integer(output, conversion, va_arg(args, int));
        } else if (*p == 'f') {
            put_real(output, conversion, va_arg(args, double));
        } else if (*p == '%') {
            output.put('%');
        } else {
            while (start != p)
                output.put(*start++);
            continue;
        }
        ++p;
    }
    // The terminator goes right after the text, or in the last byte when output was cut; the
    // return value is the full length, so a result ≥ size means truncation.
    if (size > 0)
        out[output.length < size ? output.length : size - 1] = '\0';
    return static_cast<int>(output.length);
}

int small_snprintf(char* out, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = small_vsnprintf(out, size, format, args);
    va_end(args);
    return length;
}
