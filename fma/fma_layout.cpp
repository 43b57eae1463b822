// The annunciator's declared records: element tree, failure list, mouse list
// and gauge header. Only texts, text colours and the overlays' hidden bits
// change at run time.
#include "fma/fma_layout.h"

#include <iterator>

#include "fma/fma_colors.h"
#include "fma/fma_gauge.h"
#include "frame/gauge_frame.h"
#include "frame/gauge_names.h"
#include "frame/record_flags.h"

namespace {

// Every element in this gauge shares this one list; the {0, 0} entry ends it.
FailureEntry fma_failures[] = {{FAILURE_KEY, FAILURE_ACTION}, {0, 0}};

// Each static image belongs to gauge_header and uses the shared failure list. A null children
// pointer makes the image a leaf.
constexpr StaticImageElement image(uint32_t resource_id, Point32 position, uint32_t image_flags,
                                   ElementHeader** children = nullptr) {
    return {.header = {.kind = KIND_STATIC_IMAGE,
                       .resource_id = resource_id,
                       .position = position,
                       .gauge = &gauge_header,
                       .children = children,
                       .failures = fma_failures,
                       .image_flags = image_flags}};
}

// Position, source token, box width and character limit come from the window's row in
// fma_window_layout. Every window starts green, bold, centred and 18 pixels high.
constexpr StringElement text_window(FmaWindow window, StringCallback callback) {
    // The enum value indexes the table directly, so the order of fma_window_layout must follow
    // FmaWindow.
    const FmaWindowLayout& row = fma_window_layout[static_cast<size_t>(window)];
    StringElement element = {
        .header = {.kind = KIND_STRING,
                   .resource_id = NO_RESOURCE,
                   .position = row.position,
                   .gauge = &gauge_header,
                   .failures = fma_failures,
                   .image_flags = IMAGE_TRANSPARENT_BLACK | IMAGE_BRIGHT},
        .vars = {{.token = row.source_token}, {}, {}},
        .callback = callback,
        .box_width = row.box_width,
        .box_height = 18,
        .text_color = COLOR_GREEN,
        .color_2 = 0x000000,
        .color_3 = 0x00FFFF,
        .font_face = "Courier New",
        .font_weight = FONT_WEIGHT_BOLD,
        .font_charset = FONT_CHARSET_DEFAULT,
        .format_flags = FORMAT_CENTRED_LINE,
        .max_chars = row.max_chars,
    };
    // Only the first of the three variable slots is set; the other two are left empty.
    return element;
}

} // namespace

// clang-format off
constexpr uint32_t BRIGHT_OVER_BLACK = IMAGE_TRANSPARENT_BLACK | IMAGE_ERASE | IMAGE_BRIGHT;
// Without IMAGE_TRANSPARENT_BLACK, which the button frame and the background keep. The AP and
// THROTTLE flags are drawn with it.
constexpr uint32_t BRIGHT_ERASED = IMAGE_ERASE | IMAGE_BRIGHT;

//                                                    resource  position     image_flags
constinit StaticImageElement ButtonFrameOverlay  = image(0x2000, { 205, 8 },  BRIGHT_OVER_BLACK);
// The flag overlays' hidden bits are the part that changes at run time; their position and
// resource stay fixed.
constinit StaticImageElement ApFlagOverlay       = image(0x2200, {  80, 8 },  BRIGHT_ERASED);
constinit StaticImageElement ThrottleFlagOverlay = image(0x2300, { 135, 8 },  BRIGHT_ERASED);

//                                                 window                    callback
constinit StringElement ThrustModeWindow    = text_window(FmaWindow::ThrustMode,    window_value_passthrough);
constinit StringElement ThrustStateWindow   = text_window(FmaWindow::ThrustState,   window_value_passthrough);
constinit StringElement AltitudeModeWindow  = text_window(FmaWindow::AltitudeMode,  window_value_passthrough);
constinit StringElement AltitudeStateWindow = text_window(FmaWindow::AltitudeState, window_value_passthrough);
constinit StringElement LateralModeWindow   = text_window(FmaWindow::LateralMode,   window_value_passthrough);
// The only window whose callback is not the passthrough. Its evaluation is what runs fma_evaluate.
constinit StringElement LateralStateWindow  = text_window(FmaWindow::LateralState,  lateral_state_callback);
constinit StringElement VerticalModeWindow  = text_window(FmaWindow::VerticalMode,  window_value_passthrough);
constinit StringElement VerticalStateWindow = text_window(FmaWindow::VerticalState, window_value_passthrough);
// clang-format on

namespace {

// Overlays first, then the windows in FmaWindow order.
ElementHeader* fma_children[] = {
    &ButtonFrameOverlay.header,  &ApFlagOverlay.header,       &ThrottleFlagOverlay.header,
    &ThrustModeWindow.header,    &ThrustStateWindow.header,   &AltitudeModeWindow.header,
    &AltitudeStateWindow.header, &LateralModeWindow.header,   &LateralStateWindow.header,
    &VerticalModeWindow.header,  &VerticalStateWindow.header, nullptr,
};
// Three overlays, the windows, then the null end marker. Adding a window means updating FmaWindow,
// this list and window_element together.
static_assert(std::size(fma_children) == 3 + FMA_WINDOW_COUNT + 1);

} // namespace

// The single root: the background at (1, 1) with the overlays and windows as its children.
constinit StaticImageElement FmaBackground =
    image(0x1000, {1, 1}, IMAGE_TRANSPARENT_BLACK | IMAGE_ERASE, fma_children);

namespace {
// The top-level list ends with nullptr, after the background alone.
ElementHeader* fma_elements[] = {&FmaBackground.header, nullptr};
} // namespace

// The header that image and text_window store in every element.
constinit GaugeHeader gauge_header =
    make_gauge_header({.name = FMA_GAUGE, .elements = fma_elements, .size_hint = 200});

// clang-format off
constinit MouseArea gauge_mouse_areas[] = {
//   kind              x    y   w   h  cursor       help     flags              res callback                 res
    {AREA_PARENT,       0,  0,  0,  0, CURSOR_NONE, NO_HELP, 0,                 0,  nullptr,                 0},
    // DisplaySwitchArea: the upper left 20 x 20 of the framed push button
    {AREA_CHILD,      205,  8, 20, 20, CURSOR_PUSH, NO_HELP, MOUSE_LEFT_SINGLE, 0,  on_display_switch_click, 0},
    {AREA_END_PARENT,   0,  0,  0,  0, CURSOR_NONE, NO_HELP, 0,                 0,  nullptr,                 0},
    {AREA_END_LIST,     0,  0,  0,  0, CURSOR_NONE, NO_HELP, 0,                 0,  nullptr,                 0},
};
// clang-format on
static_assert(std::size(gauge_mouse_areas) == 4);

// The argument must be one of the FmaWindow values below FMA_WINDOW_COUNT; nothing checks the
// index.
StringElement& window_element(FmaWindow window) {
    static constinit StringElement* const windows[] = {
        &ThrustModeWindow,  &ThrustStateWindow,  &AltitudeModeWindow, &AltitudeStateWindow,
        &LateralModeWindow, &LateralStateWindow, &VerticalModeWindow, &VerticalStateWindow,
    };
    // Checks only the count. The order of this array must still match FmaWindow by hand.
    static_assert(std::size(windows) == FMA_WINDOW_COUNT);
    return *windows[static_cast<size_t>(window)];
}
