#include "host/text/c_text.h"

#include <cstdio>

std::string c_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default: {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                // Three octal digits never run into a following digit.
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", byte);
                out += octal;
            } else {
                out += c;
            }
        }
        }
    }
    return out;
}

std::string c_quote(std::string_view text) {
    // Appended, not "\"" + a temporary: GCC 12 at -O3 warns of an overlap
    // in the inlined insert that cannot happen.
    std::string quoted(1, '"');
    quoted += c_escape(text);
    quoted += '"';
    return quoted;
}
