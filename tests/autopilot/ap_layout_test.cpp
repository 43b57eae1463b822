// The panel's declared records as the host reads them: the element tree in
// its order with its windows' settings, and the mouse list laid out on the
// gauge, where each click area must catch exactly its own pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/autopilot/ap_panel_bench.h"
#include "tests/support/record_checks.h"

namespace {

// Checks the gauge's static records field by field against tables: slot 0 holds the root image,
// slots 1 to 12 the icons and 13 to 18 the text windows, each with its variables, box, font and
// callback. The mouse list is checked three ways: through its laid-out click areas, whose boxes
// are hit-tested at their corners and one pixel past their edges; through its groups, walked
// parent by parent with their help ids and child counts; and word by word across all 58 entries. A
// last test checks each window's text buffer against its declared length.
struct IconRow {
    uint32_t index;
    uint32_t resource_id;
    int32_t x, y;
    uint32_t image_count;
    uint32_t image_flags;
    uint32_t token;
};

// clang-format off
const IconRow icon_rows[] = {
//   #   resource  x    y   images flags token
    {1,  0x1000, 312, 43, 2,     0x3,  token::AP_ENGAGED},
    {2,  0x2000, 397, 51, 1,     0x7,  0},
    {3,  0x1500, 103, 46, 2,     0x3,  token::AT_ARMED},
    {4,  0x2000, 303,  5, 1,     0x7,  token::AP_ALT_HOLD},
    {5,  0x2000,  32, 55, 1,     0x7,  0},
    {6,  0x2000, 134, 53, 1,     0x7,  0},
    {7,  0x3000, 166, 37, 2,     0x3,  token::AP_HDG_HOLD},
    {8,  0x2000, 134,  8, 1,     0x7,  token::AP_NAV_HOLD},
    {9,  0x2000, 134, 29, 1,     0x7,  token::AP_APPROACH_HOLD},
    {10, 0x2000,  33,  9, 1,     0x7,  token::AT_SPEED_HOLD},
    {11, 0x2000,  32, 32, 1,     0x7,  token::AT_MACH_HOLD},
    {12, 0x2000, 279,  5, 1,     0x7,  0},
};

// tokens lists a string element's three variable slots, 0 marking an unused one; special_flags is
// 1 only for the altitude window and 2 only for the heading window.
struct WindowRow {
    uint32_t index;
    int32_t x, y;
    uint32_t tokens[3];
    int32_t width, height;
    uint32_t max_chars;
    const char* font_face;
    uint32_t special_flags;
};

// Indices 13 to 18 continue after the twelve icons, the same consecutive order ApBadValues assumes
// when it steps from VS_WINDOW.
const WindowRow window_rows[] = {
//   #   x    y   vars                                                              box      max font                 special
    {13, 233, 15, {token::AP_VERTICAL_SPEED, 0, 0},                                 36, 14, 4, "Courier New",       0},
    {14, 224, 15, {token::AP_VERTICAL_SPEED, 0, token::ALERT_GATE_VALUE},           9,  14, 1, "Courier New",       0},
    {15, 207, 15, {token::AP_VERTICAL_SPEED, 0, token::ALERT_GATE_VALUE},           13, 13, 1, "Arial Bold Italic", 0},
    {16, 345, 15, {token::AP_ALTITUDE_TARGET, 0, 0},                                45, 14, 5, "Courier New",       1},
    {17, 73,  15, {token::AT_SPEED_TARGET, token::AT_MACH_TARGET, token::ALERT_GATE_VALUE}, 27, 14, 3, "Courier New", 0},
    {18, 172, 15, {token::AP_HEADING_TARGET, 0, 0},                                 27, 14, 3, "Courier New",       2},
};
// clang-format on

using ApRecords = ApPanelBench;

TEST_F(ApRecords, root_holds_twelve_icons_then_six_windows_in_evaluation_order) {
    // Slot n holds element n; each pointer is cast to the record type the table expects for that
    // index, and the kind check that follows confirms it.
    const auto* root = reinterpret_cast<const StaticImageElement*>(gauge().slot_at(0)->element);
    EXPECT_EQ(root->header.kind, KIND_STATIC_IMAGE);
    EXPECT_EQ(root->header.resource_id, 0xFFu);
    EXPECT_EQ(root->header.image_flags, 0x3u);
    // 18 children: icons 1 to 12, then windows 13 to 18.
    EXPECT_EQ(gauge().root_child_count(), 18u);
    EXPECT_EQ(gauge().header->size_hint, 100u);
    EXPECT_STREQ(gauge().header->name, "Tessel_AP");

    // Token 0 means the icon declares no variable; in this table two images always go with flags
    // 0x3 and one image with 0x7.
    for (const IconRow& row : icon_rows) {
        SCOPED_TRACE("element " + std::to_string(row.index));
        const auto* icon =
            reinterpret_cast<const IconElement*>(gauge().slot_at(row.index)->element);
        EXPECT_EQ(icon->header.kind, KIND_ICON);
        EXPECT_EQ(icon->header.resource_id, row.resource_id);
        EXPECT_EQ(icon->header.position.x, row.x);
        EXPECT_EQ(icon->header.position.y, row.y);
        EXPECT_EQ(icon->image_count, row.image_count);
        EXPECT_EQ(icon->header.image_flags, row.image_flags);
        EXPECT_EQ(icon->header.special_flags, 0u);
        EXPECT_EQ(icon->var.token, row.token);
        // Pointer fields of the packed records are read into locals first.
        const IconCallback callback = icon->callback;
        GaugeHeader* const owner = icon->header.gauge;
        FailureEntry* const failures = icon->header.failures;
        FailureEntry* const root_failures = root->header.failures;
        EXPECT_NE(callback, nullptr);
        EXPECT_EQ(owner, gauge().header);
        // Every icon shares the root's failure table and points back at the gauge header.
        EXPECT_EQ(failures, root_failures);
    }
    for (const WindowRow& row : window_rows) {
        SCOPED_TRACE("element " + std::to_string(row.index));
        const auto* window =
            reinterpret_cast<const StringElement*>(gauge().slot_at(row.index)->element);
        // All six windows share the resource, image flags, colours, weight, charset and format
        // flags; only position, variables, box, length, font and special flags differ.
        EXPECT_EQ(window->header.kind, KIND_STRING);
        EXPECT_EQ(window->header.resource_id, NO_RESOURCE);
        EXPECT_EQ(window->header.position.x, row.x);
        EXPECT_EQ(window->header.position.y, row.y);
        EXPECT_EQ(window->header.image_flags, 0x6u);
        EXPECT_EQ(window->header.special_flags, row.special_flags);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window->vars[i].token, row.tokens[i]) << "vars " << i;
        EXPECT_EQ(window->box_width, row.width);
        EXPECT_EQ(window->box_height, row.height);
        EXPECT_EQ(window->max_chars, row.max_chars);
        EXPECT_STREQ(window->font_face, row.font_face);
        EXPECT_EQ(window->text_color, 0x0080FFu);
        EXPECT_EQ(window->color_2, 0x000000u);
        EXPECT_EQ(window->color_3, 0x00FFFFu);
        EXPECT_EQ(window->font_weight, 400u);
        EXPECT_EQ(window->font_charset, 1u);
        EXPECT_EQ(window->format_flags, 0x25u);
        const StringCallback callback = window->callback;
        EXPECT_NE(callback, nullptr);
    }
    const FailureEntry* failures = root->header.failures;
    ASSERT_NE(failures, nullptr);
    EXPECT_EQ(failures[0].key, 1u);
    EXPECT_EQ(failures[0].action, 2u);
    // The table is checked for one entry, key 1 with action 2, then a zero key.
    EXPECT_EQ(failures[1].key, 0u);
}

