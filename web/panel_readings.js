// The panel as a pilot reads it aloud: each window's lit text ("HDG 220",
// "ALT 10000", "NAV2 110.30"), each lamp on or off, the annunciator's four
// columns and its flags; and what changed between two frames, said once.
// Only the host's element texts, colours, hidden bits and icon results are
// read, by the elements' declared names.

/** @import { Element, PanelState } from './panel_host.js' */

/** The lamp (or switch, or frame) of a push control: the element, and the control's name. */
export const LAMPS = Object.freeze([
  { gauge: 'Tessel_AP', element: 'ApOnSwitch', control: 'AP ON' },
  { gauge: 'Tessel_AP', element: 'AutoThrotSwitch', control: 'AUTO THROT' },
  { gauge: 'Tessel_AP', element: 'AltHoldLamp', control: 'ALT HOLD' },
  { gauge: 'Tessel_AP', element: 'VorLocLamp', control: 'VOR LOC' },
  { gauge: 'Tessel_AP', element: 'IlsLamp', control: 'ILS' },
  { gauge: 'Tessel_AP', element: 'SpdSelLamp', control: 'SPD SEL' },
  { gauge: 'Tessel_AP', element: 'MachSelLamp', control: 'MACH SEL' },
  { gauge: 'Tessel_AP', element: 'VertSpdLamp', control: 'VERT SPD' },
  { gauge: 'Tessel_AP', element: 'TurbLamp', control: 'TURB' },
  { gauge: 'Tessel_AP', element: 'EprLimLamp', control: 'EPR LIM' },
  { gauge: 'Tessel_AP', element: 'AutoLandLamp', control: 'AUTO LAND' },
  { gauge: 'Tessel_FMA', element: 'ButtonFrameOverlay', control: 'Display switch' },
  { gauge: 'Tessel_NAV2', element: 'IdButtonFrame', control: 'ID button' },
]);

/**
 * A stepped control: the two areas that step it (as the host names them),
 * the window it sets, and the round knob it turns with, by the name of its
 * region where the host has one (the radio's two pairs are one knob); the
 * pitch wheel is no knob, a finger drags it along.
 * @typedef {{gauge: string, name: string, down: string, up: string, window: string, knob?: string}} SpinControl
 */

/** @type {readonly SpinControl[]} */
export const SPINS = Object.freeze([
  { gauge: 'Tessel_AP', name: 'SPD/MACH knob', window: 'speed window', knob: 'SPD/MACH knob',
    down: 'SPD/MACH knob left (decrease)', up: 'SPD/MACH knob right (increase)' },
  { gauge: 'Tessel_AP', name: 'Pitch wheel', window: 'vertical-speed window',
    down: 'Pitch wheel top (nose down)', up: 'Pitch wheel bottom (nose up)' },
  { gauge: 'Tessel_AP', name: 'Altitude knob', window: 'altitude window', knob: 'Altitude knob',
    down: 'Altitude knob left (down)', up: 'Altitude knob right (up)' },
  { gauge: 'Tessel_AP', name: 'HDG knob', window: 'heading window', knob: 'HDG knob',
    down: 'HDG knob left (decrease)', up: 'HDG knob right (increase)' },
  { gauge: 'Tessel_NAV2', name: 'NAV2 knob MHz', window: 'frequency window', knob: 'NAV2 knob',
    down: 'NAV2 knob upper left (MHz down)', up: 'NAV2 knob upper right (MHz up)' },
  { gauge: 'Tessel_NAV2', name: 'NAV2 knob 50 kHz', window: 'frequency window', knob: 'NAV2 knob',
    down: 'NAV2 knob lower left (50 kHz down)', up: 'NAV2 knob lower right (50 kHz up)' },
]);

// The annunciator's colours (0x00BBGGRR): yellow is armed or selected;
// red marks the dashes of no mode; the near-black blank is a dark display.
const YELLOW = 0xFFFF;
const RED = 0xFF;
const BLANK = 0x20302;

