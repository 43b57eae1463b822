// An RGBA picture in memory: what the renderer draws into, what a PNG is
// written from and what a browser canvas takes as it is.
#pragma once

#include <cstdint>
#include <vector>

// One pixel as four bytes in memory order R, G, B, A. On a little-endian
// machine (x86, wasm32) that is the word 0xAABBGGRR, so a gauge colour word
// 0x00BBGGRR becomes a pixel by OR-ing in full alpha.
using Pixel = uint32_t;

constexpr Pixel pixel_from_colorref(uint32_t color) {
    return (color & 0x00FFFFFFu) | 0xFF000000u;
}
constexpr Pixel pixel_rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Pixel>(r) | static_cast<Pixel>(g) << 8 | static_cast<Pixel>(b) << 16 |
           0xFF000000u;
}
constexpr uint8_t pixel_red(Pixel p) {
    return static_cast<uint8_t>(p);
}
constexpr uint8_t pixel_green(Pixel p) {
    return static_cast<uint8_t>(p >> 8);
}
constexpr uint8_t pixel_blue(Pixel p) {
    return static_cast<uint8_t>(p >> 16);
}

struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && px - x < width && py - y < height;
    }
};

PixelRect intersect(const PixelRect& a, const PixelRect& b);

class Framebuffer {
  public:
    Framebuffer() = default;
    Framebuffer(int32_t width, int32_t height, Pixel fill = 0) { resize(width, height, fill); }

    // Negative sizes count as 0.
    void resize(int32_t width, int32_t height, Pixel fill = 0);
    void fill(Pixel pixel);
    void fill_rect(const PixelRect& rect, Pixel pixel); // clipped to the picture

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }

    // Unchecked: (x, y) must lie inside the picture.
    Pixel at(int32_t x, int32_t y) const { return pixels_[index(x, y)]; }
    Pixel& at(int32_t x, int32_t y) { return pixels_[index(x, y)]; }
    Pixel* row(int32_t y) { return pixels_.data() + index(0, y); }
    const Pixel* row(int32_t y) const { return pixels_.data() + index(0, y); }

    // width * height * 4 bytes, rows top to bottom, R G B A per pixel.
    const uint8_t* rgba_bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    std::size_t byte_size() const { return pixels_.size() * sizeof(Pixel); }

    // Copies `source` with its top-left corner at (x, y), clipped.
    void blit(const Framebuffer& source, int32_t x, int32_t y);

  private:
    std::size_t index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Pixel> pixels_;
};

// FNV-1a over the size and the RGBA bytes: equal pictures, equal hashes.
uint64_t framebuffer_hash(const Framebuffer& picture);
