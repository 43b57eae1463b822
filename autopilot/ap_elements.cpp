// The panel's element tree: the 426x89 background with twelve icons, then
// six text windows, in the order the host brings them up to date.
#include "autopilot/ap_gauge.h"
#include "autopilot/ap_host_vars.h"
#include "frame/gauge_frame.h"
#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "frame/record_flags.h"

using namespace host_var;

namespace {

// Failure table shared by every element built in this file; the {0, 0} pair ends the list, so any
// new entry goes before it.
constinit FailureEntry ap_failures[] = {{FAILURE_KEY, FAILURE_ACTION}, {0, 0}};

// Text colour given to every window that window() builds.
constexpr uint32_t ORANGE = 0x0080FF;
// Marks an icon or window slot that reads no simulator variable.
constexpr uint32_t NO_VAR = NO_VARIABLE;
// Two-image switches and knobs draw over the erased box; the one-image lamps
// are bright frames.
constexpr uint32_t TWO_IMAGE = IMAGE_TRANSPARENT_BLACK | IMAGE_ERASE;
// Same flags as TWO_IMAGE plus IMAGE_BRIGHT.
constexpr uint32_t LAMP = IMAGE_TRANSPARENT_BLACK | IMAGE_ERASE | IMAGE_BRIGHT;

// Fills the header fields common to all elements here: each one points back to gauge_header and to
// the shared failure table. Only ApBackground sets children.
constexpr ElementHeader element_header(uint32_t kind, uint32_t resource_id, Point32 position,
                                       uint32_t image_flags, uint32_t special_flags) {
    // Designated initializers must follow the member order of ElementHeader. Members left out,
    // such as children, are value-initialized to zero or null.
    return {.kind = kind,
            .resource_id = resource_id,
            .position = position,
            .gauge = &gauge_header,
            .failures = ap_failures,
            .image_flags = image_flags,
            .special_flags = special_flags};
}

// Icons always get SPECIAL_NONE. The token goes into the element's own variable record, which the
// host passes to the callback as its HostVar pointer.
constexpr IconElement icon(uint32_t resource_id, Point32 position, uint32_t image_count,
                           uint32_t image_flags, uint32_t token, IconCallback callback) {
    return {.header = element_header(KIND_ICON, resource_id, position, image_flags, SPECIAL_NONE),
            .var = {.token = token},
            .callback = callback,
            .image_count = image_count};
}

// The settings that differ between the six windows. Everything else, such as colours, weight,
// charset and centring, is fixed inside window().
struct WindowBox {
    int32_t width;
    int32_t height;
    uint32_t max_chars;
    const char* font_face;
    uint32_t special_flags;
};

// Builds a text window with three variable slots. Fonts whose names differ only in style, like
// "Arial Bold Italic", are chosen by face name, since the weight is always normal.
constexpr StringElement window(Point32 position, uint32_t token_0, uint32_t token_1,
                               uint32_t token_2, StringCallback callback, WindowBox box) {
    StringElement element = {
        .header = element_header(KIND_STRING, NO_RESOURCE, position, IMAGE_ERASE | IMAGE_BRIGHT,
                                 box.special_flags),
        .vars = {{.token = token_0}, {.token = token_1}, {.token = token_2}},
        .callback = callback,
        .box_width = box.width,
        .box_height = box.height,
        .text_color = ORANGE,
        .color_2 = 0x000000,
        .color_3 = 0x00FFFF,
        .font_weight = FONT_WEIGHT_NORMAL,
        .font_charset = FONT_CHARSET_DEFAULT,
        .format_flags = FORMAT_CENTRED_LINE,
        .max_chars = box.max_chars,
    };
    // Copies at most sizeof font_face minus one characters. The aggregate initializer above left
    // the rest of the array zeroed, so the name stays terminated even when it is cut short.
    for (uint32_t i = 0; box.font_face[i] != '\0' && i + 1 < sizeof element.font_face; ++i) {
        element.font_face[i] = box.font_face[i];
    }
    // Returned by value so each window gets its own copy, usable in a constinit initializer.
    return element;
}

// Text-window settings.
// clang-format off
//                                  width height max_chars font_face            special
constexpr WindowBox vs_box          {36,   14,    4,        "Courier New",       SPECIAL_NONE};
// Widths are 9 px per character for the Courier boxes: 36/4, 45/5, 27/3 and 9/1. Only the mode
// letter's 13x13 box breaks that pattern.
constexpr WindowBox vs_sign_box     { 9,   14,    1,        "Courier New",       SPECIAL_NONE};
constexpr WindowBox mode_letter_box {13,   13,    1,        "Arial Bold Italic", SPECIAL_NONE};
// Of the six boxes, only the altitude and heading boxes carry a special flag.
constexpr WindowBox altitude_box    {45,   14,    5,        "Courier New",       SPECIAL_MARK_1};
constexpr WindowBox speed_box       {27,   14,    3,        "Courier New",       SPECIAL_NONE};
constexpr WindowBox heading_box     {27,   14,    3,        "Courier New",       SPECIAL_MARK_2};
// clang-format on

} // namespace

