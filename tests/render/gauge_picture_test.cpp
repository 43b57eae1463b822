// Pictures of the real gauges, checked pixel by pixel where the drawing
// rules show: lamps, flags, transparent black, text inside its box, the
// second image of an icon, panel light.
#include <gtest/gtest.h>

#include <cstring>

#include "host/render/font_files.h"
#include "host/render/gauge_renderer.h"
#include "tests/aircraft/module_panel.h"

namespace {

using aircraft_test::ModulePanel;

// The colour that lit lamps and frames are expected to draw in.
constexpr Pixel ORANGE = pixel_rgb(255, 128, 0);

// Loads gauge modules onto a test bench, steps frames to update their variables, then renders each
// gauge alone for pixel checks; library reads bitmaps the same way the renderer does.
class GaugePicture : public testing::Test {
  protected:
    // Fonts must load first, since the renderer takes them by move; ASSERT stops the test if they
    // are missing.
    void SetUp() override {
        FontSet fonts;
        std::string problem = load_default_fonts(fonts);
        ASSERT_EQ(problem, "");
        renderer = std::make_unique<GaugeRenderer>(std::move(fonts));
    }

    Framebuffer picture_of(const GaugeInstance& gauge) {
        Framebuffer picture;
        PixelRect bounds = renderer->gauge_bounds(gauge);
        // Sized to the gauge's bounds and filled with an odd colour, so any pixel the renderer
        // leaves undrawn stays recognisable.
        picture.resize(bounds.width, bounds.height, pixel_rgb(1, 2, 3));
        renderer->render_gauge(gauge, picture);
        // Each picture must come with no reported problems.
        EXPECT_EQ(renderer->take_problems(), std::vector<std::string>{});
        return picture;
    }
    // A bitmap of the gauge's own module, as the renderer reads it.
    const DecodedBitmap& bitmap(const GaugeInstance& gauge, uint32_t id) {
        // Looked up under the gauge's own module's resource handle; a missing id throws, so the
        // test fails instead of reading through a null pointer.
        const DecodedBitmap* found = library.find(gauge.module->resource_handle(), id);
        if (found == nullptr)
            throw std::runtime_error("no bitmap " + std::to_string(id));
        return *found;
    }
    // The gauge's face at gauge pixel (x, y): what shows where nothing else draws.
    Pixel face(const GaugeInstance& gauge, int32_t x, int32_t y) {
        const Point32& at = gauge.root()->position;
        // Shifts gauge pixels by the root element's position into face coordinates: gauge (80, 8)
        // with the root at (1, 1) reads face pixel (79, 7).
        return bitmap(gauge, gauge.root()->resource_id).at(x - at.x, y - at.y);
    }
    // One session step, after which variable changes show up in the elements.
    void frame() { bench.session().step(); }
    void set(uint32_t token, double value) { bench.panel().variables().set_real(token, value); }

