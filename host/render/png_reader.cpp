#include "host/render/png_reader.h"

#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS MAX_PNG_SIDE
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A file larger than the largest picture's pixels stored uncompressed, with
// room for chunks, is not one of ours.
constexpr std::size_t MAX_FILE_BYTES = static_cast<std::size_t>(MAX_PNG_PIXELS) * 4 * 2;

constexpr std::array<uint32_t, 256> make_crc_table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> CRC_TABLE = make_crc_table();

uint32_t crc32(const uint8_t* bytes, std::size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = CRC_TABLE[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t big_endian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The decoder checks no chunk's CRC: a damaged picture would decode to
// other pixels and pass for a changed one. So the chunks are walked first,
// from IHDR to IEND, each within the file and whole by its CRC.
std::string check_chunks(const uint8_t* bytes, std::size_t size) {
    std::size_t at = sizeof SIGNATURE;
    for (bool first = true;; first = false) {
        if (size - at < 12)
            return "it ends before its IEND chunk";
        const uint32_t length = big_endian(bytes + at);
        const uint8_t* type = bytes + at + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (first && name != "IHDR")
            return "it does not start with an IHDR chunk";
        if (length > size - at - 12)
            return "a chunk runs past the end of the file";
        if (crc32(type, std::size_t{length} + 4) != big_endian(type + 4 + length))
            return "a chunk fails its CRC check";
        if (first && length != 13)
            return "its IHDR chunk is not 13 bytes";
        at += std::size_t{length} + 12;
        if (name == "IEND")
            return {};
    }
}

// The decoder's own word for what it found wrong, e.g. "not enough pixels".
std::string decoder_reason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown";
}

} // namespace

PngReadResult decode_png(const uint8_t* bytes, std::size_t size) {
    PngReadResult result;
    auto fail = [&](std::string why) {
        result.error = "not a PNG this reader takes: " + std::move(why);
        return std::move(result);
    };
    if (size < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0)
        return fail("it does not start with the PNG signature");
    if (size > MAX_FILE_BYTES || size > INT_MAX)
        return fail("the file is larger than any picture it reads");
    const int length = static_cast<int>(size);

    if (std::string problem = check_chunks(bytes, size); !problem.empty())
        return fail(problem);
    // IHDR's size first, so that no picture beyond the limits is decoded.
    const uint32_t declared_width = big_endian(bytes + 16);
    const uint32_t declared_height = big_endian(bytes + 20);
    if (declared_width > MAX_PNG_SIDE || declared_height > MAX_PNG_SIDE ||
        int64_t{declared_width} * declared_height > MAX_PNG_PIXELS) {
        return fail("its picture of " + std::to_string(declared_width) + "x" +
                    std::to_string(declared_height) + " is larger than this reader takes");
    }

    // Every colour type, depth and interlacing comes out as 8-bit RGBA.
    constexpr int RGBA = 4;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, RGBA);
    if (pixels == nullptr)
        return fail("it does not decode (" + decoder_reason() + ")");
    result.picture.resize(width, height);
    const stbi_uc* in = pixels;
    for (int32_t y = 0; y < height; ++y) {
        Pixel* out = result.picture.row(y);
        for (int32_t x = 0; x < width; ++x, in += RGBA) {
            out[x] = static_cast<Pixel>(in[0]) | static_cast<Pixel>(in[1]) << 8 |
                     static_cast<Pixel>(in[2]) << 16 | static_cast<Pixel>(in[3]) << 24;
        }
    }
    stbi_image_free(pixels);
    return result;
}

PngReadResult read_png_file(const std::string& path) {
    PngReadResult result;
    // A folder opens as a file on some systems; its size means nothing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        result.error = "cannot be read: not a file";
        return result;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        result.error = "cannot be read";
        return result;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        result.error = "cannot be read";
        return result;
    }
    if (static_cast<uint64_t>(size) > MAX_FILE_BYTES) {
        result.error = "not a PNG this reader takes: the file is larger than any picture it reads";
        return result;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        result.error = "cannot be read";
        return result;
    }
    return decode_png(bytes.data(), bytes.size());
}
