// An 8 bpp BMP file read the way the host reads it: palette colours and
// pixel indices, rows counted from the top.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tests/tools/file_bytes.h"

namespace tools_test {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class IndexedBitmap {
  public:
    // Fails (with a message) unless the file is an uncompressed bottom-up
    // 8 bpp BMP with a 256-entry palette and rows padded to 4 bytes.
    static bool load(const Bytes& file, IndexedBitmap& out, std::string& problem);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    Rgb colour(int32_t x, int32_t y) const { return palette_[index(x, y)]; }
    uint8_t index(int32_t x, int32_t y) const;

  private:
    Bytes file_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t stride_ = 0;
    uint32_t pixel_offset_ = 0;
    std::array<Rgb, 256> palette_{};
};

} // namespace tools_test