    ModulePanel bench;
    std::unique_ptr<GaugeRenderer> renderer;
    BitmapLibrary library;
};

// Pixels that differ between two pictures of one size.
std::vector<std::pair<int32_t, int32_t>> differences(const Framebuffer& a, const Framebuffer& b) {
    // Walks only a's size, so b must be at least as large.
    std::vector<std::pair<int32_t, int32_t>> found;
    for (int32_t y = 0; y < a.height(); ++y) {
        for (int32_t x = 0; x < a.width(); ++x) {
            if (a.at(x, y) != b.at(x, y))
                found.emplace_back(x, y);
        }
    }
    return found;
}

TEST_F(GaugePicture, LampFrameShowsOnlyWhenLitAndItsBlackLetsTheButtonThrough) {
    GaugeInstance& ap = bench.load("Tessel_AP");
    frame();
    Framebuffer dark = picture_of(ap);
    // Unlit, the lamp draws nothing over the face.
    EXPECT_EQ(dark.at(303, 5), face(ap, 303, 5));   // AltHoldLamp's corner
    EXPECT_EQ(dark.at(313, 15), face(ap, 313, 15)); // the button under it
    set(0x6c, 1.0);
    frame();
    Framebuffer lit = picture_of(ap);
    // Lit, its corners at (303, 5) and (323, 24) turn orange, while (313, 15) inside still shows
    // the button.
    EXPECT_EQ(lit.at(303, 5), ORANGE);
    EXPECT_EQ(lit.at(323, 24), ORANGE);
    EXPECT_EQ(lit.at(313, 15), face(ap, 313, 15));
    for (auto [x, y] : differences(dark, lit)) {
        // The rect spans x 303..323 and y 5..24, exactly the two lit corners above; every changed
        // pixel must be orange, so the frame's black draws nothing.
        EXPECT_TRUE((PixelRect{303, 5, 21, 20}.contains(x, y))) << x << "," << y;
        EXPECT_EQ(lit.at(x, y), ORANGE);
    }
}

TEST_F(GaugePicture, IdFrameHasTransparentCornersAndInside) {
    GaugeInstance& nav2 = bench.load("Tessel_NAV2");
    frame();
    Framebuffer off = picture_of(nav2);
    EXPECT_EQ(off.at(20, 57), face(nav2, 20, 57));
    // Clicking gauge pixel (26, 64) turns the ID frame on.
    bench.panel().click(nav2, 26, 64);
    frame();
    Framebuffer on = picture_of(nav2);
    EXPECT_EQ(on.at(20, 57), ORANGE);             // top edge
    EXPECT_EQ(on.at(35, 65), ORANGE);             // right edge
    // The frame's corner pixels are black, so the face shows through them.
    EXPECT_EQ(on.at(19, 57), face(nav2, 19, 57)); // corner: black in the frame
    EXPECT_EQ(on.at(35, 73), face(nav2, 35, 73));
    EXPECT_EQ(on.at(27, 65), face(nav2, 27, 65)); // inside: the ID button
}

TEST_F(GaugePicture, HiddenFlagIsNotDrawnAndTheFaceShows) {
    GaugeInstance& fma = bench.load("Tessel_FMA");
    const DecodedBitmap& flag = bitmap(fma, 0x2200);
    // Before any frame, the flag bitmap 0x2200 sits with its top-left corner at gauge pixel (80,
    // 8).
    Framebuffer at_load = picture_of(fma); // every overlay visible at load
    EXPECT_EQ(at_load.at(80, 8), flag.at(0, 0));
    // A second pixel, offset (22, 7) inside the flag, guards against a chance match at the corner.
    EXPECT_EQ(at_load.at(80 + 22, 8 + 7), flag.at(22, 7));
    set(0x67, 1.0);
    set(0x01, 200.0);
    frame();
    // The frame must have hidden element 2, or the picture proves nothing.
    ASSERT_NE(fma.elements[2].element->image_flags & ELEMENT_HIDDEN, 0u);
    Framebuffer engaged = picture_of(fma);
    EXPECT_EQ(engaged.at(80, 8), face(fma, 80, 8));
    EXPECT_EQ(engaged.at(80 + 22, 8 + 7), face(fma, 80 + 22, 8 + 7));
}

TEST_F(GaugePicture, TextInItsColourInsideItsBoxAndNowhereElse) {
    GaugeInstance& fma = bench.load("Tessel_FMA");
    set(0x67, 1.0);
    set(0x73, 1.0);
    set(0x74, 250.0);
    frame();
    ElementSlot& thrust_mode = fma.elements[4];
    ASSERT_STREQ(thrust_mode.text.get(), "SPD");
    Framebuffer with_text = picture_of(fma);
    // Emptying the slot's text renders the same state without the string, so the differences are
    // exactly the text's pixels.
    thrust_mode.text[0] = '\0';
    Framebuffer without = picture_of(fma);
    // Covers x 14..77 and y 55..72.
    PixelRect box{14, 55, 64, 18};
    auto changed = differences(with_text, without);
    int green = 0;
    for (auto [x, y] : changed) {
        EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
        green += with_text.at(x, y) == pixel_rgb(0, 255, 0) ? 1 : 0;
    }
    // More than 20 pure-green pixels show the text was drawn in its colour.
    EXPECT_GT(green, 20);
}

TEST_F(GaugePicture, TextWiderThanItsBoxIsClippedToIt) {
    GaugeInstance& nav2 = bench.load("Tessel_NAV2");
    frame();
    // Treats element 1 as a string element to reach its box width.
    auto& window = reinterpret_cast<StringElement&>(*nav2.elements[1].element);
    ASSERT_STREQ(nav2.elements[1].text.get(), "100.00");
    int32_t width = window.box_width;
    window.box_width = 20; // "100.00" needs about 40
    Framebuffer with_text = picture_of(nav2);
    nav2.elements[1].text[0] = '\0';
    Framebuffer without = picture_of(nav2);
    // Restores the width right after the two pictures.
    window.box_width = width;
    auto changed = differences(with_text, without);
    EXPECT_GT(changed.size(), 20u);
    bool reaches_left = false, reaches_right = false;
    for (auto [x, y] : changed) {
        // The clipped box spans x 17..36; the text must reach both column 17 and column 36 to show
        // it was cut, not merely drawn shorter.
        EXPECT_TRUE((PixelRect{17, 15, 20, 14}.contains(x, y))) << x << "," << y;
        reaches_left = reaches_left || x == 17;
        reaches_right = reaches_right || x == 36;
    }
    EXPECT_TRUE(reaches_left && reaches_right) << "the text should run into both edges";
}

// The altitude window at 500 ft reads "==500": two unlit places, then three
// lit digits. Drawn beside the same window reading "88500", "  500" and
// nothing, the unlit places are faint eights and the digits stay as they are.
TEST_F(GaugePicture, UnlitPlacesAreFaintEightsBesideFullDigits) {
    GaugeInstance& ap = bench.load("Tessel_AP");
    set(0x6d, 500.0);
    frame();
    ElementSlot& altitude = ap.elements[16];
    ASSERT_STREQ(altitude.text.get(), "==500");
    auto picture_reading = [&](const char* text) {
        // Writes straight into the slot's buffer; no text used here is longer than the six bytes
        // "==500" already took.
        std::strcpy(altitude.text.get(), text);
        return picture_of(ap);
    };
    Framebuffer unlit = picture_reading("==500");
    Framebuffer eights = picture_reading("88500");
    Framebuffer spaces = picture_reading("  500");
    Framebuffer blank = picture_reading("");

    // The lit digits: drawn as without the unlit places, at full strength.
    int brightest = 0;
    // Pixels where "  500" differs from an empty window are the lit digits.
    for (auto [x, y] : differences(spaces, blank)) {
        EXPECT_EQ(unlit.at(x, y), spaces.at(x, y)) << x << "," << y;
        brightest = std::max<int>(brightest, pixel_red(unlit.at(x, y)));
    }
    EXPECT_GT(brightest, 240);

    // The unlit places: an eight's shape, between the background and the
    // lit eight in every channel, and faint.
    auto ghost = differences(unlit, spaces);
    auto eight = differences(eights, spaces);
    // The ghost must cover more than half of the eight's pixels to read as an eight.
    EXPECT_GT(ghost.size() * 2, eight.size());
    int strongest = 0;
    for (auto [x, y] : ghost) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NE(eights.at(x, y), spaces.at(x, y)) << "outside the eight";
        Pixel under = spaces.at(x, y), lit = eights.at(x, y), drawn = unlit.at(x, y);
        for (auto channel : {pixel_red, pixel_green, pixel_blue}) {
            EXPECT_GE(channel(drawn), std::min(channel(under), channel(lit)));
            EXPECT_LE(channel(drawn), std::max(channel(under), channel(lit)));
        }
        // Measures the red rise over the background; the bounds of 20 and 64 below keep it visible
        // yet dim.
        strongest = std::max(strongest, pixel_red(drawn) - pixel_red(under));
    }
    EXPECT_GE(strongest, 20) << "too faint to see";
    EXPECT_LE(strongest, 64) << "too bright for an unlit place";
}

