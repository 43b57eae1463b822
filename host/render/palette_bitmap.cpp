/*
 * Decodes an uncompressed 8-bit palette bitmap into top-down RGBA pixels plus a per-pixel black
 * mask. The info header, palette size and row extent are all checked against the given size before
 * any palette entry or pixel is read. On any failure it returns a message, and out stays as reset.
 */
#include "host/render/palette_bitmap.h"

#include <array>

namespace {

constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr uint32_t PALETTE_ENTRIES_MAX = 256;

// Little-endian, the byte order the bitmap format stores its fields in.
uint32_t read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t read_u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

std::string decode_palette_bitmap(const uint8_t* bytes, std::size_t size, DecodedBitmap& out) {
    out = {};
    if (bytes == nullptr || size < INFO_HEADER_SIZE)
        return "bitmap shorter than its info header";
    // Field offsets within the info header: size at 0, width at 4, height at 8, bit count at 14,
    // compression at 16 and colours used at 32.
    uint32_t header_size = read_u32(bytes);
    auto width = static_cast<int32_t>(read_u32(bytes + 4));
    auto height = static_cast<int32_t>(read_u32(bytes + 8));
    uint16_t bit_count = read_u16(bytes + 14);
    uint32_t compression = read_u32(bytes + 16);
    uint32_t colours_used = read_u32(bytes + 32);

    if (header_size < INFO_HEADER_SIZE || header_size > size)
        return "bitmap info header size " + std::to_string(header_size) + " out of range";
    if (bit_count != 8)
        return "bitmap has " + std::to_string(bit_count) + " bits per pixel, not 8";
    if (compression != 0)
        return "bitmap is compressed";
    bool top_down = height < 0;
    // Widening to 64 bits before negating keeps a height of INT32_MIN from overflowing.
    int64_t rows = top_down ? -int64_t{height} : height;
    if (width <= 0 || rows <= 0 || width > MAX_BITMAP_SIDE || rows > MAX_BITMAP_SIDE) {
        return "bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
               " out of range";
    }
    // Zero colours used stands for a full 256-entry palette.
    if (colours_used == 0)
        colours_used = PALETTE_ENTRIES_MAX;
    if (colours_used > PALETTE_ENTRIES_MAX)
        return "bitmap palette of " + std::to_string(colours_used) + " entries";

    std::size_t palette_offset = header_size;
    std::size_t pixel_offset = palette_offset + std::size_t{colours_used} * 4;
    // Each row is padded to a multiple of 4 bytes: width 10 gives stride 12.
    std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
    // With both sides at most MAX_BITMAP_SIDE, this sum stays far inside size_t's range.
    std::size_t needed = pixel_offset + stride * static_cast<std::size_t>(rows);
    if (needed > size) {
        return "bitmap needs " + std::to_string(needed) + " bytes, resource holds " +
               std::to_string(size);
    }

    std::array<Pixel, PALETTE_ENTRIES_MAX> palette;
    // The palette is prefilled with black, so indices past colours_used decode as black.
    palette.fill(pixel_rgb(0, 0, 0));
    for (uint32_t i = 0; i < colours_used; ++i) {
        const uint8_t* entry = bytes + palette_offset + std::size_t{i} * 4;
        // Entries are stored as blue, green, red, then one unused byte.
        palette[i] = pixel_rgb(entry[2], entry[1], entry[0]);
    }

    out.width = width;
    out.height = static_cast<int32_t>(rows);
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    out.black.resize(out.pixels.size());
    for (int64_t y = 0; y < rows; ++y) {
        // A positive height stores the bottom row first, so the stored row index is flipped.
        int64_t stored_row = top_down ? y : rows - 1 - y;
        const uint8_t* line = bytes + pixel_offset + stride * static_cast<std::size_t>(stored_row);
        std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            Pixel p = palette[line[x]];
            out.pixels[base + static_cast<std::size_t>(x)] = p;
            // Black is judged by colour, so every palette index that maps to 0, 0, 0 is marked.
            out.black[base + static_cast<std::size_t>(x)] = (p & 0x00FFFFFFu) == 0 ? 1 : 0;
        }
    }
    return {};
}
