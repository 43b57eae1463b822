// The panel's picture kept up to date gauge by gauge, on the real gauges and
// the built-in aircraft: after every update it is the full picture byte for
// byte, the rectangles it reports hold every pixel that changed, and a
// steady panel reports none.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "frame/record_flags.h"
#include "host/controls/control_names.h"
#include "host/render/font_files.h"
#include "host/render/panel_picture.h"
#include "tests/aircraft/module_panel.h"

namespace {

using aircraft_test::ModulePanel;

// Uses EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. A failed
// load is recorded, and the font set is returned anyway.
FontSet default_fonts() {
    FontSet fonts;
    EXPECT_EQ(load_default_fonts(fonts), "");
    return fonts;
}

// Formats the rectangle as "[x,y,w,h]": each value is followed by a comma, and the last comma
// becomes ']'. For example {0,0,10,5} gives "[0,0,10,5]". The same text is used both in failure
// messages and for the whole-picture comparison.
std::string text_of(const PixelRect& r) {
    std::string text(1, '[');
    for (const int32_t value : {r.x, r.y, r.width, r.height})
        text.append(std::to_string(value)).push_back(',');
    text.back() = ']';
    return text;
}

// An empty inner rectangle never counts as inside, so any reported empty rectangle fails the
// bounds check. Right and bottom edges are exclusive: x 2 with width 3 ends at 5 and fits an outer
// width of 5.
bool inside(const PixelRect& inner, const PixelRect& outer) {
    return !inner.empty() && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Where an update may report changes.
struct Reach {
    // anywhere checks nothing about placement. nowhere requires no rectangles. whole requires
    // exactly one rectangle, equal to the picture's bounds. one_gauge requires every rectangle to
    // lie inside the named gauge's placement.
    enum { anywhere, nowhere, whole, one_gauge } kind;
    // Read only for one_gauge.
    const char* gauge = nullptr;
};

class PanelPictureTest : public testing::Test {
  protected:
    // Every panel gauge is loaded before the aircraft starts. An ASSERT failure in SetUp stops the
    // test before its body runs.
    void SetUp() override {
        for (const char* name : PANEL_GAUGES)
            bench.load(name);
        ASSERT_EQ(bench.session().start_aircraft("approach"), "");
    }

    // The result of find is dereferenced unchecked, so the name must be one of the loaded gauges.
    GaugeInstance& gauge(const char* name) { return *bench.panel().find(name); }

    // A press on the named control, as the page sends it: a left click in
    // the middle of its area.
    void press(ControlAction action) {
        // Takes the first control with this action, finds its gauge's mouse area at the same
        // position, and clicks that area's centre; left 10 with width 20 clicks x 20. It returns
        // after one click, and records a failure if no area matches.
        for (const ControlName& control : control_names()) {
            if (control.action != action)
                continue;
            GaugeInstance& on = gauge(std::string(control.gauge).c_str());
            for (const PlacedArea& placed : on.mouse_layout.children) {
                if (placed.position == control.position) {
                    bench.session().click(
                        on, static_cast<int32_t>(placed.left + placed.area->width / 2),
                        static_cast<int32_t>(placed.top + placed.area->height / 2));
                    return;
                }
            }
        }
        ADD_FAILURE() << "no area for the control";
    }

    // The picture brought up to date, held against a full picture of the
    // same state drawn by a renderer of its own, and its rectangles against
    // the pixels that changed.
    std::vector<PixelRect> update_and_check(const std::string& step, Reach reach) {
        SCOPED_TRACE(step);
        // A copy by value, taken before update changes the kept picture.
        const Framebuffer before = picture.picture();
        const std::vector<PixelRect> rects = picture.update(bench.panel(), light);
        const Framebuffer& after = picture.picture();

        // The full renderer draws the same state from scratch at the same light. The kept picture
        // must equal it byte for byte.
        full_renderer.options().panel_light = light;
        Framebuffer full;
        full_renderer.render_panel(bench.panel(), full);
        // take_problems drains what the kept renderer logged during this update, so each step sees
        // only its own problems.
        EXPECT_EQ(kept_renderer.take_problems(), std::vector<std::string>{});
        EXPECT_EQ(after.width(), full.width());
        EXPECT_EQ(after.height(), full.height());
        EXPECT_GT(full.byte_size(), 0u);
        // Compares bytes only when the sizes agree, so memcmp never reads past the smaller buffer.
        // A size mismatch is already reported by the width and height checks.
        if (after.byte_size() == full.byte_size()) {
            EXPECT_EQ(std::memcmp(after.rgba_bytes(), full.rgba_bytes(), full.byte_size()), 0)
                << "the kept picture is not the full one";
        }

        for (const PixelRect& rect : rects)
            EXPECT_TRUE(inside(rect, after.bounds())) << text_of(rect);
        // After a resize, one rectangle covering the whole new picture is required. Otherwise
        // every changed pixel must lie inside at least one reported rectangle.
        if (before.width() != after.width() || before.height() != after.height()) {
            EXPECT_EQ(rects.size(), 1u);
            EXPECT_TRUE(!rects.empty() && inside(after.bounds(), rects.front()));
        } else {
            std::size_t uncovered = 0;
            for (int32_t y = 0; y < after.height(); ++y) {
                for (int32_t x = 0; x < after.width(); ++x) {
                    if (before.at(x, y) == after.at(x, y))
                        continue;
                    bool covered = false;
                    for (const PixelRect& rect : rects)
                        covered = covered || rect.contains(x, y);
                    uncovered += covered ? 0 : 1;
                }
            }
            EXPECT_EQ(uncovered, 0u) << "changed pixels outside the rectangles";
        }

        std::string reported;
        for (const PixelRect& rect : rects)
            reported += text_of(rect);
        switch (reach.kind) {
        case Reach::anywhere:
            break;
        case Reach::nowhere:
            EXPECT_TRUE(rects.empty()) << reported;
            break;
        case Reach::whole:
            // Compared as text, so only a single rectangle equal to the bounds passes. Two
            // rectangles that together cover the picture fail.
            EXPECT_EQ(reported, text_of(after.bounds()));
            break;
        case Reach::one_gauge: {
            // The layout is taken from the current panel state. A gauge without a placement fails
            // the expectation below rather than being dereferenced.
            const PanelLayout layout = full_renderer.lay_out_panel(bench.panel());
            const GaugePlacement* placement = layout.find(&gauge(reach.gauge));
            // A change confined to one gauge must still be reported.
            EXPECT_FALSE(rects.empty());
            for (const PixelRect& rect : rects) {
                EXPECT_TRUE(placement != nullptr &&
                            inside(rect, {placement->rect.x, placement->rect.y,
                                          placement->rect.width, placement->rect.height}))
                    << reported << " outside " << reach.gauge;
            }
            break;
        }
        }
        return rects;
    }

    struct Step {
        const char* what;
        std::function<void()> act;
        Reach reach;
    };
    // Steps run strictly in order: act, then update. Each update therefore sees exactly the
    // changes made since the step before.
    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            step.act();
            update_and_check(step.what, step.reach);
        }
    }

