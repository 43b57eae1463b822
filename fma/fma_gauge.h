// Tessel_FMA: the flight-mode annunciator.
//
// Reads   (bound at initialize with initialize_var, in this order, refreshed
//         with lookup_var right before each use)
//           0x6c AP_ALT_HOLD        0x69 AP_NAV_HOLD       0x4a AIRCRAFT_ALTITUDE
//           0x6a AP_HDG_HOLD        0x70 AP_APPROACH_HOLD  0x73 AT_SPEED_HOLD
//           0x75 AT_MACH_HOLD       0x74 AT_SPEED_TARGET   0x76 AT_MACH_TARGET
//           0x6b AP_HEADING_TARGET  0x78 AP_VERTICAL_SPEED 0x2d NAV_COURSE
//           0x67 AP_ENGAGED         0x7c AT_TAKEOFF_GA     0x51 AIRCRAFT_HEADING
//           0x29 GS_DEVIATION       0x28 LOC_DEVIATION     0x01 ALERT_GATE_VALUE
//           0x49 AIRCRAFT_ALTITUDE_M                       0x02 GROUND_ELEVATION_M256
//         and then 0x6d AP_ALTITUDE_TARGET, bound last so that the twenty
//         above keep their order and the altitude test sees the live target.
//         The host binds 0x05 to LateralStateWindow; its value is never read.
// Sends   no key event.
// Plays   STOP on every commit of new mode texts and on entering the blank
//         display, while AP_ENGAGED is exactly 1.0 and ALERT_GATE_VALUE is
//         above 180.0.
// Shows   eight windows in four columns (thrust, altitude, lateral, vertical),
//         the THROTTLE and AP flags and the display switch's frame; and two
//         message boxes, both owned by the window active at initialize:
//           "FEHLER" "Sound-Initialisieren fehlgeschlagen\n"  the STOP clip
//                                                             did not load;
//           "info"   "Sound wurde NICHT abgesielt\n"          an alert that
//                                                             did not play.
// Runs    only when the host evaluates LateralStateWindow (fma_evaluate) and
//         when the display switch is clicked.
#pragma once

#include <cstdint>

#include "frame/call_convention.h"
#include "frame/x87_entry_guard.h"

// The whole annunciator, once per evaluation of LateralStateWindow.
void fma_evaluate();
// Mode texts and colours from the simulator's variables (the powered path).
void evaluate_modes();

// Element and mouse callbacks, stored in the gauge's records.
double TESSEL_CALL window_value_passthrough(double value);
double TESSEL_CALL lateral_state_callback(double value);
int32_t TESSEL_CALL on_display_switch_click(uint32_t, uint32_t);

// The annunciator's steps in the gauge's initialize and kill routines.
void fma_initialize_steps();
void fma_kill_steps();
