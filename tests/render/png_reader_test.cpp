// The PNG reader on what our writer writes, on files other tools write, and
// on malformed files, each of which must end in an error that says why.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/render/png_output.h"
#include "host/render/png_reader.h"
#include "host/render/zlib_inflate.h"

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

TEST(PngReader, ReadsDynamicAndStoredBlocksEveryFilterRgbAndRgba) {
    for (const char* name : {"rgb_dynamic.png", "rgba_dynamic.png", "rgb_stored.png"}) {
        SCOPED_TRACE(name);
        PngReadResult read = read_png_file(FIXTURES + name);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.picture.width(), 13);
        ASSERT_EQ(read.picture.height(), 7);
        const bool rgba = std::string(name).starts_with("rgba");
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
    // Past IEND's data only its CRC is left, and that is checked too.
    for (std::size_t at = 0; at < png.size(); ++at) {
        std::vector<uint8_t> flipped = png;
        flipped[at] ^= 0x10;
        EXPECT_NE(decode_error(flipped), "") << "byte " << at;
    }
}

TEST(PngReader, RefusesWhatItDoesNotReadAndSaysWhy) {
    const std::vector<uint8_t> png = encode_png(varied_picture());
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "it does not start with the PNG signature"},
        {"palette", with_header_byte(png, 9, 3), "its colour type 3 is not read"},
        {"grey", with_header_byte(png, 9, 0), "its colour type 0 is not read"},
        {"16 bits", with_header_byte(png, 8, 16), "its bit depth 16 is not read"},
        {"interlaced", with_header_byte(png, 12, 1), "it is interlaced"},
        {"no width", with_header_byte(with_header_byte(png, 2, 0), 3, 0), "an empty picture"},
        {"huge", with_header_byte(png, 0, 0x7F), "larger than this reader takes"},
        {"filter method", with_header_byte(png, 11, 1), "compression or filter method"},
        {"one pixel narrower", with_header_byte(png, 3, 36), "more data than the"},
        {"one row taller", with_header_byte(png, 7, 12), "pixel data holds"},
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

// Deflate streams built by hand: each breaks one rule.
TEST(ZlibInflate, MalformedStreamsEndInAnError) {
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        std::size_t max_output;
        const char* error;
    };
    // 0x78 0x01: deflate, no dictionary. A fixed block is bits 1 (last),
    // then 01; literal 'a' (0x61) is the 8-bit pattern 0x91, end of block
    // the 7 zero bits.
    const Case cases[] = {
        {"no header", {0x1F, 0x8B, 0x08}, 10, "no zlib header"},
        {"dictionary", {0x78, 0xBB, 0x00}, 10, "preset dictionary"},
        {"block type 3", {0x78, 0x01, 0x07}, 10, "reserved type 3"},
        {"stored length",
         {0x78, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB},
         10,
         "length and its complement disagree"},
        {"stored past the end",
         {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 0xAA},
         10,
         "ends inside a stored block"},
        {"stored over the limit",
         {0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0xAA, 0xBB},
         1,
         "more data than the 1 bytes expected"},
        // Fixed block: length 3 (symbol 257, pattern 0000001) at distance 1
        // (code 0, five zero bits) with nothing written yet.
        {"distance before the start",
         {0x78, 0x01, 0x03, 0x02, 0x00, 0x00},
         10,
         "a distance back past the start"},
        {"no check", {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF}, 10, "before its Adler-32 check"},
        {"wrong check",
         {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02},
         10,
         "Adler-32 check does not match"},
        {"ends in a block", {0x78, 0x01, 0x4B}, 10, "ends inside a block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InflateResult result = zlib_inflate(c.stream.data(), c.stream.size(), c.max_output);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(result.bytes.empty());
    }
    // The empty stored block with the check of no data (Adler-32 of nothing is 1).
    const std::vector<uint8_t> empty = {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF,
                                        0xFF, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(zlib_inflate(empty.data(), empty.size(), 0).error, "");
}

} // namespace