    ModulePanel bench;
    // Passed both to the kept picture's update and to the full renderer's options, so the two
    // pictures are drawn at the same light.
    double light = 1.0;
    GaugeRenderer kept_renderer{default_fonts()};
    // Drawn by a renderer the kept picture never uses.
    GaugeRenderer full_renderer{default_fonts()};
    // Declared after kept_renderer, and members are built in declaration order, so the renderer
    // exists by the time the picture is given it.
    PanelPicture picture{kept_renderer};
};

TEST_F(PanelPictureTest, KeptPictureIsTheFullOneAlongAFlight) {
    // frames(n) builds a step that flies n frames. pressed(actions) builds a step that presses
    // each control in turn, then flies one frame.
    auto frames = [this](int count) {
        return [this, count] {
            for (int i = 0; i < count; ++i)
                bench.session().step();
        };
    };
    auto pressed = [this](std::vector<ControlAction> actions) {
        return [this, actions] {
            for (ControlAction action : actions)
                press(action);
            bench.session().step();
        };
    };
    const Reach anywhere{Reach::anywhere};
    // The first update starts from no picture, so it must report the whole of it.
    run({
        {"the first picture", [] {}, {Reach::whole}},
        {"frames flown", frames(5), anywhere},
        {"AP ON", pressed({ControlAction::ap_on}), anywhere},
        {"HDG knob right, twice",
         pressed({ControlAction::hdg_knob_inc, ControlAction::hdg_knob_inc}), anywhere},
        {"altitude knob and pitch wheel",
         pressed({ControlAction::alt_knob_inc, ControlAction::pitch_wheel_up}), anywhere},
        {"AUTO THROT and SPD SEL", pressed({ControlAction::auto_throt, ControlAction::spd_sel}),
         anywhere},
        {"ILS and the display switch", pressed({ControlAction::ils, ControlAction::display_switch}),
         anywhere},
        {"a NAV2 frequency set by the simulator",
         [this] {
             // Written straight into the host variables rather than through a control, then one
             // frame is flown so the gauges read it.
             bench.panel().variables().set_bytes(host_var::NAV2_FREQUENCY, {0x50, 0x11});
             bench.session().step();
         },
         anywhere},
        {"the panel light dimmed", [this] { light = 0.35; }, {Reach::whole}},
        {"frames flown dimmed", frames(18), anywhere},
        {"AP ON again, dimmed", pressed({ControlAction::ap_on}), anywhere},
        {"full light", [this] { light = 1.0; }, {Reach::whole}},
        {"frames flown", frames(36), anywhere},
    });
}

