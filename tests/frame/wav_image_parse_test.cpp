/*
 * Checks wav_image_parse case by case. Each image is built with WavImage, copied into a heap block
 * of exactly its size so the address sanitizer catches any read past it, and parsed with the
 * outputs preset to non-null sentinels. For accepted cases the returned pointers are turned back
 * into offsets and compared, along with the data length, to those WavImage recorded; refused cases
 * check only the result. Two more tests pin the offsets of the common two-chunk layout and show
 * what the parse does when some output pointers are null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/sound_player.h"
#include "tests/frame/wav_builder.h"

namespace {

// Stands for a null pointer where an offset is expected.
constexpr long none = -1;

struct ParseCase {
    std::string what;
    std::vector<unsigned char> image;
    int32_t result;
    // The offsets and the length matter only when result is 1.
    long format_offset; // from the image start; none for null
    long data_offset;
    uint32_t data_length;
};

// The image in an allocation of exactly its size, so that a read past its
// end is caught by the address sanitizer.
struct ExactImage {
    explicit ExactImage(const std::vector<unsigned char>& source)
        : size(static_cast<uint32_t>(source.size())),
          bytes(std::make_unique<unsigned char[]>(source.size())) {
        std::copy(source.begin(), source.end(), bytes.get());
    }
    long offset_of(const void* p) const {
        return p == nullptr ? none : static_cast<const unsigned char*>(p) - bytes.get();
    }
    uint32_t size;
    std::unique_ptr<unsigned char[]> bytes;
};

std::vector<ParseCase> parse_cases() {
    const auto fmt16 = pcm_format(1, 8000, 8);
    const auto fmt14 = pcm_format(1, 8000, 8, 14);
    const auto fmt12 = pcm_format(1, 8000, 8, 12);
    const auto other_fmt = pcm_format(2, 22050, 16);
    const auto ten = samples(10);
    std::vector<ParseCase> cases;
    // Chunks are named by their index in the image, and WavImage supplies the offsets, so no case
    // hard-codes a position.
    auto accepted = [&cases](std::string what, const WavImage& image, size_t format_chunk,
                             size_t data_chunk, uint32_t length) {
        cases.push_back({std::move(what), image.bytes(), 1,
                         static_cast<long>(image.offset(format_chunk)),
                         static_cast<long>(image.offset(data_chunk)), length});
    };
    auto refused = [&cases](std::string what, const std::vector<unsigned char>& image) {
        cases.push_back({std::move(what), image, 0, none, none, 0});
    };

    // Layouts the modules carry, and those the walk accepts by design.
    accepted("16-byte fmt at 12, data at 36", WavImage().chunk("fmt ", fmt16).chunk("data", ten), 0,
             1, 10);
    accepted("data before fmt", WavImage().chunk("data", ten).chunk("fmt ", fmt16), 1, 0, 10);
    accepted("14-byte fmt", WavImage().chunk("fmt ", fmt14).chunk("data", ten), 0, 1, 10);
    // The image ends on the 14-byte record, so reading a 16-byte record there would run past the
    // allocation.
    accepted("14-byte fmt last, ending the image",
             WavImage().chunk("data", ten).chunk("fmt ", fmt14), 1, 0, 10);
    {
        // AP_DISCO: odd data ending the image without its pad byte, while
        // the RIFF length counts the pad.
        WavImage image;
        image.chunk("fmt ", fmt16).chunk("data", samples(11), false);
        const auto bytes = image.bytes();
        accepted("odd last chunk without pad", image, 0, 1, 11);
        // The unpadded image is 12 + 24 + 8 + 11 = 55 bytes, with a default RIFF length of 47. A
        // length of 48 counts the missing pad, and the parse still accepts the image.
        accepted("odd last chunk without pad, RIFF length counting it",
                 WavImage(image).riff_length(static_cast<uint32_t>(bytes.size() - 8 + 1)), 0, 1,
                 11);
    }
    // The LIST length of 0xFFFFFFFF is never followed, because fmt and data are both found before
    // it.
    accepted("chunk behind the pair is never read",
             WavImage()
                 .chunk("fmt ", fmt16)
                 .chunk("data", ten)
                 .chunk("LIST", samples(6), true, 0xFFFFFFFF),
             0, 1, 10);
    // fact's 3 bytes and JUNK's 5 are each padded, so the fmt data starts at 12 + 12 + 8 = 32, and
    // the walk must step over the pad bytes to land on it.
    accepted("other chunks before the pair are skipped, pad included",
             WavImage()
                 .chunk("fact", samples(3))
                 .chunk("fmt ", fmt16)
                 .chunk("JUNK", samples(5))
                 .chunk("data", ten),
             1, 3, 10);
    accepted("only the first fmt counts",
             WavImage().chunk("fmt ", fmt16).chunk("fmt ", other_fmt).chunk("data", ten), 0, 2, 10);
    accepted("a later short fmt is not looked at",
             WavImage().chunk("fmt ", fmt16).chunk("fmt ", fmt12).chunk("data", ten), 0, 2, 10);
    // An empty data chunk met before the fmt gives way to the next data chunk with bytes, yet one
    // met after the fmt is accepted with length 0.
    accepted("an empty data chunk is replaced by a later one",
             WavImage().chunk("data", {}).chunk("data", samples(6)).chunk("fmt ", fmt16), 2, 1, 6);
    // Of two data chunks with bytes, the first wins.
    accepted("a data chunk with bytes is kept",
             WavImage().chunk("data", samples(4)).chunk("data", samples(6)).chunk("fmt ", fmt16), 2,
             0, 4);
    accepted("empty data after fmt completes the pair",
             WavImage().chunk("fmt ", fmt16).chunk("data", {}), 0, 1, 0);
    accepted("RIFF length far beyond the image: the image bounds the walk",
             WavImage().riff_length(0xFFFFFFF0).chunk("fmt ", fmt16).chunk("data", ten), 0, 1, 10);
    // 8 + 0xFFFFFFF8 is 2^32, which wraps to 0 in 32 bits, while 8 + 0xFFFFFFF0 above still fits;
    // both are accepted.
    accepted("RIFF length whose end does not fit 32 bits",
             WavImage().riff_length(0xFFFFFFF8).chunk("fmt ", fmt16).chunk("data", ten), 0, 1, 10);

    // Refused.
    refused("12-byte fmt, good data after",
            WavImage().chunk("fmt ", fmt12).chunk("data", ten).bytes());
    refused("12-byte fmt after data", WavImage().chunk("data", ten).chunk("fmt ", fmt12).bytes());
    refused("form type not WAVE",
            WavImage().form("WAVX").chunk("fmt ", fmt16).chunk("data", ten).bytes());
    refused("id not RIFF", WavImage().id("RIFX").chunk("fmt ", fmt16).chunk("data", ten).bytes());
    refused("no data chunk", WavImage().chunk("fmt ", fmt16).chunk("LIST", samples(4)).bytes());
    refused("no fmt chunk", WavImage().chunk("data", ten).bytes());
    // A length of 0 leaves no room even for the form type.
    refused("RIFF length 0",
            WavImage().riff_length(0).chunk("fmt ", fmt16).chunk("data", ten).bytes());
    // 4 + 8 + 16 = 28 covers the form type and the fmt chunk, so the RIFF end falls at offset 36,
    // where the data chunk's header begins.
    refused("RIFF length ends before the data",
            WavImage().riff_length(4 + 8 + 16).chunk("fmt ", fmt16).chunk("data", ten).bytes());
    refused("data length past the image end",
            WavImage().chunk("fmt ", fmt16).chunk("data", ten, true, 100).bytes());
    // The ten bytes end the image, so declaring 11 asks for one byte that is not there.
    refused("data one byte past the image end",
            WavImage().chunk("fmt ", fmt16).chunk("data", ten, true, 11).bytes());
    refused("fmt length past the image end",
            WavImage().chunk("data", ten).chunk("fmt ", fmt16, true, 40).bytes());
    // Stepping past a chunk that declares 0xFFFFFFFF bytes cannot land inside the image.
    refused("chunk length 0xFFFFFFFF before the pair",
            WavImage()
                .chunk("JUNK", samples(4), true, 0xFFFFFFFF)
                .chunk("fmt ", fmt16)
                .chunk("data", ten)
                .bytes());
    refused("data length 0xFFFFFFFF",
            WavImage().chunk("fmt ", fmt16).chunk("data", ten, true, 0xFFFFFFFF).bytes());
    // Five bytes stand where a chunk header needs eight.
    refused("chunk header cut short",
            WavImage().chunk("fmt ", fmt16).raw({'d', 'a', 't', 'a', 10}).bytes());
    // A 12-byte image has the RIFF header and no chunks; the 11-byte one stops short of the header
    // itself.
    refused("image of 12 bytes", WavImage().bytes());
    refused("image of 11 bytes", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'});
    return cases;
}

TEST(WavImageParse, AcceptsTheLayoutsTheWalkAllowsAndRefusesTheRest) {
    for (const auto& row : parse_cases()) {
        SCOPED_TRACE(row.what);
        const ExactImage image(row.image);
        // Non-null sentinels, so an output the parse never wrote does not pass as a match.
        const PlatformWaveFormat* format = reinterpret_cast<const PlatformWaveFormat*>(1);
        const unsigned char* data = reinterpret_cast<const unsigned char*>(1);
        uint32_t length = 12345;
        EXPECT_EQ(wav_image_parse(image.bytes.get(), image.size, &format, &data, &length),
                  row.result);
        if (row.result == 1) {
            EXPECT_EQ(image.offset_of(format), row.format_offset);
            EXPECT_EQ(image.offset_of(data), row.data_offset);
            EXPECT_EQ(length, row.data_length);
        }
    }
}

TEST(WavImageParse, TheModulesLayoutPutsFmtAt20AndDataAt44) {
    const ExactImage image(WavImage()
                               .chunk("fmt ", pcm_format(1, 11025, 8))
                               .chunk("data", samples(11359), false)
                               .bytes());
    // 12 + (8 + 16) + (8 + 11359) = 11403. The fmt data sits at 12 + 8 = 20, the data at 20 + 16 +
    // 8 = 44, and no pad follows the odd data.
    ASSERT_EQ(image.size, 11403u);
    const PlatformWaveFormat* format = nullptr;
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(wav_image_parse(image.bytes.get(), image.size, &format, &data, &length), 1);
    EXPECT_EQ(image.offset_of(format), 20);
    EXPECT_EQ(image.offset_of(data), 44);
    EXPECT_EQ(length, 11359u);
}

TEST(WavImageParse, OutputsNotAskedForAreNotWaitedFor) {
    const auto fmt16 = pcm_format(1, 8000, 8);
    // fmt_only and data_only each lack the other chunk, yet each parses when only the chunk it
    // holds is asked for.
    const ExactImage fmt_only(WavImage().chunk("fmt ", fmt16).bytes());
    const ExactImage data_only(WavImage().chunk("data", samples(6)).bytes());
    // both carries a 12-byte fmt, which is refused whenever the format is asked for.
    const ExactImage both(
        WavImage().chunk("fmt ", pcm_format(1, 8000, 8, 12)).chunk("data", samples(6)).bytes());

    const PlatformWaveFormat* format = nullptr;
    EXPECT_EQ(wav_image_parse(fmt_only.bytes.get(), fmt_only.size, &format, nullptr, nullptr), 1);
    EXPECT_EQ(fmt_only.offset_of(format), 20);

    const unsigned char* data = nullptr;
    EXPECT_EQ(wav_image_parse(data_only.bytes.get(), data_only.size, nullptr, &data, nullptr), 1);
    EXPECT_EQ(data_only.offset_of(data), 20);
    uint32_t length = 0;
    EXPECT_EQ(wav_image_parse(data_only.bytes.get(), data_only.size, nullptr, nullptr, &length), 1);
    EXPECT_EQ(length, 6u);

    // Without the format asked for, a short fmt is just another chunk.
    EXPECT_EQ(wav_image_parse(both.bytes.get(), both.size, nullptr, &data, &length), 1);
    // Asking for nothing finds nothing to stop at.
    EXPECT_EQ(wav_image_parse(both.bytes.get(), both.size, nullptr, nullptr, nullptr), 0);
    // Outputs are cleared before anything is read.
    EXPECT_EQ(wav_image_parse(nullptr, 100, &format, &data, &length), 0);
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
}

} // namespace
