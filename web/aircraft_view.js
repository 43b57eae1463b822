// The aircraft as its instruments show it, drawn from its variables: an
// attitude sphere with the localizer and glide-slope needles, the speed tape
// (knots, Mach below), the altitude tape with the vertical speed beside it,
// the heading scale and the radio altitude. The model flies coordinated and
// has no angle of attack: the bank follows from the turn rate and the
// speed, the pitch is the flight path's angle.
import { FEET_PER_METRE, flightReadings } from './pilot_units.js';

/** @import { Aircraft, PanelState } from './panel_host.js' */
/** @import { FlightReadings } from './pilot_units.js' */
/** @typedef {CanvasRenderingContext2D} Context */

const WIDTH = 400;
const HEIGHT = 290;
const PX_PER_DEG_PITCH = 4;
const G = 9.80665;
const MPS_PER_KNOT = 1852 / 3600;

const COLOURS = {
  sky: '#2a6fb5', ground: '#7a4b22', white: '#f2f2f2', dim: '#9aa0a6', frame: '#0b0c0e',
  tape: '#2b2f36', target: '#ff5ed2', symbol: '#ffd400', green: '#3fe06a', amber: '#ffb000',
};

/** @type {WeakMap<HTMLCanvasElement, number>} each watched canvas's laid-out width, CSS pixels */
const laidOutWidths = new WeakMap();
/** @type {Set<() => void>} told when a watched canvas is laid out anew */
const relaidListeners = new Set();
const watcher = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver((entries) => {
  let changed = false;
  for (const entry of entries) {
    const canvas = /** @type {HTMLCanvasElement} */ (entry.target);
    changed ||= laidOutWidths.get(canvas) !== entry.contentRect.width;
    laidOutWidths.set(canvas, entry.contentRect.width);
  }
  if (changed) for (const listener of relaidListeners) listener();
});

/**
 * Tells `listener` whenever a canvas drawn through sizeCanvas is laid out
 * at another width, so that it is drawn again at its new size.
 * @param {() => void} listener
 */
export function whenRelaid(listener) { relaidListeners.add(listener); }

/**
 * How wide the page lays the canvas out, in CSS pixels, without asking the
 * page to lay itself out now: told by a ResizeObserver when it changes.
 * @param {HTMLCanvasElement} canvas
 * @returns {number}
 */
export function laidOutWidth(canvas) {
  let width = laidOutWidths.get(canvas);
  if (width === undefined) {
    width = canvas.clientWidth;
    laidOutWidths.set(canvas, width);
    watcher?.observe(canvas);
  }
  return width;
}

/**
 * The canvas's backing store follows its laid-out width and the screen's
 * pixel ratio, so that lines stay crisp at any size.
 * @param {HTMLCanvasElement} canvas
 * @param {number} width the drawing's, in its own units
 * @param {number} height
 * @returns {Context} drawing in those units
 */
export function sizeCanvas(canvas, width, height) {
  const ratio = window.devicePixelRatio || 1;
  const across = Math.round((laidOutWidth(canvas) || width) * ratio);
  if (canvas.width !== across) {
    canvas.width = across;
    canvas.height = Math.round(across * height / width);
  }
  const scale = canvas.width / width;
  const context = /** @type {Context} */ (canvas.getContext('2d'));
  context.setTransform(scale, 0, 0, scale, 0, 0);
  return context;
}

/**
 * @param {Context} context
 * @param {string} value
 * @param {number} x
 * @param {number} y
 * @param {{size?: number, colour?: string, align?: CanvasTextAlign, bold?: boolean}} [style]
 */
function text(context, value, x, y, { size = 13, colour = COLOURS.white, align = 'center', bold = false } = {}) {
  context.font = `${bold ? 'bold ' : ''}${size}px "Liberation Mono", monospace`;
  context.fillStyle = colour;
  context.textAlign = align;
  context.textBaseline = 'middle';
  context.fillText(value, x, y);
}