// With the aircraft stopped the gauges come to rest: a frame that changes
// nothing reports nothing, and one that changes a single gauge reports
// that gauge's pixels alone.
TEST_F(PanelPictureTest, OneGaugeChangedReportsItAloneAndARestingPanelNothing) {
    // Stopped, and then advanced with step_held, so the gauges settle instead of following a
    // flight.
    bench.session().stop_aircraft();
    update_and_check("the first picture", {Reach::whole});
    // The gauges settle on the stopped aircraft's values.
    std::optional<int> rested_after;
    // Waits up to 36 frames for the first update that reports nothing, and remembers that frame.
    for (int frame = 1; frame <= 36 && !rested_after; ++frame) {
        bench.session().step_held();
        if (update_and_check("settling", {Reach::anywhere}).empty())
            rested_after = frame;
    }
    ASSERT_TRUE(rested_after) << "the stopped panel never rests";
    // Once resting, 18 more frames must each report nothing.
    for (int frame = 0; frame < 18; ++frame) {
        bench.session().step_held();
        update_and_check("at rest", {Reach::nowhere});
    }

    // A stopped aircraft answers no key event: the simulator tunes the radio.
    bench.panel().variables().set_bytes(host_var::NAV2_FREQUENCY, {0x50, 0x11});
    bench.session().step_held();
    // Only the NAV2 gauge's pixels may change; the next frame must be quiet again.
    update_and_check("NAV2 tuned to 111.50", {Reach::one_gauge, NAV2_GAUGE});
    bench.session().step_held();
    update_and_check("at rest after NAV2", {Reach::nowhere});
}

