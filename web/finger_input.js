// Fingers (and a pen) on the panel, each followed by its own pointer id so
// that two fingers work two controls at once. A finger that stays within a
// small dead zone is a tap and presses what is under it, as a click does;
// held still on a stepping half it repeats as a held mouse press does. One
// that moves turns a round knob about its centre (one step per 15 degrees,
// clockwise up; a turn that starts on a push area inside the knob presses
// nothing), or drags the pitch wheel along as the mouse does. Nothing is
// pressed when the finger goes down, since only its movement tells a tap
// from a turn. The browser neither scrolls, zooms, selects nor opens a menu
// for a finger on the panel (with `touch-action: none` in style.css).
import { pixelOf } from './panel_geometry.js';
import { across, dragSteps, knobAt, newTurn, pairAt, partnerOf, roundKnobs, stepsDue, turnTo } from './stepping_controls.js';

/** @import { Area } from './panel_host.js' */
/** @import { Point } from './panel_geometry.js' */
/** @import { Knob, KnobPair, Turn } from './stepping_controls.js' */

export const DEAD_ZONE = 10;        // CSS pixels a tap may wander
const HOLD_STILL = DEAD_ZONE / 2;   // a finger that wanders more is turning slowly, not held
export const REPEAT_DELAY_MS = 400;
export const REPEAT_EVERY_MS = 1000 / 8;

/**
 * Whether a pointer event is a finger's or a pen's rather than the mouse's.
 * @param {Event} event
 * @returns {boolean}
 */
export const isFinger = (event) =>
  event instanceof PointerEvent && (event.pointerType === 'touch' || event.pointerType === 'pen');

/**
 * What the fingers need of the pilot's hands (panel_input.js).
 * @typedef {object} FingerHands
 * @property {(event: PointerEvent) => Point} position the panel point under the event, fractional
 * @property {() => Area[]} areas the panel's mouse areas
 * @property {(point: Point) => Area | null} steppingAreaAt a stepping half at a panel pixel
 * @property {(point: Point, area: Area) => boolean} isOn whether a panel pixel reaches the area
 * @property {(point: Point, gauge: string) => boolean} onGauge whether a panel pixel lies on the gauge
 * @property {(point: Point) => boolean} press a press at a panel pixel
 * @property {(area: Area) => boolean} pressArea a press wherever on the area a click reaches it
 * @property {(area: Area, increase: boolean) => void} step a press on a half or its pair's other
 */

/**
 * One finger on the panel. `still` until it leaves the dead zone or is
 * held; then it turns a knob, drags a stepping pair, repeats a held press,
 * or has slid off a push button and does nothing more.
 * @typedef {object} Finger
 * @property {Point} start panel pixels, where it went down
 * @property {Point} startClient CSS pixels
 * @property {'still' | 'turn' | 'drag' | 'hold' | 'slid'} phase
 * @property {Knob<Area> | null} knob the round knob it went down on
 * @property {KnobPair<Area> | null} pair the knob's pair it turns
 * @property {Turn} turn about the knob's centre, counted from the start
 * @property {Area | null} area the stepping half it went down on
 * @property {Point} dragged where a drag was last counted
 * @property {boolean} over a held finger is still on its half
 * @property {ReturnType<typeof setTimeout> | undefined} timer
 */

/**
 * @param {HTMLCanvasElement} canvas the panel
 * @param {FingerHands} hands
 */