/**
 * The scale marks, `step` apart, within `half` of `value`: a bounded list
 * whatever the value (one too large to step past has none).
 * @param {number} value
 * @param {number} half
 * @param {number} step
 * @returns {number[]}
 */
export function marksAround(value, half, step) {
  const first = Math.ceil((value - half) / step) * step;
  const count = Math.floor((value + half - first) / step) + 1;
  if (!Number.isFinite(first) || !(count > 0) || count > 2 * half / step + 2) return [];
  return Array.from({ length: count }, (_, i) => first + i * step);
}

/**
 * The attitude the view draws, from the aircraft's turn rate, speed and vertical speed.
 * @param {Pick<Aircraft, 'ias_kt' | 'turn_rate_dps' | 'on_ground'>} aircraft
 * @param {Pick<FlightReadings, 'altitude_ft' | 'vs_fpm'>} readings
 * @returns {{bank: number, pitch: number}} in degrees
 */
export function attitude(aircraft, readings) {
  const tas = aircraft.ias_kt * (1 + 0.02 * Math.max(readings.altitude_ft, 0) / 1000) * MPS_PER_KNOT;
  const turn = (aircraft.turn_rate_dps || 0) * Math.PI / 180;
  const bank = aircraft.on_ground ? 0 : Math.atan(tas * turn / G) * 180 / Math.PI;
  const climb = readings.vs_fpm / 60 / FEET_PER_METRE;
  const pitch = tas > 1 ? Math.atan2(climb, tas) * 180 / Math.PI : 0;
  return { bank, pitch };
}

/**
 * @typedef {object} Targets
 * @property {number | undefined} speed
 * @property {number | undefined} mach
 * @property {boolean} machHold
 * @property {number | undefined} altitude
 * @property {number | undefined} heading
 */

export class AircraftView {
  /** @param {HTMLCanvasElement} canvas */
  constructor(canvas) {
    this.canvas = canvas;
    /** @type {Record<string, number> | null} what the last draw showed, in pilot units */
    this.shown = null;
    this.drawn = ''; // what the last draw was drawn from
  }

  /**
   * @param {PanelState} state
   * @param {Record<string, number | string>} byName the variables by name
   */
  draw(state, byName) {
    const r = flightReadings(byName);
    const { bank, pitch } = attitude(state.aircraft, r);
    const real = (/** @type {string} */ name) => /** @type {number | undefined} */ (byName[name]);
    /** @type {Targets} */
    const targets = {
      speed: real('AT_SPEED_TARGET'), mach: real('AT_MACH_TARGET'),
      machHold: (real('AT_MACH_HOLD') ?? 0) > 0, altitude: real('AP_ALTITUDE_TARGET'),
      heading: real('AP_HEADING_TARGET'),
    };
    // Drawn again only when something it shows changed (a level flight at
    // a steady speed changes nothing here) or the canvas did.
    const drawn = JSON.stringify([r, bank, pitch, targets, state.aircraft.ias_kt, laidOutWidth(this.canvas),
                                  window.devicePixelRatio]);
    if (drawn === this.drawn) return;
    this.drawn = drawn;
    const context = sizeCanvas(this.canvas, WIDTH, HEIGHT);
    context.fillStyle = COLOURS.frame;
    context.fillRect(0, 0, WIDTH, HEIGHT);
    this.attitudeSphere(context, 200, 118, bank, pitch, r);
    this.speedTape(context, 16, 28, state.aircraft.ias_kt, r.mach, targets);
    this.altitudeTape(context, 306, 28, r.altitude_ft, targets.altitude);
    this.verticalSpeed(context, 372, 28, r.vs_fpm);
    this.headingScale(context, 200, 250, r.heading, targets.heading, r.course);
    text(context, `NAV2 ${r.nav2_mhz ?? '---.--'}`, 10, HEIGHT - 12, { size: 11, colour: COLOURS.green, align: 'left' });
    text(context, `CRS ${String(Math.round(r.course) % 360).padStart(3, '0')}`, WIDTH - 10, HEIGHT - 12,
         { size: 11, colour: COLOURS.green, align: 'right' });
    this.shown = {
      heading: Math.round(r.heading) % 360 || 360,
      altitude_ft: Math.round(r.altitude_ft),
      ias_kt: Math.round(state.aircraft.ias_kt),
      mach: Number(r.mach.toFixed(3)),
      vs_fpm: Math.round(r.vs_fpm / 10) * 10,
      radio_ft: Math.round(r.radio_ft),
      bank_deg: Number(bank.toFixed(1)),
      pitch_deg: Number(pitch.toFixed(1)),
      loc: r.loc, gs: r.gs,
    };
  }

