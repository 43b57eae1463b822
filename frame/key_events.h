// The key events the gauges send, by id. Where the gauges' own documents
// give no name, the name says what the event commands, as the built-in
// aircraft's table calls it.
#pragma once

#include <cstdint>

using KeyEventId = uint32_t; // 0x10000 and up

// Autothrottle
constexpr KeyEventId EVT_AT_ARM = 0x10144;
// Each id is passed as the first argument of the host's trigger_key_event. The ids are neither
// contiguous nor sorted, so no id can be derived from another by arithmetic.
constexpr KeyEventId EVT_SPD_SEL = 0x10163;
constexpr KeyEventId EVT_MACH_SEL = 0x1017B;
constexpr KeyEventId EVT_EPR_LIM = 0x10241;
constexpr KeyEventId EVT_EPR_LIM_SECOND = 0x1023E;
constexpr KeyEventId EVT_SPEED_TARGET_SET = 0x101F5;
constexpr KeyEventId EVT_MACH_TARGET_INC = 0x1017C;
constexpr KeyEventId EVT_MACH_TARGET_DEC = 0x1017D;
constexpr KeyEventId EVT_AT_SPEED_HOLD_OFF = 0x1022E;
constexpr KeyEventId EVT_AT_MACH_HOLD_OFF = 0x10231;
constexpr KeyEventId EVT_THROTTLE_1_SET = 0x1011C;
constexpr KeyEventId EVT_THROTTLE_2_SET = 0x1011D;

// Autopilot, lateral
constexpr KeyEventId EVT_AP_MASTER = 0x1002C;
constexpr KeyEventId EVT_VOR_LOC = 0x100C1;
constexpr KeyEventId EVT_ILS = 0x100BC;
// Paired ids do not share one order. Heading and Mach put increase one below decrease
// (0x10157/0x10158, 0x1017C/0x1017D), and the ALT knob and pitch wheel put up first
// (0x10164/0x10165, 0x10166/0x10167), while NAV2 puts down first. Match each pair by name, not by
// which id is lower.
constexpr KeyEventId EVT_HEADING_TARGET_INC = 0x10157;
constexpr KeyEventId EVT_HEADING_TARGET_DEC = 0x10158;
constexpr KeyEventId EVT_HEADING_TARGET_SET = 0x101FA;
constexpr KeyEventId EVT_HEADING_MODE = 0x10106;
constexpr KeyEventId EVT_TURB = 0x10111;
constexpr KeyEventId EVT_TURB_OFF = 0x10119;

// Autopilot, vertical
constexpr KeyEventId EVT_PITCH_WHEEL_UP = 0x10166;
constexpr KeyEventId EVT_PITCH_WHEEL_DOWN = 0x10167;
constexpr KeyEventId EVT_ALT_TARGET_SET = 0x1024C;
constexpr KeyEventId EVT_ALT_HOLD_ON = 0x10110;
constexpr KeyEventId EVT_ALT_HOLD_OFF = 0x10118;
constexpr KeyEventId EVT_VS_TARGET_SET = 0x101F4;
constexpr KeyEventId EVT_VERT_SPD_ON = 0x10243;
// Each _SECOND id is a separate event with its own value, not an offset of its partner: 0x10237
// against 0x10243 here, but 0x1023E against 0x10241 for EPR LIM.
constexpr KeyEventId EVT_VERT_SPD_ON_SECOND = 0x10237;
constexpr KeyEventId EVT_VERT_SPD_OFF = 0x10244;
constexpr KeyEventId EVT_VERT_SPD_OFF_SECOND = 0x10238;
constexpr KeyEventId EVT_ALT_KNOB_UP = 0x10164;
constexpr KeyEventId EVT_ALT_KNOB_DOWN = 0x10165;

// Autoland and rollout
constexpr KeyEventId EVT_AUTOLAND_STAGE = 0x10116;
constexpr KeyEventId EVT_LAND_MODE = 0x1010D;
constexpr KeyEventId EVT_PITCH_TRIM = 0x100AA;
constexpr KeyEventId EVT_GROUND_SPOILERS_ARM = 0x10115;
constexpr KeyEventId EVT_WHEEL_BRAKES = 0x10210;
constexpr KeyEventId EVT_REVERSE_THRUST = 0x10034;

// NAV2 radio
constexpr KeyEventId EVT_NAV2_MHZ_DOWN = 0x1006C;
// The NAV2 MHz and kHz pairs are four consecutive ids, each pair down then up, from 0x1006C to
// 0x1006F.
constexpr KeyEventId EVT_NAV2_MHZ_UP = 0x1006D;
constexpr KeyEventId EVT_NAV2_KHZ_DOWN = 0x1006E;
constexpr KeyEventId EVT_NAV2_KHZ_UP = 0x1006F;
constexpr KeyEventId EVT_NAV2_ID_BUTTON = 0x10133;
