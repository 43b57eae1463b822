// Comparing a snapshot with its reference, and the picture of where they differ.
#include <gtest/gtest.h>

#include "host/render/picture_compare.h"

namespace {

// A 6x4 grey picture with one darker pixel at (1, 1), so the copies below differ from a picture
// that is not uniform.
Framebuffer grey_picture() {
    Framebuffer picture(6, 4, pixel_rgb(0x80, 0x80, 0x80));
    picture.at(1, 1) = pixel_rgb(0x10, 0x20, 0x30);
    return picture;
}

// A pixel counts as differing when its largest channel difference exceeds the tolerance. With a
// difference of 5, tolerance 4 counts the pixel and tolerance 5 does not. The largest difference,
// 5, is reported either way.
TEST(PictureCompare, CountsPixelsBeyondTheToleranceAndTheLargestChannelDifference) {
    const Framebuffer reference = grey_picture();
    Framebuffer one_off = reference;
    one_off.at(4, 2) = pixel_rgb(0x80, 0x85, 0x7F); // green 5 up, blue 1 down
    Framebuffer alpha_off = reference;
    // Alpha is in the top byte. 0x7F against the opaque 0xFF gives a difference of 0x80.
    alpha_off.at(0, 0) = 0x7F808080u; // alpha 0x7F against 0xFF

    struct Case {
        const char* what;
        // Held by reference; the pictures named in the cases outlive the array.
        const Framebuffer& picture;
        int tolerance;
        uint64_t differing;
        int largest;
    };
    const Case cases[] = {
        {"identical", reference, 0, 0, 0},
        {"one pixel off, exact", one_off, 0, 1, 5},
        {"one pixel off, tolerance 4", one_off, 4, 1, 5},
        {"one pixel off, tolerance 5", one_off, 5, 0, 5},
        {"alpha counts", alpha_off, 0, 1, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureDifference difference = compare_pictures(c.picture, reference, c.tolerance);
        EXPECT_TRUE(difference.same_size);
        EXPECT_EQ(difference.differing_pixels, c.differing);
        EXPECT_EQ(difference.largest_channel_difference, c.largest);
        EXPECT_EQ(difference.differs(), c.differing != 0);
    }
}

// The wider picture has a seventh column of 4 pixels that the reference lacks. Those 4 are the
// only ones counted.
TEST(PictureCompare, PicturesOfOtherSizesDifferByThePixelsOnlyOneHas) {
    const Framebuffer reference = grey_picture();
    Framebuffer wider(7, 4, pixel_rgb(0x80, 0x80, 0x80));
    wider.at(1, 1) = pixel_rgb(0x10, 0x20, 0x30);
    const PictureDifference difference = compare_pictures(wider, reference, 0);
    EXPECT_FALSE(difference.same_size);
    EXPECT_EQ(difference.differing_pixels, 4u);
    EXPECT_TRUE(difference.differs());

    const Framebuffer marked = difference_picture(wider, reference, 0);
    ASSERT_EQ(marked.width(), 7);
    // The extra column, which exists in one picture only, is marked magenta.
    EXPECT_EQ(marked.at(6, 3), pixel_rgb(0xFF, 0x00, 0xFF));
}

// Every unmarked pixel keeps a quarter of each colour channel; each differing pixel becomes
// magenta.
TEST(PictureCompare, TheDifferencePictureMarksOnlyTheDifferingPixelsOnADimmedCopy) {
    const Framebuffer reference = grey_picture();
    Framebuffer picture = reference;
    picture.at(4, 2) = pixel_rgb(0x80, 0x90, 0x80);
    const Framebuffer marked = difference_picture(picture, reference, 0);
    ASSERT_EQ(marked.width(), 6);
    ASSERT_EQ(marked.height(), 4);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            if (x == 4 && y == 2) {
                EXPECT_EQ(marked.at(x, y), pixel_rgb(0xFF, 0x00, 0xFF));
            } else {
                const Pixel p = picture.at(x, y);
                EXPECT_EQ(marked.at(x, y), pixel_rgb(static_cast<uint8_t>(pixel_red(p) / 4),
                                                     static_cast<uint8_t>(pixel_green(p) / 4),
                                                     static_cast<uint8_t>(pixel_blue(p) / 4)));
            }
        }
    }
    // Within the tolerance nothing is marked.
    const Framebuffer tolerated = difference_picture(picture, reference, 0x10);
    // Green differs by exactly 0x10, so at tolerance 0x10 the pixel is only dimmed: 0x80 / 4 =
    // 0x20 and 0x90 / 4 = 0x24.
    EXPECT_EQ(tolerated.at(4, 2), pixel_rgb(0x20, 0x24, 0x20));
}

} // namespace
