/*
 * Lays a mouse-area list out on its gauge by walking it once, keeping a stack of the open parents'
 * absolute offsets. It also answers which child a click hits. Each entry's position counts from
 * the innermost open parent. Children are kept apart as well, and find_click_target searches only
 * those.
 */
#include "host/runtime/mouse_areas.h"

bool PlacedArea::contains(int64_t x, int64_t y) const {
    // Example: left 15 and width 10 take x from 15 to 24, so x = 25 is outside.
    return x >= left && x < left + area->width && y >= top && y < top + area->height;
}

MouseLayout lay_out_mouse_list(const MouseArea* list) {
    MouseLayout layout;
    // Clears both placed lists, so a failed layout offers no areas; entries keeps the count
    // reached, the failing entry included.
    auto fail = [&](const std::string& message) {
        layout.children.clear();
        layout.entries_placed.clear();
        layout.error = message;
        return layout;
    };
    if (list == nullptr)
        return fail("no mouse-area list");

    struct Offset {
        int64_t x;
        int64_t y;
    };
    std::vector<Offset> open_parents;
    for (std::size_t i = 0; i < MAX_MOUSE_AREAS; ++i) {
        const MouseArea& area = list[i];
        layout.entries = i + 1;
        // Entries outside any parent count from the gauge's corner (0, 0).
        Offset origin = open_parents.empty() ? Offset{0, 0} : open_parents.back();
        const bool places = area.kind == AREA_PARENT || area.kind == AREA_CHILD;
        layout.entries_placed.push_back({.area = &area,
                                         .position = i,
                                         .left = (places ? origin.x : 0) + area.x,
                                         .top = (places ? origin.y : 0) + area.y});
        switch (area.kind) {
        case AREA_PARENT:
            // At most 16 parents can be open together; opening a 17th fails.
            if (open_parents.size() == MAX_AREA_NESTING) {
                return fail("mouse areas nest deeper than " + std::to_string(MAX_AREA_NESTING) +
                            " parents at entry " + std::to_string(i + 1));
            }
            // A parent at (10, 20) with no parent open opens offset (10, 20), and a child at (5,
            // 5) inside it is placed at (15, 25).
            open_parents.push_back({origin.x + area.x, origin.y + area.y});
            break;
        case AREA_CHILD:
            // The child keeps its placed position, copied from the entry just recorded.
            layout.children.push_back(layout.entries_placed.back());
            break;
        case AREA_END_PARENT:
            if (open_parents.empty()) {
                return fail("mouse-area entry " + std::to_string(i + 1) +
                            " ends a parent that is not open");
            }
            open_parents.pop_back();
            break;
        case AREA_END_LIST:
            if (!open_parents.empty()) {
                return fail("mouse-area list ends at entry " + std::to_string(i + 1) + " with " +
                            std::to_string(open_parents.size()) + " parent(s) still open");
            }
            return layout;
        default:
            return fail("mouse-area entry " + std::to_string(i + 1) + " has unknown kind " +
                        std::to_string(area.kind));
        }
    }
    return fail("mouse-area list has no end within " + std::to_string(MAX_MOUSE_AREAS) +
                " entries");
}

const PlacedArea* find_click_target(const MouseLayout& layout, int64_t x, int64_t y,
                                    uint32_t action) {
    for (const PlacedArea& placed : layout.children) {
        if ((placed.area->mouse_flags & action) != 0 && placed.contains(x, y))
            return &placed;
    }
    return nullptr;
}
