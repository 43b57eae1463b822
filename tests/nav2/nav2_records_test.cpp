// The radio's declared records as the host reads them: the gauge header, the
// element tree in its order with every setting of its three elements, the
// failure list and the mouse list. A word that no check names must be zero,
// host-owned words included: that is how the host finds them at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "frame/gauge_frame.h"
#include "nav2/nav2_gauge.h"
#include "tests/support/record_checks.h"

namespace {

// A byte copy of a record: a check clears the fields it has looked at and
// then requires every other byte to be zero.
template <typename Record> Record copy_of(const Record& record) {
    // Copied byte by byte so that padding bytes come along as well; all_zero later reads every
    // byte of the copy, padding included.
    Record copy;
    std::memcpy(&copy, &record, sizeof copy);
    return copy;
}

template <typename Record> bool all_zero(const Record& record) {
    // Looks at the raw bytes, so a nonzero padding byte fails the check just as a nonzero field
    // does; an empty scan cannot happen because every record has at least one byte.
    unsigned char bytes[sizeof(Record)];
    std::memcpy(bytes, &record, sizeof bytes);
    return std::all_of(std::begin(bytes), std::end(bytes), [](unsigned char b) { return b == 0; });
}

// Zeroes each header field that the tree test checks row by row. Whatever is left nonzero in a
// header after this is a word that no check names.
void clear_named_header_fields(ElementHeader& header) {
    header.kind = 0;
    header.resource_id = 0;
    header.position = {};
    header.gauge = nullptr;
    header.children = nullptr;
    header.failures = nullptr;
    header.image_flags = 0;
    header.special_flags = 0;
}

ElementHeader* root() {
    // The only root: the header test requires elements[1] to be null, which ends the list.
    return gauge_header.elements[0];
}
ElementHeader* root_child(size_t index) {
    // The child array ends in a null entry, so for this tree index 2 returns that null rather than
    // reading past the end.
    return root()->children[index];
}

TEST(Nav2Records, gauge_header_names_the_radio_its_routines_and_its_one_root) {
    EXPECT_EQ(gauge_header.version, 610u);
    EXPECT_STREQ(gauge_header.name, "Tessel_NAV2");
    // ASSERT rather than EXPECT, because root() dereferences elements and the lines after it would
    // crash on a null list.
    ASSERT_NE(loaded(gauge_header.elements), nullptr);
    ASSERT_NE(root(), nullptr);
    // A second root would show here as a non-null pointer where the list must already end.
    EXPECT_EQ(gauge_header.elements[1], nullptr) << "one root, then the end";
    EXPECT_EQ(loaded(gauge_header.query), gauge_query);
    EXPECT_EQ(loaded(gauge_header.install), gauge_install);
    EXPECT_EQ(loaded(gauge_header.initialize), gauge_initialize);
    EXPECT_EQ(loaded(gauge_header.update), gauge_update);
    EXPECT_EQ(loaded(gauge_header.generate), gauge_generate);
    EXPECT_EQ(loaded(gauge_header.draw), gauge_draw);
    EXPECT_EQ(loaded(gauge_header.kill), gauge_kill);
    EXPECT_EQ(gauge_header.reserved, 0u);
    // Both reserved and size_hint are read by the host as fixed numbers, so they are compared
    // exactly rather than cleared.
    EXPECT_EQ(gauge_header.size_hint, 100u);
    // Every host word must still be zero in the declared record; anything else would already be
    // set when the host loads it.
    for (uint32_t word : gauge_header.host_words)
        EXPECT_EQ(word, 0u);
}

// One expected element per row. The table below lists them in tree order, so row i describes
// tree[i] in the next test.
struct ElementRow {
    const char* name;
    uint32_t kind;
    uint32_t resource_id;
    int32_t x, y;
    uint32_t image_flags;
    uint32_t special_flags;
};

// clang-format off
const ElementRow element_rows[] = {
//   name (tree order)   kind               resource    x   y   image special
    {"Nav2Background",   KIND_STATIC_IMAGE, 0xFF,        0,  0, 0x1,  0},
    {"FrequencyWindow",  KIND_STRING,       NO_RESOURCE, 17, 15, 0x6,  0x1},
    {"IdButtonFrame",    KIND_ICON,         0x1100,      19, 57, 0x3,  0},
};
// clang-format on

TEST(Nav2Records, background_holds_the_window_then_the_frame_all_on_one_failure_list) {
    ASSERT_NE(loaded(root()->children), nullptr);
    // Tree order is the root, then child 0, then child 1, the same order as element_rows. Child 1
    // is the id frame that the icon test reads.
    const ElementHeader* tree[] = {root(), root_child(0), root_child(1)};
    EXPECT_EQ(tree[1], &FrequencyWindow.header) << "the window comes first";
    EXPECT_EQ(root_child(2), nullptr) << "two children, then the end";

    // The failure list ends at the first entry whose key is 0. This one holds a single entry, key
    // 1 with action 2, and then the end.
    const FailureEntry* failures = loaded(root()->failures);
    ASSERT_NE(failures, nullptr);
    EXPECT_EQ(failures[0].key, 1u);
    EXPECT_EQ(failures[0].action, 2u);
    EXPECT_EQ(failures[1].key, 0u);

    for (size_t i = 0; i < std::size(element_rows); ++i) {
        const ElementRow& row = element_rows[i];
        SCOPED_TRACE(row.name);
        // Checked before the dereference on the next line, because a short tree leaves a null
        // pointer in this array.
        ASSERT_NE(tree[i], nullptr);
        const ElementHeader& header = *tree[i];
        EXPECT_EQ(header.kind, row.kind);
        EXPECT_EQ(header.resource_id, row.resource_id);
        EXPECT_EQ(header.position.x, row.x);
        EXPECT_EQ(header.position.y, row.y);
        EXPECT_EQ(header.image_flags, row.image_flags);
        EXPECT_EQ(header.special_flags, row.special_flags);
        // Every element points back to the same gauge header, and all three share the root's
        // failure list.
        EXPECT_EQ(loaded(header.gauge), &gauge_header);
        EXPECT_EQ(loaded(header.failures), failures);
        // Only the root may own children; the window and the frame must both have a null child
        // list.
        if (i != 0) {
            EXPECT_EQ(loaded(header.children), nullptr);
        }
    }

    ASSERT_EQ(root()->kind, KIND_STATIC_IMAGE);
    // The cast is made only after the kind is confirmed as a static image. It reads the header as
    // the first member of StaticImageElement, which is why a header pointer can stand for the
    // whole record.
    StaticImageElement rest = copy_of(*reinterpret_cast<const StaticImageElement*>(root()));
    clear_named_header_fields(rest.header);
    // With the checked header fields cleared, the background must have no other nonzero byte,
    // padding included.
    EXPECT_TRUE(all_zero(rest)) << "a word of the background beyond its header is set";
}

TEST(Nav2Records, frequency_window_settings) {
    const StringElement& window = FrequencyWindow;
    // Only the first of the three variable tokens is used; the other two stay zero.
    EXPECT_EQ(window.vars[0].token, 0x1bu);
    EXPECT_EQ(window.vars[1].token, 0u);
    EXPECT_EQ(window.vars[2].token, 0u);
    EXPECT_EQ(loaded(window.callback), frequency_text_callback);
    EXPECT_EQ(window.box_width, 56);
    EXPECT_EQ(window.box_height, 14);
    EXPECT_EQ(window.text_color, 0x0080FFu);
    // color_2 is expected to be zero, so the clearing below leaves it alone, as it does vars[1]
    // and vars[2].
    EXPECT_EQ(window.color_2, 0x000000u);
    EXPECT_EQ(window.color_3, 0x00FFFFu);
    // Zero-filled after the name, as the host reads 32 characters.
    const char face[32] = "Courier New";
    // All 32 bytes are compared, so a stray byte after "Courier New" fails the check as surely as
    // a wrong name does.
    EXPECT_EQ(std::memcmp(window.font_face, face, sizeof face), 0);
    EXPECT_EQ(window.font_weight, 400u);
    EXPECT_EQ(window.font_charset, 1u);
    EXPECT_EQ(window.format_flags, 0x25u);
    EXPECT_EQ(window.max_chars, 6u);

    // Everything else, the text pointer the host fills in among it, is zero.
    StringElement rest = copy_of(window);
    // Only the fields set to nonzero values are cleared. A field expected to be zero stays in the
    // copy and is covered by all_zero, as is the host's text pointer.
    clear_named_header_fields(rest.header);
    rest.vars[0].token = 0;
    rest.callback = nullptr;
    rest.box_width = 0;
    rest.box_height = 0;
    rest.text_color = 0;
    rest.color_3 = 0;
    std::memset(rest.font_face, 0, sizeof rest.font_face);
    rest.font_weight = 0;
    rest.font_charset = 0;
    rest.format_flags = 0;
    rest.max_chars = 0;
    EXPECT_TRUE(all_zero(rest)) << "a word of the window that no setting names is set";
}

TEST(Nav2Records, id_frame_is_one_image_with_no_variable) {
    // The kind is checked before the cast, because the cast on the next line relies on the element
    // really being an icon.
    ASSERT_EQ(root_child(1)->kind, KIND_ICON);
    // root_child(1) is the IdButtonFrame row. Its header was already checked in the tree test, so
    // only the icon's own fields are checked here.
    const IconElement& frame = *reinterpret_cast<const IconElement*>(root_child(1));
    // No variable drives the frame, so the token must be zero; the clearing below leaves it out
    // for that reason.
    EXPECT_EQ(frame.var.token, 0u);
    EXPECT_EQ(loaded(frame.callback), id_frame_callback);
    EXPECT_EQ(frame.image_count, 1u);

    IconElement rest = copy_of(frame);
    clear_named_header_fields(rest.header);
    rest.callback = nullptr;
    rest.image_count = 0;
    EXPECT_TRUE(all_zero(rest)) << "a word of the frame that no setting names is set";
}

// Flag words for the mouse rows: the four knob quarters use STEP and the id button uses PUSH.
constexpr uint32_t PUSH = 0x20000000, STEP = 0x20200000;

// clang-format off
const MouseAreaRow area_rows[] = {
//   kind             x   y   w   h  cursor help flags callback
    {AREA_PARENT,      0,  0,  0,  0, -1,   0,   0,    nullptr},
    {AREA_CHILD,      35, 31, 23, 18,  2,   0,   STEP, on_tune_upper_left},
    {AREA_CHILD,      35, 49, 23, 18,  2,   0,   STEP, on_tune_lower_left},
    {AREA_CHILD,      59, 31, 20, 18,  1,   0,   STEP, on_tune_upper_right},
    {AREA_CHILD,      59, 49, 20, 18,  1,   0,   STEP, on_tune_lower_right},
    {AREA_CHILD,      19, 57, 17, 17,  5,   0,   PUSH, on_id_button},
    {AREA_END_PARENT,  0,  0,  0,  0, -1,   0,   0,    nullptr},
    {AREA_END_LIST,    0,  0,  0,  0, -1,   0,   0,    nullptr},
};
// clang-format on

TEST(Nav2Records, mouse_list_is_four_knob_quarters_and_the_id_button_in_the_whole_gauge) {
    // area_rows opens with a parent area and closes with the end-of-parent and end-of-list rows.
    // Between them, the knob quarters tile x 35 to 79 and y 31 to 67 (left quarters 23 wide, right
    // quarters 20 wide, each 18 high). The id button area starts at 19,57, where the id frame is
    // drawn.
    expect_mouse_list(gauge_mouse_areas, area_rows);
}

} // namespace
