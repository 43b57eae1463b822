// The annunciator's declared records as the host reads them: the element
// tree in its order, every image and window setting, the failure list, the
// mouse list and the gauge header. Fields the code changes at run time (the
// hidden bit, text and text colour) are left to the scenarios, which see
// them at load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fma/fma_gauge.h"
#include "fma/fma_layout.h"
#include "frame/gauge_frame.h"
#include "tests/support/record_checks.h"

namespace {

const ElementHeader* root_child(size_t index) {
    return FmaBackground.header.children[index - 1];
}

void expect_common_header(const ElementHeader& header) {
    EXPECT_EQ(loaded(header.gauge), &gauge_header);
    ASSERT_NE(loaded(header.failures), nullptr);
    EXPECT_EQ(header.failures[0].key, 1u);
    EXPECT_EQ(header.failures[0].action, 2u);
    EXPECT_EQ(header.failures[1].key, 0u);
    EXPECT_EQ(header.special_flags, 0u);
    EXPECT_EQ(header.reserved, 0u);
    EXPECT_EQ(header.host_point_a.x, 0);
    EXPECT_EQ(header.host_point_a.y, 0);
    EXPECT_EQ(header.host_point_b.x, 0);
    EXPECT_EQ(header.host_point_b.y, 0);
    EXPECT_EQ(loaded(header.host_link), nullptr);
}

TEST(FmaRecords, gauge_header_names_the_annunciator_and_its_one_root) {
    EXPECT_EQ(gauge_header.version, 610u);
    EXPECT_STREQ(gauge_header.name, "Tessel_FMA");
    EXPECT_EQ(gauge_header.size_hint, 200u);
    EXPECT_EQ(gauge_header.reserved, 0u);
    ASSERT_NE(loaded(gauge_header.elements), nullptr);
    EXPECT_EQ(gauge_header.elements[0], &FmaBackground.header);
    EXPECT_EQ(gauge_header.elements[1], nullptr);
}

struct ImageRow {
    size_t index; // 0 is the root
    const StaticImageElement* element;
    uint32_t resource_id;
    int32_t x, y;
    uint32_t image_flags;
};

// clang-format off
const ImageRow image_rows[] = {
//   #  element               resource  x    y  flags
    {0, &FmaBackground,       0x1000,   1,   1, 0x3},
    {1, &ButtonFrameOverlay,  0x2000, 205,   8, 0x7},
    {2, &ApFlagOverlay,       0x2200,  80,   8, 0x6},
    {3, &ThrottleFlagOverlay, 0x2300, 135,   8, 0x6},
};
// clang-format on

TEST(FmaRecords, background_and_three_overlays) {
    for (const ImageRow& row : image_rows) {
        SCOPED_TRACE("element " + std::to_string(row.index));
        const ElementHeader& header = row.element->header;
        if (row.index != 0) {
            EXPECT_EQ(root_child(row.index), &header);
            EXPECT_EQ(loaded(header.children), nullptr);
        }
        EXPECT_EQ(header.kind, KIND_STATIC_IMAGE);
        EXPECT_EQ(header.resource_id, row.resource_id);
        EXPECT_EQ(header.position.x, row.x);
        EXPECT_EQ(header.position.y, row.y);
        // The drawing bits are fixed; only the hidden bit moves at run time.
        EXPECT_EQ(header.image_flags & ~ELEMENT_HIDDEN, row.image_flags);
        expect_common_header(header);
    }
    // The background never changes, not even its hidden bit.
    EXPECT_EQ(FmaBackground.header.image_flags, 0x3u);
    EXPECT_EQ(root_child(12), nullptr) << "eleven children, then the end";
}

struct WindowRow {
    size_t index;
    const StringElement* element;
    int32_t x, y;
    int32_t box_width;
    uint32_t max_chars;
    uint32_t token;
    StringCallback callback;
};

// clang-format off
const WindowRow window_rows[] = {
//   #   element               x    y   width max token callback
    {4,  &ThrustModeWindow,     14, 55, 64,   4,  0,    window_value_passthrough},
    {5,  &ThrustStateWindow,    14, 75, 48,   3,  0,    window_value_passthrough},
    {6,  &AltitudeModeWindow,   82, 55, 48,   3,  0,    window_value_passthrough},
    {7,  &AltitudeStateWindow,  82, 75, 48,   3,  0,    window_value_passthrough},
    {8,  &LateralModeWindow,   145, 55, 48,   3,  0,    window_value_passthrough},
    {9,  &LateralStateWindow,  145, 75, 48,   3,  0x05, lateral_state_callback},
    {10, &VerticalModeWindow,  205, 55, 64,   4,  0,    window_value_passthrough},
    {11, &VerticalStateWindow, 205, 75, 48,   3,  0,    window_value_passthrough},
};
// clang-format on

TEST(FmaRecords, eight_windows_in_four_columns_with_their_common_settings) {
    for (const WindowRow& row : window_rows) {
        SCOPED_TRACE("element " + std::to_string(row.index));
        const StringElement& window = *row.element;
        EXPECT_EQ(root_child(row.index), &window.header);
        EXPECT_EQ(window.header.kind, KIND_STRING);
        EXPECT_EQ(window.header.resource_id, 0xFFFFFFFFu);
        EXPECT_EQ(window.header.position.x, row.x);
        EXPECT_EQ(window.header.position.y, row.y);
        EXPECT_EQ(window.header.image_flags, 0x5u);
        EXPECT_EQ(loaded(window.header.children), nullptr);
        expect_common_header(window.header);

        EXPECT_EQ(window.vars[0].token, row.token);
        EXPECT_EQ(window.vars[1].token, 0u);
        EXPECT_EQ(window.vars[2].token, 0u);
        EXPECT_EQ(loaded(window.callback), row.callback);
        EXPECT_EQ(window.reserved, 0u);
        EXPECT_EQ(window.box_width, row.box_width);
        EXPECT_EQ(window.box_height, 18);
        EXPECT_EQ(window.color_2, 0x000000u);
        EXPECT_EQ(window.color_3, 0x00FFFFu);
        // Zero-filled after the name, as the host reads 32 characters.
        char face[32] = "Courier New";
        EXPECT_EQ(std::memcmp(window.font_face, face, sizeof face), 0);
        EXPECT_EQ(window.font_weight, 700u);
        EXPECT_EQ(window.font_charset, 1u);
        EXPECT_EQ(window.format_flags, 0x25u);
        EXPECT_EQ(window.max_chars, row.max_chars);
    }
}

// clang-format off
const MouseAreaRow area_rows[] = {
//   kind             x    y  w   h   cursor help flags       callback
    {AREA_PARENT,     0,   0, 0,  0,  -1,    0,   0,          nullptr},
    {AREA_CHILD,      205, 8, 20, 20,  5,    0,   0x20000000, on_display_switch_click},
    {AREA_END_PARENT, 0,   0, 0,  0,  -1,    0,   0,          nullptr},
    {AREA_END_LIST,   0,   0, 0,  0,  -1,    0,   0,          nullptr},
};
// clang-format on

TEST(FmaRecords, mouse_list_is_one_push_area_on_the_button_inside_the_whole_gauge) {
    expect_mouse_list(gauge_mouse_areas, area_rows);
}

} // namespace
