// The simulator variables the aircraft model owns, by the tokens the gauges
// read them under. Units are those the gauges read.
#pragma once

#include <cstdint>

#include "frame/host_variables.h"

namespace flight_var {

using namespace host_var;
constexpr uint32_t TICK = ALERT_GATE_VALUE; // 18 a second from the start

} // namespace flight_var

// The simulator's rate: one model step, one panel frame, one tick.
constexpr int32_t TICKS_PER_SECOND = 18;
