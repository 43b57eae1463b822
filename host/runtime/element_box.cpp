/*
 * Works out an element's box on its gauge. The position always comes from the element's header.
 * The size comes from a text window's own box fields, or else from the width and height in the
 * info header of the element's bitmap resource. When the bitmap cannot be read, the box keeps its
 * position and a zero size, and carries an error that names the bitmap.
 */
#include "host/runtime/element_box.h"

#include <cstdio>
#include <cstdlib>

#include "host/runtime/bitmap_resource.h"
#include "host/runtime/module_loader.h"

namespace {

// A bitmap resource starts with its info header: its size at 0, the width
// at 4 and the height at 8 (negative for rows stored top down).
constexpr uint32_t INFO_HEADER_SIZE = 40;

// Reads four bytes little-endian, so the header parses the same whatever the host's byte order.
int32_t read_i32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

std::string bitmap_named(uint32_t id) {
    char text[32];
    std::snprintf(text, sizeof text, "bitmap 0x%X", id);
    return text;
}

} // namespace

ElementBox element_box(const GaugeInstance& gauge, const ElementHeader& element) {
    ElementBox box{element.position.x, element.position.y, 0, 0, {}};
    if (element.kind == KIND_STRING) {
        const auto& window = reinterpret_cast<const StringElement&>(element);
        box.width = window.box_width;
        box.height = window.box_height;
        return box;
    }
    const uint32_t id = element.resource_id;
    const BitmapResource bitmap =
        find_bitmap_resource(gauge.module ? gauge.module->resource_handle() : nullptr, id);
    if (!bitmap.problem.empty()) {
        box.error = bitmap_named(id) + ": " + bitmap.problem;
        return box;
    }
    if (bitmap.size < INFO_HEADER_SIZE) {
        box.error = bitmap_named(id) + " has no info header";
        return box;
    }
    const uint8_t* bytes = bitmap.bytes;
    box.width = read_i32(bytes + 4);
    const int32_t height = read_i32(bytes + 8);
    // The sign only tells the row order, so the height is the magnitude: -32 gives 32. INT32_MIN
    // has no positive counterpart for std::abs, so it becomes INT32_MAX.
    box.height = height == INT32_MIN ? INT32_MAX : std::abs(height);
    return box;
}
