// Everything GaugeRenderer::render_gauge reads of one gauge, as bytes: two
// states with equal bytes draw the same picture, so comparing them tells
// whether a gauge needs drawing again. What lies outside the gauge (the
// light, the panel colour, the fonts, where the gauge sits) is the caller's
// to compare.
#pragma once

#include <cstdint>
#include <vector>

#include "host/runtime/gauge_instance.h"

// Replaces `out` with the gauge's inputs: which gauge and module, its stage,
// its tree (each element's address and depth, in order) and of each element
// the fields the drawing rules read: kind, resource id, position, image
// flags; an icon's image count and last result; a window's box, text
// colour, font face and weight, format flags and text.
void gauge_draw_inputs(const GaugeInstance& gauge, std::vector<uint8_t>& out);
