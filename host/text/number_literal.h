// Numbers as scenario files write them: C literals. Decimal reals (1.0,
// -0.0, 249.9, 1e3), hexadecimal integers (0x67), and nan, inf, -inf.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<double> parse_real_literal(std::string_view text);
// A whole number: decimal digits or 0x hex digits, with an optional sign,
// or a decimal real with a whole value (2.0, 1e3). Values that do not fit in
// 64 bits (unsigned, or signed when negative) are rejected.
struct IntegerLiteral {
    bool negative;
    uint64_t magnitude;
};
std::optional<IntegerLiteral> parse_integer_literal(std::string_view text);

// Shortest text that reads back as the same real: "110.8", "nan", "-inf".
std::string format_real(double value);
