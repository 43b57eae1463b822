// The panel's timed behaviour. No timer: each step runs once per evaluation
// of the element that carries it.
#pragma once

// ApOnSwitch: plays AP_DISCO once when AP_ENGAGED drops to 0.0, and forgets
// ALT HOLD while the autopilot is out.
void ap_disconnect_watch(double ap_engaged);

// AltitudeWindow, before its text: once ROLLOUT_TRIGGER has come up to
// exactly 1.0 with the autoland armed, a rollout event every evaluation and
// one more every fourth; ends the autoland below ROLLOUT_END_VALUE 60.
void rollout_step();

// HeadingWindow, before its text: the height above ground, and while the
// autoland is armed the approach through 350, 100, 35 and 10 ft.
void autoland_step();
