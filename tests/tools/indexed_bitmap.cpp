/*
 * Accepts a BMP file only if every header field holds the single value this format allows, then
 * keeps the file and its palette for pixel lookups. load puts each checked field beside its
 * expected value in one table and reports the first mismatch by name and numbers. Width and height
 * are checked before the table is walked, although the table is computed from them first. After a
 * successful load, index reads pixels straight from the kept file bytes, flipping the row number
 * because BMP rows are stored bottom-up.
 */
#include "tests/tools/indexed_bitmap.h"

namespace tools_test {

namespace {
constexpr uint32_t file_header = 14;
constexpr uint32_t info_header = 40;
// Exactly 256 entries of 4 bytes are required, so the pixels always start at 14 + 40 + 1024 =
// 1078.
constexpr uint32_t palette_bytes = 256 * 4;
} // namespace

bool IndexedBitmap::load(const Bytes& file, IndexedBitmap& out, std::string& problem) {
    if (file.size() < file_header + info_header + palette_bytes || file[0] != 'B' ||
        file[1] != 'M') {
        problem = "not a BMP file";
        return false;
    }
    const auto width = static_cast<int32_t>(le32(file, 18));
    const auto height = static_cast<int32_t>(le32(file, 22));
    const uint32_t colours_used = le32(file, 46);
    struct Field {
        const char* name;
        uint32_t actual;
        uint32_t expected;
    };
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives a stride of 8, and a height of
    // 5 then gives 40 pixel bytes.
    const uint32_t stride = width > 0 ? (static_cast<uint32_t>(width) + 3u) & ~3u : 0;
    const uint32_t pixels = stride * static_cast<uint32_t>(height > 0 ? height : 0);
    const uint32_t size_image = le32(file, 34);
    const Field fields[] = {
        {"file size field", le32(file, 2), static_cast<uint32_t>(file.size())},
        {"pixel offset", le32(file, 10), file_header + info_header + palette_bytes},
        {"info header size", le32(file, 14), info_header},
        {"planes", le16(file, 26), 1},
        {"bits per pixel", le16(file, 28), 8},
        {"compression", le32(file, 30), 0},
        {"image size field", size_image == 0 ? pixels : size_image, pixels},
        {"colours used", colours_used == 0 ? 256 : colours_used, 256},
        {"file size", static_cast<uint32_t>(file.size()),
         file_header + info_header + palette_bytes + pixels},
    };
    if (width <= 0 || height <= 0) {
        problem = "width and height must be positive (bottom-up rows)";
        return false;
    }
    for (const Field& f : fields) {
        if (f.actual != f.expected) {
            problem = std::string(f.name) + " is " + std::to_string(f.actual) + ", expected " +
                      std::to_string(f.expected);
            return false;
        }
    }
    out.file_ = file;
    out.width_ = width;
    out.height_ = height;
    out.stride_ = stride;
    out.pixel_offset_ = file_header + info_header + palette_bytes;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = file_header + info_header + 4 * i;
        // Palette entries are stored blue, green, red, then a reserved byte, so they are reordered
        // into Rgb.
        out.palette_[i] = {file[at + 2], file[at + 1], file[at]};
    }
    return true;
}

uint8_t IndexedBitmap::index(int32_t x, int32_t y) const {
    // y counts from the top: with a height of 4, y = 0 reads stored row 3. at() throws for a pixel
    // outside the file.
    const auto row = static_cast<uint32_t>(height_ - 1 - y); // bottom-up
    return file_.at(pixel_offset_ + row * stride_ + static_cast<uint32_t>(x));
}

} // namespace tools_test