export function installFingers(canvas, hands) {
  /** @type {Map<number, Finger>} pointer id -> its finger */
  const fingers = new Map();

  /** @param {Finger} finger */
  function lift(finger) {
    clearTimeout(finger.timer);
    clearInterval(finger.timer);
  }

  // Held still past the delay: one press, then 8 a second while on its half.
  /** @param {Finger} finger */
  function hold(finger) {
    if (finger.phase !== 'still' || !finger.area) return;
    finger.phase = 'hold';
    const point = pixelOf(finger.start);
    if (!hands.press(point)) return;
    finger.timer = setInterval(() => { if (finger.over) hands.press(point); }, REPEAT_EVERY_MS);
  }

  /**
   * Out of the dead zone: what the finger does from now on.
   * @param {Finger} finger
   */
  function moving(finger) {
    finger.phase = finger.pair ? 'turn' : finger.area ? 'drag' : 'slid';
  }

  /**
   * The finger's turn about its knob's centre, on to `point`.
   * @param {Finger} finger
   * @param {Point} point
   */
  function turnOn(finger, point) {
    const { knob } = finger;
    if (knob) finger.turn = turnTo(finger.turn, { x: point.x - knob.centre.x, y: point.y - knob.centre.y }, knob.hub);
  }

  // The steps a turn has earned, on the half of its pair they go to.
  /** @param {Finger} finger */
  function turn(finger) {
    if (!finger.pair) return;
    const due = stepsDue(finger.turn);
    finger.turn = { ...finger.turn, given: finger.turn.given + due };
    const half = due > 0 ? finger.pair.up : finger.pair.down;
    for (let i = 0; i < Math.abs(due); i++) hands.pressArea(half);
  }

  /**
   * Along the pair while on its gauge: lifted off the gauge, no distance counts.
   * @param {Finger} finger
   * @param {Point} point
   */
  function drag(finger, point) {
    const area = finger.area;
    if (!area) return;
    if (!hands.onGauge(pixelOf(point), area.gauge)) {
      finger.dragged = point;
      return;
    }
    const { steps, from } = dragSteps(finger.dragged, point, across(area, partnerOf(hands.areas(), area)));
    finger.dragged = from;
    for (let i = 0; i < Math.abs(steps); i++) hands.step(area, steps > 0);
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!isFinger(event)) return;
    event.preventDefault(); // no mouse events made up after it
    canvas.setPointerCapture(event.pointerId);
    const start = hands.position(event);
    const knob = knobAt(roundKnobs(hands.areas()), start);
    const area = hands.steppingAreaAt(pixelOf(start));
    /** @type {Finger} */
    const finger = {
      start, startClient: { x: event.clientX, y: event.clientY }, phase: 'still', knob,
      pair: knob && pairAt(knob, start), turn: newTurn(), area, dragged: start, over: true, timer: undefined,
    };
    turnOn(finger, start);
    if (area) finger.timer = setTimeout(() => hold(finger), REPEAT_DELAY_MS);
    const before = fingers.get(event.pointerId);
    if (before) lift(before);
    fingers.set(event.pointerId, finger);
  });

  /**
   * The finger where the event finds it.
   * @param {Finger} finger
   * @param {PointerEvent} event
   */
  function follow(finger, event) {
    const point = hands.position(event);
    turnOn(finger, point);
    const wandered = Math.hypot(event.clientX - finger.startClient.x, event.clientY - finger.startClient.y);
    if (finger.phase === 'still' && wandered > HOLD_STILL) clearTimeout(finger.timer);
    if (finger.phase === 'still' && wandered > DEAD_ZONE) moving(finger);
    if (finger.phase === 'turn') turn(finger);
    else if (finger.phase === 'drag') drag(finger, point);
    else if (finger.phase === 'hold' && finger.area) finger.over = hands.isOn(pixelOf(point), finger.area);
  }

  canvas.addEventListener('pointermove', (event) => {
    const finger = fingers.get(event.pointerId);
    if (finger) follow(finger, event);
  });

  canvas.addEventListener('pointerup', (event) => {
    const finger = fingers.get(event.pointerId);
    if (!finger) return;
    fingers.delete(event.pointerId);
    follow(finger, event); // where it lifts is its last move
    lift(finger);
    if (finger.phase === 'still') hands.press(pixelOf(finger.start));
  });

  for (const end of ['pointercancel', 'lostpointercapture']) {
    canvas.addEventListener(end, (event) => {
      const finger = fingers.get(/** @type {PointerEvent} */ (event).pointerId);
      if (!finger) return;
      fingers.delete(/** @type {PointerEvent} */ (event).pointerId);
      lift(finger);
    });
  }

  // A long press opens no menu.
  canvas.addEventListener('contextmenu', (event) => {
    if (fingers.size || isFinger(event)) event.preventDefault();
  });
}
