// Counts heap allocations while counting is on. This program's malloc family
// takes the place of the C library's for the whole process (the gauge
// modules and libstdc++'s operator new included) and hands every call on to
// the library's own allocator.
#pragma once

#include <cstdint>

namespace allocation_counter {

void set_counting(bool on);
// Calls of malloc, calloc, realloc and the aligned forms while counting.
uint64_t allocations();
void reset();

} // namespace allocation_counter
