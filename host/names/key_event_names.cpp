/*
 * Pairs each key event constant of frame/key_events.h with its own spelling and hands the rows out
 * as one read-only span. The KEY_EVENT macro stringizes its argument, so each row's id and name
 * come from one token. A constant that is renamed or removed fails to compile here instead of
 * leaving a stale name. The comment lines only group the rows; the span yields them in the order
 * written.
 */
#include "host/names/key_event_names.h"

#include "frame/key_events.h"

namespace {

// The name is the constant's own, so the two cannot drift apart.
#define KEY_EVENT(name)                                                                            \
    { name, #name }

// A constexpr array in an anonymous namespace lives for the whole program. A span over it never
// dangles. Adding an event takes one KEY_EVENT line and no count elsewhere.
constexpr NamedKeyEvent NAMED_KEY_EVENTS[] = {
    // Autothrottle
    KEY_EVENT(EVT_AT_ARM),
    KEY_EVENT(EVT_SPD_SEL),
    KEY_EVENT(EVT_MACH_SEL),
    KEY_EVENT(EVT_EPR_LIM),
    KEY_EVENT(EVT_EPR_LIM_SECOND),
    KEY_EVENT(EVT_SPEED_TARGET_SET),
    KEY_EVENT(EVT_MACH_TARGET_INC),
    KEY_EVENT(EVT_MACH_TARGET_DEC),
    KEY_EVENT(EVT_AT_SPEED_HOLD_OFF),
    KEY_EVENT(EVT_AT_MACH_HOLD_OFF),
    KEY_EVENT(EVT_THROTTLE_1_SET),
    KEY_EVENT(EVT_THROTTLE_2_SET),

    // Autopilot, lateral
    KEY_EVENT(EVT_AP_MASTER),
    KEY_EVENT(EVT_VOR_LOC),
    KEY_EVENT(EVT_ILS),
    KEY_EVENT(EVT_HEADING_TARGET_INC),
    KEY_EVENT(EVT_HEADING_TARGET_DEC),
    KEY_EVENT(EVT_HEADING_TARGET_SET),
    KEY_EVENT(EVT_HEADING_MODE),
    KEY_EVENT(EVT_TURB),
    KEY_EVENT(EVT_TURB_OFF),

    // Autopilot, vertical
    KEY_EVENT(EVT_PITCH_WHEEL_UP),
    KEY_EVENT(EVT_PITCH_WHEEL_DOWN),
    KEY_EVENT(EVT_ALT_TARGET_SET),
    KEY_EVENT(EVT_ALT_HOLD_ON),
    KEY_EVENT(EVT_ALT_HOLD_OFF),
    KEY_EVENT(EVT_VS_TARGET_SET),
    KEY_EVENT(EVT_VERT_SPD_ON),
    KEY_EVENT(EVT_VERT_SPD_ON_SECOND),
    KEY_EVENT(EVT_VERT_SPD_OFF),
    KEY_EVENT(EVT_VERT_SPD_OFF_SECOND),
    KEY_EVENT(EVT_ALT_KNOB_UP),
    KEY_EVENT(EVT_ALT_KNOB_DOWN),

    // Autoland and rollout
    KEY_EVENT(EVT_AUTOLAND_STAGE),
    KEY_EVENT(EVT_LAND_MODE),
    KEY_EVENT(EVT_PITCH_TRIM),
    KEY_EVENT(EVT_GROUND_SPOILERS_ARM),
    KEY_EVENT(EVT_WHEEL_BRAKES),
    KEY_EVENT(EVT_REVERSE_THRUST),

    // NAV2 radio
    KEY_EVENT(EVT_NAV2_MHZ_DOWN),
    KEY_EVENT(EVT_NAV2_MHZ_UP),
    KEY_EVENT(EVT_NAV2_KHZ_DOWN),
    KEY_EVENT(EVT_NAV2_KHZ_UP),
    KEY_EVENT(EVT_NAV2_ID_BUTTON),
};

#undef KEY_EVENT

} // namespace

// The array converts to a span of its full extent, so the size always follows the row count.
std::span<const NamedKeyEvent> named_key_events() {
    return NAMED_KEY_EVENTS;
}
