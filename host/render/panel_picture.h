// The panel's picture kept up to date from frame to frame: an update draws
// again only the gauges whose drawing inputs (gauge_draw_inputs.h) changed
// since the last one, each in its place of the panel's layout, and says
// which rectangles of the picture changed. After every update the picture
// is byte for byte what GaugeRenderer::render_panel draws of the same state.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/framebuffer.h"
#include "host/render/gauge_renderer.h"
#include "host/runtime/panel_layout.h"

class Panel;

class PanelPicture {
  public:
    // Draws with `renderer`, whose fonts are taken to stay as they are:
    // invalidate after changing them.
    explicit PanelPicture(GaugeRenderer& renderer);

    // Brings the picture up to date with `panel` under panel light `light`
    // (RenderOptions::panel_light). Returns the rectangles of the picture
    // whose pixels changed, in panel pixels, none when nothing did: the
    // whole picture when everything was drawn anew (the first update, one
    // after invalidate, a new layout, other light or panel colour).
    std::vector<PixelRect> update(const Panel& panel, double light);

    // The next update draws everything: the panel or the fonts were replaced.
    void invalidate() { drawn_ = false; }

    const Framebuffer& picture() const { return picture_; }

  private:
    std::vector<PixelRect> draw_all(PanelLayout layout, double light);
    std::vector<PixelRect> draw_changed(const std::vector<bool>& changed);

    GaugeRenderer& renderer_;
    Framebuffer picture_;
    bool drawn_ = false;
    // What the picture shows: the layout, the light and colour it was drawn
    // under, and each placed gauge's drawing inputs.
    PanelLayout layout_;
    double light_ = 0.0;
    Pixel panel_color_ = 0;
    std::vector<std::vector<uint8_t>> inputs_;
    std::vector<std::vector<uint8_t>> next_inputs_; // kept for their capacity
    std::vector<Pixel> before_;                     // the pixels of the gauges drawn again, before
};