TEST_F(GaugePicture, TwoImageIconDrawsItsSecondImageForOne) {
    GaugeInstance& ap = bench.load("Tessel_AP");
    const DecodedBitmap& first = bitmap(ap, 0x1000);
    const DecodedBitmap& second = bitmap(ap, 0x1003);
    for (double engaged : {0.0, 1.0}) {
        SCOPED_TRACE(engaged);
        set(0x67, engaged);
        frame();
        Framebuffer picture = picture_of(ap);
        // Engaged (1.0) must show image 0x1003; otherwise the icon shows 0x1000.
        const DecodedBitmap& shown = engaged == 1.0 ? second : first;
        int compared = 0;
        for (int32_t y = 0; y < shown.height; ++y) {
            for (int32_t x = 0; x < shown.width; ++x) {
                // Pixels with zero RGB are skipped, whatever their top byte holds.
                if ((shown.at(x, y) & 0xFFFFFF) == 0)
                    continue; // transparent
                // The icon sits at gauge pixel (312, 43).
                EXPECT_EQ(picture.at(312 + x, 43 + y), shown.at(x, y));
                ++compared;
            }
        }
        // At least 101 opaque pixels must be compared, so a nearly empty icon cannot pass.
        EXPECT_GT(compared, 100);
    }
}

