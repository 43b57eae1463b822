// Tessel_FMA: the flight-mode annunciator.
//
// Reads   (bound at initialize with initialize_var, in this order, refreshed
//         with lookup_var right before each use)
//           AP_ALT_HOLD        AP_NAV_HOLD       AIRCRAFT_ALTITUDE
//           AP_HDG_HOLD        AP_APPROACH_HOLD  AT_SPEED_HOLD
//           AT_MACH_HOLD       AT_SPEED_TARGET   AT_MACH_TARGET
//           AP_HEADING_TARGET  AP_VERTICAL_SPEED NAV_COURSE
//           AP_ENGAGED         AT_TAKEOFF_GA     AIRCRAFT_HEADING
//           GS_DEVIATION       LOC_DEVIATION     ALERT_GATE_VALUE
//           AIRCRAFT_ALTITUDE_M                  GROUND_ELEVATION_M256
//         and then AP_ALTITUDE_TARGET, bound last so that the twenty above
//         keep their order and the altitude test sees the live target.
//         The host binds LATERAL_STATE_SOURCE to LateralStateWindow; its
//         value is never read.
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
