// Text colours of the annunciator's windows, 0x00BBGGRR.
#pragma once

#include <cstdint>

constexpr uint32_t COLOR_GREEN = 0x00FF00;  // captured, tracking, holding, active thrust
constexpr uint32_t COLOR_YELLOW = 0x00FFFF; // selected or armed, not yet captured
constexpr uint32_t COLOR_RED = 0x0000FF;    // no mode: the dashes
constexpr uint32_t COLOR_BLANK = 0x020302;  // near black on the black windows
