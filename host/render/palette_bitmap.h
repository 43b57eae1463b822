// A bitmap resource as the modules hold it: the bitmap file without its
// 14-byte file header, that is an info header, the palette and the rows of
// 8-bit palette indices. Decoded once into pixels the renderer can blit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/render/framebuffer.h"

// Larger pictures than this are taken for a damaged header.
constexpr int32_t MAX_BITMAP_SIDE = 4096;

struct DecodedBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Pixel> pixels; // rows top to bottom
    // Pixels whose palette colour is exactly black: transparent under flag 0x1.
    std::vector<uint8_t> black;

    Pixel at(int32_t x, int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Reads only inside `bytes`; an index past the palette reads as black.
// Returns an empty text on success, else what is wrong.
std::string decode_palette_bitmap(const uint8_t* bytes, std::size_t size, DecodedBitmap& out);
