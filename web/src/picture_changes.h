// The rectangles of the panel picture that changed since the page last
// asked: what the updates in between reported, added up, so that a full
// render() among them hides nothing from the canvas.
#pragma once

#include <vector>

#include "host/render/framebuffer.h"

class PictureChanges {
  public:
    // What one update of a picture of `bounds` reported.
    void add(const std::vector<PixelRect>& rects, const PixelRect& bounds);
    // Everything added since the last take, in panel pixels; then nothing.
    std::vector<PixelRect> take();
    void clear() { rects_.clear(); }

  private:
    std::vector<PixelRect> rects_;
};
