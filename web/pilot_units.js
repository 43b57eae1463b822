// The simulator's raw units as a pilot reads them: knots, Mach, feet, feet a
// minute, MHz. The raw value stays beside it in the inspector.

/** @import { Variable } from './panel_host.js' */

export const FEET_PER_METRE = 1 / 0.3048;
const FPM_PER_MPS = 60 * FEET_PER_METRE;
const LOC_FULL_SCALE_DEG = 2.5;
const GS_FULL_SCALE_DEG = 0.7;
const NEEDLE_FULL_SCALE = 127;

/**
 * A packed BCD frequency ("0x1030") as MHz ("110.30"); the leading 1 is implied.
 * @param {string | number} packed
 * @returns {string | null} null when the digits are not decimal
 */
export function bcdMegahertz(packed) {
  const digits = Number(packed).toString(16).padStart(4, '0');
  if (!/^[0-9]{4}$/.test(digits)) return null;
  return `1${digits.slice(0, 2)}.${digits.slice(2)}`;
}

const megahertz = (/** @type {string | number} */ packed) => {
  const mhz = bcdMegahertz(packed);
  return mhz ? `${mhz} MHz` : 'not BCD';
};
const signed = (/** @type {number} */ value, digits = 0) => `${value > 0 ? '+' : ''}${value.toFixed(digits)}`;
const flag = (/** @type {number} */ value) => (value > 0 ? 'on' : 'off');

/** @type {Record<string, (value: number) => string>} */
const PILOT = {
  ALERT_GATE_VALUE: (v) => `${(v / 18).toFixed(1)} s`,
  AP_ENGAGED: flag, AP_HDG_HOLD: flag, AP_ALT_HOLD: flag, AP_NAV_HOLD: flag,
  AP_APPROACH_HOLD: flag, AT_ARMED: flag, AT_SPEED_HOLD: flag, AT_MACH_HOLD: flag,
  AT_TAKEOFF_GA: flag, ROLLOUT_ENABLE: flag,
  ROLLOUT_TRIGGER: (v) => (v === 1 ? 'on the ground' : 'in the air'),
  AP_HEADING_TARGET: (v) => `${v.toFixed(0).padStart(3, '0')}°`,
  AIRCRAFT_HEADING: (v) => `${v.toFixed(1)}°`,
  NAV_COURSE: (v) => `${v.toFixed(0).padStart(3, '0')}°`,
  AP_ALTITUDE_TARGET: (v) => `${v.toFixed(0)} ft`,
  AIRCRAFT_ALTITUDE: (v) => `${v.toFixed(0)} ft`,
  AIRCRAFT_ALTITUDE_M: (v) => `${(v * FEET_PER_METRE).toFixed(0)} ft`,
  GROUND_ELEVATION_M256: (v) => `${(v / 256 * FEET_PER_METRE).toFixed(0)} ft`,
  AP_VERTICAL_SPEED: (v) => `${signed(v)} fpm`,
  VERTICAL_SPEED_M256: (v) => `${signed(v / 256 * FPM_PER_MPS)} fpm`,
  AT_SPEED_TARGET: (v) => `${v.toFixed(0)} kt`,
  ROLLOUT_END_VALUE: (v) => `${v.toFixed(0)} kt GS`,
  AT_MACH_TARGET: (v) => `M ${v.toFixed(3)}`,
  AIRCRAFT_MACH: (v) => `M ${(v / 20480).toFixed(3)}`,
  LOC_DEVIATION: (v) => `${signed(v / NEEDLE_FULL_SCALE * LOC_FULL_SCALE_DEG, 2)}° course ${v >= 0 ? 'right' : 'left'}`,
  GS_DEVIATION: (v) => `${signed(v / NEEDLE_FULL_SCALE * GS_FULL_SCALE_DEG, 2)}° ${v >= 0 ? 'above' : 'below'} path`,
  NAV2_FREQUENCY: megahertz,
};

/**
 * The pilot's reading of an inspected variable, or ''.
 * @param {Pick<Variable, 'name' | 'value' | 'set'>} variable
 * @returns {string}
 */
export function pilotReading(variable) {
  const show = PILOT[variable.name];
  if (!show || !variable.set) return '';
  if (typeof variable.value === 'number') return show(variable.value);
  // The radio's packed bytes are the one text with a reading.
  return variable.name === 'NAV2_FREQUENCY' ? megahertz(variable.value) : String(variable.value);
}

/**
 * @typedef {object} FlightReadings
 * @property {number} heading
 * @property {number} altitude_ft
 * @property {number} radio_ft
 * @property {number} mach
 * @property {number} vs_fpm
 * @property {number} loc needle, -1 to 1
 * @property {number} gs needle, -1 to 1
 * @property {number} course
 * @property {string | null} nav2_mhz
 */

/**
 * What the instruments need, in pilot units, from the variables by name.
 * @param {Record<string, number | string | undefined>} byName
 * @returns {FlightReadings}
 */
export function flightReadings(byName) {
  const v = (/** @type {string} */ name) => Number(byName[name] ?? 0);
  return {
    heading: v('AIRCRAFT_HEADING'),
    altitude_ft: v('AIRCRAFT_ALTITUDE'),
    // Height of the reference point over the field: the panel's own reading.
    radio_ft: (v('AIRCRAFT_ALTITUDE_M') - v('GROUND_ELEVATION_M256') / 256) * FEET_PER_METRE,
    mach: v('AIRCRAFT_MACH') / 20480,
    vs_fpm: v('VERTICAL_SPEED_M256') / 256 * FPM_PER_MPS,
    loc: v('LOC_DEVIATION') / NEEDLE_FULL_SCALE,
    gs: v('GS_DEVIATION') / NEEDLE_FULL_SCALE,
    course: v('NAV_COURSE'),
    nav2_mhz: bcdMegahertz(byName.NAV2_FREQUENCY ?? '0x0'),
  };
}