  /**
   * @param {Context} context
   * @param {number} cx
   * @param {number} cy
   * @param {number} bank
   * @param {number} pitch
   * @param {FlightReadings} r
   */
  attitudeSphere(context, cx, cy, bank, pitch, r) {
    const half = 78;
    context.save();
    context.beginPath();
    context.roundRect(cx - half, cy - half, 2 * half, 2 * half, 18);
    context.clip();
    context.translate(cx, cy);
    context.rotate(-bank * Math.PI / 180);
    const horizon = pitch * PX_PER_DEG_PITCH;
    context.fillStyle = COLOURS.sky;
    context.fillRect(-300, -300 + horizon, 600, 300);
    context.fillStyle = COLOURS.ground;
    context.fillRect(-300, horizon, 600, 300);
    context.strokeStyle = COLOURS.white;
    context.lineWidth = 1.5;
    context.beginPath();
    context.moveTo(-300, horizon);
    context.lineTo(300, horizon);
    context.stroke();
    // The pitch ladder: a rung every 2.5 degrees, numbered every 10.
    context.lineWidth = 1;
    for (let deg = -30; deg <= 30; deg += 2.5) {
      if (deg === 0) continue;
      const y = horizon - deg * PX_PER_DEG_PITCH;
      const w = deg % 10 === 0 ? 28 : deg % 5 === 0 ? 16 : 7;
      context.beginPath();
      context.moveTo(-w, y);
      context.lineTo(w, y);
      context.stroke();
      if (deg % 10 === 0) {
        text(context, String(Math.abs(deg)), -w - 10, y, { size: 10 });
        text(context, String(Math.abs(deg)), w + 10, y, { size: 10 });
      }
    }
    context.restore();

    // The bank scale and its pointer.
    context.strokeStyle = COLOURS.white;
    context.lineWidth = 1.5;
    for (const mark of [-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60]) {
      const a = (mark - 90) * Math.PI / 180;
      const inner = mark % 30 === 0 ? half - 12 : half - 7;
      context.beginPath();
      context.moveTo(cx + Math.cos(a) * inner, cy + Math.sin(a) * inner);
      context.lineTo(cx + Math.cos(a) * (half - 1), cy + Math.sin(a) * (half - 1));
      context.stroke();
    }
    context.save();
    context.translate(cx, cy);
    context.rotate(-bank * Math.PI / 180);
    context.fillStyle = COLOURS.white;
    context.beginPath();
    context.moveTo(0, -half + 13);
    context.lineTo(-6, -half + 22);
    context.lineTo(6, -half + 22);
    context.closePath();
    context.fill();
    context.restore();

    // The aircraft symbol, fixed.
    context.strokeStyle = COLOURS.frame;
    context.fillStyle = COLOURS.symbol;
    context.lineWidth = 1;
    for (const side of [-1, 1]) {
      context.beginPath();
      context.rect(cx + side * 22 - (side < 0 ? 34 : 0), cy - 3, 34, 6);
      context.fill();
      context.stroke();
    }
    context.fillRect(cx - 3, cy - 3, 6, 6);

    // Localizer below, glide slope at the right: two dots each side.
    const scale = 56;
    context.strokeStyle = COLOURS.white;
    for (const dot of [-2, -1, 1, 2]) {
      context.beginPath();
      context.arc(cx + dot * scale / 2, cy + half - 10, 3, 0, 2 * Math.PI);
      context.stroke();
      context.beginPath();
      context.arc(cx + half - 10, cy + dot * scale / 2, 3, 0, 2 * Math.PI);
      context.stroke();
    }
    const diamond = (/** @type {number} */ x, /** @type {number} */ y) => {
      context.fillStyle = COLOURS.target;
      context.beginPath();
      context.moveTo(x, y - 6);
      context.lineTo(x + 6, y);
      context.lineTo(x, y + 6);
      context.lineTo(x - 6, y);
      context.closePath();
      context.fill();
    };
    // + LOC: the course lies right; + GS: the aircraft is above the path.
    diamond(cx + Math.max(-1, Math.min(1, r.loc)) * scale, cy + half - 10);
    diamond(cx + half - 10, cy + Math.max(-1, Math.min(1, r.gs)) * scale);

    if (r.radio_ft < 2500) {
      const height = Math.max(0, Math.round(r.radio_ft));
      text(context, `RA ${height}`, cx, cy + half - 28, {
        size: 14, bold: true, colour: r.radio_ft < 500 ? COLOURS.amber : COLOURS.green });
    }
  }

