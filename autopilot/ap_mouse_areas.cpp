// The panel's mouse-area list: one outermost parent holding a group per
// control (boxes of the children count from the group's corner), the two
// direct areas of TURB and AUTO LAND, and the help-only window groups.
#include "autopilot/ap_gauge.h"
#include "frame/gauge_frame.h"
#include "frame/record_flags.h"

namespace {

constexpr uint32_t PUSH = MOUSE_LEFT_SINGLE; // push buttons, heading-knob centre
constexpr uint32_t STEP = MOUSE_STEP;        // halves of the knobs and the wheel

constexpr MouseArea parent(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t help_id) {
    return {AREA_PARENT, x, y, width, height, CURSOR_NONE, help_id, 0, 0, nullptr, 0};
}
constexpr MouseArea child(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cursor,
                          uint32_t mouse_flags, MouseCallback callback) {
    return {AREA_CHILD, x, y, width, height, cursor, NO_HELP, mouse_flags, 0, callback, 0};
}
constexpr MouseArea end_parent() {
    return {AREA_END_PARENT, 0, 0, 0, 0, CURSOR_NONE, NO_HELP, 0, 0, nullptr, 0};
}
constexpr MouseArea end_list() {
    return {AREA_END_LIST, 0, 0, 0, 0, CURSOR_NONE, NO_HELP, 0, 0, nullptr, 0};
}

} // namespace

// clang-format off
constinit MouseArea gauge_mouse_areas[] = {
    parent(  0,  0,  0,  0, 0xA402),
    //     x    y   w   h   help         (children: x   y   w   h   cursor           flags callback)
    parent(312, 43, 23, 22, 0xA403),  // AP ON
        child(                                    0,  0, 23, 22, CURSOR_PUSH,     PUSH, on_ap_on_click),
    end_parent(),
    parent(103, 46, 22, 22, 0xA443),  // AUTO THROT
        child(                                    0,  0, 22, 22, CURSOR_PUSH,     PUSH, on_auto_throt_click),
    end_parent(),
    parent(303,  5, 21, 20, 0xA405),  // ALT HOLD
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_alt_hold_click),
    end_parent(),
    parent(134,  8, 21, 20, 0xA406),  // VOR LOC
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_vor_loc_click),
    end_parent(),
    parent(134, 29, 21, 20, 0xA407),  // ILS
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_ils_click),
    end_parent(),
    parent( 33,  9, 21, 20, 0xA1DF),  // SPD SEL
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_spd_sel_click),
    end_parent(),
    parent( 32, 32, 21, 20, 0xA138),  // MACH SEL
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_mach_sel_click),
    end_parent(),
    parent( 58, 13, 48, 18, 0xA1E0),  // speed window: help only
    end_parent(),
    parent(218, 12, 55, 18, 0xA441),  // vertical-speed windows: help only
    end_parent(),
    parent(329, 11, 70, 21, 0xA430),  // altitude window: help only
    end_parent(),
    parent(160, 12, 45, 18, 0xA42F),  // heading window: help only
    end_parent(),
    parent(257, 32, 15, 46, 0xA441),  // pitch wheel; its halves are wider than the group
        child(                                    0,  0, 17, 17, CURSOR_DECREASE, STEP, on_pitch_wheel_down),
        child(                                    0, 29, 17, 17, CURSOR_INCREASE, STEP, on_pitch_wheel_up),
    end_parent(),
    parent(363, 34, 39, 32, 0xA430),  // altitude knob
        child(                                    0,  0, 19, 32, CURSOR_DECREASE, STEP, on_alt_knob_dec),
        child(                                   20,  0, 19, 32, CURSOR_INCREASE, STEP, on_alt_knob_inc),
    end_parent(),
    parent(158, 36, 42, 26, 0xA42F),  // HDG knob
        child(                                    0,  0, 14, 26, CURSOR_DECREASE, STEP, on_hdg_knob_dec),
        child(                                   15,  0, 11, 13, CURSOR_PUSH,     PUSH, on_hdg_knob_upper),
        child(                                   15, 14, 11, 13, CURSOR_PUSH,     PUSH, on_hdg_knob_lower),
        child(                                   27,  0, 14, 26, CURSOR_INCREASE, STEP, on_hdg_knob_inc),
    end_parent(),
    parent( 56, 39, 30, 27, 0xA1E0),  // SPD/MACH knob
        child(                                    0,  0, 14, 27, CURSOR_DECREASE, STEP, on_speed_knob_dec),
        child(                                   15,  0, 14, 27, CURSOR_INCREASE, STEP, on_speed_knob_inc),
    end_parent(),
    parent(279,  5, 21, 20, 0xA441),  // VERT SPD
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_vert_spd_click),
    end_parent(),
    // TURB, direct on the gauge, one pixel right of its lamp
        child(                                  398, 51, 21, 20, CURSOR_PUSH,     PUSH, on_turb_click),
    parent( 32, 55, 21, 20, 0xA444),  // EPR LIM
        child(                                    0,  0, 21, 20, CURSOR_PUSH,     PUSH, on_epr_lim_click),
    end_parent(),
    // AUTO LAND, direct on the gauge, one pixel left of its lamp
        child(                                  133, 53, 21, 20, CURSOR_PUSH,     PUSH, on_auto_land_click),
    end_parent(),
    end_list(),
};
// clang-format on
static_assert(sizeof gauge_mouse_areas / sizeof gauge_mouse_areas[0] == AP_MOUSE_AREA_COUNT);
