// A gauge's bitmap resource, found, loaded and locked through the platform's
// resource calls as the module's own code would, for the renderer and for
// the checks of where an element lies.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

struct BitmapResource {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    std::string problem; // empty, or why there are no bytes
};

// Bitmap resource `id` (type 2) of `module`.
BitmapResource find_bitmap_resource(PlatformModule module, uint32_t id);