  /**
   * A vertical tape: `value` in the middle of a window of `span` units.
   * @param {Context} context
   * @param {number} x
   * @param {number} y
   * @param {number} width
   * @param {number} height
   * @param {number} value
   * @param {number} span
   * @param {number} step
   * @param {(mark: number) => string} label a major mark's label, '' for a minor one
   * @param {number | undefined} target
   */
  tape(context, x, y, width, height, value, span, step, label, target) {
    context.fillStyle = COLOURS.tape;
    context.fillRect(x, y, width, height);
    context.save();
    context.beginPath();
    context.rect(x, y, width, height);
    context.clip();
    const perUnit = height / span;
    const mid = y + height / 2;
    context.strokeStyle = COLOURS.white;
    context.lineWidth = 1;
    for (const mark of marksAround(value, span / 2, step)) {
      const my = mid - (mark - value) * perUnit;
      const major = label(mark);
      context.beginPath();
      context.moveTo(x + width - (major ? 10 : 5), my);
      context.lineTo(x + width, my);
      context.stroke();
      if (major) text(context, major, x + width / 2 - 5, my, { size: 11 });
    }
    if (target !== undefined && Number.isFinite(target)) {
      const ty = Math.max(y + 4, Math.min(y + height - 4, mid - (target - value) * perUnit));
      context.fillStyle = COLOURS.target;
      context.fillRect(x + width - 6, ty - 4, 6, 8);
    }
    context.restore();
  }

  /**
   * @param {Context} context
   * @param {number} x
   * @param {number} y
   * @param {number} width
   * @param {string} value
   */
  readout(context, x, y, width, value) {
    context.fillStyle = COLOURS.frame;
    context.strokeStyle = COLOURS.white;
    context.lineWidth = 1.5;
    context.fillRect(x, y - 11, width, 22);
    context.strokeRect(x, y - 11, width, 22);
    text(context, value, x + width / 2, y, { size: 15, bold: true });
  }

  /**
   * @param {Context} context
   * @param {number} x
   * @param {number} y
   * @param {number} ias
   * @param {number} mach
   * @param {Targets} targets
   */
  speedTape(context, x, y, ias, mach, targets) {
    const target = targets.machHold && ias > 1 && mach > 0 ? ias * Number(targets.mach) / mach : targets.speed;
    this.tape(context, x, y, 62, 180, ias, 80, 5, (m) => (m % 20 === 0 && m >= 0 ? String(m) : ''), target);
    this.readout(context, x, y + 90, 62, String(Math.round(ias)));
    text(context, `M ${mach.toFixed(3).replace(/^0/, '')}`, x + 31, y + 192, { size: 12, colour: COLOURS.green });
  }

