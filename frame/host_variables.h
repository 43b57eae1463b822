// The simulator variables the gauges read, by token. The host binds them
// under these tokens and the built-in aircraft writes them; units are those
// the gauges read.
#pragma once

#include <cstdint>

namespace host_var {

constexpr uint32_t NO_VARIABLE = 0x00;
constexpr uint32_t ALERT_GATE_VALUE = 0x01;      // the tick: 18 a second from the start
constexpr uint32_t GROUND_ELEVATION_M256 = 0x02; // 1/256 metre
constexpr uint32_t LATERAL_STATE_SOURCE = 0x05;  // LateralStateWindow's own; never read
constexpr uint32_t NAV2_FREQUENCY = 0x1b;        // packed BCD in bytes 0 and 1
constexpr uint32_t LOC_DEVIATION = 0x28;         // needle, -127 to 127; + course lies right
constexpr uint32_t GS_DEVIATION = 0x29;          // needle, -127 to 127; + above the path
constexpr uint32_t NAV_COURSE = 0x2d;            // degrees
constexpr uint32_t ROLLOUT_TRIGGER = 0x3c;       // 1.0 on the ground, 0.0 in the air
constexpr uint32_t ROLLOUT_END_VALUE = 0x3d;     // ground speed, knots
constexpr uint32_t AIRCRAFT_MACH = 0x40;         // Mach times 20480
constexpr uint32_t VERTICAL_SPEED_M256 = 0x41;   // 1/256 metre a second
constexpr uint32_t AIRCRAFT_ALTITUDE_M = 0x49;   // metres
constexpr uint32_t AIRCRAFT_ALTITUDE = 0x4a;     // feet
constexpr uint32_t AIRCRAFT_HEADING = 0x51;      // degrees, 0 to 360
constexpr uint32_t AP_ENGAGED = 0x67;
constexpr uint32_t AP_NAV_HOLD = 0x69;
constexpr uint32_t AP_HDG_HOLD = 0x6a;
constexpr uint32_t AP_HEADING_TARGET = 0x6b; // degrees
constexpr uint32_t AP_ALT_HOLD = 0x6c;
constexpr uint32_t AP_ALTITUDE_TARGET = 0x6d; // feet
constexpr uint32_t AP_APPROACH_HOLD = 0x70;
constexpr uint32_t AT_SPEED_HOLD = 0x73;
constexpr uint32_t AT_SPEED_TARGET = 0x74; // knots
constexpr uint32_t AT_MACH_HOLD = 0x75;
constexpr uint32_t AT_MACH_TARGET = 0x76;    // Mach
constexpr uint32_t AP_VERTICAL_SPEED = 0x78; // feet a minute, signed
constexpr uint32_t AT_ARMED = 0x7b;
constexpr uint32_t AT_TAKEOFF_GA = 0x7c;
constexpr uint32_t AUTOLAND_STEP_BASE = 0x13e;
constexpr uint32_t ROLLOUT_ENABLE = 0x14e; // 1.0 while the ground spoilers are armed

} // namespace host_var
