// Whole files as bytes, and little-endian reads from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tools_test {

using Bytes = std::vector<unsigned char>;

// Reads the whole file in binary mode. A file that cannot be opened yields no bytes rather than an
// error.
inline Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates any existing file. Failure to open or write is not reported to the caller.
inline void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Little-endian: the byte at `at` is the low one. b.at() throws std::out_of_range for a read past
// the end, so a short buffer makes the test fail instead of reading beyond it.
inline uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

inline uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
           static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

// Returns the four bytes starting at `at` as a string, with no text conversion.
inline std::string fourcc(const Bytes& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(&b.at(at)), 4);
}

// The source tree, whatever folder the test runs from.
inline std::filesystem::path source_path(const std::string& relative) {
    // TESSEL_SOURCE_DIR is fixed at build time, so the result does not depend on the working
    // folder.
    return std::filesystem::path(TESSEL_SOURCE_DIR) / relative;
}

} // namespace tools_test
