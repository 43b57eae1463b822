// The panel's changes said once each: the annunciator's modes and flags,
// the autopilot's engage and disconnect and the other lamps at any time;
// a window's new value only in the frames that follow a press (the
// autopilot moves its own targets as it flies, which nobody asked to
// hear), and not the window of the spin button that has focus, whose value
// the screen reader reads as it changes. A window is said as a value, its
// newest text only; a mode or a lamp each time it changes.
import { changesBetween, readPanel } from './panel_readings.js';

/** @import { Announcer } from './announcer.js' */
/** @import { PanelState } from './panel_host.js' */
/** @import { PanelReading } from './panel_readings.js' */

// A press's windows may change in its frame or, where a gauge reads a
// variable the press set, in the next one.
const WINDOW_FRAMES_AFTER_PRESS = 2;
// Changes said as a value, its newest only: the annunciator's thrust column
// shows the selected speed, which a held knob runs through step by step.
const VALUES = new Set(['thrust']);
// A new flight's gauges light their lamps and fill their windows over its
// first frames: read, not said.
const SETTLING_FRAMES = 3;

export class SpokenChanges {
  /**
   * @param {Announcer} announcer
   * @param {() => string | null} focusedWindow the window read as a focused control's value
   */
  constructor(announcer, focusedWindow) {
    this.announcer = announcer;
    this.focusedWindow = focusedWindow;
    /** @type {PanelReading | null} */
    this.last = null;
    this.windowFrames = 0;
    this.settling = SETTLING_FRAMES;
  }

  // A new flight is not a change.
  restart() {
    this.last = null;
    this.windowFrames = 0;
    this.settling = SETTLING_FRAMES;
  }

  /** @param {PanelState} state */
  frame(state) {
    const reading = readPanel(state);
    if (this.settling > 0) {
      this.settling--;
      this.last = reading;
      return;
    }
    if (state.clicks.length) this.windowFrames = WINDOW_FRAMES_AFTER_PRESS;
    const changes = changesBetween(this.last, reading, { windows: this.windowFrames > 0 });
    this.windowFrames = Math.max(0, this.windowFrames - 1);
    const focused = this.focusedWindow();
    for (const [subject, text] of changes) {
      if (subject === focused) continue;
      if (reading.windows.has(subject) || VALUES.has(subject)) this.announcer.say(subject, text);
      else this.announcer.tell(text);
    }
    this.last = reading;
  }
}
