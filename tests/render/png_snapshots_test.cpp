// `tessel-panel render`'s sink: one PNG per snapshot that reads back to the
// picture drawn, a strip of them all, and no picture written over another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "host/render/font_files.h"
#include "host/render/png_output.h"
#include "host/render/png_snapshots.h"
#include "tests/aircraft/module_panel.h"

namespace {

namespace fs = std::filesystem;

Framebuffer read_png(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                  &width, &height, &channels, 4);
    Framebuffer picture;
    if (pixels == nullptr)
        return picture;
    picture.resize(width, height);
    std::memcpy(picture.row(0), pixels, static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

TEST(PngSnapshots, EachSnapshotReadsBackAsDrawnAndTheStripHoldsThemAll) {
    fs::path out = fs::temp_directory_path() /
                   ("tessel-png-test-" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(out);
    aircraft_test::ModulePanel bench;
    bench.load("Tessel_NAV2");
    bench.session().step();

    FontSet fonts;
    ASSERT_EQ(load_default_fonts(fonts), "");
    PngSnapshots sink(out.string(), std::move(fonts));
    sink.begin_file("tests/scenarios/flight/some_flight.scn");
    EXPECT_EQ(sink.take("first", bench.panel(), 1.0), "");
    EXPECT_EQ(sink.take("dim", bench.panel(), 0.3), "");
    EXPECT_NE(sink.take("first", bench.panel(), 1.0).find("taken twice"), std::string::npos);
    EXPECT_EQ(sink.end_file(), "");

    fs::path dir = out / "some_flight";
    Framebuffer drawn;
    sink.renderer().options().panel_light = 1.0;
    sink.renderer().render_panel(bench.panel(), drawn);
    Framebuffer first = read_png(dir / "first.png");
    ASSERT_EQ(first.width(), drawn.width());
    EXPECT_EQ(framebuffer_hash(first), framebuffer_hash(drawn));
    Framebuffer dim = read_png(dir / "dim.png");
    EXPECT_NE(framebuffer_hash(dim), framebuffer_hash(drawn));

    Framebuffer strip = read_png(dir / "strip.png");
    EXPECT_GT(strip.width(), 2 * drawn.width());
    EXPECT_GT(strip.height(), drawn.height());
    EXPECT_EQ(sink.written(),
              (std::vector<std::string>{(dir / "first.png").string(), (dir / "dim.png").string(),
                                        (dir / "strip.png").string()}));
    fs::remove_all(out);
}

// What would overwrite a picture already written fails instead: a later file
// of the same name in another folder, and the strip over a snapshot named so.
TEST(PngSnapshots, NoPictureIsWrittenOverAnother) {
    fs::path out = fs::temp_directory_path() /
                   ("tessel-png-over-" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(out);
    aircraft_test::ModulePanel bench;
    bench.load("Tessel_NAV2");
    bench.session().step();
    FontSet fonts;
    ASSERT_EQ(load_default_fonts(fonts), "");
    PngSnapshots sink(out.string(), std::move(fonts));
    const fs::path dir = out / "approach";

    sink.begin_file("a/approach.scn");
    EXPECT_EQ(sink.take("strip", bench.panel(), 0.3), "");
    EXPECT_EQ(sink.take("bright", bench.panel(), 1.0), "");
    EXPECT_EQ(sink.end_file(), "");
    const Framebuffer named_strip = read_png(dir / "strip.png");
    EXPECT_EQ(named_strip.width(), read_png(dir / "bright.png").width()); // the snapshot, no sheet

    sink.begin_file("b/approach.scn");
    const std::string refused = sink.take("bright", bench.panel(), 0.5);
    EXPECT_NE(refused.find("holds the pictures of a/approach.scn"), std::string::npos) << refused;
    EXPECT_EQ(sink.end_file(), "");
    sink.begin_file("a/approach.scn"); // the same file again writes its own folder
    EXPECT_EQ(sink.take("bright", bench.panel(), 1.0), "");

    EXPECT_EQ(sink.written(),
              (std::vector<std::string>{(dir / "strip.png").string(), (dir / "bright.png").string(),
                                        (dir / "bright.png").string()}));
    fs::remove_all(out);
}

TEST(PngSnapshots, UnwritableFolderIsReported) {
    FontSet fonts;
    PngSnapshots sink("/proc/no-pictures-here", std::move(fonts));
    aircraft_test::ModulePanel bench;
    bench.load("Tessel_NAV2");
    sink.begin_file("x.scn");
    EXPECT_NE(sink.take("one", bench.panel(), 1.0).find("cannot"), std::string::npos);
    EXPECT_TRUE(sink.written().empty());
}

} // namespace
