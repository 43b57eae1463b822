/*
 * Checks lay_out_mouse_list and find_click_target. lay_out_mouse_list reads a MouseArea list up to
 * its AREA_END_LIST entry and places each child by adding the offsets of the parents open around
 * it. It reports a malformed list as an error with no children. find_click_target returns the
 * placed child that takes a click at a given point. The shared list puts pairs of children with
 * the same box one after another, so the tests can see which one a click reaches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/runtime/mouse_areas.h"

namespace {

int32_t TESSEL_CALL any_callback(uint32_t, uint32_t) {
    return 0;
}

// Parents and end entries have no size and no callback; every child gets cursor 5 and a callback
// that does nothing.
MouseArea parent(int32_t x, int32_t y) {
    return {AREA_PARENT, x, y, 0, 0, -1, 0, 0, 0, nullptr, 0};
}
MouseArea child(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags) {
    return {AREA_CHILD, x, y, w, h, 5, 0, flags, 0, any_callback, 0};
}
MouseArea end_parent() {
    return {AREA_END_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0};
}
MouseArea end_list() {
    return {AREA_END_LIST, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0};
}

constexpr uint32_t PUSH = 0x20000000;
// STEP carries both the PUSH bit and the NO_LEFT_CLICK bit; E, which uses it, still takes a left
// click.
constexpr uint32_t STEP = 0x20200000;
constexpr uint32_t NO_LEFT_CLICK = 0x00200000;

// Positions in the list below.
enum : int { A = 1, B = 3, C = 5, D = 6, E = 7, NESTED = 10, NONE = -1 };

// The entry after end_list covers 0..999 in both directions. Clicks at (0, 0) and (500, 500) are
// expected to miss, so reading that entry would make them fail.
std::vector<MouseArea> fixture_list() {
    return {
        parent(0, 0),                      // 0: the whole gauge
        child(10, 10, 5, 5, PUSH),         // 1: A
        parent(312, 43),                   // 2
        child(0, 0, 23, 22, PUSH),         // 3: B, covers x 312..334, y 43..64
        end_parent(),                      // 4
        child(10, 10, 5, 5, PUSH),         // 5: C, same box as A, comes later
        child(40, 0, 5, 5, NO_LEFT_CLICK), // 6: D, takes no left click
        child(40, 0, 5, 5, STEP),          // 7: E, same box as D
        parent(100, 100),                  // 8
        parent(10, 20),                    // 9
        child(1, 2, 3, 3, PUSH),           // 10: NESTED at 111, 122
        end_parent(),
        end_parent(),
        end_parent(),
        end_list(),
        child(0, 0, 1000, 1000, PUSH), // past the end: never read
    };
}

// entries counts up to and including end_list, indices 0..14. The six children are A, B, C, D, E
// and NESTED. NESTED sits at 100 + 10 + 1 = 111 and 100 + 20 + 2 = 122.
TEST(MouseAreas, ChildrenArePlacedFromTheirOpenParents) {
    std::vector<MouseArea> list = fixture_list();
    MouseLayout layout = lay_out_mouse_list(list.data());
    ASSERT_EQ(layout.error, "");
    EXPECT_EQ(layout.entries, 15u);
    ASSERT_EQ(layout.children.size(), 6u);
    EXPECT_EQ(layout.children[1].position, 3u);
    EXPECT_EQ(layout.children[1].left, 312);
    EXPECT_EQ(layout.children[1].top, 43);
    EXPECT_EQ(layout.children[2].left, 10); // back in the outer parent after the end
    EXPECT_EQ(layout.children[5].left, 111);
    EXPECT_EQ(layout.children[5].top, 122);
}

// Boxes are half-open: B spans 312 + 23 = 335 wide, so x 334 hits and 335 misses. A and C share a
// box and A, earlier in the list, wins. D refuses a left click, so E takes (40, 0). Parents have
// no size, so (0, 0) hits nothing.
TEST(MouseAreas, ClickFindsTheFirstAreaThatTakesIt) {
    std::vector<MouseArea> list = fixture_list();
    MouseLayout layout = lay_out_mouse_list(list.data());
    struct Case {
        int64_t x, y;
        int expected;
    };
    const Case cases[] = {
        {312, 43, B},       {334, 64, B},     {335, 64, NONE},  {334, 65, NONE}, {311, 50, NONE},
        {320, 42, NONE},    {10, 10, A},      {14, 14, A},      {15, 14, NONE},  {14, 15, NONE},
        {9, 10, NONE},      {40, 0, E},       {44, 4, E},       {45, 4, NONE},   {111, 122, NESTED},
        {113, 124, NESTED}, {110, 122, NONE}, {114, 122, NONE}, {0, 0, NONE},    {500, 500, NONE},
        {-1, -1, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click " << c.x << " " << c.y);
        const PlacedArea* target = find_click_target(layout, c.x, c.y, MOUSE_LEFT_SINGLE);
        if (c.expected == NONE) {
            EXPECT_EQ(target, nullptr);
        } else {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->position, static_cast<std::size_t>(c.expected));
        }
    }
}

// Every malformed list leaves no children, so no click can find a target. A null list is an error
// too.
TEST(MouseAreas, MalformedListsEndInAnError) {
    struct Case {
        const char* what;
        std::vector<MouseArea> list;
        const char* message;
    };
    MouseArea unknown = end_list();
    unknown.kind = 7;
    std::vector<Case> cases = {
        {"end of parent with none open",
         {parent(0, 0), end_parent(), end_parent(), end_list()},
         "ends a parent that is not open"},
        {"end of list inside a parent",
         {parent(0, 0), child(0, 0, 1, 1, PUSH), end_list()},
         "still open"},
        {"unknown kind", {parent(0, 0), unknown, end_parent(), end_list()}, "unknown kind 7"},
    };
    // MAX_MOUSE_AREAS + 8 children after one parent, with no end anywhere.
    std::vector<MouseArea> endless(MAX_MOUSE_AREAS + 8, child(0, 0, 1, 1, PUSH));
    endless[0] = parent(0, 0);
    cases.push_back({"no end", endless, "no end within"});
    // MAX_AREA_NESTING + 2 parents open at once before the end of the list.
    std::vector<MouseArea> deep(MAX_AREA_NESTING + 2, parent(1, 1));
    deep.push_back(end_list());
    cases.push_back({"nested too deep", deep, "nest deeper"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseLayout layout = lay_out_mouse_list(c.list.data());
        EXPECT_NE(layout.error.find(c.message), std::string::npos) << layout.error;
        EXPECT_TRUE(layout.children.empty());
        EXPECT_EQ(find_click_target(layout, 0, 0, MOUSE_LEFT_SINGLE), nullptr);
    }
    EXPECT_NE(lay_out_mouse_list(nullptr).error, "");
}

} // namespace
