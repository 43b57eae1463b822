// The built-in flight twice: the same trace and the same pictures, byte
// for byte, with no wall clock anywhere in either.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "host/render/font_files.h"
#include "host/render/gauge_renderer.h"
#include "host/scenario/scenario_runner.h"

namespace {

class HashingSink : public SnapshotSink {
  public:
    explicit HashingSink(FontSet fonts) : renderer_(std::move(fonts)) {}
    void begin_file(const std::string&) override {}
    std::string take(const std::string& name, const Panel& panel, double light) override {
        renderer_.options().panel_light = light;
        Framebuffer picture;
        renderer_.render_panel(panel, picture);
        hashes.push_back(name + " " + std::to_string(framebuffer_hash(picture)));
        return {};
    }
    std::string end_file() override { return {}; }
    std::vector<std::string> hashes;

  private:
    GaugeRenderer renderer_;
};

struct Flight {
    bool passed;
    std::string trace;
    std::vector<std::string> hashes;
};

Flight fly(const std::string& text) {
    FontSet fonts;
    EXPECT_EQ(load_default_fonts(fonts), "");
    HashingSink sink(std::move(fonts));
    ScenarioRunOptions options;
    options.modules_dir = TESSEL_MODULES_DIR;
    options.trace = true;
    options.snapshots = &sink;
    std::ostringstream out;
    bool passed = run_scenario_text(text, "ils_autoland.scn", options, out).passed;
    return {passed, out.str(), sink.hashes};
}

TEST(FlightDeterminism, SameFlightSameTraceSamePictures) {
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/tests/scenarios/flight/ils_autoland.scn");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());

    Flight first = fly(text.str());
    Flight second = fly(text.str());
    EXPECT_TRUE(first.passed) << first.trace.substr(0, 2000);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_GT(first.trace.size(), 10000u);
    // The story moves: the pictures change along it (the flare and the
    // rollout look alike on the gauges, the rest differ).
    std::set<std::string> distinct;
    for (const std::string& entry : first.hashes)
        distinct.insert(entry.substr(entry.find(' ')));
    EXPECT_EQ(first.hashes.size(), 10u);
    EXPECT_GE(distinct.size(), 9u);
}

} // namespace