// clang-format off
//                                          resource position   images flags     token             callback
constinit IconElement ApOnSwitch      = icon(0x1000, {312, 43}, 2,     TWO_IMAGE,AP_ENGAGED,       ap_on_switch_image);
// The four lamps given NO_VAR (TURB, EPR LIM, AUTO LAND, VERT SPD) take their state from ap_state
// in their callbacks, not from a source variable. All lamps share resource 0x2000.
constinit IconElement TurbLamp        = icon(0x2000, {397, 51}, 1,     LAMP,     NO_VAR,           turb_lamp_image);
constinit IconElement AutoThrotSwitch = icon(0x1500, {103, 46}, 2,     TWO_IMAGE,AT_ARMED,         auto_throt_switch_image);
constinit IconElement AltHoldLamp     = icon(0x2000, {303,  5}, 1,     LAMP,     AP_ALT_HOLD,      alt_hold_lamp_image);
constinit IconElement EprLimLamp      = icon(0x2000, { 32, 55}, 1,     LAMP,     NO_VAR,           epr_lim_lamp_image);
constinit IconElement AutoLandLamp    = icon(0x2000, {134, 53}, 1,     LAMP,     NO_VAR,           auto_land_lamp_image);
// Reads AP_HDG_HOLD, but its callback also looks at the sync and select flags set by the knob's
// centre areas.
constinit IconElement HdgKnob         = icon(0x3000, {166, 37}, 2,     TWO_IMAGE,AP_HDG_HOLD,      hdg_knob_image);
constinit IconElement VorLocLamp      = icon(0x2000, {134,  8}, 1,     LAMP,     AP_NAV_HOLD,      vor_loc_lamp_image);
constinit IconElement IlsLamp         = icon(0x2000, {134, 29}, 1,     LAMP,     AP_APPROACH_HOLD, ils_lamp_image);
constinit IconElement SpdSelLamp      = icon(0x2000, { 33,  9}, 1,     LAMP,     AT_SPEED_HOLD,    spd_sel_lamp_image);
constinit IconElement MachSelLamp     = icon(0x2000, { 32, 32}, 1,     LAMP,     AT_MACH_HOLD,     mach_sel_lamp_image);
constinit IconElement VertSpdLamp     = icon(0x2000, {279,  5}, 1,     LAMP,     NO_VAR,           vert_spd_lamp_image);

//                                             position   vars[0]             vars[1]         vars[2]           callback                 settings
constinit StringElement VsWindow         = window({233, 15}, AP_VERTICAL_SPEED,  NO_VAR,         NO_VAR,           vs_window_text,          vs_box);
// The sign and mode-letter windows sit just left of VsWindow and read the same vertical-speed
// variable.
constinit StringElement VsSignWindow     = window({224, 15}, AP_VERTICAL_SPEED,  NO_VAR,         ALERT_GATE_VALUE, vs_sign_window_text,     vs_sign_box);
constinit StringElement ModeLetterWindow = window({207, 15}, AP_VERTICAL_SPEED,  NO_VAR,         ALERT_GATE_VALUE, mode_letter_window_text, mode_letter_box);
// Its callback also carries rollout_step, which runs before its text.
constinit StringElement AltitudeWindow   = window({345, 15}, AP_ALTITUDE_TARGET, NO_VAR,         NO_VAR,           altitude_window_text,    altitude_box);
// Carries both the speed and the Mach target. SpdSelLamp and MachSelLamp, earlier in ap_children,
// record in ap_state which of the two modes is on.
constinit StringElement SpeedWindow      = window({ 73, 15}, AT_SPEED_TARGET,    AT_MACH_TARGET, ALERT_GATE_VALUE, speed_window_text,       speed_box);
// Its callback also carries autoland_step, which computes the height that on_auto_land_click
// reads.
constinit StringElement HeadingWindow    = window({172, 15}, AP_HEADING_TARGET,  NO_VAR,         NO_VAR,           heading_window_text,     heading_box);
// clang-format on

namespace {

// Lamps and switches first, so the windows of the same pass see the speed
// modes they set.
// clang-format off
constinit ElementHeader* ap_children[] = {
    &ApOnSwitch.header,   &TurbLamp.header,         &AutoThrotSwitch.header,
    &AltHoldLamp.header,  &EprLimLamp.header,       &AutoLandLamp.header,
    &HdgKnob.header,      &VorLocLamp.header,       &IlsLamp.header,
    &SpdSelLamp.header,   &MachSelLamp.header,      &VertSpdLamp.header,
    &VsWindow.header,     &VsSignWindow.header,     &ModeLetterWindow.header,
    &AltitudeWindow.header, &SpeedWindow.header,    &HeadingWindow.header,
    nullptr,
};
// clang-format on
static_assert(sizeof ap_children / sizeof ap_children[0] == AP_CHILD_ELEMENT_COUNT + 1);

} // namespace

// The only top-level element. It draws resource 0xFF at the gauge origin and owns the eighteen
// children, which the host brings up to date in ap_children order.
constinit StaticImageElement ApBackground = {
    .header = {.kind = KIND_STATIC_IMAGE,
               .resource_id = 0xFF,
               .position = {0, 0},
               .gauge = &gauge_header,
               .children = ap_children,
               .failures = ap_failures,
               .image_flags = IMAGE_TRANSPARENT_BLACK | IMAGE_ERASE},
};

namespace {
// The host's top-level list, ended by nullptr.
constinit ElementHeader* ap_elements[] = {&ApBackground.header, nullptr};
} // namespace

// Every element header above stores this object's address. An address of a namespace-scope object
// is a constant expression, so those constinit initializers stay valid even though this definition
// comes last.
constinit GaugeHeader gauge_header =
    make_gauge_header({.name = AP_GAUGE, .elements = ap_elements, .size_hint = 100});