const FMA_COLUMNS = Object.freeze([
  { column: 'thrust', top: 'ThrustModeWindow', bottom: 'ThrustStateWindow' },
  { column: 'altitude', top: 'AltitudeModeWindow', bottom: 'AltitudeStateWindow' },
  { column: 'lateral', top: 'LateralModeWindow', bottom: 'LateralStateWindow' },
  { column: 'vertical', top: 'VerticalModeWindow', bottom: 'VerticalStateWindow' },
]);

/**
 * One thing a pilot reads: its gauge, what it is (stable from frame to
 * frame: "heading window", "lateral", "AP flag") and what it says now.
 * @typedef {{gauge: string, subject: string, text: string}} Reading
 */

/**
 * The gauge's element by its declared name.
 * @param {PanelState} state
 * @param {string} gauge
 * @param {string} name
 * @returns {Element | undefined}
 */
export function elementNamed(state, gauge, name) {
  return state.gauges.find((g) => g.name === gauge)?.elements.find((e) => e.name === name);
}

/**
 * A window's lit characters: '=' marks a place left unlit.
 * @param {string} text
 * @returns {string}
 */
export const litText = (text) => text.replaceAll('=', '').trim();

/**
 * Whether a lamp is lit: an icon drawn in its lit (or second) image, or a
 * shown overlay. Null when the gauge has no such element.
 * @param {PanelState} state
 * @param {{gauge: string, element: string}} lamp
 * @returns {boolean | null}
 */
export function lampLit(state, lamp) {
  const element = elementNamed(state, lamp.gauge, lamp.element);
  if (!element) return null;
  if (element.kind === 'icon') return (element.result ?? -1) > 0;
  return !element.hidden;
}

/**
 * The autopilot panel's windows as they read: the heading, the mode
 * letter, the vertical speed with its sign, the altitude and the speed or
 * Mach. A window with no place lit reads "blank".
 * @param {PanelState} state
 * @returns {Reading[]}
 */
function autopilotReadings(state) {
  const text = (/** @type {string} */ name) => litText(elementNamed(state, 'Tessel_AP', name)?.text ?? '');
  if (!elementNamed(state, 'Tessel_AP', 'HeadingWindow')) return [];
  const or = (/** @type {string} */ lit) => lit || 'blank';
  const speed = text('SpeedWindow');
  /** @type {Reading[]} */
  const readings = [
    { gauge: 'Tessel_AP', subject: 'speed window', text: speed.startsWith('.') ? `MACH ${speed}` : `SPD ${or(speed)}` },
    { gauge: 'Tessel_AP', subject: 'heading window', text: `HDG ${or(text('HeadingWindow'))}` },
    { gauge: 'Tessel_AP', subject: 'vertical-speed window', text: `V/S ${text('VsSignWindow')}${or(text('VsWindow'))}` },
    { gauge: 'Tessel_AP', subject: 'altitude window', text: `ALT ${or(text('AltitudeWindow'))}` },
  ];
  const letter = text('ModeLetterWindow');
  if (letter) readings.splice(2, 0, { gauge: 'Tessel_AP', subject: 'mode letter', text: `mode ${letter}` });
  return readings;
}

/**
 * The annunciator by column ("lateral LOC CAP"; "in yellow" while armed),
 * or one reading when its display is dark; then its flags that show.
 * @param {PanelState} state
 * @returns {Reading[]}
 */
