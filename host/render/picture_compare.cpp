/*
 * Compares two pictures pixel by pixel over the larger width and height of the two, and draws a
 * copy that shows where they differ. A pixel that only one picture has always counts as differing.
 * A pixel both have differs when its largest channel gap, alpha included, is above the tolerance.
 * compare_pictures and difference_picture apply the same test, so for one tolerance the count of
 * differing pixels equals the number of magenta pixels.
 */
#include "host/render/picture_compare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The marked picture starts filled with this colour, so every pixel that is not overwritten by a
// dimmed copy stays magenta.
constexpr Pixel MARK = pixel_rgb(0xFF, 0x00, 0xFF);

// Walks the four bytes of the packed pixel and keeps the largest absolute gap, 0 to 255; e.g.
// channels (10, 200, 30, 255) against (14, 190, 30, 255) give 10.
int channel_difference(Pixel a, Pixel b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                        static_cast<int>((b >> shift) & 0xFFu));
        largest = std::max(largest, difference);
    }
    return largest;
}

// A quarter of the light, opaque: the marks stand out on it.
Pixel dimmed(Pixel p) {
    return pixel_rgb(static_cast<uint8_t>(pixel_red(p) / 4),
                     static_cast<uint8_t>(pixel_green(p) / 4),
                     static_cast<uint8_t>(pixel_blue(p) / 4));
}

// Only upper bounds are tested, because both callers walk x and y up from zero.
bool inside(const Framebuffer& picture, int32_t x, int32_t y) {
    return x < picture.width() && y < picture.height();
}

} // namespace

PictureDifference compare_pictures(const Framebuffer& picture, const Framebuffer& reference,
                                   int tolerance) {
    PictureDifference result;
    result.same_size =
        picture.width() == reference.width() && picture.height() == reference.height();
    // Looping over the larger size reaches the pixels that only one picture has, so each of them
    // is counted.
    const int32_t width = std::max(picture.width(), reference.width());
    const int32_t height = std::max(picture.height(), reference.height());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!inside(picture, x, y) || !inside(reference, x, y)) {
                ++result.differing_pixels;
                continue;
            }
            const int difference = channel_difference(picture.at(x, y), reference.at(x, y));
            result.largest_channel_difference =
                std::max(result.largest_channel_difference, difference);
            // A gap equal to the tolerance still matches, so a tolerance of 0 asks for exact
            // equality.
            if (difference > tolerance)
                ++result.differing_pixels;
        }
    }
    return result;
}

Framebuffer difference_picture(const Framebuffer& picture, const Framebuffer& reference,
                               int tolerance) {
    Framebuffer marked(std::max(picture.width(), reference.width()),
                       std::max(picture.height(), reference.height()), MARK);
    for (int32_t y = 0; y < marked.height(); ++y) {
        for (int32_t x = 0; x < marked.width(); ++x) {
            if (!inside(picture, x, y) || !inside(reference, x, y))
                continue;
            const Pixel p = picture.at(x, y);
            // Within tolerance the pixel is shown dimmed; otherwise the magenta fill stays.
            if (channel_difference(p, reference.at(x, y)) <= tolerance)
                marked.at(x, y) = dimmed(p);
        }
    }
    return marked;
}
