// Where the host draws an element on its gauge: a window in its box, a
// static image or an icon over its bitmap (an icon's first), each at the
// element's position, which counts from the gauge's corner.
#pragma once

#include <cstdint>
#include <string>

#include "host/runtime/gauge_instance.h"

struct ElementBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string error; // empty, or why the box cannot be told
};

ElementBox element_box(const GaugeInstance& gauge, const ElementHeader& element);
