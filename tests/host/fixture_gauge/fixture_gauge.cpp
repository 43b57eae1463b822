// A small gauge for the host's own tests, built as a real module. It reports
// what the host hands it through key events, so scenarios can check the
// host's side: click arguments, nested mouse parents, module state that
// starts fresh on every load, single-element calls from inside a callback.
//
// Variants by compile definition:
//   FIXTURE_BROKEN_MOUSE_LIST  the mouse list closes a parent it never opened
//   FIXTURE_OLD_VERSION        the gauge header carries version 600
//
// Reads: 0x20 (what CounterWindow's callback asks of the host), 0x21 (the
// window's third variable slot).
// Sends: 0x10001 point inside the area, 0x10002 action, 0x10003 -1,
//        0x10004 number of clicks so far.
#include <cmath>

#include "frame/bounded_text.h"
#include "frame/gauge_frame.h"
#include "frame/numeric.h"

#ifndef FIXTURE_NAME
#error "FIXTURE_NAME names the gauge"
#endif

extern StringElement CounterWindow;
extern IconElement LatchIcon;

namespace {

FailureEntry fixture_failures[] = {{1, 2}, {0, 0}};

int32_t clicks = 0;

double TESSEL_CALL counter_text_callback(double value) {
    bounded_format(CounterWindow.text, CounterWindow.max_chars, "%d", static_cast<int>(clicks));
    switch (saturate_to_int32(value)) {
    case 1:
        host().element_update(&LatchIcon.header);
        host().element_erase(&LatchIcon.header);
        host().element_plot(&CounterWindow.header);
        break;
    case 2:
        host().element_update(&CounterWindow.header); // not allowed: its own evaluation
        break;
    default:
        break;
    }
    return value + value_as_real(CounterWindow.vars[2].value);
}

double TESSEL_CALL latch_callback(HostVar* /*var*/) {
    return clicks % 2 == 1 ? 1.0 : -1.0;
}

int32_t TESSEL_CALL on_click(uint32_t point, uint32_t action) {
    ++clicks;
    host().trigger_key_event(0x10001, static_cast<int32_t>(point));
    host().trigger_key_event(0x10002, static_cast<int32_t>(action));
    host().trigger_key_event(0x10004, clicks);
    return 0;
}

int32_t TESSEL_CALL on_minus(uint32_t, uint32_t) {
    host().trigger_key_event(0x10003, -1);
    return 0;
}

} // namespace

constinit StringElement CounterWindow = {
    .header = {.kind = KIND_STRING,
               .resource_id = NO_RESOURCE,
               .position = {2, 2},
               .gauge = &gauge_header,
               .failures = fixture_failures},
    .vars = {{.token = 0x20}, {}, {.token = 0x21}},
    .callback = counter_text_callback,
    .box_width = 30,
    .box_height = 10,
    .text_color = 0x0080FF,
    .font_face = "Courier New",
    .format_flags = 0x25,
    .max_chars = 4,
};

constinit IconElement LatchIcon = {
    .header = {.kind = KIND_ICON,
               .resource_id = 0x1100,
               .position = {40, 2},
               .gauge = &gauge_header,
               .failures = fixture_failures},
    .callback = latch_callback,
    .image_count = 1,
};

namespace {
ElementHeader* fixture_children[] = {&CounterWindow.header, &LatchIcon.header, nullptr};

constinit StaticImageElement FixtureBackground = {
    .header = {.kind = KIND_STATIC_IMAGE,
               .resource_id = 0xFF,
               .gauge = &gauge_header,
               .children = fixture_children,
               .failures = fixture_failures},
};

ElementHeader* fixture_elements[] = {&FixtureBackground.header, nullptr};
} // namespace

// The old-version fixture differs from the current one in the version word only.
constinit GaugeHeader gauge_header = [] {
    GaugeHeader header =
        make_gauge_header({.name = FIXTURE_NAME, .elements = fixture_elements, .size_hint = 100});
#ifdef FIXTURE_OLD_VERSION
    header.version = 600;
#endif
    return header;
}();

// clang-format off
constinit MouseArea gauge_mouse_areas[] = {
//   kind             x   y   w   h  cursor help  flags        res callback  res
    {AREA_PARENT,     0,  0,  0,  0, -1,    0,    0,           0,  nullptr,  0},
    {AREA_PARENT,    20, 30,  0,  0, -1,    0,    0,           0,  nullptr,  0},
    {AREA_CHILD,     10, 10,  8,  8,  5,    0,    0x20000000,  0,  on_click, 0},
    {AREA_END_PARENT, 0,  0,  0,  0, -1,    0,    0,           0,  nullptr,  0},
    {AREA_CHILD,      0,  0,  5,  5,  2,    0,    0x20200000,  0,  on_minus, 0},
#ifdef FIXTURE_BROKEN_MOUSE_LIST
    {AREA_END_PARENT, 0,  0,  0,  0, -1,    0,    0,           0,  nullptr,  0},
#endif
    {AREA_END_PARENT, 0,  0,  0,  0, -1,    0,    0,           0,  nullptr,  0},
    {AREA_END_LIST,   0,  0,  0,  0, -1,    0,    0,           0,  nullptr,  0},
};
// clang-format on

constinit const GaugeHooks gauge_hooks = {};