function annunciatorReadings(state) {
  const window = (/** @type {string} */ name) => elementNamed(state, 'Tessel_FMA', name);
  if (!window('LateralModeWindow')) return [];
  const colour = (/** @type {Element | undefined} */ e) => Number.parseInt(e?.color ?? '0', 16);
  /** @type {Reading[]} */
  const readings = [];
  const windows = FMA_COLUMNS.flatMap((c) => [window(c.top), window(c.bottom)]);
  if (windows.every((e) => colour(e) === BLANK)) {
    readings.push({ gauge: 'Tessel_FMA', subject: 'annunciator', text: 'annunciator dark' });
  } else {
    for (const { column, top, bottom } of FMA_COLUMNS) {
      const lit = [window(top), window(bottom)].filter((e) => e && colour(e) !== RED && colour(e) !== BLANK);
      // Dashes are no mode and dots a blank, whatever their colour.
      const words = lit.map((e) => (e?.text ?? '').trim()).filter((word) => word && !/^(-+|\.+)$/.test(word));
      const yellow = lit.some((e) => colour(e) === YELLOW);
      const text = words.length ? `${column} ${words.join(' ')}${yellow ? ' in yellow' : ''}` : `${column} no mode`;
      readings.push({ gauge: 'Tessel_FMA', subject: column, text });
    }
  }
  for (const [element, flag] of [['ApFlagOverlay', 'AP flag'], ['ThrottleFlagOverlay', 'THROTTLE flag']]) {
    const overlay = window(element);
    if (overlay) readings.push({ gauge: 'Tessel_FMA', subject: flag, text: overlay.hidden ? `no ${flag}` : flag });
  }
  return readings;
}

/**
 * @param {PanelState} state
 * @returns {Reading[]}
 */
function radioReadings(state) {
  const window = elementNamed(state, 'Tessel_NAV2', 'FrequencyWindow');
  return window ? [{ gauge: 'Tessel_NAV2', subject: 'frequency window', text: `NAV2 ${litText(window.text ?? '') || 'blank'}` }] : [];
}

/**
 * Every window of the panel as it reads now, gauge by gauge.
 * @param {PanelState} state
 * @returns {Reading[]}
 */
export function windowReadings(state) {
  return [...annunciatorReadings(state), ...autopilotReadings(state), ...radioReadings(state)];
}

/**
 * What a lamp's change says: the autopilot engages and disconnects; a
 * lamp goes on or off.
 * @param {string} control
 * @param {boolean} lit
 * @returns {string}
 */
export function lampText(control, lit) {
  if (control === 'AP ON') return lit ? 'autopilot engaged' : 'autopilot disconnected';
  return `${control} ${lit ? 'on' : 'off'}`;
}

/**
 * The panel's readings that matter to a pilot between two frames, keyed by
 * subject: the annunciator (its columns, its flags, dark), the lamps, and
 * the autopilot's and radio's windows.
 * @typedef {{announced: Map<string, string>, windows: Map<string, string>}} PanelReading
 */

/**
 * @param {PanelState} state
 * @returns {PanelReading}
 */
export function readPanel(state) {
  /** @type {Map<string, string>} */
  const announced = new Map();
  /** @type {Map<string, string>} */
  const windows = new Map();
  for (const reading of windowReadings(state)) {
    (reading.gauge === 'Tessel_FMA' ? announced : windows).set(reading.subject, reading.text);
  }
  for (const lamp of LAMPS) {
    const lit = lampLit(state, lamp);
    if (lit !== null) announced.set(lamp.control, lampText(lamp.control, lit));
  }
  return { announced, windows };
}

/**
 * What changed from `before` to `after`, as said once: the annunciator and
 * the lamps always; the windows only when `windows` is true (after a press:
 * the autopilot moves its own targets as it flies, which nobody asked to
 * hear). A dark annunciator says so once, not its four columns.
 * @param {PanelReading | null} before
 * @param {PanelReading} after
 * @param {{windows: boolean}} options
 * @returns {Map<string, string>} subject -> what to say
 */
export function changesBetween(before, after, { windows }) {
  /** @type {Map<string, string>} */
  const changes = new Map();
  if (!before) return changes;
  for (const [subject, text] of after.announced) {
    if (before.announced.get(subject) !== text) changes.set(subject, text);
  }
  if (windows) {
    for (const [subject, text] of after.windows) {
      if (before.windows.get(subject) !== text) changes.set(subject, text);
    }
  }
  return changes;
}
