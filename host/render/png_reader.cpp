#include "host/render/png_reader.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/render/zlib_inflate.h"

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

// A chunk's type as text; empty when it is not four letters.
std::string chunk_name(const uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(type[i]);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return {};
        name += c;
    }
    return name;
}

struct Header {
    int32_t width = 0;
    int32_t height = 0;
    int channels = 0; // 3 RGB, 4 RGBA
};

std::string read_header(const uint8_t* data, uint32_t length, Header& header) {
    if (length != 13)
        return "its IHDR chunk is not 13 bytes";
    const uint32_t width = big_endian(data);
    const uint32_t height = big_endian(data + 4);
    const uint8_t depth = data[8];
    const uint8_t colour = data[9];
    if (width == 0 || height == 0)
        return "it holds an empty picture";
    if (width > MAX_PNG_SIDE || height > MAX_PNG_SIDE ||
        static_cast<int64_t>(width) * height > MAX_PNG_PIXELS) {
        return "its picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " is larger than this reader takes";
    }
    if (data[10] != 0 || data[11] != 0)
        return "it names a compression or filter method PNG does not define";
    if (colour != 2 && colour != 6) {
        return "its colour type " + std::to_string(colour) +
               " is not read (8-bit RGB or RGBA only)";
    }
    if (depth != 8)
        return "its bit depth " + std::to_string(depth) + " is not read (8 bits only)";
    if (data[12] != 0)
        return "it is interlaced, which this reader does not take";
    header.width = static_cast<int32_t>(width);
    header.height = static_cast<int32_t>(height);
    header.channels = colour == 2 ? 3 : 4;
    return {};
}

int paeth(int left, int up, int up_left) {
    const int estimate = left + up - up_left;
    const int to_left = std::abs(estimate - left);
    const int to_up = std::abs(estimate - up);
    const int to_up_left = std::abs(estimate - up_left);
    if (to_left <= to_up && to_left <= to_up_left)
        return left;
    return to_up <= to_up_left ? up : up_left;
}

// Undoes each row's filter in place; `rows` holds the filter byte of each
// row before its bytes.
std::string unfilter(std::vector<uint8_t>& rows, const Header& header) {
    const std::size_t stride = static_cast<std::size_t>(header.width) * header.channels;
    const std::size_t step = static_cast<std::size_t>(header.channels);
    const uint8_t* previous = nullptr;
    for (int32_t y = 0; y < header.height; ++y) {
        uint8_t* row = rows.data() + static_cast<std::size_t>(y) * (stride + 1);
        const uint8_t filter = row[0];
        if (filter > 4)
            return "row " + std::to_string(y) + " has the unknown filter type " +
                   std::to_string(filter);
        uint8_t* pixels = row + 1;
        for (std::size_t i = 0; i < stride; ++i) {
            const int left = i >= step ? pixels[i - step] : 0;
            const int up = previous != nullptr ? previous[i] : 0;
            const int up_left = previous != nullptr && i >= step ? previous[i - step] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                predicted = left;
                break;
            case 2:
                predicted = up;
                break;
            case 3:
                predicted = (left + up) / 2;
                break;
            default: // 4, checked above
                predicted = paeth(left, up, up_left);
                break;
            }
            pixels[i] = static_cast<uint8_t>(pixels[i] + predicted);
        }
        previous = pixels;
    }
    return {};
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

    Header header;
    std::vector<uint8_t> compressed;
    bool ended = false;
    std::size_t at = sizeof SIGNATURE;
    while (!ended) {
        if (size - at < 12)
            return fail("it ends before its IEND chunk");
        const uint32_t length = big_endian(bytes + at);
        const uint8_t* type = bytes + at + 4;
        const std::string name = chunk_name(type);
        if (name.empty())
            return fail("a chunk's type is not four letters");
        if (length > size - at - 12)
            return fail("chunk " + name + " runs past the end of the file");
        const uint8_t* data = type + 4;
        if (crc32(type, std::size_t{length} + 4) != big_endian(data + length))
            return fail("chunk " + name + " fails its CRC check");
        at += std::size_t{length} + 12;

        const bool first = header.channels == 0;
        if (first != (name == "IHDR"))
            return fail(first ? "it does not start with an IHDR chunk" : "it has two IHDR chunks");
        if (name == "IHDR") {
            if (std::string problem = read_header(data, length, header); !problem.empty())
                return fail(problem);
        } else if (name == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (name == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0 && name != "PLTE") {
            // An ancillary chunk may be skipped; a critical one may not.
            return fail("it has the critical chunk " + name + ", unknown to this reader");
        }
    }
    if (compressed.empty())
        return fail("it has no IDAT chunk");

    const std::size_t stride = static_cast<std::size_t>(header.width) * header.channels;
    const std::size_t expected = (stride + 1) * static_cast<std::size_t>(header.height);
    InflateResult rows = zlib_inflate(compressed.data(), compressed.size(), expected);
    if (!rows.error.empty())
        return fail("its pixel data: " + rows.error);
    if (rows.bytes.size() != expected) {
        return fail("its pixel data holds " + std::to_string(rows.bytes.size()) +
                    " bytes where the picture needs " + std::to_string(expected));
    }
    if (std::string problem = unfilter(rows.bytes, header); !problem.empty())
        return fail(problem);

    result.picture.resize(header.width, header.height);
    for (int32_t y = 0; y < header.height; ++y) {
        const uint8_t* in = rows.bytes.data() + static_cast<std::size_t>(y) * (stride + 1) + 1;
        Pixel* out = result.picture.row(y);
        for (int32_t x = 0; x < header.width; ++x, in += header.channels) {
            const uint8_t alpha = header.channels == 4 ? in[3] : 0xFF;
            out[x] = static_cast<Pixel>(in[0]) | static_cast<Pixel>(in[1]) << 8 |
                     static_cast<Pixel>(in[2]) << 16 | static_cast<Pixel>(alpha) << 24;
        }
    }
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
