// Tessel_NAV2: the head of the second navigation radio.
//
// Reads   NAV2_FREQUENCY, bound by the host as the frequency window's
//         first variable: four packed BCD digits in bytes 0 and 1 of the
//         value (byte 1 tens|units, byte 0 tenths|hundredths), without the
//         leading hundred. Bytes 2 to 7 are never read.
// Sends   EVT_NAV2_MHZ_DOWN upper-left, EVT_NAV2_MHZ_UP upper-right,
//         EVT_NAV2_KHZ_DOWN lower-left and EVT_NAV2_KHZ_UP lower-right of the
//         tuning knob; EVT_NAV2_ID_BUTTON from the ID button; every event
//         with the parameter 1.
// Plays   KNOBS_SOUND on each tuning click, BUTTONS_SOUND on the ID button.
//         A clip that failed to load stays silent; the event still goes out.
// Shows   the frequency as "%.2f" in a six-character window, and an orange
//         frame round the ID button while the gauge's own latch is set. The
//         latch flips on each ID press and survives kill and initialize.
#pragma once

#include <cstdint>

#include "frame/records.h"
#include "frame/x87_entry_guard.h"

// The frequency in megahertz that a packed value stands for: 100 plus the
// four digits of its two lowest bytes, each nibble at its face value (0 to
// 15, nothing rejected).
double nav2_decode_frequency(uint64_t packed);

// Element and mouse callbacks, declared in the gauge's records.
double TESSEL_CALL frequency_text_callback(double value);
double TESSEL_CALL id_frame_callback(HostVar* var);
int32_t TESSEL_CALL on_tune_upper_left(uint32_t, uint32_t);
int32_t TESSEL_CALL on_tune_lower_left(uint32_t, uint32_t);
int32_t TESSEL_CALL on_tune_upper_right(uint32_t, uint32_t);
int32_t TESSEL_CALL on_tune_lower_right(uint32_t, uint32_t);
int32_t TESSEL_CALL on_id_button(uint32_t, uint32_t);

// The records, for the callbacks that write into them.
extern StringElement FrequencyWindow;