TEST_F(GaugePicture, PanelLightDimsAllButTheBrightElements) {
    GaugeInstance& fma = bench.load("Tessel_FMA");
    GaugeInstance& ap = bench.load("Tessel_AP");
    set(0x67, 1.0);
    set(0x73, 1.0);
    set(0x74, 250.0);
    frame();
    Framebuffer day_fma = picture_of(fma);
    Framebuffer day_ap = picture_of(ap);
    // Half light, with the same frame drawn again.
    renderer->options().panel_light = 0.5;
    Framebuffer night_fma = picture_of(fma);
    Framebuffer night_ap = picture_of(ap);

    Pixel face_day = day_fma.at(150, 30);
    // A dimmed pixel has each channel halved with integer division, so (201, 100, 7) becomes (100,
    // 50, 3).
    EXPECT_EQ(night_fma.at(150, 30), pixel_rgb(pixel_red(face_day) / 2, pixel_green(face_day) / 2,
                                               pixel_blue(face_day) / 2));
    // The annunciator's windows are bright (0x4): their green stays.
    int green_day = 0, green_night = 0;
    // The same box as in the text test: x 14..77, y 55..72.
    for (int32_t y = 55; y < 73; ++y) {
        for (int32_t x = 14; x < 78; ++x) {
            green_day += day_fma.at(x, y) == pixel_rgb(0, 255, 0);
            green_night += night_fma.at(x, y) == pixel_rgb(0, 255, 0);
        }
    }
    EXPECT_GT(green_day, 20);
    // Not one green pixel is lost at night.
    EXPECT_EQ(green_night, green_day);
    // So are the panel's windows (0x6) and its lit lamps (0x7)...
    uint8_t brightest_day = 0, brightest_night = 0;
    // In the AP area x 73..99, y 15..28, the brightest red must survive the halving.
    for (int32_t y = 15; y < 29; ++y) {
        for (int32_t x = 73; x < 100; ++x) {
            brightest_day = std::max(brightest_day, pixel_red(day_ap.at(x, y)));
            brightest_night = std::max(brightest_night, pixel_red(night_ap.at(x, y)));
        }
    }
    EXPECT_GT(brightest_day, 240);
    EXPECT_EQ(brightest_night, brightest_day);
    // A lit lamp pixel stays full orange at half light.
    EXPECT_EQ(night_ap.at(33, 9), ORANGE);
    // ...but not its switches (0x3): the AP ON lever dims with the face.
    Pixel lever_day = day_ap.at(312 + 11, 43 + 11);
    // Offset (11, 11) into the icon at (312, 43); the pixel must be non-black, since black is
    // transparent and would show the face instead.
    ASSERT_NE(lever_day & 0xFFFFFF, 0u);
    EXPECT_EQ(
        night_ap.at(312 + 11, 43 + 11),
        pixel_rgb(pixel_red(lever_day) / 2, pixel_green(lever_day) / 2, pixel_blue(lever_day) / 2));
}

