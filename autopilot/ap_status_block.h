// The shared status block "TesselTRP": four bytes holding the EPR LIM flag
// for readers outside the panel.
#pragma once

#include <cstdint>

// Install: make (or open) the block and map a view of it.
void status_block_open();
// EPR LIM lamp: store the flag; skipped while there is no view.
void status_block_publish(int32_t epr_lim_flag);
// Kill: unmap the view. The block itself stays for the life of the process.
void status_block_close();