// Each click area on gauge coordinates (group corner plus child box).
struct AreaRow {
    const char* name;
    // left and top are the group corner plus the child offset: the pitch wheel bottom is 257 + 0,
    // 32 + 29 = 257, 61, and the HDG knob right starts at 158 + 27 = 185; TURB and AUTO LAND are
    // direct children and carry their own corner.
    int32_t left, top, width, height;
    int32_t cursor;
    // One of two flag words, both containing 0x20000000, the filter the hit tests pass.
    uint32_t mouse_flags;
};

// clang-format off
const AreaRow area_rows[] = {
//   name               left top  w   h   cursor flags
    {"AP ON",           312, 43, 23, 22, 5, 0x20000000},
    {"AUTO THROT",      103, 46, 22, 22, 5, 0x20000000},
    {"ALT HOLD",        303,  5, 21, 20, 5, 0x20000000},
    {"VOR LOC",         134,  8, 21, 20, 5, 0x20000000},
    {"ILS",             134, 29, 21, 20, 5, 0x20000000},
    {"SPD SEL",          33,  9, 21, 20, 5, 0x20000000},
    {"MACH SEL",         32, 32, 21, 20, 5, 0x20000000},
    {"pitch wheel top", 257, 32, 17, 17, 2, 0x20200000},
    {"pitch wheel bottom", 257, 61, 17, 17, 1, 0x20200000},
    {"altitude knob left",  363, 34, 19, 32, 2, 0x20200000},
    {"altitude knob right", 383, 34, 19, 32, 1, 0x20200000},
    {"HDG knob left",   158, 36, 14, 26, 2, 0x20200000},
    {"HDG knob upper",  173, 36, 11, 13, 5, 0x20000000},
    {"HDG knob lower",  173, 50, 11, 13, 5, 0x20000000},
    {"HDG knob right",  185, 36, 14, 26, 1, 0x20200000},
    {"SPD/MACH knob left",  56, 39, 14, 27, 2, 0x20200000},
    {"SPD/MACH knob right", 71, 39, 14, 27, 1, 0x20200000},
    {"VERT SPD",        279,  5, 21, 20, 5, 0x20000000},
    {"TURB",            398, 51, 21, 20, 5, 0x20000000},
    {"EPR LIM",          32, 55, 21, 20, 5, 0x20000000},
    {"AUTO LAND",       133, 53, 21, 20, 5, 0x20000000},
};
// clang-format on

