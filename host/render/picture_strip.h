// Several snapshots on one picture, each under its caption, in a grid read
// left to right, top to bottom.
#pragma once

#include <string>
#include <vector>

#include "host/render/font_set.h"
#include "host/render/framebuffer.h"

struct CaptionedPicture {
    std::string caption;
    Framebuffer picture;
};

Framebuffer compose_strip(const std::vector<CaptionedPicture>& pictures, FontSet& fonts,
                          int32_t columns = 2);
