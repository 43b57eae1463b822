// The panel's stepping controls as a hand works them, worked out from the
// host's mouse areas alone: which areas step a value (a knob's or the pitch
// wheel's half), which half goes with which and which way a pair lies; how
// many steps a drag along a pair gives; the round knobs a finger turns
// (their centres and extents, the pairs they step) and how many steps a
// finger's turn about a knob's centre gives.
import { SPINS } from './panel_readings.js';
import { centreOf, distanceTo, holds, union } from './panel_geometry.js';

/** @import { Area } from './panel_host.js' */
/** @import { SpinControl } from './panel_readings.js' */
/** @import { Point, Rect } from './panel_geometry.js' */

const STEPPING = 0x00200000;        // the area steps a value (a knob's or wheel's half)
export const CURSOR_INCREASE = 1;   // the right or lower half of a pair
export const CURSOR_DECREASE = 2;   // the left or upper half
export const DRAG_STEP = 4;         // gauge pixels of drag per step
export const TURN_STEP = 15;        // degrees of a finger's turn per step
// A pointer's position comes in single precision and the page's boxes in
// sixty-fourths of a pixel: a turn of just 30 degrees may sum a hair short
// of it, and is two steps all the same.
const TURN_SLACK = 0.1;

/** @typedef {Pick<Area, 'kind' | 'gauge' | 'flags' | 'cursor' | 'x' | 'y' | 'width' | 'height'>} PlacedArea */

const flag = (/** @type {PlacedArea} */ area) => Number.parseInt(area.flags, 16) || 0;
/**
 * Whether a press on the area steps a value: a knob's or a wheel's half.
 * @template {PlacedArea} A
 * @param {A | null | undefined} area
 * @returns {area is A}
 */
export function isStepping(area) {
  return !!area && area.kind === 'child' && (flag(area) & STEPPING) !== 0 &&
    (area.cursor === CURSOR_INCREASE || area.cursor === CURSOR_DECREASE);
}

/**
 * The other half of a stepping pair: the nearest stepping area of the same
 * gauge with the opposite cursor.
 * @template {PlacedArea} A
 * @param {A[]} areas
 * @param {PlacedArea} area
 * @returns {A | null}
 */
export function partnerOf(areas, area) {
  /** @type {A | null} */
  let best = null;
  let bestDistance = Infinity;
  const c = centreOf(area);
  for (const other of areas) {
    if (other.gauge !== area.gauge || !isStepping(other) || other.cursor !== 3 - area.cursor) continue;
    const o = centreOf(other);
    const distance = Math.hypot(o.x - c.x, o.y - c.y);
    if (distance < bestDistance) { best = other; bestDistance = distance; }
  }
  return best;
}

/**
 * True when the pair lies across (left and right), false when up and down.
 * @param {PlacedArea} area
 * @param {PlacedArea | null} partner
 * @returns {boolean}
 */
export function across(area, partner) {
  if (!partner) return true;
  const a = centreOf(area);
  const b = centreOf(partner);
  return Math.abs(a.x - b.x) >= Math.abs(a.y - b.y);
}

/**
 * A drag along a pair: one step per DRAG_STEP gauge pixels moved along it,
 * positive toward the right or lower half; and the point the drag counts
 * on from (what was not enough for a step is kept).
 * @param {Point} from where the drag was last counted, in panel pixels
 * @param {Point} to where the pointer is now
 * @param {boolean} lying across (left and right), else up and down
 * @returns {{steps: number, from: Point}}
 */
export function dragSteps(from, to, lying) {
  const moved = lying ? to.x - from.x : to.y - from.y;
  const steps = Math.trunc(moved / DRAG_STEP);
  const used = steps * DRAG_STEP;
  return { steps, from: lying ? { x: from.x + used, y: from.y } : { x: from.x, y: from.y + used } };
}

// ---- round knobs ---------------------------------------------------------------

/** @typedef {Pick<Area, 'kind' | 'gauge' | 'name' | 'x' | 'y' | 'width' | 'height'>} NamedArea */

/**
 * One stepping pair of a round knob, and the rectangle of its two halves.
 * @template {NamedArea} A
 * @typedef {{spin: SpinControl, up: A, down: A, rect: Rect}} KnobPair
 */