// intersect works on PixelRect, so panel rects are converted field by field.
PixelRect pixels(const PanelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

TEST_F(GaugePicture, PanelLaysOutTheThreeGaugesAndFindsThemByPixel) {
    bench.load("Tessel_NAV2");
    bench.load("Tessel_FMA");
    bench.load("Tessel_AP");
    PanelLayout layout = renderer->lay_out_panel(bench.panel());
    ASSERT_EQ(layout.gauges.size(), 3u);
    // Listed AP, FMA, NAV2, although they were loaded in the opposite order.
    EXPECT_EQ(layout.gauges[0].gauge->name, "Tessel_AP");
    EXPECT_EQ(layout.gauges[1].gauge->name, "Tessel_FMA");
    EXPECT_EQ(layout.gauges[2].gauge->name, "Tessel_NAV2");
    EXPECT_EQ(layout.gauges[0].rect.width, 426);
    EXPECT_EQ(layout.gauges[1].rect.width, 294); // the face at (1, 1) and 293 wide
    EXPECT_EQ(layout.gauges[1].rect.height, 110);
    const GaugePlacement& nav2 = layout.gauges[2];
    // The gauge pixel (26, 64) clicked in the NAV2 test, shifted by the gauge's placement, must
    // hit NAV2.
    const GaugePlacement* hit = layout.at(nav2.rect.x + 26, nav2.rect.y + 64);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gauge->name, "Tessel_NAV2");
    // (0, 0) lies outside every gauge.
    EXPECT_EQ(layout.at(0, 0), nullptr);
    for (const GaugePlacement& a : layout.gauges) {
        EXPECT_LE(a.rect.x + a.rect.width, layout.width);
        EXPECT_LE(a.rect.y + a.rect.height, layout.height);
        // No two distinct placements may overlap.
        for (const GaugePlacement& b : layout.gauges)
            EXPECT_TRUE(&a == &b || intersect(pixels(a.rect), pixels(b.rect)).empty());
    }
    Framebuffer panel;
    renderer->render_panel(layout, panel);
    EXPECT_EQ(panel.width(), layout.width);
    // Where no gauge draws, the panel shows its own colour.
    EXPECT_EQ(panel.at(0, 0), renderer->options().panel_color);
}

TEST(Fonts, FaceAndWeightPickTheFont) {
    struct Case {
        const char* face;
        uint32_t weight;
        FontStyle style;
    };
    // Face names match regardless of case, and weight 600 already counts as bold, as 700 does. A
    // face naming Bold Italic is bold italic even at weight 400, and an empty face falls back to
    // sans.
    const Case cases[] = {
        {"Courier New", 400, FontStyle::mono},
        {"Courier New", 700, FontStyle::mono_bold},
        {"courier new", 600, FontStyle::mono_bold},
        {"Arial Bold Italic", 400, FontStyle::sans_bold_italic},
        {"Arial", 400, FontStyle::sans},
        {"Arial", 700, FontStyle::sans_bold},
        {"", 400, FontStyle::sans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight));
        EXPECT_EQ(choose_font_style(c.face, c.weight), c.style);
    }
}

TEST(Fonts, MissingFilesAreNamed) {
    FontSet fonts;
    std::string problem = load_fonts("/nonexistent-fonts", fonts);
    // The problem text names the path of the unreadable regular mono font file.
    EXPECT_NE(problem.find("/nonexistent-fonts/LiberationMono-Regular.ttf cannot be read"),
              std::string::npos)
        << problem;
    // Nothing is loaded, so mono has no glyphs at size 14.
    EXPECT_FALSE(fonts.has(FontStyle::mono));
    EXPECT_EQ(fonts.glyphs(FontStyle::mono, 14), nullptr);
    // Four arbitrary bytes are not accepted as a font.
    EXPECT_FALSE(fonts.add(FontStyle::mono, {1, 2, 3, 4}));
}

} // namespace