// Each input the drawing reads, changed alone between two updates with no
// frame to cover it, is drawn.
TEST_F(PanelPictureTest, EveryDrawingInputChangedAloneIsDrawn) {
    // Lighting the lamps makes icons show their second image. Five frames let the panel take it
    // up.
    press(ControlAction::ap_on); // lamps lit: icons with a second image showing
    for (int i = 0; i < 5; ++i)
        bench.session().step();
    light = 0.5; // so that the bright flag shows
    update_and_check("the first picture", {Reach::whole});

    // The search finds four kinds of slot. window is the first shown autopilot string with
    // non-empty text. lamp is a shown autopilot icon with result 1, one image and transparent
    // black. switch_ is such an icon with two images. image is a shown static image anywhere.
    ElementSlot* window = nullptr;
    ElementSlot* lamp = nullptr;    // one image, its black transparent
    ElementSlot* switch_ = nullptr; // two images, the second showing
    ElementSlot* image = nullptr;
    const char* image_gauge = nullptr;
    for (const char* name : PANEL_GAUGES) {
        GaugeInstance& on = gauge(name);
        const bool is_autopilot = std::string_view(name) == AP_GAUGE;
        for (ElementSlot& slot : on.elements) {
            const uint32_t kind = slot.element->kind;
            const bool shown = (slot.element->image_flags & ELEMENT_HIDDEN) == 0;
            if (is_autopilot && kind == KIND_STRING && !window && shown && slot.text &&
                slot.text[0] != '\0')
                window = &slot;
            if (is_autopilot && kind == KIND_ICON && shown && slot.last_result == 1.0) {
                const uint32_t images = reinterpret_cast<IconElement*>(slot.element)->image_count;
                if (images == 1 && !lamp &&
                    (slot.element->image_flags & IMAGE_TRANSPARENT_BLACK) != 0)
                    lamp = &slot;
                if (images == 2 && !switch_)
                    switch_ = &slot;
            }
            // The gauge's first element is never picked as the static image.
            if (kind == KIND_STATIC_IMAGE && !image && shown && &slot != &on.elements.front()) {
                image = &slot;
                image_gauge = name;
            }
        }
    }
    ASSERT_TRUE(window && lamp && switch_ && image);
    // Safe to read as a string element, because window was chosen only where kind is KIND_STRING.
    auto& text = reinterpret_cast<StringElement&>(*window->element);
    // The image's bitmap is later switched to this resource, the one behind image_gauge's root.
    const uint32_t face = gauge(image_gauge).root()->resource_id;
    const Reach autopilot{Reach::one_gauge, AP_GAUGE};
    const Reach image_owner{Reach::one_gauge, image_gauge};

    run({
        {"a window's text", [&] { window->text[0] = window->text[0] == '1' ? '7' : '1'; },
         autopilot},
        {"a window's colour", [&] { text.text_color ^= 0x00FF00; }, autopilot},
        {"a window's font face",
         [&] {
             // Toggles on the first letter, so the face always changes. strncpy is bounded by the
             // field's size.
             const char* other = text.font_face[0] == 'C' ? "Arial" : "Courier New";
             std::strncpy(text.font_face, other, sizeof text.font_face);
         },
         autopilot},
        {"a window's font weight", [&] { text.font_weight = 700; }, autopilot},
        {"a window's placing in its box",
         [&] { text.format_flags ^= FORMAT_CENTER | FORMAT_RIGHT; }, autopilot},
        {"a window's box", [&] { text.box_height -= 4; }, autopilot},
        {"a window hidden", [&] { window->element->image_flags |= ELEMENT_HIDDEN; }, autopilot},
        {"a lamp moved", [&] { lamp->element->position.x += 3; }, autopilot},
        {"a lamp's black drawn", [&] { lamp->element->image_flags ^= IMAGE_TRANSPARENT_BLACK; },
         autopilot},
        {"a switch's result", [&] { switch_->last_result = 0.0; }, autopilot},
        {"a switch's result back", [&] { switch_->last_result = 1.0; }, autopilot},
        {"a switch's count of images",
         [&] { reinterpret_cast<IconElement&>(*switch_->element).image_count = 1; }, autopilot},
        {"an image's bitmap", [&] { image->element->resource_id = face; }, image_owner},
        {"an image's brightness", [&] { image->element->image_flags ^= IMAGE_BRIGHT; },
         image_owner},
        {"an image hidden", [&] { image->element->image_flags |= ELEMENT_HIDDEN; }, image_owner},
        // Nothing of the gauge's own under its lamps: what was drawn before
        // must go.
        {"the autopilot's face hidden",
         [&] { gauge(AP_GAUGE).root()->image_flags |= ELEMENT_HIDDEN; }, autopilot},
        {"a lamp gone from over the panel", [&] { lamp->last_result = 0.5; }, autopilot},
    });
}

// A gauge whose picture grows over its neighbour's place: each gauge drawn
// again takes the gauges it overlaps along, all drawn in the layout's order.
TEST_F(PanelPictureTest, OverlappingGaugesAreDrawnAgainInOrder) {
    // Moving the autopilot's face down 20 pixels changes the layout, so that update must report
    // the whole picture.
    GaugeInstance& ap = gauge(AP_GAUGE);
    update_and_check("the first picture", {Reach::whole});
    ap.root()->position.y += 20; // over the annunciator's top rows
    update_and_check("the autopilot's face moved down", {Reach::whole});
    {
        // Confirms that the move really made the autopilot reach below the annunciator's top edge;
        // without overlap the later checks would test nothing.
        const PanelLayout layout = full_renderer.lay_out_panel(bench.panel());
        const GaugePlacement* over = layout.find(&ap);
        const GaugePlacement* under = layout.find(&gauge(FMA_GAUGE));
        ASSERT_TRUE(over != nullptr && under != nullptr);
        ASSERT_GT(over->rect.y + over->rect.height, under->rect.y) << "no overlap to test";
    }
    // Both presses accept changes anywhere. The byte-for-byte match with the full picture is what
    // checks that overlapping gauges are redrawn in layout order.
    press(ControlAction::ap_on);
    bench.session().step_held();
    update_and_check("AP ON on the overlapping autopilot", {Reach::anywhere});
    press(ControlAction::display_switch);
    bench.session().step_held();
    update_and_check("the annunciator's display switch", {Reach::anywhere});
}

} // namespace
