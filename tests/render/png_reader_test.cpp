// The PNG reader on what our writer writes, on files other tools write, and
// on malformed files, each of which must end in an error that says why.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/render/png_output.h"
#include "host/render/png_reader.h"

namespace {

const std::string FIXTURES = TESSEL_SOURCE_DIR "/tests/render/fixtures/";

uint32_t crc32(const uint8_t* bytes, std::size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The picture our writer writes for these tests: every channel varies.
Framebuffer varied_picture() {
    Framebuffer picture(37, 11);
    for (int32_t y = 0; y < picture.height(); ++y) {
        for (int32_t x = 0; x < picture.width(); ++x) {
            picture.at(x, y) = static_cast<Pixel>(x * 7) | static_cast<Pixel>(y * 23) << 8 |
                               static_cast<Pixel>((x * y) & 0xFF) << 16 |
                               static_cast<Pixel>(255 - x) << 24;
        }
    }
    return picture;
}

// Offsets in a file our writer wrote: the signature, then IHDR's length,
// type and 13 bytes of data.
constexpr std::size_t IHDR_TYPE = 12;
constexpr std::size_t IHDR_DATA = 16;

// Changes one byte of IHDR and mends the chunk's CRC, so that only the
// changed field is wrong.
std::vector<uint8_t> with_header_byte(std::vector<uint8_t> png, std::size_t field, uint8_t value) {
    png[IHDR_DATA + field] = value;
    const uint32_t crc = crc32(png.data() + IHDR_TYPE, 17);
    for (int i = 0; i < 4; ++i)
        png[IHDR_DATA + 13 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

std::string decode_error(const std::vector<uint8_t>& png) {
    return decode_png(png.data(), png.size()).error;
}

TEST(PngReader, ReadsBackWhatOurWriterWrote) {
    const Framebuffer picture = varied_picture();
    const std::vector<uint8_t> png = encode_png(picture);
    PngReadResult read = decode_png(png.data(), png.size());
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.picture.width(), picture.width());
    EXPECT_EQ(read.picture.height(), picture.height());
    EXPECT_EQ(framebuffer_hash(read.picture), framebuffer_hash(picture));
}

TEST(PngReader, ReadsDynamicAndStoredBlocksEveryFilterRgbRgbaAndPalette) {
    for (const char* name :
         {"rgb_dynamic.png", "rgba_dynamic.png", "rgb_stored.png", "palette.png"}) {
        SCOPED_TRACE(name);
        PngReadResult read = read_png_file(FIXTURES + name);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.picture.width(), 13);
        ASSERT_EQ(read.picture.height(), 7);
        const bool rgba = !std::string(name).starts_with("rgb_");
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t x = 0; x < 13; ++x) {
                const Pixel expected = static_cast<Pixel>(x * 16 % 256) |
                                       static_cast<Pixel>(y * 16 % 256) << 8 |
                                       static_cast<Pixel>((x + y) * 8 % 256) << 16 |
                                       static_cast<Pixel>(rgba ? 255 - x * 8 : 255) << 24;
                ASSERT_EQ(read.picture.at(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(PngReader, EveryTruncationAndEveryFlippedByteFailsCleanly) {
    const std::vector<uint8_t> png = encode_png(varied_picture());
    for (std::size_t size = 0; size < png.size(); ++size) {
        // A copy of exactly `size` bytes: a read past it is caught by the tools.
        std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_NE(decode_png(cut.data(), cut.size()).error, "") << size << " bytes";
    }
    // Every byte is in the signature or a chunk that its CRC covers.
    for (std::size_t at = 0; at < png.size(); ++at) {
        std::vector<uint8_t> flipped = png;
        flipped[at] ^= 0x10;
        const PngReadResult read = decode_png(flipped.data(), flipped.size());
        EXPECT_NE(read.error, "") << "byte " << at;
        EXPECT_EQ(read.picture.width(), 0) << "byte " << at;
    }
}

TEST(PngReader, RefusesWhatItCannotReadAndSaysWhy) {
    const std::vector<uint8_t> png = encode_png(varied_picture());
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "it does not start with the PNG signature"},
        {"no width", with_header_byte(with_header_byte(png, 2, 0), 3, 0), "does not decode"},
        {"huge", with_header_byte(png, 0, 0x7F), "larger than this reader takes"},
        {"sides within, pixels over", with_header_byte(with_header_byte(png, 2, 0x10), 6, 0x10),
         "picture of 4133x4107 is larger than this reader takes"},
        {"filter method", with_header_byte(png, 11, 1), "does not decode"},
        {"palette without one", with_header_byte(png, 9, 3), "does not decode"},
        {"one row taller", with_header_byte(png, 7, 12), "does not decode"},
        {"16 bits of 8-bit rows", with_header_byte(png, 8, 16), "does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = decode_error(c.file);
        EXPECT_TRUE(error.starts_with("not a PNG this reader takes: ")) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(read_png_file(FIXTURES + "no-such-file.png").error, "cannot be read: not a file");
    EXPECT_EQ(read_png_file(FIXTURES).error, "cannot be read: not a file");
}

} // namespace
