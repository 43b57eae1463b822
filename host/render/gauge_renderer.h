// Draws gauges as the simulator's panel would, from the host's view of each
// gauge: its element tree, the text buffers the host owns, the icons'
// last results and the module's own bitmaps. Reads gauge state and calls no
// gauge code, so a picture can be taken at any time between frames.
//
// Drawing rules, per element in tree order (root first):
//   image_flags ELEMENT_HIDDEN           nothing drawn, nothing erased;
//               IMAGE_ERASE              erase the element's box to the background
//                                        first: the root's picture (the panel
//                                        colour for the root itself and where
//                                        the root does not reach);
//               IMAGE_TRANSPARENT_BLACK  pixels of pure black are transparent;
//               IMAGE_BRIGHT             not dimmed by the panel light.
//   Static image: bitmap resource_id at position.
//   Icon: by its callback's last result: 0.0 resource_id; 1.0 resource_id + 3
//         on a two-image icon, resource_id on a one-image icon; anything else,
//         or no result yet, draws nothing.
//   Text window: the text buffer in text_color, with the installed font that
//         matches font_face and font_weight, the cell as tall as the box,
//         placed by format_flags (FORMAT_CENTER, FORMAT_RIGHT, FORMAT_VCENTER,
//         FORMAT_BOTTOM) and clipped to the box (unless FORMAT_NOCLIP). A '='
//         is an unlit digit place: a faint '8' in text_color, a digit wide.
// Positions are gauge coordinates: children count from the gauge's corner,
// like the root. Every gauge is clipped to its own picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/bitmap_library.h"
#include "host/render/font_set.h"
#include "host/render/framebuffer.h"
#include "host/runtime/gauge_instance.h"
#include "host/runtime/panel_layout.h"

class Panel;

struct RenderOptions {
    // 1.0 is full brightness; below it every element without IMAGE_BRIGHT
    // is drawn at this fraction of its colour, as under dim panel light.
    double panel_light = 1.0;
    // Shows where no element draws.
    Pixel panel_color = pixel_rgb(0x26, 0x29, 0x2E);
};

class GaugeRenderer {
  public:
    explicit GaugeRenderer(FontSet fonts = {});

    FontSet& fonts() { return fonts_; }
    RenderOptions& options() { return options_; }

    // The gauge's picture: from (0, 0) to the far corner of its root bitmap.
    // Empty when the root bitmap cannot be read.
    PixelRect gauge_bounds(const GaugeInstance& gauge);
    // Draws the gauge with its corner at (x, y) of `target`.
    void render_gauge(const GaugeInstance& gauge, Framebuffer& target, int32_t x = 0,
                      int32_t y = 0);

    // The loaded gauges on one panel, each its picture's size, placed by the
    // shipped panel.cfg lines (host/runtime/panel_layout.h).
    PanelLayout lay_out_panel(const Panel& panel);
    // Sizes `target` to the layout, fills it with the panel colour and draws
    // every gauge in its place.
    void render_panel(const PanelLayout& layout, Framebuffer& target);
    void render_panel(const Panel& panel, Framebuffer& target);
    // What shows where no gauge draws: the panel colour under the panel light.
    Pixel panel_background() const;

    // Bitmaps and fonts that could not be used since the last take.
    std::vector<std::string> take_problems();

  private:
    struct GaugeDraw; // the state of one render_gauge call

    PlatformModule module_of(const GaugeInstance& gauge);
    const DecodedBitmap* root_bitmap(const GaugeInstance& gauge);
    void draw_bitmap(GaugeDraw& draw, const DecodedBitmap& bitmap, int32_t x, int32_t y,
                     const PixelRect& clip, uint32_t flags);
    void erase(GaugeDraw& draw, const PixelRect& box, bool root);
    void draw_static(GaugeDraw& draw, const ElementSlot& slot, bool root);
    void draw_icon(GaugeDraw& draw, const ElementSlot& slot);
    void draw_window(GaugeDraw& draw, const ElementSlot& slot);

    FontSet fonts_;
    RenderOptions options_;
    BitmapLibrary bitmaps_;
    std::vector<std::string> problems_;
};
