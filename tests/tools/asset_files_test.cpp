// The committed bitmaps and sounds, checked through the resource lists that
// put them into the modules: every resource a gauge asks for is there, in
// the exact format the host and the sound player read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/tools/indexed_bitmap.h"
#include "tests/tools/module_resource_list.h"

namespace tools_test {
namespace {

// The modules whose resource lists are checked against the expected tables below.
const char* const modules[] = {"fma", "autopilot", "nav2"};

// One bitmap a gauge asks for, by module and numeric resource id, with its size in pixels.
struct ExpectedBitmap {
    const char* module;
    uint32_t id;
    int32_t width;
    int32_t height;
    // Pure black is transparent: only pictures meant to let the panel show
    // through may hold it (the flags are drawn without transparency).
    bool may_hold_black;
};

// Ids repeat across modules (0x1000, 0xFF, 0x2000) but are distinct within each one, so a bitmap
// is found by module and id together.
const ExpectedBitmap expected_bitmaps[] = {
    {"fma", 0x1000, 293, 109, false},     {"fma", 0x2000, 32, 28, true},
    {"fma", 0x2200, 44, 15, true},        {"fma", 0x2300, 46, 15, true},
    {"autopilot", 0xFF, 426, 89, false},  {"autopilot", 0x1000, 23, 22, false},
    {"autopilot", 0x1003, 23, 22, false}, {"autopilot", 0x1500, 22, 22, false},
    {"autopilot", 0x1503, 22, 22, false}, {"autopilot", 0x3000, 24, 25, false},
    {"autopilot", 0x3003, 24, 25, false}, {"autopilot", 0x2000, 21, 20, true},
    {"nav2", 0xFF, 91, 82, false},        {"nav2", 0x1100, 17, 17, true},
};

// One sound with the header values the file must carry. Without a list, file_size is 44 plus
// data_size: STOP has 44 + 1010 = 1054.
struct ExpectedWav {
    const char* module;
    const char* name;
    uint32_t file_size;
    uint32_t rate;
    uint16_t bits;
    uint32_t data_size;
    bool info_list_after_data; // a 90-byte "LIST" chunk follows "data"
};

// AP_MASTER alone carries the list: 44 + 6112 samples + 8-byte LIST header + 90 = 6254.
const ExpectedWav expected_wavs[] = {
    {"fma", "STOP", 1054, 8000, 8, 1010, false},
    {"autopilot", "AP_MASTER", 6254, 22050, 16, 6112, true},
    {"autopilot", "AT_SOUND", 3872, 22050, 16, 3828, false},
    {"autopilot", "KNOBS_SOUND", 894, 22050, 8, 850, false},
    {"autopilot", "BUTTONS_SOUND", 2476, 22255, 8, 2432, false},
    {"autopilot", "AP_DISCO", 11403, 11025, 8, 11359, false},
    {"nav2", "KNOBS_SOUND", 894, 22050, 8, 850, false},
    {"nav2", "BUTTONS_SOUND", 2476, 22255, 8, 2432, false},
};

// Takes the first BITMAP entry whose name reads as the id. If none matches, it records a non-fatal
// failure and returns an empty path, so the test goes on to the next check.
std::filesystem::path bitmap_file(const std::string& module, uint32_t id) {
    for (const ListedResource& entry : listed_resources(module))
        if (entry.type == "BITMAP" && numeric_id(entry.name) == id)
            return entry.file;
    ADD_FAILURE() << module << " lists no bitmap " << id;
    return {};
}

std::filesystem::path wav_file(const std::string& module, const std::string& name) {
    for (const ListedResource& entry : listed_resources(module))
        if (entry.type == "WAV" && entry.name == name)
            return entry.file;
    ADD_FAILURE() << module << " lists no sound " << name;
    return {};
}

// A failed load is reported without stopping the test; the bitmap comes back as load left it.
IndexedBitmap load_bitmap(const std::string& module, uint32_t id) {
    IndexedBitmap bitmap;
    std::string problem;
    EXPECT_TRUE(IndexedBitmap::load(read_file(bitmap_file(module, id)), bitmap, problem))
        << module << " bitmap " << id << ": " << problem;
    return bitmap;
}

// Multisets compare counts as well as members, so a resource listed twice fails just as a missing
// or extra one does. An entry that is not a BITMAP must be a WAV, and the listed file must exist.
TEST(ResourceLists, NameExactlyTheBitmapsAndSoundsTheGaugesUse) {
    for (const char* module : modules) {
        SCOPED_TRACE(module);
        std::multiset<uint32_t> listed_ids, wanted_ids;
        std::multiset<std::string> listed_names, wanted_names;
        for (const ListedResource& entry : listed_resources(module)) {
            if (entry.type == "BITMAP") {
                // A bitmap whose name is not a number stops this test, since its id could not be
                // compared.
                ASSERT_TRUE(numeric_id(entry.name)) << entry.name;
                listed_ids.insert(*numeric_id(entry.name));
            } else {
                EXPECT_EQ(entry.type, "WAV");
                listed_names.insert(entry.name);
            }
            EXPECT_TRUE(std::filesystem::is_regular_file(entry.file)) << entry.file;
        }
        for (const ExpectedBitmap& b : expected_bitmaps)
            if (std::string(b.module) == module)
                wanted_ids.insert(b.id);
        for (const ExpectedWav& w : expected_wavs)
            if (std::string(w.module) == module)
                wanted_names.insert(w.name);
        EXPECT_EQ(listed_ids, wanted_ids);
        EXPECT_EQ(listed_names, wanted_names);
    }
}

// The ASSERT stops the whole test at the first unreadable bitmap. The black count runs only for
// pictures marked as not holding black.
TEST(Bitmaps, AreUncompressedEightBitPaletteImagesOfTheirSize) {
    for (const ExpectedBitmap& expected : expected_bitmaps) {
        SCOPED_TRACE(std::string(expected.module) + " " + std::to_string(expected.id));
        IndexedBitmap bitmap;
        std::string problem;
        ASSERT_TRUE(IndexedBitmap::load(read_file(bitmap_file(expected.module, expected.id)),
                                        bitmap, problem))
            << problem;
        EXPECT_EQ(bitmap.width(), expected.width);
        EXPECT_EQ(bitmap.height(), expected.height);
        if (expected.may_hold_black)
            continue;
        int black = 0;
        for (int32_t y = 0; y < bitmap.height(); ++y)
            for (int32_t x = 0; x < bitmap.width(); ++x)
                black += bitmap.colour(x, y) == Rgb{0, 0, 0} ? 1 : 0;
        EXPECT_EQ(black, 0) << "pure black pixels would be drawn transparent";
    }
}

// A text window's box, in gauge pixels.
struct TextBox {
    int32_t x, y, width, height;
};

// Dark means every channel at 40 or below, so {30, 30, 45} is not dark.
bool dark(Rgb c) {
    return c.r <= 40 && c.g <= 40 && c.b <= 40;
}

// Every pixel under the box, at the face offset given, is a dark window.
void expect_dark_under(const IndexedBitmap& face, TextBox box, int32_t shift) {
    // Counts the light pixels instead of stopping at the first. The box moves up and left by
    // shift, so the box at (14, 55) is checked from face pixel (13, 54) when shift is 1.
    int light = 0;
    for (int32_t y = box.y - shift; y < box.y - shift + box.height; ++y)
        for (int32_t x = box.x - shift; x < box.x - shift + box.width; ++x)
            light += dark(face.colour(x, y)) ? 0 : 1;
    EXPECT_EQ(light, 0) << "box at (" << box.x << ", " << box.y << ") shifted by " << shift;
}

TEST(Bitmaps, TextWindowsSitOverDarkPaintedWindows) {
    // The annunciator's face is drawn at (1, 1); a child's position may count
    // from the gauge or from the face, so its windows must hold both ways.
    const IndexedBitmap fma = load_bitmap("fma", 0x1000);
    // Each annunciator box is checked at both offsets, because a child's position may count from
    // either origin.
    const TextBox fma_boxes[] = {{14, 55, 64, 18},  {14, 75, 48, 18},  {82, 55, 48, 18},
                                 {82, 75, 48, 18},  {145, 55, 48, 18}, {145, 75, 48, 18},
                                 {205, 55, 64, 18}, {205, 75, 48, 18}};
    for (TextBox box : fma_boxes) {
        expect_dark_under(fma, box, 1);
        expect_dark_under(fma, box, 0);
    }

    // The autopilot and radio faces are checked only at offset 0.
    const IndexedBitmap panel = load_bitmap("autopilot", 0xFF);
    const TextBox panel_boxes[] = {{233, 15, 36, 14}, {224, 15, 9, 14}, {207, 15, 13, 13},
                                   {345, 15, 45, 14}, {73, 15, 27, 14}, {172, 15, 27, 14}};
    for (TextBox box : panel_boxes)
        expect_dark_under(panel, box, 0);

    expect_dark_under(load_bitmap("nav2", 0xFF), {17, 15, 56, 14}, 0);
}

// True for the outermost ring of pixels.
bool on_edge(const IndexedBitmap& b, int32_t x, int32_t y) {
    return x == 0 || y == 0 || x == b.width() - 1 || y == b.height() - 1;
}

// The id frame must be exactly an orange ring with black corners around an all-black inside. The
// corner tests at 0 and 16 fit its 17-pixel size.
TEST(Bitmaps, FramesAreOutlinesAroundATransparentInside) {
    const IndexedBitmap id_frame = load_bitmap("nav2", 0x1100);
    for (int32_t y = 0; y < id_frame.height(); ++y) {
        for (int32_t x = 0; x < id_frame.width(); ++x) {
            SCOPED_TRACE("id frame pixel " + std::to_string(x) + "," + std::to_string(y));
            const bool corner = (x == 0 || x == 16) && (y == 0 || y == 16);
            const Rgb want = on_edge(id_frame, x, y) && !corner ? Rgb{255, 128, 0} : Rgb{0, 0, 0};
            EXPECT_EQ(id_frame.colour(x, y), want);
        }
    }

    // The other frames are checked by a colour rule for the ring and black from 3 pixels in. The
    // two rings between are not checked: for the 32x28 frame the inside runs from x 3 to 28 and y
    // 3 to 24.
    struct Frame {
        const char* module;
        uint32_t id;
        bool (*frame_colour)(Rgb);
    };
    const Frame frames[] = {
        {"fma", 0x2000, [](Rgb c) { return c.r >= 200 && c.g <= 60 && c.b <= 60; }},
        {"autopilot", 0x2000,
         [](Rgb c) { return c.r >= 200 && c.g >= 90 && c.g <= 170 && c.b <= 40; }},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(std::string(frame.module) + " frame");
        const IndexedBitmap b = load_bitmap(frame.module, frame.id);
        for (int32_t y = 0; y < b.height(); ++y) {
            for (int32_t x = 0; x < b.width(); ++x) {
                const bool inside = x >= 3 && y >= 3 && x < b.width() - 3 && y < b.height() - 3;
                if (on_edge(b, x, y)) {
                    EXPECT_TRUE(frame.frame_colour(b.colour(x, y))) << x << "," << y;
                } else if (inside) {
                    EXPECT_EQ(b.colour(x, y), (Rgb{0, 0, 0})) << x << "," << y;
                }
            }
        }
    }
}

// A flag must be more than half red, with more than 15 pure black pixels: a 44x15 flag needs over
// 330 red ones.
TEST(Bitmaps, FlagsAreRedWithBlackLettering) {
    for (uint32_t id : {0x2200u, 0x2300u}) {
        SCOPED_TRACE(id);
        const IndexedBitmap flag = load_bitmap("fma", id);
        int red = 0, black = 0;
        for (int32_t y = 0; y < flag.height(); ++y) {
            for (int32_t x = 0; x < flag.width(); ++x) {
                const Rgb c = flag.colour(x, y);
                red += c.r >= 140 && c.g <= 40 && c.b <= 40 ? 1 : 0;
                black += c == Rgb{0, 0, 0} ? 1 : 0;
            }
        }
        const int area = flag.width() * flag.height();
        EXPECT_GT(red, area / 2);
        EXPECT_GT(black, 15); // the lettering
    }
}

// Reads the 44-byte header at its fixed offsets: the RIFF size is the file size less 8, and fmt is
// a 16-byte PCM mono chunk. Its byte rate is rate times bytes per sample (22050 * 16 / 8 = 44100),
// and its block alignment is one sample's bytes.
TEST(Sounds, HaveTheExactRiffLayoutThePlayerWalks) {
    for (const ExpectedWav& w : expected_wavs) {
        SCOPED_TRACE(std::string(w.module) + " " + w.name);
        const Bytes b = read_file(wav_file(w.module, w.name));
        ASSERT_EQ(b.size(), w.file_size);
        EXPECT_EQ(fourcc(b, 0), "RIFF");
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(fourcc(b, 8), "WAVE");

        EXPECT_EQ(fourcc(b, 12), "fmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1) << "PCM";
        EXPECT_EQ(le16(b, 22), 1) << "mono";
        EXPECT_EQ(le32(b, 24), w.rate);
        EXPECT_EQ(le32(b, 28), w.rate * w.bits / 8) << "bytes per second";
        EXPECT_EQ(le16(b, 32), w.bits / 8) << "block alignment";
        EXPECT_EQ(le16(b, 34), w.bits);

        EXPECT_EQ(fourcc(b, 36), "data");
        EXPECT_EQ(le32(b, 40), w.data_size);
        // An odd data chunk is followed by one pad byte before the next chunk.
        const std::size_t after_data = 44 + w.data_size + (w.data_size % 2);
        if (!w.info_list_after_data) {
            // Ends right after the samples: an odd chunk has no pad byte.
            EXPECT_EQ(b.size(), 44 + w.data_size);
            continue;
        }
        // The LIST chunk is its 8-byte header and 90 bytes, ending the file.
        ASSERT_EQ(b.size(), after_data + 8 + 90);
        EXPECT_EQ(fourcc(b, after_data), "LIST");
        EXPECT_EQ(le32(b, after_data + 4), 90u);
        EXPECT_EQ(fourcc(b, after_data + 8), "INFO");
        // The INFO subchunks fill the list exactly.
        std::size_t at = after_data + 12;
        // Steps over each subchunk's 8-byte header, its length and any pad byte. The walk must
        // land exactly on the file's end; the ASSERT keeps a header from being read past it.
        while (at < b.size()) {
            ASSERT_LE(at + 8, b.size());
            const uint32_t length = le32(b, at + 4);
            at += 8 + length + (length % 2);
        }
        EXPECT_EQ(at, b.size());
    }
}

// Scaled sample figures: peak is the largest magnitude, mean the average signed value, clipped
// whether any sample hit an end of its range.
struct SampleStats {
    double peak = 0;      // of full scale
    double mean = 0;      // of full scale, around the centre
    bool clipped = false; // a sample at the end of the range
};

SampleStats sample_stats(const Bytes& b, uint16_t bits, uint32_t data_size) {
    SampleStats s;
    double sum = 0;
    // The sample count is data bytes over bytes per sample, so 6112 bytes of 16-bit samples are
    // 3056 samples.
    const uint32_t count = data_size / (bits / 8u);
    for (uint32_t i = 0; i < count; ++i) {
        double v;
        if (bits == 8) {
            const unsigned char raw = b.at(44 + i);
            s.clipped = s.clipped || raw == 0 || raw == 255;
            // 8-bit samples are unsigned around 128: 0 gives -1.0 and 255 gives 0.992.
            v = (raw - 128) / 128.0;
        } else {
            const auto raw = static_cast<int16_t>(le16(b, 44 + 2 * i));
            s.clipped = s.clipped || raw == INT16_MIN || raw == INT16_MAX;
            // 16-bit samples are signed little-endian words from offset 44, scaled by 32768.
            v = raw / 32768.0;
        }
        s.peak = std::max(s.peak, std::fabs(v));
        sum += v;
    }
    s.mean = sum / count;
    return s;
}

// Each sound must peak between 0.3 and 0.97 of full scale, touch neither end of its range, and
// average within 0.02 of the centre.
TEST(Sounds, AreAudibleUnclippedAndCentred) {
    for (const ExpectedWav& w : expected_wavs) {
        SCOPED_TRACE(std::string(w.module) + " " + w.name);
        const SampleStats s =
            sample_stats(read_file(wav_file(w.module, w.name)), w.bits, w.data_size);
        EXPECT_FALSE(s.clipped);
        EXPECT_GT(s.peak, 0.3);
        EXPECT_LT(s.peak, 0.97);
        // 8-bit samples are unsigned around 128: a signed write shows here.
        EXPECT_LT(std::fabs(s.mean), 0.02);
    }
}

// The radio's click sounds must be byte-equal to the autopilot's files of the same names.
TEST(Sounds, RadioCarriesThePanelsClicksByteForByte) {
    for (const char* name : {"KNOBS_SOUND", "BUTTONS_SOUND"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read_file(wav_file("nav2", name)), read_file(wav_file("autopilot", name)));
    }
}

} // namespace
} // namespace tools_test
