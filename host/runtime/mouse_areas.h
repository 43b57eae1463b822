// A gauge's mouse-area list laid out on the gauge: parents open regions
// that nest, a child's box counts from the innermost open parent, and the
// list ends at the entry of kind 0. Boxes are half-open:
// [x, x + width) by [y, y + height).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/record_flags.h"
#include "frame/records.h"

// Only areas whose flags include MOUSE_LEFT_SINGLE take a click.
// Longest list walked before it counts as having no end.
constexpr std::size_t MAX_MOUSE_AREAS = 1024;
constexpr std::size_t MAX_AREA_NESTING = 16;

struct PlacedArea {
    const MouseArea* area;
    std::size_t position; // index in the list
    int64_t left;         // on the gauge, parents' offsets added
    int64_t top;
    bool contains(int64_t x, int64_t y) const;
};

struct MouseLayout {
    std::vector<PlacedArea> children; // in list order
    // Every entry walked, in list order, the end of list included: a parent
    // or child where it lies on the gauge, an end entry at its own words
    // (it places nothing).
    std::vector<PlacedArea> entries_placed;
    std::size_t entries = 0; // entries walked, the end of list included
    std::string error;       // empty when the list is well formed
};

MouseLayout lay_out_mouse_list(const MouseArea* list);

// The first child in list order whose box holds (x, y) and whose flags take
// `action`; null when none does.
const PlacedArea* find_click_target(const MouseLayout& layout, int64_t x, int64_t y,
                                    uint32_t action);