/**
 * A round knob: where it lies and its centre, in panel pixels; the pairs it
 * steps (the radio's knob has two, its upper and lower halves); the hub,
 * the radius round the centre where a finger's angle is not read.
 * @template {NamedArea} A
 * @typedef {{name: string, gauge: string, rect: Rect, centre: Point, hub: number, pairs: KnobPair<A>[]}} Knob
 */

/**
 * The stepping pairs of `SPINS` whose two halves the host has, with them.
 * @template {NamedArea} A
 * @param {A[]} areas
 * @returns {{spin: SpinControl, up: A, down: A}[]}
 */
export function hostedSpins(areas) {
  const children = areas.filter((a) => a.kind === 'child');
  const named = (/** @type {string} */ gauge, /** @type {string} */ name) =>
    children.find((a) => a.gauge === gauge && a.name === name);
  return SPINS.flatMap((spin) => {
    const up = named(spin.gauge, spin.up);
    const down = named(spin.gauge, spin.down);
    return up && down ? [{ spin, up, down }] : [];
  });
}

/**
 * The round knobs of `SPINS` whose areas the host has: each one's extent is
 * its parent area (the region of the knob's name), else the union of its
 * pairs' halves.
 * @template {NamedArea} A
 * @param {A[]} areas
 * @returns {Knob<A>[]}
 */
export function roundKnobs(areas) {
  /** @type {Map<string, KnobPair<A>[]>} gauge|knob -> its pairs */
  const pairs = new Map();
  for (const { spin, up, down } of hostedSpins(areas)) {
    if (!spin.knob) continue;
    const key = `${spin.gauge}|${spin.knob}`;
    pairs.set(key, [...(pairs.get(key) ?? []), { spin, up, down, rect: union([up, down]) }]);
  }
  return [...pairs].map(([key, knobPairs]) => {
    const [gauge, name] = key.split('|');
    const region = areas.find((a) => a.kind === 'parent' && a.gauge === gauge && a.name === name);
    const rect = region ?? union(knobPairs.map((p) => p.rect));
    return { name, gauge, rect, centre: centreOf(rect), hub: Math.min(rect.width, rect.height) / 8, pairs: knobPairs };
  });
}

/**
 * The knob a point lies on, if any.
 * @template {NamedArea} A
 * @param {Knob<A>[]} knobs
 * @param {Point} point panel pixels
 * @returns {Knob<A> | null}
 */
export const knobAt = (knobs, point) => knobs.find((knob) => holds(knob.rect, point)) ?? null;

/**
 * The pair a turn that starts at `point` steps: the one whose halves it
 * starts on, or the nearest (a turn from the heading knob's centre).
 * @template {NamedArea} A
 * @param {Knob<A>} knob
 * @param {Point} point
 * @returns {KnobPair<A>}
 */
export function pairAt(knob, point) {
  return knob.pairs.find((pair) => holds(pair.rect, point)) ??
    knob.pairs.reduce((best, pair) => distanceTo(pair.rect, point) < distanceTo(best.rect, point) ? pair : best);
}

/**
 * A finger's turn about a knob's centre: the angle it was last seen at, in
 * degrees (null while it is on the hub), the degrees turned since it went
 * down (clockwise positive: the page's y runs down) and the steps given.
 * @typedef {{angle: number | null, turned: number, given: number}} Turn
 */

/** @returns {Turn} */
export const newTurn = () => ({ angle: null, turned: 0, given: 0 });

/**
 * The turn after the finger moved to (dx, dy) from the centre. On the hub
 * its angle says nothing (a finger crossing the centre would swing it half
 * a turn at once): there the turn waits, and goes on from where the finger
 * comes off it.
 * @param {Turn} turn
 * @param {Point} offset the finger from the centre, panel pixels
 * @param {number} hub
 * @returns {Turn}
 */
export function turnTo(turn, offset, hub) {
  if (Math.hypot(offset.x, offset.y) < hub) return { ...turn, angle: null };
  const angle = Math.atan2(offset.y, offset.x) * 180 / Math.PI;
  if (turn.angle === null) return { ...turn, angle };
  const delta = (angle - turn.angle + 540) % 360 - 180;
  return { ...turn, angle, turned: turn.turned + delta };
}

/**
 * Steps the turn has earned and not yet given: one per TURN_STEP degrees,
 * positive up.
 * @param {Turn} turn
 * @returns {number}
 */
export function stepsDue(turn) {
  const earned = Math.trunc((turn.turned + Math.sign(turn.turned) * TURN_SLACK) / TURN_STEP);
  return earned - turn.given;
}
