#include "web/src/picture_changes.h"

#include <algorithm>
#include <cstdint>

namespace {

// More than this and the page is handed their bounding box instead: the
// list stays short however long nobody asks.
constexpr std::size_t MOST_RECTS = 16;

bool covers(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           int64_t{inner.x} + inner.width <= int64_t{outer.x} + outer.width &&
           int64_t{inner.y} + inner.height <= int64_t{outer.y} + outer.height;
}

PixelRect bounding_box(const std::vector<PixelRect>& rects) {
    PixelRect box = rects.front();
    for (const PixelRect& rect : rects) {
        const int32_t right = std::max(box.x + box.width, rect.x + rect.width);
        const int32_t bottom = std::max(box.y + box.height, rect.y + rect.height);
        box.x = std::min(box.x, rect.x);
        box.y = std::min(box.y, rect.y);
        box.width = right - box.x;
        box.height = bottom - box.y;
    }
    return box;
}

} // namespace

void PictureChanges::add(const std::vector<PixelRect>& rects, const PixelRect& bounds) {
    for (const PixelRect& rect : rects) {
        // The whole picture, perhaps of a new size: what came before is in it.
        if (covers(rect, bounds)) {
            rects_.assign(1, bounds);
            continue;
        }
        if (std::none_of(rects_.begin(), rects_.end(),
                         [&rect](const PixelRect& kept) { return covers(kept, rect); }))
            rects_.push_back(rect);
    }
    if (rects_.size() > MOST_RECTS)
        rects_.assign(1, bounding_box(rects_));
}

std::vector<PixelRect> PictureChanges::take() {
    std::vector<PixelRect> taken;
    taken.swap(rects_);
    return taken;
}
