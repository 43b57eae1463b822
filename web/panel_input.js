// The pilot's hands on the panel: a click presses the area under it; on a
// stepping area (a knob's or the pitch wheel's half) the mouse wheel steps
// once per notch, a held press repeats, and a drag steps by distance; a
// finger taps, turns a knob and drags the wheel (finger_input.js); the
// keyboard works the main controls of the gauges shown while the panel has
// focus. Every press goes through one place, which queues it on the flight
// (a `click` at the gauge pixel) or, while the built-in flight plays, holds
// it off.
import { installFingers, isFinger, REPEAT_DELAY_MS, REPEAT_EVERY_MS } from './finger_input.js';
import { pixelOf } from './panel_geometry.js';
import { CURSOR_DECREASE, CURSOR_INCREASE, across, dragSteps, isStepping, partnerOf } from './stepping_controls.js';

/** @import { Area } from './panel_host.js' */
/** @import { PanelApi } from './panel_api.js' */
/** @import { FlightCore } from './flight_core.js' */
/** @import { createControlHelp } from './control_help.js' */
/** @import { Point } from './panel_geometry.js' */

const WHEEL_NOTCH_PX = 100;         // what one notch scrolls in pixel mode

/**
 * Keys for the main controls: the control's name as the host gives it; a
 * key without a label is another spelling of the one before it.
 * @type {{key: string, label?: string, control: string}[]}
 */
export const KEYS = [
  { key: 'ArrowLeft', label: '←', control: 'HDG knob left (decrease)' },
  { key: 'ArrowRight', label: '→', control: 'HDG knob right (increase)' },
  { key: 'ArrowDown', label: '↓', control: 'Altitude knob left (down)' },
  { key: 'ArrowUp', label: '↑', control: 'Altitude knob right (up)' },
  { key: 'PageUp', label: 'Page Up', control: 'Pitch wheel top (nose down)' },
  { key: 'PageDown', label: 'Page Down', control: 'Pitch wheel bottom (nose up)' },
  { key: '-', label: '-', control: 'SPD/MACH knob left (decrease)' },
  { key: '+', label: '+ (or =)', control: 'SPD/MACH knob right (increase)' },
  { key: '=', control: 'SPD/MACH knob right (increase)' },
  { key: 'a', label: 'A', control: 'AP ON' },
  { key: 't', label: 'T', control: 'AUTO THROT' },
  { key: 'h', label: 'H', control: 'ALT HOLD' },
  { key: 'v', label: 'V', control: 'VERT SPD' },
  { key: 's', label: 'S', control: 'SPD SEL' },
  { key: 'm', label: 'M', control: 'MACH SEL' },
  { key: 'n', label: 'N', control: 'VOR LOC' },
  { key: 'i', label: 'I', control: 'ILS' },
  { key: 'l', label: 'L', control: 'AUTO LAND' },
  { key: 'y', label: 'Y', control: 'HDG knob upper centre (sync)' },
];

/**
 * What the hands need of the panel view: the flight, once there, its areas
 * and the gauge shown alone ('' for the whole panel).
 * @typedef {object} InputPage
 * @property {FlightCore | null} core
 * @property {Area[]} areas
 * @property {string} gauge
 */

/**
 * @param {InputPage} page
 * @param {HTMLCanvasElement} canvas the panel
 * @param {object} hooks
 * @param {(event: MouseEvent) => Point} hooks.panelPosition the panel point under a mouse event, fractional
 * @param {ReturnType<typeof createControlHelp>} hooks.explain
 * @returns {{pressArea(area: Area): boolean}} the hands, for the panel's other controls
 */
