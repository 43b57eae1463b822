// The pilot's hands on the panel: a click presses the area under it; on a
// stepping area (a knob's or the pitch wheel's half) the mouse wheel steps
// once per notch, a held press repeats, and a drag steps by distance; the
// keyboard works the main controls while the panel has focus. Every press
// goes through one place, which queues it on the flight (a `click` at the
// gauge pixel) or, while the built-in flight plays, holds it off.

/** @import { Area } from './panel_host.js' */
/** @import { PanelApi } from './panel_api.js' */
/** @import { FlightCore } from './flight_core.js' */
/** @import { createControlHelp } from './control_help.js' */

const STEPPING = 0x00200000;        // the area steps a value (a knob's or wheel's half)
const CURSOR_INCREASE = 1;          // the right or lower half of a pair
const CURSOR_DECREASE = 2;          // the left or upper half
const REPEAT_DELAY_MS = 400;
const REPEAT_EVERY_MS = 1000 / 8;
const DRAG_STEP = 4;                // gauge pixels of drag per step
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
const centre = (/** @type {PlacedArea} */ area) => ({ x: area.x + area.width / 2, y: area.y + area.height / 2 });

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
  const c = centre(area);
  for (const other of areas) {
    if (other.gauge !== area.gauge || !isStepping(other) || other.cursor !== 3 - area.cursor) continue;
    const o = centre(other);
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
  const a = centre(area);
  const b = centre(partner);
  return Math.abs(a.x - b.x) >= Math.abs(a.y - b.y);
}

/**
 * What the hands need of the panel view: the flight, once there, and how
 * the panel is drawn.
 * @typedef {object} InputPage
 * @property {FlightCore | null} core
 * @property {number} scale canvas pixels per panel pixel
 * @property {Area[]} areas
 */

/** @typedef {{x: number, y: number}} Point */

/**
 * @param {InputPage} page
 * @param {HTMLCanvasElement} canvas the panel
 * @param {object} hooks
 * @param {(event: MouseEvent) => Point} hooks.panelPoint the panel pixel under a mouse event
 * @param {ReturnType<typeof createControlHelp>} hooks.explain
 * @returns {{pressArea(area: Area): boolean}} the hands, for the panel's other controls
 */
export function installPanelInput(page, canvas, { panelPoint, explain }) {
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
   * A press held on a stepping area: where the pointer was last counted,
   * the repeat's timer, whether it drags and whether it is over its area.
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
    swallowClick = false; // a press whose click never came
    if (event.button !== 0) return;
    const point = panelPoint(event);
    const area = steppingAreaAt(point);
    if (!area) return;
    canvas.setPointerCapture(event.pointerId);
    release();
    /** @type {Hold} */
    const hold = { area, last: { x: event.clientX, y: event.clientY }, dragging: false, timer: undefined, over: true };
    held = hold;
    if (!press(point)) return;
    hold.timer = setTimeout(() => {
      if (!held || held.dragging) return;
      held.timer = setInterval(() => { if (held && !held.dragging && held.over) press(point); }, REPEAT_EVERY_MS);
    }, REPEAT_DELAY_MS);
  });

  canvas.addEventListener('pointermove', (event) => {
    const host = api();
    if (!held || !host) return;
    const point = panelPoint(event);
    const hit = host.areaAt(point.x, point.y);
    held.over = !!hit && hit.gauge === held.area.gauge && hit.position === held.area.position;
    if (host.pointAt(point.x, point.y)?.gauge !== held.area.gauge) {
      held.last = { x: event.clientX, y: event.clientY }; // off the gauge: no distance counts
      return;
    }
    const scale = canvas.getBoundingClientRect().width / canvas.width * page.scale;
    const lying = across(held.area, partnerOf(page.areas, held.area));
    const moved = lying ? (event.clientX - held.last.x) / scale : (event.clientY - held.last.y) / scale;
    if (Math.abs(moved) < DRAG_STEP) return;
    if (!held.dragging) {
      held.dragging = true;
      clearTimeout(held.timer);
      clearInterval(held.timer);
    }
    const steps = Math.trunc(moved / DRAG_STEP);
    for (let i = 0; i < Math.abs(steps); i++) step(held.area, steps > 0);
    const used = steps * DRAG_STEP * scale;
    held.last = lying ? { x: held.last.x + used, y: held.last.y } : { x: held.last.x, y: held.last.y + used };
  });

  for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    canvas.addEventListener(end, () => {
      if (held) swallowClick = true;
      release();
    });
  }

  canvas.addEventListener('click', (event) => {
    if (swallowClick) {
      swallowClick = false;
      return;
    }
    press(panelPoint(event));
  });

  // ---- keys, while the panel has focus.
  canvas.tabIndex = 0;
  canvas.addEventListener('pointerdown', () => canvas.focus());
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const binding = KEYS.find((k) => k.key === event.key || k.key === event.key.toLowerCase());
    const host = api();
    if (!binding || !host) return;
    const area = page.areas.find((a) => a.kind === 'child' && a.name === binding.control);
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
