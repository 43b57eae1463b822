// The annunciator's click: the STOP clip, its owner window, and the two
// message boxes that report a clip that did not load or did not play.
#pragma once

// Initialize steps after the variables are bound: the active window, the
// module's own file name, the STOP clip; a message box when it did not load.
void load_stop_clip();
// Kill step after the mouse list is unregistered.
void release_stop_clip();

// The click that marks a change, while the autopilot is engaged and the
// alert gate is above 180.
void mode_change_alert();
