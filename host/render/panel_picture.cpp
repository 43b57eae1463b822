/*
 * Keeps a panel picture up to date and reports which rectangles changed. update compares the new
 * layout, light and panel colour with those last drawn, and redraws everything on any difference.
 * Otherwise it compares each gauge's draw-input bytes with the saved ones, spreads the change to
 * overlapping gauges and redraws only those, in layout order. The returned rectangles are the
 * boxes whose pixels really differ, found by comparing against pixels saved before redrawing.
 */
#include "host/render/panel_picture.h"

#include <algorithm>
#include <cstring>

#include "host/render/gauge_draw_inputs.h"

namespace {

PixelRect pixel_rect(const PanelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

bool same_layout(const PanelLayout& a, const PanelLayout& b) {
    // Gauges compare by pointer, so only the same gauge object at the same place matches.
    if (a.width != b.width || a.height != b.height || a.gauges.size() != b.gauges.size())
        return false;
    for (std::size_t i = 0; i < a.gauges.size(); ++i) {
        const PanelRect& ra = a.gauges[i].rect;
        const PanelRect& rb = b.gauges[i].rect;
        if (a.gauges[i].gauge != b.gauges[i].gauge || ra.x != rb.x || ra.y != rb.y ||
            ra.width != rb.width || ra.height != rb.height)
            return false;
    }
    return true;
}

// By its bits, so that a light that is not a number is not new every time.
bool same_light(double a, double b) {
    // NaN never equals itself under ==, so a NaN light would force a full redraw on every call;
    // bitwise equality avoids that.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A gauge's pixels depend on what lies under it, and a gauge drawn later
// covers one drawn earlier: where gauges overlap, one drawn again takes
// every gauge overlapping it along, so that all are drawn again in order.
void spread_over_overlaps(const PanelLayout& layout, std::vector<bool>& changed) {
    // The loop repeats until a pass marks nothing, so a change spreads along chains: if A overlaps
    // B and B overlaps C, C is marked even when A and C do not touch.
    for (bool spread = true; spread;) {
        spread = false;
        for (std::size_t i = 0; i < changed.size(); ++i) {
            for (std::size_t j = 0; j < changed.size(); ++j) {
                if (changed[i] && !changed[j] &&
                    !intersect(pixel_rect(layout.gauges[i].rect), pixel_rect(layout.gauges[j].rect))
                         .empty()) {
                    changed[j] = true;
                    spread = true;
                }
            }
        }
    }
}

void copy_out(const Framebuffer& picture, const PixelRect& rect, std::vector<Pixel>& out) {
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        const Pixel* row = picture.row(y) + rect.x;
        out.insert(out.end(), row, row + rect.width);
    }
}

// The smallest rectangle holding every pixel of `rect` that differs from
// `before`, its rows one after another; empty when none does.
PixelRect changed_box(const Framebuffer& picture, const PixelRect& rect, const Pixel* before) {
    // The bounds start inverted, so the first differing pixel sets both ends. Rows that are
    // unchanged are skipped with one whole-row memcmp.
    int32_t left = rect.x + rect.width, right = rect.x, top = rect.y + rect.height, bottom = rect.y;
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y, before += rect.width) {
        const Pixel* row = picture.row(y) + rect.x;
        if (std::memcmp(row, before, static_cast<std::size_t>(rect.width) * sizeof(Pixel)) == 0)
            continue;
        for (int32_t i = 0; i < rect.width; ++i) {
            if (row[i] != before[i]) {
                left = std::min(left, rect.x + i);
                right = std::max(right, rect.x + i + 1);
            }
        }
        top = std::min(top, y);
        // Rows are scanned top to bottom, so the last differing row sets the bottom.
        bottom = y + 1;
    }
    if (right <= left)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace

PanelPicture::PanelPicture(GaugeRenderer& renderer) : renderer_(renderer) {}

std::vector<PixelRect> PanelPicture::update(const Panel& panel, double light) {
    // This is set before any drawing, so render_panel and render_gauge dim with this light.
    renderer_.options().panel_light = light;
    PanelLayout layout = renderer_.lay_out_panel(panel);
    // Each of these changes the background or the places of gauges, so only a full redraw fits.
    if (!drawn_ || !same_layout(layout, layout_) || !same_light(light, light_) ||
        renderer_.options().panel_color != panel_color_)
        return draw_all(std::move(layout), light);

    const std::size_t count = layout_.gauges.size();
    // Here the layout equals layout_, so inputs_ and next_inputs_ index like layout_.gauges.
    next_inputs_.resize(count);
    std::vector<bool> changed(count);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        gauge_draw_inputs(*layout_.gauges[i].gauge, next_inputs_[i]);
        changed[i] = next_inputs_[i] != inputs_[i];
        any = any || changed[i];
    }
    // When nothing changed, nothing is drawn and inputs_ is left as it is.
    if (!any)
        return {};
    // Swapping leaves the old buffers in next_inputs_, to be reused at the next call.
    inputs_.swap(next_inputs_);
    spread_over_overlaps(layout_, changed);
    return draw_changed(changed);
}

std::vector<PixelRect> PanelPicture::draw_all(PanelLayout layout, double light) {
    layout_ = std::move(layout);
    light_ = light;
    panel_color_ = renderer_.options().panel_color;
    inputs_.resize(layout_.gauges.size());
    for (std::size_t i = 0; i < layout_.gauges.size(); ++i)
        gauge_draw_inputs(*layout_.gauges[i].gauge, inputs_[i]);
    renderer_.render_panel(layout_, picture_);
    drawn_ = true;
    // An empty panel reports no rectangles.
    if (picture_.bounds().empty())
        return {};
    return {picture_.bounds()};
}

// As render_panel draws them: each gauge's place cleared to the panel's
// background, then the gauges in the layout's order.
std::vector<PixelRect> PanelPicture::draw_changed(const std::vector<bool>& changed) {
    std::vector<PixelRect> places;
    before_.clear();
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!changed[i])
            continue;
        // The place is cut to the picture, so copy_out and fill_rect stay inside it.
        places.push_back(intersect(pixel_rect(layout_.gauges[i].rect), picture_.bounds()));
        copy_out(picture_, places.back(), before_);
    }
    const Pixel background = renderer_.panel_background();
    // Every changed place is cleared before any gauge draws, so a gauge drawn early is not wiped
    // by a later clear.
    for (const PixelRect& place : places)
        picture_.fill_rect(place, background);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (changed[i]) {
            const PanelRect& at = layout_.gauges[i].rect;
            // Gauges are drawn in layout order, so overlaps end with the same gauge on top as in a
            // full draw.
            renderer_.render_gauge(*layout_.gauges[i].gauge, picture_, at.x, at.y);
        }
    }

    std::vector<PixelRect> rects;
    const Pixel* before = before_.data();
    for (const PixelRect& place : places) {
        const PixelRect box = changed_box(picture_, place, before);
        // The pointer moves through before_ in the same order and by the same sizes that copy_out
        // filled it.
        before += static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height);
        if (!box.empty())
            rects.push_back(box);
    }
    return rects;
}
