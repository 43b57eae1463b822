// The zlib stream that carries a PNG's pixels: a two-byte header, deflate
// blocks (stored, fixed or dynamic Huffman codes) and an Adler-32 check.
// Written for files we did not make: every read is bounded by the input,
// every write by `max_output`, and a malformed stream ends in an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct InflateResult {
    std::vector<uint8_t> bytes;
    std::string error; // empty when the stream was whole and its check matched
};

// Stops with an error rather than give more than `max_output` bytes.
InflateResult zlib_inflate(const uint8_t* data, std::size_t size, std::size_t max_output);
