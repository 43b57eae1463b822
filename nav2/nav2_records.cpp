// The radio's declared records: element tree, failure list and mouse list.
#include "frame/gauge_frame.h"
#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "frame/record_flags.h"
#include "nav2/nav2_gauge.h"

namespace {

// One failure entry followed by the {0, 0} entry that ends the list. The frequency window, the ID
// frame and the background all point at this same list.
FailureEntry nav2_failures[] = {{FAILURE_KEY, FAILURE_ACTION}, {0, 0}};

constexpr uint32_t ORANGE = 0x0080FF;

} // namespace

// Only the first of the three variable slots is bound, so the callback's argument is the raw
// NAV2_FREQUENCY value. The six-character limit fits "%.2f" exactly across 100.00 to 266.65, for
// example 117.95. The 56 by 14 box sits at (17, 15) over the background, with each line centred.
constinit StringElement FrequencyWindow = {
    .header = {.kind = KIND_STRING,
               .resource_id = NO_RESOURCE,
               .position = {17, 15},
               .gauge = &gauge_header,
               .failures = nav2_failures,
               .image_flags = IMAGE_ERASE | IMAGE_BRIGHT,
               .special_flags = SPECIAL_MARK_1},
    .vars = {{.token = host_var::NAV2_FREQUENCY}, {}, {}},
    .callback = frequency_text_callback,
    .box_width = 56,
    .box_height = 14,
    .text_color = ORANGE,
    .color_2 = 0x000000,
    .color_3 = 0x00FFFF,
    .font_face = "Courier New",
    .font_weight = FONT_WEIGHT_NORMAL,
    .font_charset = FONT_CHARSET_DEFAULT,
    .format_flags = FORMAT_CENTRED_LINE,
    .max_chars = 6,
};

// Drawn at (19, 57), the same corner as the 17 by 17 ID button mouse area. It is bound to no
// variable; id_frame_callback reads the gauge's own latch instead, returning 1.0 while it is set
// and -1.0 otherwise.
constinit IconElement IdButtonFrame = {
    .header = {.kind = KIND_ICON,
               .resource_id = 0x1100,
               .position = {19, 57},
               .gauge = &gauge_header,
               .failures = nav2_failures,
               .image_flags = IMAGE_TRANSPARENT_BLACK | IMAGE_ERASE},
    .var = {},
    .callback = id_frame_callback,
    .image_count = 1,
};

namespace {
// The child list ends with nullptr. The frequency window comes first and the ID frame second, both
// hung under the background.
ElementHeader* nav2_children[] = {&FrequencyWindow.header, &IdButtonFrame.header, nullptr};
} // namespace

// The root of the element tree, drawn from resource 0xFF at the origin with black transparent. It
// carries the two children.
constinit StaticImageElement Nav2Background = {
    .header = {.kind = KIND_STATIC_IMAGE,
               .resource_id = 0xFF,
               .position = {0, 0},
               .gauge = &gauge_header,
               .children = nav2_children,
               .failures = nav2_failures,
               .image_flags = IMAGE_TRANSPARENT_BLACK},
};

namespace {
// The gauge's top-level list holds this single root and ends with nullptr; make_gauge_header is
// given it below.
ElementHeader* nav2_elements[] = {&Nav2Background.header, nullptr};
} // namespace

// The header is built from the gauge's name, the single-root element list and a size hint of 100.
// Every element above points back to it through its gauge field.
constinit GaugeHeader gauge_header =
    make_gauge_header({.name = NAV2_GAUGE, .elements = nav2_elements, .size_hint = 100});

// clang-format off
constinit MouseArea gauge_mouse_areas[] = {
//   kind             x   y   w   h  cursor           help     flags              res callback             res
    {AREA_PARENT,     0,  0,  0,  0, CURSOR_NONE,     NO_HELP, 0,                 0,  nullptr,             0},
    {AREA_CHILD,     35, 31, 23, 18, CURSOR_DECREASE, NO_HELP, MOUSE_STEP,        0,  on_tune_upper_left,  0},
    {AREA_CHILD,     35, 49, 23, 18, CURSOR_DECREASE, NO_HELP, MOUSE_STEP,        0,  on_tune_lower_left,  0},
    {AREA_CHILD,     59, 31, 20, 18, CURSOR_INCREASE, NO_HELP, MOUSE_STEP,        0,  on_tune_upper_right, 0},
    {AREA_CHILD,     59, 49, 20, 18, CURSOR_INCREASE, NO_HELP, MOUSE_STEP,        0,  on_tune_lower_right, 0},
    {AREA_CHILD,     19, 57, 17, 17, CURSOR_PUSH,     NO_HELP, MOUSE_LEFT_SINGLE, 0,  on_id_button,        0},
    {AREA_END_PARENT, 0,  0,  0,  0, CURSOR_NONE,     NO_HELP, 0,                 0,  nullptr,             0},
    {AREA_END_LIST,   0,  0,  0,  0, CURSOR_NONE,     NO_HELP, 0,                 0,  nullptr,             0},
};
// clang-format on
static_assert(sizeof gauge_mouse_areas / sizeof gauge_mouse_areas[0] == 8);
