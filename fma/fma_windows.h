// Writing the annunciator's windows and overlay flags. Every text goes
// through the bounded helpers: nothing lands past a window's max_chars and
// its terminating zero, whatever the host's buffer holds.
#pragma once

#include <cstdint>

#include "fma/fma_layout.h"
#include "frame/records.h"

void write_window(FmaWindow window, const char* text, uint32_t color);
// "%3d" into a three-character window; the caller clamps to what fits.
void write_window_number(FmaWindow window, int32_t value, uint32_t color);

// The window's text as the host's buffer holds it ("" before the host gave one).
const char* window_text(FmaWindow window);

// Red dashes, and the near-black dots of the blank display, in every place
// of all eight windows.
void reset_to_dashes();
void fill_blank();

void set_hidden(StaticImageElement& overlay, bool hidden);
