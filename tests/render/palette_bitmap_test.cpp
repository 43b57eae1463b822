// Bitmap resources read as the host reads them: rows, palette, transparent
// black, and damaged headers refused without reading past the bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/render/palette_bitmap.h"

namespace {

// Writes v into the four bytes at `at`, lowest byte first. The vector is indexed and not grown, so
// it must already hold at+4 bytes.
void put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
// The 16-bit form of put32: the low byte goes at `at` and the high byte at at+1.
void put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A 3 x 2 bitmap, 4 palette entries: 0 black, 1 red, 2 green, 3 near black.
// Top row indices 1 2 3, bottom row 0 1 2, each row padded to 4 bytes.
std::vector<uint8_t> small_bitmap(bool top_down = false) {
    // 40 header bytes, then 4 palette entries of 4 bytes, then 2 rows of 4 bytes (3 index bytes
    // plus padding), 64 in all. The zero fill leaves the compression field at offset 16 at 0.
    std::vector<uint8_t> b(40 + 4 * 4 + 2 * 4, 0);
    put32(b, 0, 40);
    put32(b, 4, 3);
    // A negative height marks the rows as stored top first. static_cast<uint32_t>(-2) stores the
    // two's complement form of -2.
    put32(b, 8, top_down ? static_cast<uint32_t>(-2) : 2u);
    put16(b, 12, 1);
    put16(b, 14, 8);
    put32(b, 32, 4);
    // Each entry is stored blue, green, red, then an unused byte. So entry 1, bytes 0 0 255, is
    // red, and entry 3, bytes 2 3 2, reads as pixel_rgb(2, 3, 2).
    const uint8_t palette[16] = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 2, 3, 2, 0}; // B G R 0
    std::memcpy(b.data() + 40, palette, sizeof palette);
    // The fourth byte of each row is padding. 0xEE there must never show up as a pixel.
    const uint8_t top[4] = {1, 2, 3, 0xEE};
    const uint8_t bottom[4] = {0, 1, 2, 0xEE};
    // Pixel rows start at 56, which is 40 + 16. A bottom-up file stores the bottom row first, so
    // top_down swaps which row sits at 56 and which at 60.
    std::memcpy(b.data() + 56, top_down ? top : bottom, 4);
    std::memcpy(b.data() + 60, top_down ? bottom : top, 4);
    return b;
}

// Both row orders must decode to the same picture, with y 0 as the top row.
TEST(PaletteBitmap, RowsBottomUpOrTopDownComeOutTopFirst) {
    for (bool top_down : {false, true}) {
        SCOPED_TRACE(top_down ? "top-down" : "bottom-up");
        std::vector<uint8_t> bytes = small_bitmap(top_down);
        DecodedBitmap bitmap;
        // An empty string means the decode succeeded; any other string names the problem.
        ASSERT_EQ(decode_palette_bitmap(bytes.data(), bytes.size(), bitmap), "");
        ASSERT_EQ(bitmap.width, 3);
        ASSERT_EQ(bitmap.height, 2);
        EXPECT_EQ(bitmap.at(0, 0), pixel_rgb(255, 0, 0));
        EXPECT_EQ(bitmap.at(1, 0), pixel_rgb(0, 255, 0));
        EXPECT_EQ(bitmap.at(2, 0), pixel_rgb(2, 3, 2));
        EXPECT_EQ(bitmap.at(0, 1), pixel_rgb(0, 0, 0));
        // Only pure black is the transparent colour; near black is not.
        EXPECT_EQ(bitmap.black, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0}));
    }
}

// Each case damages a fresh, valid bitmap. The message must contain the case's word, and no pixels
// may be left behind.
TEST(PaletteBitmap, DamagedResourcesAreRefused) {
    struct Case {
        const char* what;
        // A lambda with no captures, so it converts to this plain function pointer.
        void (*damage)(std::vector<uint8_t>&);
        const char* message_part;
    };
    const Case cases[] = {
        {"shorter than the header", [](std::vector<uint8_t>& b) { b.resize(39); }, "shorter"},
        {"header size past the end", [](std::vector<uint8_t>& b) { put32(b, 0, 4000); },
         "header size"},
        {"header size below 40", [](std::vector<uint8_t>& b) { put32(b, 0, 12); }, "header size"},
        {"4 bits a pixel", [](std::vector<uint8_t>& b) { put16(b, 14, 4); }, "bits per pixel"},
        {"compressed", [](std::vector<uint8_t>& b) { put32(b, 16, 1); }, "compressed"},
        {"no width", [](std::vector<uint8_t>& b) { put32(b, 4, 0); }, "size"},
        {"huge width", [](std::vector<uint8_t>& b) { put32(b, 4, 5000); }, "size"},
        {"most negative height", [](std::vector<uint8_t>& b) { put32(b, 8, 0x80000000u); }, "size"},
        {"palette of 300", [](std::vector<uint8_t>& b) { put32(b, 32, 300); }, "palette"},
        {"palette past the pixels", [](std::vector<uint8_t>& b) { put32(b, 32, 256); }, "bytes"},
        {"last row cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }, "bytes"},
    };
    // "palette past the pixels" asks for 256 entries (1024 bytes), far beyond the 64-byte buffer.
    // "most negative height" uses 0x80000000, which has no positive int32 counterpart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = small_bitmap();
        c.damage(bytes);
        // Exactly sized, so that a read past the end is caught under ASan.
        std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        exact.shrink_to_fit();
        DecodedBitmap bitmap;
        std::string problem = decode_palette_bitmap(exact.data(), exact.size(), bitmap);
        EXPECT_NE(problem.find(c.message_part), std::string::npos) << problem;
        // A refused resource must leave the output without pixels, not half filled.
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

// An out-of-range index yields black instead of a refusal.
TEST(PaletteBitmap, IndexPastAShortPaletteReadsBlack) {
    std::vector<uint8_t> bytes = small_bitmap();
    // Offset 56 holds the bottom row in the bottom-up layout, so this is pixel (0, 1) after
    // decoding.
    bytes[56] = 200; // bottom-left pixel points past the 4 entries
    DecodedBitmap bitmap;
    ASSERT_EQ(decode_palette_bitmap(bytes.data(), bytes.size(), bitmap), "");
    EXPECT_EQ(bitmap.at(0, 1), pixel_rgb(0, 0, 0));
}

} // namespace