TEST_F(ApRecords, each_click_area_lies_where_its_group_puts_it) {
    const MouseLayout& layout = gauge().mouse_layout;
    ASSERT_EQ(layout.error, "");
    // 58 counts every entry, parents, children and end markers alike, as entry_rows does.
    EXPECT_EQ(layout.entries, 58u);
    // children are compared by index with area_rows, so the table must stay in mouse-list order:
    // the window groups add no rows, and TURB sits between VERT SPD and EPR LIM.
    ASSERT_EQ(layout.children.size(), std::size(area_rows));
    for (std::size_t i = 0; i < std::size(area_rows); ++i) {
        const AreaRow& row = area_rows[i];
        const PlacedArea& placed = layout.children[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(placed.left, row.left);
        EXPECT_EQ(placed.top, row.top);
        EXPECT_EQ(placed.area->width, row.width);
        EXPECT_EQ(placed.area->height, row.height);
        EXPECT_EQ(placed.area->cursor, row.cursor);
        EXPECT_EQ(placed.area->mouse_flags, row.mouse_flags);
        EXPECT_EQ(placed.area->help_id, 0u);
        const MouseCallback callback = placed.area->callback;
        EXPECT_NE(callback, nullptr);
    }
}

TEST_F(ApRecords, a_click_reaches_an_area_exactly_inside_its_box) {
    const MouseLayout& layout = gauge().mouse_layout;
    ASSERT_EQ(layout.children.size(), std::size(area_rows));
    for (std::size_t i = 0; i < std::size(area_rows); ++i) {
        const AreaRow& row = area_rows[i];
        SCOPED_TRACE(row.name);
        // Boxes include their last pixel, so AP ON spans x 312 to 334 and y 43 to 64.
        const int32_t right = row.left + row.width - 1;
        const int32_t bottom = row.top + row.height - 1;
        const PanelPoint corners[] = {
            {row.left, row.top}, {right, row.top}, {row.left, bottom}, {right, bottom}};
        for (PanelPoint p : corners) {
            // Both flag words contain 0x20000000, so this filter lets every child be found.
            const PlacedArea* hit = find_click_target(layout, p.x, p.y, 0x20000000);
            ASSERT_NE(hit, nullptr) << "at " << p.x << "," << p.y;
            // The altitude knob's right half comes first in the list where it
            // overlaps TURB's left columns.
            if (std::strcmp(row.name, "TURB") == 0 && p.x <= 401 && p.y <= 65)
                continue;
            // Of TURB's corners only 398, 51 lies inside the altitude knob's right half, which
            // spans x 383 to 401 and y 34 to 65; that skipped corner must still hit some area.
            EXPECT_EQ(hit->position, layout.children[i].position) << "at " << p.x << "," << p.y;
        }
        // One pixel past each edge the area itself must not be hit, though a neighbour, or
        // nothing, may be.
        const PanelPoint outside[] = {{row.left - 1, row.top},
                                      {right + 1, row.top},
                                      {row.left, row.top - 1},
                                      {row.left, bottom + 1}};
        for (PanelPoint p : outside) {
            const PlacedArea* hit = find_click_target(layout, p.x, p.y, 0x20000000);
            if (hit != nullptr) {
                EXPECT_NE(hit->position, layout.children[i].position) << "at " << p.x << "," << p.y;
            }
        }
    }
}

// children counts the areas directly inside a group; the four window groups hold none and TURB and
// AUTO LAND belong to no group, so 17 groups with 19 children plus 2 direct areas make the 21.
struct GroupRow {
    int32_t x, y, width, height;
    uint32_t help_id;
    uint32_t children;
};

// clang-format off
const GroupRow group_rows[] = {
    {312, 43, 23, 22, 0xA403, 1},  // AP ON
    {103, 46, 22, 22, 0xA443, 1},  // AUTO THROT
    {303,  5, 21, 20, 0xA405, 1},  // ALT HOLD
    {134,  8, 21, 20, 0xA406, 1},  // VOR LOC
    {134, 29, 21, 20, 0xA407, 1},  // ILS
    { 33,  9, 21, 20, 0xA1DF, 1},  // SPD SEL
    { 32, 32, 21, 20, 0xA138, 1},  // MACH SEL
    { 58, 13, 48, 18, 0xA1E0, 0},  // speed window
    {218, 12, 55, 18, 0xA441, 0},  // vertical-speed windows
    {329, 11, 70, 21, 0xA430, 0},  // altitude window
    {160, 12, 45, 18, 0xA42F, 0},  // heading window
    {257, 32, 15, 46, 0xA441, 2},  // pitch wheel
    {363, 34, 39, 32, 0xA430, 2},  // altitude knob
    {158, 36, 42, 26, 0xA42F, 4},  // HDG knob
    { 56, 39, 30, 27, 0xA1E0, 2},  // SPD/MACH knob
    {279,  5, 21, 20, 0xA441, 1},  // VERT SPD
    { 32, 55, 21, 20, 0xA444, 1},  // EPR LIM
};
// clang-format on

TEST_F(ApRecords, groups_carry_the_help_ids_and_the_window_groups_hold_no_area) {
    const MouseArea* list = gauge().mouse_list;
    ASSERT_NE(list, nullptr);
    // Entry 0 opens the outer group with an empty box and its own help id.
    ASSERT_EQ(list[0].kind, AREA_PARENT);
    EXPECT_EQ(list[0].width, 0);
    EXPECT_EQ(list[0].height, 0);
    EXPECT_EQ(list[0].help_id, 0xA402u);

    std::size_t group = 0;
    std::size_t i = 1;
    // The walk stops at the first end marker met outside a group, the outer group's; each group's
    // own end marker is stepped over at the bottom of the loop.
    while (list[i].kind != AREA_END_PARENT) {
        if (list[i].kind == AREA_CHILD) { // a direct area: TURB or AUTO LAND
            ++i;
            continue;
        }
        ASSERT_EQ(list[i].kind, AREA_PARENT) << "entry " << i;
        ASSERT_LT(group, std::size(group_rows));
        const GroupRow& row = group_rows[group++];
        SCOPED_TRACE("group " + std::to_string(group));
        EXPECT_EQ(list[i].x, row.x);
        EXPECT_EQ(list[i].y, row.y);
        EXPECT_EQ(list[i].width, row.width);
        EXPECT_EQ(list[i].height, row.height);
        EXPECT_EQ(list[i].help_id, row.help_id);
        // Parents carry cursor -1 and no callback; only children receive clicks.
        EXPECT_EQ(list[i].cursor, -1);
        const MouseCallback callback = list[i].callback;
        EXPECT_EQ(callback, nullptr);
        uint32_t children = 0;
        // Counts the consecutive children after the parent, and a missing end marker stops the
        // test before it misreads the next group.
        for (++i; list[i].kind == AREA_CHILD; ++i)
            ++children;
        EXPECT_EQ(children, row.children);
        ASSERT_EQ(list[i].kind, AREA_END_PARENT);
        EXPECT_EQ(list[i].cursor, -1);
        ++i;
    }
    EXPECT_EQ(group, std::size(group_rows));
    // i is the outer end marker's index, 56, so the end of the list follows at 57 and the list
    // holds 58 entries.
    EXPECT_EQ(list[i + 1].kind, AREA_END_LIST);
    EXPECT_EQ(i + 2, 58u);
}

// Every word of the 58 entries as the host reads them, in list order: kind,
// box, cursor, help id, flags; reserved words are always 0, and only the
// children carry a callback.
struct EntryRow {
    uint32_t kind;
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
};

// Short names keep the table aligned; child x and y are offsets in their group, except TURB and
// AUTO LAND, whose are gauge coordinates.
constexpr uint32_t P = AREA_PARENT, C = AREA_CHILD, E = AREA_END_PARENT, L = AREA_END_LIST;
constexpr uint32_t PUSH = 0x20000000, STEP = 0x20200000;

// clang-format off
const EntryRow entry_rows[] = {
//   kind x    y   w   h   cursor help    flags
    {P,   0,   0,  0,  0, -1, 0xA402, 0},
    {P, 312,  43, 23, 22, -1, 0xA403, 0},   // AP ON
    {C,   0,   0, 23, 22,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 103,  46, 22, 22, -1, 0xA443, 0},   // AUTO THROT
    {C,   0,   0, 22, 22,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 303,   5, 21, 20, -1, 0xA405, 0},   // ALT HOLD
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 134,   8, 21, 20, -1, 0xA406, 0},   // VOR LOC
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 134,  29, 21, 20, -1, 0xA407, 0},   // ILS
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P,  33,   9, 21, 20, -1, 0xA1DF, 0},   // SPD SEL
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P,  32,  32, 21, 20, -1, 0xA138, 0},   // MACH SEL
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P,  58,  13, 48, 18, -1, 0xA1E0, 0},   // speed window
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 218,  12, 55, 18, -1, 0xA441, 0},   // vertical-speed windows
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 329,  11, 70, 21, -1, 0xA430, 0},   // altitude window
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 160,  12, 45, 18, -1, 0xA42F, 0},   // heading window
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 257,  32, 15, 46, -1, 0xA441, 0},   // pitch wheel
    {C,   0,   0, 17, 17,  2, 0,      STEP},
    {C,   0,  29, 17, 17,  1, 0,      STEP},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 363,  34, 39, 32, -1, 0xA430, 0},   // altitude knob
    {C,   0,   0, 19, 32,  2, 0,      STEP},
    {C,  20,   0, 19, 32,  1, 0,      STEP},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 158,  36, 42, 26, -1, 0xA42F, 0},   // HDG knob
    {C,   0,   0, 14, 26,  2, 0,      STEP},
    {C,  15,   0, 11, 13,  5, 0,      PUSH},
    {C,  15,  14, 11, 13,  5, 0,      PUSH},
    {C,  27,   0, 14, 26,  1, 0,      STEP},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P,  56,  39, 30, 27, -1, 0xA1E0, 0},   // SPD/MACH knob
    {C,   0,   0, 14, 27,  2, 0,      STEP},
    {C,  15,   0, 14, 27,  1, 0,      STEP},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {P, 279,   5, 21, 20, -1, 0xA441, 0},   // VERT SPD
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {C, 398,  51, 21, 20,  5, 0,      PUSH},   // TURB, direct
    {P,  32,  55, 21, 20, -1, 0xA444, 0},   // EPR LIM
    {C,   0,   0, 21, 20,  5, 0,      PUSH},
    {E,   0,   0,  0,  0, -1, 0,      0},
    {C, 133,  53, 21, 20,  5, 0,      PUSH},   // AUTO LAND, direct
    {E,   0,   0,  0,  0, -1, 0,      0},
    {L,   0,   0,  0,  0, -1, 0,      0},
};
// clang-format on
static_assert(std::size(entry_rows) == 58);

