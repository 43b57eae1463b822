/*
 * Names the mouse areas of the three gauges AP_GAUGE, FMA_GAUGE and NAV2_GAUGE, and maps the
 * gauges' help ids to the host's own texts. find_control and help_text are linear scans of two
 * constant tables, and the preview code reaches a control's action only through find_control.
 * help_id_for walks a gauge's mouse list itself, keeping a stack of the parents that enclose each
 * entry, so an area with no help id of its own takes the nearest enclosing one.
 */
#include "host/controls/control_names.h"

#include <vector>

#include "frame/gauge_names.h"
#include "frame/record_flags.h"
#include "host/runtime/mouse_areas.h"

namespace {

using A = ControlAction;

// Positions in each gauge's mouse list, parents included: a gap inside a
// group still tells which control the pointer is over.
// clang-format off
constexpr ControlName CONTROLS[] = {
    {AP_GAUGE,    1, "AP ON",                           A::none},
    {AP_GAUGE,    2, "AP ON",                           A::ap_on},
    {AP_GAUGE,    4, "AUTO THROT",                      A::none},
    {AP_GAUGE,    5, "AUTO THROT",                      A::auto_throt},
    {AP_GAUGE,    7, "ALT HOLD",                        A::none},
    {AP_GAUGE,    8, "ALT HOLD",                        A::alt_hold},
    {AP_GAUGE,   10, "VOR LOC",                         A::none},
    {AP_GAUGE,   11, "VOR LOC",                         A::vor_loc},
    {AP_GAUGE,   13, "ILS",                             A::none},
    {AP_GAUGE,   14, "ILS",                             A::ils},
    {AP_GAUGE,   16, "SPD SEL",                         A::none},
    {AP_GAUGE,   17, "SPD SEL",                         A::spd_sel},
    {AP_GAUGE,   19, "MACH SEL",                        A::none},
    {AP_GAUGE,   20, "MACH SEL",                        A::mach_sel},
    {AP_GAUGE,   22, "Speed window",                    A::none},
    {AP_GAUGE,   24, "Vertical-speed windows",          A::none},
    {AP_GAUGE,   26, "Altitude window",                 A::none},
    {AP_GAUGE,   28, "Heading window",                  A::none},
    {AP_GAUGE,   30, "Pitch wheel",                     A::none},
    {AP_GAUGE,   31, "Pitch wheel top (nose down)",     A::pitch_wheel_down},
    {AP_GAUGE,   32, "Pitch wheel bottom (nose up)",    A::pitch_wheel_up},
    {AP_GAUGE,   34, "Altitude knob",                   A::none},
    {AP_GAUGE,   35, "Altitude knob left (down)",       A::alt_knob_dec},
    {AP_GAUGE,   36, "Altitude knob right (up)",        A::alt_knob_inc},
    {AP_GAUGE,   38, "HDG knob",                        A::none},
    {AP_GAUGE,   39, "HDG knob left (decrease)",        A::hdg_knob_dec},
    {AP_GAUGE,   40, "HDG knob upper centre (sync)",    A::hdg_knob_upper},
    {AP_GAUGE,   41, "HDG knob lower centre (select)",  A::hdg_knob_lower},
    {AP_GAUGE,   42, "HDG knob right (increase)",       A::hdg_knob_inc},
    {AP_GAUGE,   44, "SPD/MACH knob",                   A::none},
    {AP_GAUGE,   45, "SPD/MACH knob left (decrease)",   A::speed_knob_dec},
    {AP_GAUGE,   46, "SPD/MACH knob right (increase)",  A::speed_knob_inc},
    {AP_GAUGE,   48, "VERT SPD",                        A::none},
    {AP_GAUGE,   49, "VERT SPD",                        A::vert_spd},
    {AP_GAUGE,   51, "TURB",                            A::turb},
    {AP_GAUGE,   52, "EPR LIM",                         A::none},
    {AP_GAUGE,   53, "EPR LIM",                         A::epr_lim},
    {AP_GAUGE,   55, "AUTO LAND",                       A::auto_land},
    {FMA_GAUGE,   1, "Display switch",                  A::display_switch},
    {NAV2_GAUGE,  1, "NAV2 knob upper left (MHz down)", A::nav2_mhz_down},
    {NAV2_GAUGE,  2, "NAV2 knob lower left (50 kHz down)", A::nav2_khz_down},
    {NAV2_GAUGE,  3, "NAV2 knob upper right (MHz up)",  A::nav2_mhz_up},
    {NAV2_GAUGE,  4, "NAV2 knob lower right (50 kHz up)", A::nav2_khz_up},
    {NAV2_GAUGE,  5, "ID button",                       A::nav2_id},
};

// Keyed by the gauges' help ids; an id absent from this table gives an empty text rather than an
// error.
constexpr HelpText HELP[] = {
    {0xA402, "Autopilot and autothrottle panel"},
    {0xA403, "Autopilot on and off"},
    {0xA443, "Autothrottle arm"},
    {0xA405, "Altitude hold"},
    {0xA406, "VOR or localizer tracking"},
    {0xA407, "ILS approach: localizer and glide slope"},
    {0xA1DF, "Speed select"},
    {0xA138, "Mach select"},
    {0xA1E0, "Speed/Mach selector"},
    {0xA441, "Vertical speed"},
    {0xA430, "Altitude selector"},
    {0xA42F, "Heading selector"},
    {0xA444, "EPR limit"},
};
// clang-format on

} // namespace