export function installPanelInput(page, canvas, { panelPosition, explain }) {
  const panelPoint = (/** @type {MouseEvent} */ event) => pixelOf(panelPosition(event));
  const api = () => page.core && page.core.mode !== 'idle' ? page.core.api : null;
  const areaAt = (/** @type {string} */ gauge, /** @type {number} */ position) =>
    page.areas.find((a) => a.gauge === gauge && a.position === position && a.kind === 'child');

  /**
   * A panel pixel inside `area` that a click reaches it at.
   * @param {PanelApi} host
   * @param {Area} area
   * @returns {Point | null}
   */
  function pointIn(host, area) {
    const spots = [{ x: Math.floor(area.x + area.width / 2), y: Math.floor(area.y + area.height / 2) }];
    for (let y = area.y; y < area.y + area.height; y += 2) {
      for (let x = area.x; x < area.x + area.width; x += 2) spots.push({ x, y });
    }
    return spots.find((spot) => {
      const hit = host.areaAt(spot.x, spot.y);
      return hit && hit.gauge === area.gauge && hit.position === area.position;
    }) ?? null;
  }

  /**
   * One press at a panel pixel, as a pilot's finger: what the state says
   * about it first, then the press, queued on the flight as `click` at the
   * gauge pixel there.
   * @param {Point} point
   * @returns {boolean} whether the flight took it
   */
  function press(point) {
    const core = page.core;
    if (!core || core.mode === 'idle') return false;
    if (core.mode === 'playing') {
      explain.say('Clicks are held off while the built-in flight plays: it checks what its own clicks do.');
      return false;
    }
    const at = core.api.pointAt(point.x, point.y);
    if (!at) return false;
    const hit = core.api.areaAt(point.x, point.y);
    const before = hit ? explain.beforePress(hit, core.api) : null;
    if (core.press(at.gauge, at.x, at.y)) return false;
    if (before) explain.afterPress(before);
    return true;
  }

  /**
   * A press on a stepping area or its pair's other half.
   * @param {Area} area
   * @param {boolean} increase
   */
  function step(area, increase) {
    const host = api();
    if (!host) return;
    const partner = partnerOf(page.areas, area);
    const wanted = increase ? CURSOR_INCREASE : CURSOR_DECREASE;
    const target = area.cursor === wanted ? area : partner && partner.cursor === wanted ? partner : null;
    const point = target && pointIn(host, target);
    if (point) press(point);
  }

  /**
   * Whether a click at a panel pixel reaches the area.
   * @param {Point} point
   * @param {Area} area
   * @returns {boolean}
   */
  function isOn(point, area) {
    const hit = api()?.areaAt(point.x, point.y);
    return !!hit && hit.gauge === area.gauge && hit.position === area.position;
  }

  /**
   * Whether a panel pixel lies on the gauge.
   * @param {Point} point
   * @param {string} gauge
   * @returns {boolean}
   */
  const onGauge = (point, gauge) => api()?.pointAt(point.x, point.y)?.gauge === gauge;

  /**
   * @param {Point} point
   * @returns {Area | null}
   */
  function steppingAreaAt(point) {
    const host = api();
    const hit = host && host.areaAt(point.x, point.y);
    const area = hit && areaAt(hit.gauge, hit.position);
    return isStepping(area) ? area : null;
  }

  // ---- the wheel: one step per notch, the way the wheel turns. Rolled
  // away from the pilot it raises a knob (or turns a pair that lies up and
  // down toward its upper half).
  let wheelPixels = 0;
  canvas.addEventListener('wheel', (event) => {
    if (!api()) return;
    const area = steppingAreaAt(panelPoint(event));
    if (!area) return;
    event.preventDefault();
    const delta = event.deltaY !== 0 ? event.deltaY : event.deltaX;
    let notches = 0;
    if (event.deltaMode === WheelEvent.DOM_DELTA_PIXEL && Math.abs(delta) < WHEEL_NOTCH_PX / 2) {
      // A touchpad's small steps add up to notches.
      wheelPixels += delta;
      while (Math.abs(wheelPixels) >= WHEEL_NOTCH_PX) {
        notches += Math.sign(wheelPixels);
        wheelPixels -= Math.sign(wheelPixels) * WHEEL_NOTCH_PX;
      }
    } else {
      const size = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? 3
        : event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 1 : WHEEL_NOTCH_PX;
      notches = Math.sign(delta) * Math.max(1, Math.round(Math.abs(delta) / size));
      wheelPixels = 0;
    }
    const lying = across(area, partnerOf(page.areas, area));
    for (let i = 0; i < Math.abs(notches); i++) {
      const away = notches < 0;
      step(area, lying ? away : !away);
    }
  }, { passive: false });

  // ---- press, hold and drag. A push button takes its one click on the
  /**
   * click event; a stepping area steps at once on the press. A held press
   * repeats while the pointer stays on its area, as a finger that slides
   * off a button lets it go; a drag steps while the pointer is on the
   * knob's gauge, so that letting go far away turns nothing more.
   * A press held on a stepping area: where the drag was last counted (panel
   * pixels), the repeat's timer, whether it drags and whether it is over
   * its area.
   * @typedef {{area: Area, last: Point, timer: ReturnType<typeof setTimeout> | undefined,
   *            dragging: boolean, over: boolean}} Hold
   */
  /** @type {Hold | null} */
  let held = null;
  let swallowClick = false; // the press has stepped already: its click is not another
  function release() {
    if (!held) return;
    clearTimeout(held.timer);
    clearInterval(held.timer);
    held = null;
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (isFinger(event)) return;
    swallowClick = false; // a press whose click never came
    if (event.button !== 0) return;
    const point = panelPoint(event);
    const area = steppingAreaAt(point);
    if (!area) return;
    canvas.setPointerCapture(event.pointerId);
    release();
    /** @type {Hold} */
    const hold = { area, last: panelPosition(event), dragging: false, timer: undefined, over: true };
    held = hold;
    if (!press(point)) return;
    hold.timer = setTimeout(() => {
      if (!held || held.dragging) return;
      held.timer = setInterval(() => { if (held && !held.dragging && held.over) press(point); }, REPEAT_EVERY_MS);
    }, REPEAT_DELAY_MS);
  });

  canvas.addEventListener('pointermove', (event) => {
    if (!held || isFinger(event)) return;
    const position = panelPosition(event);
    const point = pixelOf(position);
    held.over = isOn(point, held.area);
    if (!onGauge(point, held.area.gauge)) {
      held.last = position; // off the gauge: no distance counts
      return;
    }
    const { steps, from } = dragSteps(held.last, position, across(held.area, partnerOf(page.areas, held.area)));
    if (steps === 0) return;
    if (!held.dragging) {
      held.dragging = true;
      clearTimeout(held.timer);
      clearInterval(held.timer);
    }
    for (let i = 0; i < Math.abs(steps); i++) step(held.area, steps > 0);
    held.last = from;
  });

  for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    canvas.addEventListener(end, (event) => {
      if (isFinger(event)) return;
      if (held) swallowClick = true;
      release();
    });
  }

  canvas.addEventListener('click', (event) => {
    if (isFinger(event)) return; // its tap was pressed as it lifted
    if (swallowClick) {
      swallowClick = false;
      return;
    }
    press(panelPoint(event));
  });

  installFingers(canvas, {
    position: panelPosition, areas: () => page.areas, steppingAreaAt, isOn, onGauge, press, pressArea, step,
  });

  // ---- keys, while the panel has focus: only for the gauges it shows.
  canvas.tabIndex = 0;
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const binding = KEYS.find((k) => k.key === event.key || k.key === event.key.toLowerCase());
    const host = api();
    if (!binding || !host) return;
    const area = page.areas.find((a) => a.kind === 'child' && a.name === binding.control &&
                                        (!page.gauge || a.gauge === page.gauge));
    if (!area || !pointIn(host, area)) return;
    event.preventDefault();
    pressArea(area);
  });

  /**
   * A press on an area, wherever on it a click reaches it.
   * @param {Area} area
   * @returns {boolean} whether the flight took it
   */
  function pressArea(area) {
    const host = api();
    const point = host && pointIn(host, area);
    return point ? press(point) : false;
  }
  return { pressArea };
}

/**
 * The keys as a list for the page's help.
 * @param {HTMLElement} list
 */
export function fillKeyList(list) {
  list.replaceChildren(...KEYS.filter((k) => k.label).map((k) => {
    const item = document.createElement('li');
    const key = document.createElement('kbd');
    key.textContent = k.label ?? '';
    item.append(key, ` ${k.control}`);
    return item;
  }));
}
