// Comparing a picture with its reference, pixel by pixel and channel by
// channel, and drawing where they differ.
#pragma once

#include <cstdint>

#include "host/render/framebuffer.h"

struct PictureDifference {
    bool same_size = true;
    // Pixels with a channel (R, G, B or A) more than the tolerance off; where
    // the sizes differ, every pixel that only one of the two has.
    uint64_t differing_pixels = 0;
    int largest_channel_difference = 0; // over the pixels both have, 0 to 255
    bool differs() const { return !same_size || differing_pixels != 0; }
};

PictureDifference compare_pictures(const Framebuffer& picture, const Framebuffer& reference,
                                   int tolerance);

// A dimmed copy of `picture` with each differing pixel in full magenta, as
// large as the two together.
Framebuffer difference_picture(const Framebuffer& picture, const Framebuffer& reference,
                               int tolerance);