// The whole table in its own order, including the parent rows whose action is none.
std::span<const ControlName> control_names() {
    return CONTROLS;
}

// Both the gauge and the position must match, so a position in a gap between rows (3 on AP_GAUGE,
// for example) or any position on another gauge gives null.
const ControlName* find_control(std::string_view gauge, std::size_t position) {
    for (const ControlName& control : CONTROLS) {
        if (control.gauge == gauge && control.position == position)
            return &control;
    }
    // Null lets predict report the area as not known instead of guessing an action.
    return nullptr;
}

std::string_view help_text(uint32_t help_id) {
    // NO_HELP returns the empty text at once, without scanning the table.
    if (help_id == NO_HELP)
        return {};
    for (const HelpText& help : HELP) {
        if (help.help_id == help_id)
            return help.text;
    }
    return {};
}

// Example: for a list of a PARENT with help id H at 0, an area with NO_HELP at 1 and its
// END_PARENT at 2, position 1 finds open = {0} and returns H.
uint32_t help_id_for(const MouseArea* list, std::size_t position) {
    // The parents open around the entry, innermost last.
    std::vector<std::size_t> open;
    // The walk stops at the first AREA_END_LIST or after MAX_MOUSE_AREAS entries, so a position at
    // or beyond either falls through to NO_HELP.
    for (std::size_t i = 0; i < MAX_MOUSE_AREAS && list[i].kind != AREA_END_LIST; ++i) {
        // The entry is tested before it could be pushed, so a parent asked about falls back only
        // to the parents around it, never to itself.
        if (i == position) {
            if (list[i].help_id != NO_HELP)
                return list[i].help_id;
            // Reverse order tries the innermost enclosing parent first and moves outward.
            for (auto parent = open.rbegin(); parent != open.rend(); ++parent) {
                if (list[*parent].help_id != NO_HELP)
                    return list[*parent].help_id;
            }
            return NO_HELP;
        }
        // Parents beyond MAX_AREA_NESTING are not pushed, which bounds the stack.
        if (list[i].kind == AREA_PARENT && open.size() < MAX_AREA_NESTING)
            open.push_back(i);
        else if (list[i].kind == AREA_END_PARENT && !open.empty())
            open.pop_back();
    }
    return NO_HELP;
}
