/*
 * Rasterizes gauges into a Framebuffer without running gauge code. render_gauge builds one
 * GaugeDraw holding the target, origin, clip and light, then walks the element list once, passing
 * each visible element to draw_static, draw_icon or draw_window. These share draw_bitmap and
 * erase, and erase repaints the already drawn root under the erased box. Problems found while
 * drawing collect in problems_ until take_problems. The panel entry points size every gauge by its
 * root bitmap, fill the target with the dimmed panel colour, then draw the gauges in layout order,
 * so later gauges cover earlier ones.
 */
#include "host/render/gauge_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "frame/record_flags.h"
#include "host/runtime/panel.h"

namespace {

constexpr uint32_t SECOND_IMAGE_OFFSET = 3;
// A '=' in a window's text is an unlit digit place: drawn as the ghost of an
// '8' in the window's colour, as a segment display shows its dark segments.
constexpr char UNLIT_PLACE = '=';
constexpr uint8_t UNLIT_GLYPH = '8';
constexpr uint32_t UNLIT_ALPHA = 40; // of 255

// Both width measuring and drawing go through this, so an unlit place takes the advance of the '8'
// it shows.
uint8_t drawn_glyph(char c) {
    return c == UNLIT_PLACE ? UNLIT_GLYPH : static_cast<uint8_t>(c);
}

int32_t drawn_width(GlyphSet& glyphs, std::string_view text) {
    int32_t width = 0;
    for (char c : text)
        width += glyphs.glyph(drawn_glyph(c)).advance;
    return width;
}
// Light as a fraction of 256.
uint32_t light_factor(double light) {
    // The negated test also sends NaN to 0. For example, 0.5 gives lround(128.0) = 128.
    if (!(light > 0.0))
        return 0;
    if (light >= 1.0)
        return 256;
    return static_cast<uint32_t>(std::lround(light * 256.0));
}

Pixel dim(Pixel p, uint32_t factor) {
    if (factor >= 256)
        return p;
    // Each channel is scaled by factor/256, truncating: 200 at factor 128 gives 100.
    auto scale = [factor](uint8_t c) { return static_cast<uint8_t>((c * factor) >> 8); };
    return pixel_rgb(scale(pixel_red(p)), scale(pixel_green(p)), scale(pixel_blue(p)));
}

uint8_t blend_channel(uint8_t under, uint8_t over, uint32_t alpha) {
    // A rounded weighted average over 255: alpha 255 returns over exactly and 0 returns under.
    // Under 0 and over 255 at alpha 40 give (10200 + 127) / 255 = 40.
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

Pixel blend(Pixel under, Pixel over, uint32_t alpha) {
    return pixel_rgb(blend_channel(pixel_red(under), pixel_red(over), alpha),
                     blend_channel(pixel_green(under), pixel_green(over), alpha),
                     blend_channel(pixel_blue(under), pixel_blue(over), alpha));
}

PixelRect offset(const PixelRect& rect, int32_t dx, int32_t dy) {
    return {rect.x + dx, rect.y + dy, rect.width, rect.height};
}

// The bitmap an icon shows for its callback's result, or none.
bool icon_image(const IconElement& icon, double result, uint32_t& id) {
    // The comparisons are exact, so only results of exactly 0.0 or 1.0 pick an image. For 1.0, an
    // image count other than 1 or 2 returns false even though id was set.
    if (result == 0.0) {
        id = icon.header.resource_id;
        return true;
    }
    if (result == 1.0) {
        id = icon.image_count == 2 ? icon.header.resource_id + SECOND_IMAGE_OFFSET
                                   : icon.header.resource_id;
        return icon.image_count == 1 || icon.image_count == 2;
    }
    return false;
}

} // namespace

struct GaugeRenderer::GaugeDraw {
    const GaugeInstance& gauge;
    Framebuffer& target;
    int32_t origin_x;
    int32_t origin_y;
    // This is in target coordinates and already cut to the target's bounds, so every write through
    // it stays inside the framebuffer.
    PixelRect clip; // the gauge's picture on the target
    uint32_t light; // of elements without the bright flag
    PlatformModule module;
    const DecodedBitmap* root = nullptr;
    uint32_t root_flags = 0;
    // Set only after the root is painted, so an erase before that, or under a hidden root, leaves
    // plain panel colour.
    bool root_drawn = false;
};

GaugeRenderer::GaugeRenderer(FontSet fonts) : fonts_(std::move(fonts)) {}

std::vector<std::string> GaugeRenderer::take_problems() {
    std::vector<std::string> taken;
    taken.swap(problems_);
    // The renderer's own problems come first, then those the bitmap library collected. Both
    // sources are emptied.
    for (std::string& problem : bitmaps_.take_problems())
        taken.push_back(std::move(problem));
    return taken;
}

PlatformModule GaugeRenderer::module_of(const GaugeInstance& gauge) {
    return gauge.module ? gauge.module->resource_handle() : nullptr;
}

const DecodedBitmap* GaugeRenderer::root_bitmap(const GaugeInstance& gauge) {
    if (gauge.elements.empty())
        return nullptr;
    const ElementHeader* root = gauge.root();
    // Only a static image root gives the gauge a size; any other root kind leaves the gauge empty.
    if (root->kind != KIND_STATIC_IMAGE)
        return nullptr;
    return bitmaps_.find(module_of(gauge), root->resource_id);
}

PixelRect GaugeRenderer::gauge_bounds(const GaugeInstance& gauge) {
    const DecodedBitmap* root = root_bitmap(gauge);
    if (root == nullptr)
        return {};
    const Point32& at = gauge.root()->position;
    // Negative positions count as 0, so the picture always starts at (0, 0). A 100 x 50 root at
    // (-5, 10) gives 100 x 60.
    return {0, 0, std::max(at.x, 0) + root->width, std::max(at.y, 0) + root->height};
}

void GaugeRenderer::draw_bitmap(GaugeDraw& draw, const DecodedBitmap& bitmap, int32_t x, int32_t y,
                                const PixelRect& clip, uint32_t flags) {
    // area is in target coordinates. Subtracting the bitmap's target corner gives the source row
    // and column: a bitmap placed at target x 10 whose area starts at 12 is read from column 2.
    PixelRect area =
        intersect({draw.origin_x + x, draw.origin_y + y, bitmap.width, bitmap.height}, clip);
    bool transparent = (flags & IMAGE_TRANSPARENT_BLACK) != 0;
    uint32_t light = (flags & IMAGE_BRIGHT) != 0 ? 256 : draw.light;
    for (int32_t ty = area.y; ty < area.y + area.height; ++ty) {
        int32_t by = ty - (draw.origin_y + y);
        std::size_t source = static_cast<std::size_t>(by) * static_cast<std::size_t>(bitmap.width) +
                             static_cast<std::size_t>(area.x - (draw.origin_x + x));
        Pixel* out = draw.target.row(ty) + area.x;
        for (int32_t i = 0; i < area.width; ++i, ++source) {
            // Skipped pixels keep what was drawn before, so black shows whatever lies underneath.
            if (transparent && bitmap.black[source] != 0)
                continue;
            out[i] = dim(bitmap.pixels[source], light);
        }
    }
}

void GaugeRenderer::erase(GaugeDraw& draw, const PixelRect& box, bool root) {
    PixelRect area = intersect(offset(box, draw.origin_x, draw.origin_y), draw.clip);
    if (area.empty())
        return;
    // The background is dimmed by the same light as the elements, so it matches panel_background.
    draw.target.fill_rect(area, dim(options_.panel_color, draw.light));
    // The root is repainted only inside the erased area, and not when erasing for the root itself,
    // which is drawn right after.
    if (!root && draw.root_drawn && draw.root != nullptr) {
        const Point32& at = draw.gauge.root()->position;
        draw_bitmap(draw, *draw.root, at.x, at.y, area, draw.root_flags & ~IMAGE_ERASE);
    }
}

void GaugeRenderer::draw_static(GaugeDraw& draw, const ElementSlot& slot, bool root) {
    const ElementHeader& element = *slot.element;
    const DecodedBitmap* bitmap =
        root ? draw.root : bitmaps_.find(draw.module, element.resource_id);
    if (bitmap == nullptr)
        return;
    PixelRect box{element.position.x, element.position.y, bitmap->width, bitmap->height};
    if ((element.image_flags & IMAGE_ERASE) != 0)
        erase(draw, box, root);
    draw_bitmap(draw, *bitmap, box.x, box.y, draw.clip, element.image_flags);
    if (root)
        draw.root_drawn = true;
}

void GaugeRenderer::draw_icon(GaugeDraw& draw, const ElementSlot& slot) {
    // Without a result, an icon neither erases nor draws, whereas a text window erases even when
    // it has no text.
    if (!slot.last_result)
        return;
    const auto& icon = reinterpret_cast<const IconElement&>(*slot.element);
    uint32_t id = 0;
    if (!icon_image(icon, *slot.last_result, id))
        return;
    const DecodedBitmap* bitmap = bitmaps_.find(draw.module, id);
    if (bitmap == nullptr)
        return;
    const ElementHeader& element = icon.header;
    PixelRect box{element.position.x, element.position.y, bitmap->width, bitmap->height};
    if ((element.image_flags & IMAGE_ERASE) != 0)
        erase(draw, box, false);
    draw_bitmap(draw, *bitmap, box.x, box.y, draw.clip, element.image_flags);
}

void GaugeRenderer::draw_window(GaugeDraw& draw, const ElementSlot& slot) {
    const auto& window = reinterpret_cast<const StringElement&>(*slot.element);
    const ElementHeader& element = window.header;
    PixelRect box{element.position.x, element.position.y, window.box_width, window.box_height};
    if (box.empty())
        return;
    if ((element.image_flags & IMAGE_ERASE) != 0)
        erase(draw, box, false);
    if (!slot.text)
        return;
    // The buffer is the host's own, max_chars + 1 bytes: never read past it.
    std::string_view text(slot.text.get(), strnlen(slot.text.get(), slot.text_size));
    if (text.empty())
        return;

    std::string_view face(window.font_face, strnlen(window.font_face, sizeof window.font_face));
    GlyphSet* glyphs =
        fonts_.glyphs(choose_font_style(face, window.font_weight), window.box_height);
    if (glyphs == nullptr) {
        problems_.push_back("no font to draw text windows with");
        return;
    }
    uint32_t format = window.format_flags;
    int32_t width = drawn_width(*glyphs, text);
    int32_t x = box.x;
    // Offsets are integer: a box 40 wide with text 30 wide gives x += 5. Text wider than the box
    // gets a negative offset and starts left of the box. CENTER wins over RIGHT, and VCENTER over
    // BOTTOM, when both are set.
    if ((format & FORMAT_CENTER) != 0)
        x += (box.width - width) / 2;
    else if ((format & FORMAT_RIGHT) != 0)
        x += box.width - width;
    int32_t top = box.y;
    if ((format & FORMAT_VCENTER) != 0)
        top += (box.height - glyphs->pixel_height()) / 2;
    else if ((format & FORMAT_BOTTOM) != 0)
        top += box.height - glyphs->pixel_height();
    int32_t baseline = draw.origin_y + top + glyphs->ascent();

    // Without FORMAT_NOCLIP the text is cut to its box; with it, only to the gauge's picture.
    PixelRect clip = (format & FORMAT_NOCLIP) != 0
                         ? draw.clip
                         : intersect(offset(box, draw.origin_x, draw.origin_y), draw.clip);
    uint32_t light = (element.image_flags & IMAGE_BRIGHT) != 0 ? 256 : draw.light;
    Pixel colour = dim(pixel_from_colorref(window.text_color), light);

    int32_t pen = draw.origin_x + x;
    for (char c : text) {
        const Glyph& glyph = glyphs->glyph(drawn_glyph(c));
        uint32_t strength = c == UNLIT_PLACE ? UNLIT_ALPHA : 255;
        PixelRect cover{pen + glyph.left, baseline + glyph.top, glyph.width, glyph.height};
        PixelRect area = intersect(cover, clip);
        for (int32_t ty = area.y; ty < area.y + area.height; ++ty) {
            // Coverage rows are glyph.width bytes long. The offset starts at the first clipped row
            // and column inside the glyph.
            const uint8_t* coverage =
                glyph.coverage.data() +
                static_cast<std::size_t>(ty - cover.y) * static_cast<std::size_t>(glyph.width) +
                static_cast<std::size_t>(area.x - cover.x);
            Pixel* out = draw.target.row(ty) + area.x;
            for (int32_t i = 0; i < area.width; ++i) {
                // Coverage is scaled by strength with rounding: full coverage on an unlit place
                // gives (255 * 40 + 127) / 255 = 40.
                uint32_t alpha = (coverage[i] * strength + 127) / 255;
                // Fully covered pixels take the colour directly and uncovered ones are left alone,
                // so only partial coverage blends.
                if (alpha == 255)
                    out[i] = colour;
                else if (alpha != 0)
                    out[i] = blend(out[i], colour, alpha);
            }
        }
        pen += glyph.advance;
    }
}

void GaugeRenderer::render_gauge(const GaugeInstance& gauge, Framebuffer& target, int32_t x,
                                 int32_t y) {
    PixelRect bounds = gauge_bounds(gauge);
    // Without a readable root bitmap nothing is drawn, not even the panel colour in the gauge's
    // place.
    if (bounds.empty()) {
        problems_.push_back("gauge " + gauge.name + " has no root bitmap to draw");
        return;
    }
    // The clip is the gauge's picture moved to (x, y) and cut to the target's bounds.
    GaugeDraw draw{gauge,
                   target,
                   x,
                   y,
                   intersect(offset(bounds, x, y), target.bounds()),
                   light_factor(options_.panel_light),
                   module_of(gauge)};
    draw.root = root_bitmap(gauge);
    // Non-empty bounds imply a static image root with a bitmap, so root() has an element here.
    draw.root_flags = gauge.root()->image_flags;
    for (std::size_t i = 0; i < gauge.elements.size(); ++i) {
        const ElementSlot& slot = gauge.elements[i];
        if ((slot.element->image_flags & ELEMENT_HIDDEN) != 0)
            continue;
        switch (slot.element->kind) {
        case KIND_STATIC_IMAGE:
            // Only the first element is treated as the root. A static image elsewhere looks up its
            // own bitmap, and its erase repaints the root.
            draw_static(draw, slot, i == 0);
            break;
        case KIND_ICON:
            draw_icon(draw, slot);
            break;
        case KIND_STRING:
            draw_window(draw, slot);
            break;
        default:
            break;
        }
    }
}

PanelLayout GaugeRenderer::lay_out_panel(const Panel& panel) {
    std::vector<SizedGauge> sized;
    for (const auto& gauge : panel.gauges()) {
        const PixelRect bounds = gauge_bounds(*gauge);
        sized.push_back({gauge.get(), bounds.width, bounds.height});
    }
    // Each gauge is sized by its root bitmap; a gauge without one goes in at 0 x 0.
    return ::lay_out_panel(shipped_panel_config(), sized);
}

void GaugeRenderer::render_panel(const PanelLayout& layout, Framebuffer& target) {
    // The target is resized only when its size differs. The fill that follows repaints every pixel
    // either way.
    if (target.width() != layout.width || target.height() != layout.height)
        target.resize(layout.width, layout.height);
    target.fill(panel_background());
    for (const GaugePlacement& placement : layout.gauges)
        render_gauge(*placement.gauge, target, placement.rect.x, placement.rect.y);
}

Pixel GaugeRenderer::panel_background() const {
    // This uses the same dimming as erase, so erased boxes match the empty panel.
    return dim(options_.panel_color, light_factor(options_.panel_light));
}

void GaugeRenderer::render_panel(const Panel& panel, Framebuffer& target) {
    render_panel(lay_out_panel(panel), target);
}
