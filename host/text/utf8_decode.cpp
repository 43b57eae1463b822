/*
 * Decodes UTF-8 one code point at a time and encodes code points back; the Latin-1 conversions are
 * built on those two steps. next_code_point moves the caller's index past what it reads, so the
 * caller's loop only has to check `at < size`. Any malformed byte becomes U+FFFD and is skipped
 * alone, so the bytes after it are read again as possible starts of new sequences.
 */
#include "host/text/utf8_decode.h"

char32_t next_code_point(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length;
    char32_t value;
    char32_t least;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF only values
    // above U+10FFFF, so they fall to the replacement branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        ++at;
        return REPLACEMENT_CHARACTER;
    }
    // A sequence cut short by the end of the text gives U+FFFD for its lead byte alone.
    if (text.size() - at < length) {
        ++at;
        return REPLACEMENT_CHARACTER;
    }
    // Each continuation byte must be 10xxxxxx and adds six bits: E2 82 AC gives 0x2, then 0x82,
    // then 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) {
            ++at;
            return REPLACEMENT_CHARACTER;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // `least` catches overlong forms: E0 80 80 decodes to 0, below 0x800, and is rejected.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return REPLACEMENT_CHARACTER;
    }
    at += length;
    return value;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string latin1_to_utf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1)
        append_utf8(out, static_cast<unsigned char>(c));
    return out;
}

// `latin1` is cleared first, so after a false return it holds the characters before the one that
// failed.
bool utf8_to_latin1(std::string_view utf8, std::string& latin1) {
    latin1.clear();
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = next_code_point(utf8, at);
        if (c > 0xFF)
            return false; // U+FFFD included: a byte that starts no sequence
        latin1 += static_cast<char>(c);
    }
    return true;
}
