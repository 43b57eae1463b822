// `tessel-panel render`'s sink: one PNG per snapshot that reads back to the
// picture drawn, a strip of them all, and no picture written over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "host/render/font_files.h"
#include "host/render/png_output.h"
#include "host/render/png_reader.h"
#include "tests/aircraft/module_panel.h"
#include "tests/host/scenario_files.h"
#include "tools/tessel_panel/png_snapshots.h"

namespace {

Framebuffer read_png(const fs::path& path) {
    return read_png_file(path.string()).picture;
}

// A NAV2 panel after one frame and a sink writing into the test's folder,
// which goes at the end whatever failed.
class PngSnapshotsTest : public ScenarioFiles {
  protected:
    void SetUp() override {
        ScenarioFiles::SetUp();
        bench.load("Tessel_NAV2");
        bench.session().step();
        FontSet fonts;
        ASSERT_EQ(load_default_fonts(fonts), "");
        sink.emplace(dir.string(), std::move(fonts));
    }

    aircraft_test::ModulePanel bench;
    std::optional<PngSnapshots> sink;
};

TEST_F(PngSnapshotsTest, EachSnapshotReadsBackAsDrawnAndTheStripHoldsThemAll) {
    sink->begin_file("tests/scenarios/flight/some_flight.scn");
    EXPECT_EQ(sink->take("first", bench.panel(), 1.0), "");
    EXPECT_EQ(sink->take("dim", bench.panel(), 0.3), "");
    EXPECT_NE(sink->take("first", bench.panel(), 1.0).find("taken twice"), std::string::npos);
    EXPECT_EQ(sink->end_file(), "");

    fs::path pictures = dir / "some_flight";
    Framebuffer drawn;
    sink->renderer().options().panel_light = 1.0;
    sink->renderer().render_panel(bench.panel(), drawn);
    Framebuffer first = read_png(pictures / "first.png");
    ASSERT_EQ(first.width(), drawn.width());
    EXPECT_EQ(framebuffer_hash(first), framebuffer_hash(drawn));
    Framebuffer dim = read_png(pictures / "dim.png");
    EXPECT_NE(framebuffer_hash(dim), framebuffer_hash(drawn));

    Framebuffer strip = read_png(pictures / "strip.png");
    EXPECT_GT(strip.width(), 2 * drawn.width());
    EXPECT_GT(strip.height(), drawn.height());
    EXPECT_EQ(sink->written(), (std::vector<std::string>{(pictures / "first.png").string(),
                                                         (pictures / "dim.png").string(),
                                                         (pictures / "strip.png").string()}));
}

// What would overwrite a picture already written fails instead: a later file
// of the same name in another folder, and the strip over a snapshot named so.
TEST_F(PngSnapshotsTest, NoPictureIsWrittenOverAnother) {
    const fs::path pictures = dir / "approach";

    sink->begin_file("a/approach.scn");
    EXPECT_EQ(sink->take("strip", bench.panel(), 0.3), "");
    EXPECT_EQ(sink->take("bright", bench.panel(), 1.0), "");
    EXPECT_EQ(sink->end_file(), "");
    const Framebuffer named_strip = read_png(pictures / "strip.png");
    EXPECT_EQ(named_strip.width(),
              read_png(pictures / "bright.png").width()); // the snapshot, no sheet

    sink->begin_file("b/approach.scn");
    const std::string refused = sink->take("bright", bench.panel(), 0.5);
    EXPECT_NE(refused.find("holds the pictures of a/approach.scn"), std::string::npos) << refused;
    EXPECT_EQ(sink->end_file(), "");
    sink->begin_file("a/approach.scn"); // the same file again writes its own folder
    EXPECT_EQ(sink->take("bright", bench.panel(), 1.0), "");

    EXPECT_EQ(sink->written(), (std::vector<std::string>{(pictures / "strip.png").string(),
                                                         (pictures / "bright.png").string(),
                                                         (pictures / "bright.png").string()}));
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
