// The approach from above, north up: the runway from its threshold, the
// localizer course out from its antenna, the glide path's touchdown point,
// the aircraft pointing along its heading and the track it has flown. The
// range steps so that the aircraft and the threshold both stay in view.
import { laidOutWidth, sizeCanvas } from './aircraft_view.js';
import { bcdMegahertz } from './pilot_units.js';

/** @import { Aircraft, PanelState } from './panel_host.js' */
/** @typedef {[number, number]} Metres east and north of the threshold */

const WIDTH = 400;
const HEIGHT = 290;
const METRES_PER_NM = 1852;
const RANGES_NM = [1, 2, 5, 10, 20, 40, 80, 160];
// The model says only that the localizer lies beyond the runway's far end.
const RUNWAY_LENGTH_M = 3000;
const LOCALIZER_RANGE_NM = 25;
const TRACK_POINTS = 3000;
const TRACK_EVERY_TICKS = 6;

export class ApproachMap {
  /** @param {HTMLCanvasElement} canvas */
  constructor(canvas) {
    this.canvas = canvas;
    /** @type {Metres[]} */
    this.track = [];
    this.lastTick = -1;
    /** @type {Record<string, number> | null} the aircraft as last drawn: canvas point (CSS pixels), range */
    this.shown = null;
    this.drawn = ''; // what the last draw was drawn from
  }

  reset() {
    this.track = [];
    this.lastTick = -1;
    this.drawn = '';
  }

  /** @param {Aircraft} aircraft */
  remember(aircraft) {
    // A new flight or a restored one starts its own track.
    if (aircraft.tick < this.lastTick) this.reset();
    if (this.lastTick >= 0 && aircraft.tick - this.lastTick < TRACK_EVERY_TICKS) return;
    this.lastTick = aircraft.tick;
    this.track.push([aircraft.east_m, aircraft.north_m]);
    if (this.track.length > TRACK_POINTS) this.track.splice(0, this.track.length - TRACK_POINTS);
  }

  /** @param {PanelState} state */
  draw(state) {
    const a = state.aircraft;
    const field = state.airfield;
    this.remember(a);

    // Centred between the threshold and the aircraft, at the smallest range that holds both.
    /** @type {Metres} */
    const centre = [a.east_m / 2, a.north_m / 2];
    const needed = Math.hypot(a.east_m, a.north_m) / 2 / METRES_PER_NM * 1.25 + 0.5;
    const range = RANGES_NM.find((nm) => nm >= needed) ?? RANGES_NM[RANGES_NM.length - 1];
    const perMetre = (Math.min(WIDTH, HEIGHT) / 2 - 14) / (range * METRES_PER_NM);
    // Drawn again only when the picture would move by an eighth of a pixel
    // or more: far out, the aircraft takes seconds to move one.
    const eighths = (/** @type {number} */ metres) => Math.round(metres * perMetre * 8);
    const distance = Math.hypot(a.east_m, a.north_m) / METRES_PER_NM;
    const drawn = JSON.stringify([range, eighths(a.east_m), eighths(a.north_m), Math.round(a.heading_deg * 10),
                                  distance.toFixed(1),
                                  this.track.length, field, laidOutWidth(this.canvas), window.devicePixelRatio]);
    if (drawn === this.drawn) return;
    this.drawn = drawn;
    const context = sizeCanvas(this.canvas, WIDTH, HEIGHT);
    context.fillStyle = '#0b0c0e';
    context.fillRect(0, 0, WIDTH, HEIGHT);
    /** @type {(point: Metres) => [number, number]} the canvas point */
    const at = ([east, north]) => [WIDTH / 2 + (east - centre[0]) * perMetre,
                                   HEIGHT / 2 - (north - centre[1]) * perMetre];
    /** @type {(metres: number, course: number) => Metres} */
    const along = (metres, course) => [metres * Math.sin(course * Math.PI / 180),
                                       metres * Math.cos(course * Math.PI / 180)];
    const course = field.runway_course_deg;

    // Range ring around the centre.
    context.strokeStyle = '#30343b';
    context.lineWidth = 1;
    context.beginPath();
    context.arc(WIDTH / 2, HEIGHT / 2, range * METRES_PER_NM * perMetre, 0, 2 * Math.PI);
    context.stroke();

    // The localizer course, out from the antenna past the runway's far end.
    const antenna = along(field.localizer_past_threshold_m, course);
    const outer = along(-LOCALIZER_RANGE_NM * METRES_PER_NM, course);
    context.strokeStyle = '#ff5ed2';
    context.setLineDash([8, 5]);
    context.beginPath();
    context.moveTo(...at(antenna));
    context.lineTo(...at(outer));
    context.stroke();
    context.setLineDash([]);

    // The runway, at least a few pixels wide at any range.
    const end = along(RUNWAY_LENGTH_M, course);
    context.strokeStyle = '#e8e8e8';
    context.lineWidth = Math.max(3, 45 * perMetre);
    context.beginPath();
    context.moveTo(...at([0, 0]));
    context.lineTo(...at(end));
    context.stroke();
    const touchdown = at(along(field.glide_point_past_threshold_m, course));
    context.fillStyle = '#3fe06a';
    context.fillRect(touchdown[0] - 2, touchdown[1] - 2, 4, 4);

    // The track flown.
    if (this.track.length > 1) {
      context.strokeStyle = '#3fa7e0';
      context.lineWidth = 1.5;
      context.beginPath();
      context.moveTo(...at(this.track[0]));
      for (const point of this.track.slice(1)) context.lineTo(...at(point));
      context.lineTo(...at([a.east_m, a.north_m]));
      context.stroke();
    }

    // The aircraft, nose along its heading.
    const [x, y] = at([a.east_m, a.north_m]);
    context.save();
    context.translate(x, y);
    context.rotate(a.heading_deg * Math.PI / 180);
    context.fillStyle = '#ffd400';
    context.beginPath();
    context.moveTo(0, -9);
    context.lineTo(6, 7);
    context.lineTo(0, 3);
    context.lineTo(-6, 7);
    context.closePath();
    context.fill();
    context.restore();

    // North arrow, scale, what is where.
    context.font = '11px "Liberation Mono", monospace';
    context.textBaseline = 'top';
    context.fillStyle = '#9aa0a6';
    context.textAlign = 'left';
    context.fillText(`N↑  ${range} nm`, 8, 8);
    context.textAlign = 'right';
    context.fillText(`RWY ${Math.round(course / 10)}  ${distance.toFixed(1)} nm`, WIDTH - 8, 8);
    context.textBaseline = 'bottom';
    context.fillText(`ILS ${bcdMegahertz(field.ils_frequency)}`, WIDTH - 8, HEIGHT - 8);

    this.shown = { x, y, range_nm: range, heading: a.heading_deg, track_points: this.track.length };
  }
}
