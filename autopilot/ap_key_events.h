// The key events the panel sends. Ids without a name are used by number
// where they are sent.
#pragma once

#include "frame/host_interface.h"

constexpr KeyEventId EVT_AP_MASTER = 0x1002C;
constexpr KeyEventId EVT_AT_ARM = 0x10144;
constexpr KeyEventId EVT_SPD_SEL = 0x10163;
constexpr KeyEventId EVT_MACH_SEL = 0x1017B;
constexpr KeyEventId EVT_SPEED_TARGET_SET = 0x101F5;
constexpr KeyEventId EVT_MACH_TARGET_DEC = 0x1017D;
constexpr KeyEventId EVT_MACH_TARGET_INC = 0x1017C;
constexpr KeyEventId EVT_VOR_LOC = 0x100C1;
constexpr KeyEventId EVT_ILS = 0x100BC;
constexpr KeyEventId EVT_HEADING_TARGET_DEC = 0x10158;
constexpr KeyEventId EVT_HEADING_TARGET_INC = 0x10157;
constexpr KeyEventId EVT_HEADING_TARGET_SET = 0x101FA;
constexpr KeyEventId EVT_HEADING_MODE = 0x10106;
constexpr KeyEventId EVT_PITCH_WHEEL_DOWN = 0x10167;
constexpr KeyEventId EVT_PITCH_WHEEL_UP = 0x10166;
constexpr KeyEventId EVT_ALT_TARGET_SET = 0x1024C;
constexpr KeyEventId EVT_ALT_HOLD_ON = 0x10110;
constexpr KeyEventId EVT_ALT_HOLD_OFF = 0x10118;
constexpr KeyEventId EVT_VS_TARGET_SET = 0x101F4;
constexpr KeyEventId EVT_ALT_KNOB_DOWN = 0x10165;
constexpr KeyEventId EVT_ALT_KNOB_UP = 0x10164;
constexpr KeyEventId EVT_TURB = 0x10111;

// Sends one key event; the panel awaits no answer.
void send_key_event(KeyEventId event, int32_t param);
