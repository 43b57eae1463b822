/*
 * Reads one resource file whole. For a bitmap it also checks the headers, then drops the 14-byte
 * file header, so what remains is the info header, the palette and the pixels packed end to end.
 * load_resource_bytes does the reading and the open, read, empty and size checks, then hands
 * bitmap bytes to check_bitmap. check_bitmap returns an empty string when the layout is acceptable
 * and a message otherwise, and the caller puts the file name in front of that message.
 */
#include "tools/embed_resources/resource_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace embed {
namespace {

constexpr std::size_t file_header_size = 14;

// Little-endian, as BMP fields are. Callers must keep at + 3 inside the buffer: check_bitmap reads
// no further than byte 49, after confirming the file has at least 54 bytes.
uint32_t read_u32(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t read_u16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Once the file header is gone, the reader finds the pixels right after the
// palette; a file whose pixels sit elsewhere would come out scrambled.
std::string check_bitmap(const std::vector<unsigned char>& b) {
    if (b.size() < file_header_size + 40 || b[0] != 'B' || b[1] != 'M')
        return "not a BMP file";
    const uint32_t pixel_offset = read_u32(b, 10);
    const uint32_t info_size = read_u32(b, 14);
    const uint16_t bits = read_u16(b, 28);
    const uint32_t compression = read_u32(b, 30);
    const uint32_t colours_used = read_u32(b, 46);
    if (info_size < 40 || info_size > b.size() - file_header_size)
        return "unsupported bitmap info header";
    // With no colour count given, an image of 8 bits or fewer has a full palette: 8 bits gives 256
    // entries of 4 bytes each.
    uint64_t palette_entries = colours_used;
    if (palette_entries == 0 && bits <= 8)
        palette_entries = uint64_t{1} << bits;
    // Compression 3 with a bare 40-byte info header puts 12 bytes of masks between the header and
    // the palette; a larger info header counts them inside info_size.
    const uint64_t masks = (compression == 3 && info_size == 40) ? 12 : 0;
    // Example: 8 bits, a 40-byte info header, no masks and 256 colours give 14 + 40 + 1024 = 1078,
    // the only pixel offset accepted.
    const uint64_t packed_offset = file_header_size + info_size + masks + palette_entries * 4;
    if (pixel_offset != packed_offset)
        return "pixel data at offset " + std::to_string(pixel_offset) +
               " does not follow the palette (expected " + std::to_string(packed_offset) + ")";
    // Only uncompressed and compression-3 pixels have a size the header fixes; for any other
    // compression, only the offset is checked against the file length.
    if (compression == 0 || compression == 3) {
        // Uncompressed rows, each padded to 4 bytes; the reader trusts the
        // header, so every row it names must be in the file.
        const int32_t width = static_cast<int32_t>(read_u32(b, 18));
        const int32_t height = static_cast<int32_t>(read_u32(b, 22));
        // Bits per row, rounded up to whole 32-bit words: width 10 at 8 bits gives (80 + 31) / 32
        // = 3 words, which is 12 bytes.
        const uint64_t row_bytes =
            ((static_cast<uint64_t>(width < 0 ? 0 : width) * bits + 31) / 32) * 4;
        // A negative height marks rows stored top down; only its magnitude counts toward the size.
        const uint64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
        if (width <= 0 || rows == 0)
            return "bitmap has no pixels";
        if (pixel_offset + row_bytes * rows > b.size())
            return "bitmap file is truncated: its rows need " +
                   std::to_string(pixel_offset + row_bytes * rows) + " bytes, the file has " +
                   std::to_string(b.size());
    } else if (pixel_offset > b.size()) {
        return "bitmap file is truncated";
    }
    return {};
}

} // namespace

ResourceBytes load_resource_bytes(const std::filesystem::path& file, ResourceType type) {
    ResourceBytes result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = "cannot open '" + file.string() + "'";
        return result;
    }
    result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.error = "cannot read '" + file.string() + "'";
        return result;
    }
    if (result.bytes.empty()) {
        result.error = std::string("'").append(file.string()).append("' is empty");
        return result;
    }
    if (result.bytes.size() > UINT32_MAX) {
        result.error = std::string("'").append(file.string()).append("' is too large");
        return result;
    }
    if (type == ResourceType::bitmap) {
        const std::string problem = check_bitmap(result.bytes);
        if (!problem.empty()) {
            result.error = std::string("'").append(file.string()).append("': ").append(problem);
            return result;
        }
        // Removed only after check_bitmap passed, and that check confirmed at least 54 bytes, so
        // these 14 bytes exist.
        result.bytes.erase(result.bytes.begin(),
                           result.bytes.begin() + static_cast<std::ptrdiff_t>(file_header_size));
    }
    return result;
}

} // namespace embed
