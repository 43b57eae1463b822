// The panel layout: the shipped panel.cfg lines read, gauges placed on their
// seats (closing up when some are missing), unseated gauges below, and the
// hit test from a panel pixel to the gauge pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runtime/gauge_instance.h"
#include "host/runtime/panel_layout.h"

namespace {

// Only the name is set; the layout matches gauges to seats by it.
GaugeInstance named(const char* name) {
    GaugeInstance gauge;
    gauge.name = name;
    return gauge;
}

// The shipped lines give no problems, and the first seat's module and gauge names are the same.
TEST(PanelConfig, TheShippedLinesSeatTheThreeGauges) {
    const PanelConfig& config = shipped_panel_config();
    EXPECT_EQ(config.problems, std::vector<std::string>{});
    ASSERT_EQ(config.seats.size(), 3u);
    EXPECT_EQ(config.seats[0].module, "Tessel_FMA");
    EXPECT_EQ(config.seats[0].gauge, "Tessel_FMA");
    EXPECT_EQ(config.seats[1].module, "Tessel_AP");
    EXPECT_EQ(config.seats[2].module, "Tessel_NAV2");
}

TEST(PanelConfig, ReadsGaugeLinesAndNamesEveryOtherLine) {
    const PanelConfig config =
        parse_panel_config("// comment\n"
                           "; comment\n"
                           "\n"
                           "gauge00=A!A, 1, 2\r\n"
                           "  gauge01=B!Bee ,  -3 , 4 , 50 , 60  \n"
                           "gauge02=C, 1, 2\n"         // no gauge name
                           "gauge03=!C, 1, 2\n"        // no module
                           "gauge04=C!C, 1\n"          // no y
                           "gauge05=C!C, 1, 2, 3\n"    // a width without a height
                           "gauge06=C!C, x, 2\n"       // not a number
                           "gauge07=C!C, 1, 2, 0, 5\n" // no size
                           "gauge08=C!C, 99999999999, 2\n"
                           "size_mm=1024\n");
    ASSERT_EQ(config.seats.size(), 2u);
    EXPECT_EQ(config.seats[0].module, "A");
    EXPECT_EQ(config.seats[0].x, 1);
    EXPECT_EQ(config.seats[0].y, 2);
    EXPECT_EQ(config.seats[1].module, "B");
    EXPECT_EQ(config.seats[1].gauge, "Bee");
    EXPECT_EQ(config.seats[1].x, -3);
    EXPECT_EQ(config.seats[1].y, 4);
    ASSERT_EQ(config.problems.size(), 8u);
    EXPECT_EQ(config.problems[0], "line 6 is not a gauge line: gauge02=C, 1, 2");
    EXPECT_EQ(config.problems[7], "line 13 is not a gauge line: size_mm=1024");
}

class PanelLayoutTest : public testing::Test {
  protected:
    // Seats as the shipped lines have them, away from the corner.
    PanelConfig config = parse_panel_config("gauge1=Top!Top, 100, 50\n"
                                            "gauge2=Left!Left, 100, 150\n"
                                            "gauge3=Right!Right, 300, 150\n");
    GaugeInstance top = named("Top");
    GaugeInstance left = named("Left");
    GaugeInstance right = named("Right");
    GaugeInstance stray = named("Stray");
};

TEST_F(PanelLayoutTest, SeatsKeepTheirPlacesMovedToTheMargin) {
    // Each entry gives a gauge and its picture's width and height. The seats shift so the smallest
    // x and y land on the margin: top at (m, m), left at (m, m + 100) and right at (m + 200, m +
    // 100). The height comes from left, the taller of the bottom pair at 40.
    const PanelLayout layout =
        lay_out_panel(config, {{&right, 40, 30}, {&left, 60, 40}, {&top, 200, 20}});
    ASSERT_EQ(layout.gauges.size(), 3u);
    // Top to bottom, then left to right, whatever the load order.
    EXPECT_EQ(layout.gauges[0].gauge, &top);
    EXPECT_EQ(layout.gauges[1].gauge, &left);
    EXPECT_EQ(layout.gauges[2].gauge, &right);
    const int32_t m = PANEL_MARGIN;
    EXPECT_EQ(layout.gauges[0].rect.x, m);
    EXPECT_EQ(layout.gauges[0].rect.y, m);
    EXPECT_EQ(layout.gauges[1].rect.y, m + 100);
    EXPECT_EQ(layout.gauges[2].rect.x, m + 200);
    EXPECT_EQ(layout.gauges[2].rect.width, 40);
    EXPECT_EQ(layout.width, m + 200 + 40 + m); // the right gauge reaches furthest
    EXPECT_EQ(layout.height, m + 100 + 40 + m);
}

TEST_F(PanelLayoutTest, MissingGaugesCloseUpAndUnseatedOnesGoBelow) {
    const PanelLayout layout =
        lay_out_panel(config, {{&stray, 30, 10}, {&right, 40, 30}, {&left, 60, 40}, {&top, 0, 0}});
    ASSERT_EQ(layout.gauges.size(), 3u); // the gauge without a picture is left out
    const int32_t m = PANEL_MARGIN;
    EXPECT_EQ(layout.gauges[0].gauge, &left);
    EXPECT_EQ(layout.gauges[0].rect.x, m);
    EXPECT_EQ(layout.gauges[0].rect.y, m);
    EXPECT_EQ(layout.gauges[1].rect.x, m + 200);
    EXPECT_EQ(layout.gauges[1].rect.y, m);
    EXPECT_EQ(layout.gauges[2].gauge, &stray);
    EXPECT_EQ(layout.gauges[2].rect.x, m);
    EXPECT_EQ(layout.gauges[2].rect.y, m + 40 + m);
    EXPECT_EQ(layout.height, m + 40 + m + 10 + m);
}

TEST_F(PanelLayoutTest, HitTestGivesTheGaugeAndItsPixelOnHalfOpenBoxes) {
    // hit gives the placement and the pixel inside that gauge. Boxes are half-open, so m + 60 and
    // m + 40 miss left, and right starts at m + 200.
    const PanelLayout layout = lay_out_panel(config, {{&left, 60, 40}, {&right, 40, 30}});
    const int32_t m = PANEL_MARGIN;
    struct Case {
        int32_t x, y;
        const GaugeInstance* gauge;
        int32_t gauge_x, gauge_y;
    };
    const Case cases[] = {
        {m, m, &left, 0, 0},
        {m + 59, m + 39, &left, 59, 39},
        {m + 60, m, nullptr, 0, 0},
        {m, m + 40, nullptr, 0, 0},
        {m + 200 + 5, m + 29, &right, 5, 29},
        {m - 1, m, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const std::optional<PanelHit> hit = layout.hit(c.x, c.y);
        if (c.gauge == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->placement->gauge, c.gauge);
        EXPECT_EQ(hit->x, c.gauge_x);
        EXPECT_EQ(hit->y, c.gauge_y);
    }
    // Left and right share a row, so right is the second placement; top is not placed, so find
    // returns null for it.
    EXPECT_EQ(layout.find(&right), &layout.gauges[1]);
    EXPECT_EQ(layout.find(&top), nullptr);
}

} // namespace
