/*
 * Lays several pictures out on one background in a grid of equal cells, filled left to right and
 * then top to bottom. Each cell is as wide as the widest picture and as tall as the tallest plus a
 * caption band, and the picture sits under its band. draw_caption paints each caption from one
 * bold sans glyph set. It thresholds each glyph's coverage instead of blending, and clips the text
 * to its cell's band, so long text stops at the cell edge.
 */
#include "host/render/picture_strip.h"

#include <algorithm>

namespace {

constexpr int32_t GAP = 6;
constexpr int32_t CAPTION_HEIGHT = 18;
constexpr Pixel STRIP_BACKGROUND = pixel_rgb(0x12, 0x13, 0x16);
constexpr Pixel CAPTION_COLOUR = pixel_rgb(0xE8, 0xE8, 0xE8);

void draw_caption(Framebuffer& target, GlyphSet& glyphs, const std::string& text, int32_t x,
                  int32_t y, int32_t width) {
    // Clipping to the band and to the strip cuts off glyphs past the cell's width or below the
    // band.
    PixelRect clip = intersect({x, y, width, CAPTION_HEIGHT}, target.bounds());
    int32_t pen = x + 2;
    // The baseline lies one ascent below the band's top, and each glyph's top and left are offsets
    // from the pen on that baseline.
    int32_t baseline = y + glyphs.ascent();
    for (char c : text) {
        const Glyph& glyph = glyphs.glyph(static_cast<uint8_t>(c));
        PixelRect cover{pen + glyph.left, baseline + glyph.top, glyph.width, glyph.height};
        PixelRect area = intersect(cover, clip);
        for (int32_t ty = area.y; ty < area.y + area.height; ++ty) {
            for (int32_t tx = area.x; tx < area.x + area.width; ++tx) {
                // Coverage is indexed from the glyph's own unclipped origin, so clipped rows and
                // columns are skipped without shifting the rest.
                uint32_t alpha = glyph.coverage[static_cast<std::size_t>(ty - cover.y) *
                                                    static_cast<std::size_t>(glyph.width) +
                                                static_cast<std::size_t>(tx - cover.x)];
                // Half coverage or more paints the full caption colour, and fainter edge pixels
                // keep the background, giving unsmoothed text.
                if (alpha >= 128)
                    target.at(tx, ty) = CAPTION_COLOUR;
            }
        }
        pen += glyph.advance;
    }
}

} // namespace

Framebuffer compose_strip(const std::vector<CaptionedPicture>& pictures, FontSet& fonts,
                          int32_t columns) {
    if (pictures.empty())
        return {};
    // More columns than pictures would leave empty columns, and fewer than one would divide by
    // zero below.
    columns = std::clamp<int32_t>(columns, 1, static_cast<int32_t>(pictures.size()));
    int32_t cell_width = 0;
    int32_t cell_height = 0;
    for (const CaptionedPicture& entry : pictures) {
        cell_width = std::max(cell_width, entry.picture.width());
        cell_height = std::max(cell_height, entry.picture.height());
    }
    cell_height += CAPTION_HEIGHT;
    // Rows round up: 5 pictures in 2 columns give (5 + 1) / 2 = 3 rows.
    auto rows = static_cast<int32_t>((pictures.size() + static_cast<std::size_t>(columns) - 1) /
                                     static_cast<std::size_t>(columns));
    // Two 100x80 pictures in 2 columns make cells 100x98 and a strip of 6 + 2 * 106 = 218 by 6 + 1
    // * 104 = 110 pixels.
    Framebuffer strip(GAP + columns * (cell_width + GAP), GAP + rows * (cell_height + GAP),
                      STRIP_BACKGROUND);
    // The glyph size leaves 2 pixels of the band spare. When no glyph set comes back, the pictures
    // are still placed, without captions.
    GlyphSet* glyphs = fonts.glyphs(FontStyle::sans_bold, CAPTION_HEIGHT - 2);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto column = static_cast<int32_t>(i % static_cast<std::size_t>(columns));
        auto row = static_cast<int32_t>(i / static_cast<std::size_t>(columns));
        int32_t x = GAP + column * (cell_width + GAP);
        int32_t y = GAP + row * (cell_height + GAP);
        if (glyphs != nullptr)
            draw_caption(strip, *glyphs, pictures[i].caption, x, y, cell_width);
        // A picture smaller than its cell leaves background to its right and below it.
        strip.blit(pictures[i].picture, x, y + CAPTION_HEIGHT);
    }
    return strip;
}
