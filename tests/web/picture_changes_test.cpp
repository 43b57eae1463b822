// The picture's changes kept for the page: what updates between two asks
// reported comes back once, none lost, and the list stays short.
#include <gtest/gtest.h>

#include <array>

#include "web/src/picture_changes.h"

namespace {

using Rects = std::vector<PixelRect>;

std::vector<std::array<int32_t, 4>> fields(const Rects& rects) {
    std::vector<std::array<int32_t, 4>> out;
    for (const PixelRect& r : rects)
        out.push_back({r.x, r.y, r.width, r.height});
    return out;
}

constexpr PixelRect PICTURE{0, 0, 100, 50};

TEST(PictureChanges, UpdatesAddUpUntilTakenAndComeBackOnce) {
    PictureChanges changes;
    changes.add({{1, 2, 3, 4}}, PICTURE);
    changes.add({}, PICTURE);
    changes.add({{10, 10, 5, 5}, {2, 3, 1, 1}}, PICTURE); // the second inside the first kept
    EXPECT_EQ(fields(changes.take()),
              (std::vector<std::array<int32_t, 4>>{{1, 2, 3, 4}, {10, 10, 5, 5}}));
    EXPECT_TRUE(changes.take().empty());
}

TEST(PictureChanges, TheWholePictureReplacesWhatCameBeforeAndManyBecomeTheirBox) {
    PictureChanges changes;
    changes.add({{1, 2, 3, 4}}, PICTURE);
    const PixelRect larger{0, 0, 120, 60}; // a new size: everything drawn anew
    changes.add({larger}, larger);
    changes.add({{5, 5, 2, 2}}, larger);
    EXPECT_EQ(fields(changes.take()), (std::vector<std::array<int32_t, 4>>{{0, 0, 120, 60}}));

    // A page that never asks: the lamps blink on, the list does not grow.
    for (int32_t i = 0; i < 40; ++i)
        changes.add({{i * 2, i, 1, 1}}, PICTURE);
    const Rects kept = changes.take();
    ASSERT_LE(kept.size(), 16u);
    for (int32_t i = 0; i < 40; ++i) {
        bool covered = false;
        for (const PixelRect& rect : kept)
            covered = covered || rect.contains(i * 2, i);
        EXPECT_TRUE(covered) << i;
    }
}

} // namespace
