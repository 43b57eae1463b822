// Tessel_AP: the autopilot and autothrottle mode-control panel.
//
// Reads, inside its elements (refreshed by the host's element pass):
//   AP_ENGAGED, AT_ARMED, AP_ALT_HOLD, AP_HDG_HOLD, AP_NAV_HOLD,
//   AP_APPROACH_HOLD, AT_SPEED_HOLD, AT_MACH_HOLD, AP_VERTICAL_SPEED,
//   AP_ALTITUDE_TARGET, AT_SPEED_TARGET, AT_MACH_TARGET, AP_HEADING_TARGET,
//   ALERT_GATE_VALUE (declared, never read).
// Reads, in twelve records of its own (ap_host_vars.h), bound at initialize
//   and refreshed after each element pass: ROLLOUT_END_VALUE, AIRCRAFT_MACH,
//   AIRCRAFT_HEADING, AIRCRAFT_ALTITUDE, VERTICAL_SPEED_M256,
//   GROUND_ELEVATION_M256, AIRCRAFT_ALTITUDE_M, GS_DEVIATION, LOC_DEVIATION,
//   ROLLOUT_TRIGGER, ROLLOUT_ENABLE, AUTOLAND_STEP_BASE.
// Sends   its key events (frame/key_events.h) from its 21 click areas, and from
//         the autoland and rollout steps that run inside the heading and
//         altitude windows' callbacks. Every parameter computed from a host
//         value saturates to 32 bits; NaN gives 0.
// Plays   AP_MASTER (AP ON), AT_SOUND (AUTO THROT, heading-knob centre, TURB
//         with the autothrottle armed), KNOBS_SOUND (knob and wheel halves),
//         BUTTONS_SOUND (push buttons), AP_DISCO (autopilot dropped out).
//         A clip that failed to load stays silent; its control still works.
// Shares  the 32-bit EPR LIM flag (0 or 1) in the named block STATUS_BLOCK_NAME,
//         made at install, written at every EPR LIM lamp evaluation and left
//         alive after kill. Without the block the panel works the same.
// Shows   its windows with '=' for unlit digit places. A value the window
//         cannot show (NaN, an infinity, too many characters) lights none of
//         its places; an exact half rounds away from zero.
#pragma once

#include <cstdint>

#include "frame/records.h"
#include "frame/x87_entry_guard.h"

// ---- the declared records (ap_elements.cpp, ap_mouse_areas.cpp) -------------

extern StaticImageElement ApBackground;
extern IconElement ApOnSwitch;
extern IconElement TurbLamp;
extern IconElement AutoThrotSwitch;
extern IconElement AltHoldLamp;
extern IconElement EprLimLamp;
extern IconElement AutoLandLamp;
extern IconElement HdgKnob;
extern IconElement VorLocLamp;
extern IconElement IlsLamp;
extern IconElement SpdSelLamp;
extern IconElement MachSelLamp;
extern IconElement VertSpdLamp;
extern StringElement VsWindow;
extern StringElement VsSignWindow;
extern StringElement ModeLetterWindow;
extern StringElement AltitudeWindow;
extern StringElement SpeedWindow;
extern StringElement HeadingWindow;

constexpr uint32_t AP_CHILD_ELEMENT_COUNT = 18;
constexpr uint32_t AP_MOUSE_AREA_COUNT = 58;

// ---- element callbacks (ap_lamps.cpp, ap_windows.cpp) -------------------------

double TESSEL_CALL ap_on_switch_image(HostVar* var);
double TESSEL_CALL turb_lamp_image(HostVar* var);
double TESSEL_CALL auto_throt_switch_image(HostVar* var);
double TESSEL_CALL alt_hold_lamp_image(HostVar* var);
double TESSEL_CALL epr_lim_lamp_image(HostVar* var);
double TESSEL_CALL auto_land_lamp_image(HostVar* var);
double TESSEL_CALL hdg_knob_image(HostVar* var);
double TESSEL_CALL vor_loc_lamp_image(HostVar* var);
double TESSEL_CALL ils_lamp_image(HostVar* var);
double TESSEL_CALL spd_sel_lamp_image(HostVar* var);
double TESSEL_CALL mach_sel_lamp_image(HostVar* var);
double TESSEL_CALL vert_spd_lamp_image(HostVar* var);

double TESSEL_CALL vs_window_text(double vertical_speed);
double TESSEL_CALL vs_sign_window_text(double vertical_speed);
double TESSEL_CALL mode_letter_window_text(double vertical_speed);
double TESSEL_CALL altitude_window_text(double altitude_target);
double TESSEL_CALL speed_window_text(double speed_target);
double TESSEL_CALL heading_window_text(double heading_target);

// ---- click handlers (ap_speed_controls.cpp, ap_lateral_controls.cpp,
//      ap_vertical_controls.cpp); each returns 0 -------------------------------

int32_t TESSEL_CALL on_spd_sel_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_mach_sel_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_epr_lim_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_speed_knob_dec(uint32_t, uint32_t);
int32_t TESSEL_CALL on_speed_knob_inc(uint32_t, uint32_t);
int32_t TESSEL_CALL on_auto_throt_click(uint32_t, uint32_t);

int32_t TESSEL_CALL on_vor_loc_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_ils_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_auto_land_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_hdg_knob_dec(uint32_t, uint32_t);
int32_t TESSEL_CALL on_hdg_knob_inc(uint32_t, uint32_t);
int32_t TESSEL_CALL on_hdg_knob_upper(uint32_t, uint32_t);
int32_t TESSEL_CALL on_hdg_knob_lower(uint32_t, uint32_t);
int32_t TESSEL_CALL on_ap_on_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_turb_click(uint32_t, uint32_t);

int32_t TESSEL_CALL on_pitch_wheel_down(uint32_t, uint32_t);
int32_t TESSEL_CALL on_pitch_wheel_up(uint32_t, uint32_t);
int32_t TESSEL_CALL on_alt_hold_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_vert_spd_click(uint32_t, uint32_t);
int32_t TESSEL_CALL on_alt_knob_dec(uint32_t, uint32_t);
int32_t TESSEL_CALL on_alt_knob_inc(uint32_t, uint32_t);