  /**
   * @param {Context} context
   * @param {number} x
   * @param {number} y
   * @param {number} altitude
   * @param {number | undefined} target
   */
  altitudeTape(context, x, y, altitude, target) {
    this.tape(context, x, y, 62, 180, altitude, 800, 100, (m) => (m % 500 === 0 ? String(m) : ''), target);
    this.readout(context, x - 4, y + 90, 70, String(Math.round(altitude)));
    if (target !== undefined && Number.isFinite(target)) {
      text(context, String(Math.round(target)), x + 31, y - 9, { size: 11, colour: COLOURS.target });
    }
  }

  /**
   * The vertical speed: a pointer on a scale of +-6000 fpm, fine near zero.
   * @param {Context} context
   * @param {number} x
   * @param {number} y
   * @param {number} fpm
   */
  verticalSpeed(context, x, y, fpm) {
    const height = 180;
    const mid = y + height / 2;
    context.fillStyle = COLOURS.tape;
    context.fillRect(x, y, 18, height);
    const place = (/** @type {number} */ v) => mid - Math.sign(v) * Math.min(1, Math.sqrt(Math.abs(v) / 6000)) * (height / 2 - 6);
    context.strokeStyle = COLOURS.dim;
    for (const v of [-6000, -2000, -1000, -500, 0, 500, 1000, 2000, 6000]) {
      context.beginPath();
      context.moveTo(x, place(v));
      context.lineTo(x + 5, place(v));
      context.stroke();
    }
    context.strokeStyle = COLOURS.green;
    context.lineWidth = 2;
    context.beginPath();
    context.moveTo(x + 18, mid);
    context.lineTo(x + 2, place(fpm));
    context.stroke();
    if (Math.abs(fpm) >= 100) {
      text(context, String(Math.round(fpm / 10) * 10), x + 9, fpm > 0 ? y - 9 : y + height + 9,
           { size: 10, colour: COLOURS.green });
    }
  }

  /**
   * A heading scale 50 degrees wide, the heading boxed at the top.
   * @param {Context} context
   * @param {number} cx
   * @param {number} y
   * @param {number} heading
   * @param {number | undefined} target
   * @param {number} course
   */
  headingScale(context, cx, y, heading, target, course) {
    const width = 210;
    const perDeg = width / 50;
    context.fillStyle = COLOURS.tape;
    context.fillRect(cx - width / 2, y - 12, width, 36);
    context.save();
    context.beginPath();
    context.rect(cx - width / 2, y - 12, width, 36);
    context.clip();
    context.strokeStyle = COLOURS.white;
    context.lineWidth = 1;
    const offset = (/** @type {number} */ deg) => ((deg - heading + 540) % 360) - 180;
    for (const deg of marksAround(heading, 27, 5)) {
      const mark = ((deg % 360) + 360) % 360;
      const mx = cx + offset(mark) * perDeg;
      context.beginPath();
      context.moveTo(mx, y + 24);
      context.lineTo(mx, y + (mark % 10 === 0 ? 14 : 19));
      context.stroke();
      if (mark % 10 === 0) text(context, String(mark / 10 || 36).padStart(2, '0'), mx, y + 5, { size: 11 });
    }
    if (target !== undefined && Number.isFinite(target)) {
      const tx = cx + Math.max(-25, Math.min(25, offset(target))) * perDeg;
      context.fillStyle = COLOURS.target;
      context.fillRect(tx - 5, y + 18, 10, 6);
    }
    const kx = cx + offset(course) * perDeg;
    context.strokeStyle = COLOURS.green;
    context.setLineDash([3, 2]);
    context.beginPath();
    context.moveTo(kx, y - 12);
    context.lineTo(kx, y + 24);
    context.stroke();
    context.setLineDash([]);
    context.restore();
    this.readout(context, cx - 24, y - 24, 48, String(Math.round(heading) % 360 || 360).padStart(3, '0'));
  }
}