TEST_F(ApRecords, every_word_of_the_mouse_list_in_order) {
    const MouseArea* list = gauge().mouse_list;
    ASSERT_NE(list, nullptr);
    std::vector<MouseCallback> callbacks;
    for (std::size_t i = 0; i < std::size(entry_rows); ++i) {
        const EntryRow& row = entry_rows[i];
        const MouseArea& area = list[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        // The kind is asserted before the other words so that a shifted list stops at its first
        // misplaced entry instead of failing on every later one.
        ASSERT_EQ(area.kind, row.kind);
        expect_mouse_area_words(area, row);
        const MouseCallback callback = area.callback;
        if (row.kind == AREA_CHILD) {
            EXPECT_NE(callback, nullptr);
            callbacks.push_back(callback);
        } else {
            EXPECT_EQ(callback, nullptr);
        }
    }
    // 21 click areas, each with a handler of its own.
    std::sort(callbacks.begin(), callbacks.end());
    EXPECT_EQ(callbacks.size(), 21u);
    // After sorting, std::unique returns end only when no two handlers are equal, so no two areas
    // share one.
    EXPECT_EQ(std::unique(callbacks.begin(), callbacks.end()), callbacks.end());
}

TEST_F(ApRecords, every_window_buffer_is_exactly_its_length_plus_the_zero) {
    // One evaluation first, so every window has written its text before the sizes are read.
    frame();
    for (uint32_t index = element::VS_WINDOW; index <= element::HEADING_WINDOW; ++index) {
        SCOPED_TRACE("element " + std::to_string(index));
        // buffer_size must leave exactly one byte past max_chars for the zero, and the text
        // written must fit in front of it.
        EXPECT_EQ(buffer_size(index), max_chars(index) + 1);
        EXPECT_LE(text(index).size(), max_chars(index));
    }
}

} // namespace
