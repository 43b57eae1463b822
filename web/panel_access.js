// The panel's controls for the keyboard and the screen reader: one group
// per gauge in the panel's order, named as the host names its areas and
// described by the host's help. A push area is a button (pressed while its
// lamp is lit); a knob's or wheel's two halves are one spin button whose
// value is the window it sets. The controls are for the keyboard and the
// screen reader, not the pointer (the canvas keeps the mouse and the
// finger): each lies unseen at its area's corner, and the one that has
// focus is outlined over its area where the pilot sees it. Enter or
// Space presses a button, an arrow steps a spin button (Up and Right up),
// through the same hands as a click. The windows read as text in each
// group. Only the gauges the canvas shows have controls.
import { hostedSpins, isStepping } from './stepping_controls.js';
import { LAMPS, lampLit, windowReadings } from './panel_readings.js';
import { union } from './panel_geometry.js';

/** @import { Area, PanelState, Placement } from './panel_host.js' */
/** @import { Rect } from './panel_geometry.js' */

/** What each gauge's group is called. */
export const GAUGE_TITLES = Object.freeze({
  Tessel_FMA: 'Flight-mode annunciator',
  Tessel_AP: 'Autopilot and autothrottle panel',
  Tessel_NAV2: 'NAV2 radio',
});

/**
 * A control as the page offers it: a button on one area, or a spin button
 * on a stepping pair; where it lies on the panel, in panel pixels.
 * @typedef {{kind: 'button', gauge: string, name: string, help: string, rect: Rect, area: Area}
 *         | {kind: 'spin', gauge: string, name: string, help: string, rect: Rect,
 *            up: Area, down: Area, window: string}} AccessibleControl
 */

/**
 * Whether an area is pushed rather than stepped: it takes a click and is
 * not a knob's or wheel's half.
 * @param {Area} area
 * @returns {boolean}
 */
const isPush = (area) => area.takes_click && !isStepping(area);

/**
 * The controls of the panel's areas, gauge by gauge in `gauges`' order and
 * in each gauge's list order: every push area that takes a click, and
 * every stepping pair of `SPINS` whose two areas the host has. A stepping
 * area of no known pair is left out (its gauge is not one of ours).
 * @param {Area[]} areas
 * @param {string[]} gauges the panel's order
 * @returns {AccessibleControl[]}
 */
export function accessibleControls(areas, gauges) {
  /** @type {AccessibleControl[]} */
  const controls = [];
  const children = areas.filter((a) => a.kind === 'child');
  const pairs = hostedSpins(areas);
  for (const gauge of gauges) {
    /** @type {{position: number, control: AccessibleControl}[]} */
    const placed = [];
    for (const area of children.filter((a) => a.gauge === gauge && isPush(a))) {
      placed.push({ position: area.position, control: {
        kind: 'button', gauge, name: area.name || `area #${area.position}`, help: area.help, rect: area, area,
      } });
    }
    for (const { spin, up, down } of pairs) {
      if (spin.gauge !== gauge) continue;
      placed.push({ position: Math.min(up.position, down.position), control: {
        kind: 'spin', gauge, name: spin.name, help: up.help || down.help, rect: union([up, down]),
        up, down, window: spin.window,
      } });
    }
    controls.push(...placed.sort((a, b) => a.position - b.position).map((p) => p.control));
  }
  return controls;
}

/**
 * The number a reading shows, for a spin button's value ("HDG 220" 220,
 * "V/S -1500" -1500, "NAV2 110.30" 110.3); null when it shows none.
 * @param {string} text
 * @returns {number | null}
 */
export function readingNumber(text) {
  const match = /\s([-+]?\d*\.?\d+)/.exec(text); // after the label, which may hold a digit
  return match ? Number(match[1]) : null;
}

/**
 * What presses the panel's areas: the pilot's hands (panel_input.js).
 * @typedef {{pressArea(area: Area): boolean}} Hands
 */

export class PanelAccess {
  /**
   * @param {HTMLElement} layer lies over the panel's canvas
   * @param {Hands} hands
   */
  constructor(layer, hands) {
    this.layer = layer;
    this.hands = hands;
    /** @type {Rect} what the canvas shows of the panel picture, in panel pixels */
    this.crop = { x: 0, y: 0, width: 1, height: 1 };
    /** @type {Map<string, HTMLElement>} lamp's control name -> its button */
    this.buttons = new Map();
    /** @type {Map<string, HTMLElement[]>} window subject -> its spin buttons */
    this.spins = new Map();
    /** @type {Map<string, HTMLElement>} gauge -> its readings' list */
    this.readingLists = new Map();
    this.shown = '';            // the readings as last written, to touch the page only on a change
    // The outline of the control that has focus, where its area is drawn.
    this.ring = document.createElement('div');
    this.ring.className = 'panel-focus';
    this.ring.setAttribute('aria-hidden', 'true');
    this.ring.hidden = true;
    layer.addEventListener('keydown', (event) => this.key(event));
    layer.addEventListener('focusin', (event) => this.outline(event.target));
    layer.addEventListener('focusout', () => { this.ring.hidden = true; });
  }

  /**
   * Outlines the control that took focus over its area.
   * @param {EventTarget | null} target
   */
  outline(target) {
    const box = target instanceof HTMLElement ? boxes.get(target) : undefined;
    if (!box) return;
    Object.assign(this.ring.style, box);
    this.ring.hidden = false;
  }

  /**
   * The window whose spin button has focus: its changes are read as that
   * control's value, not announced again.
   * @returns {string | null}
   */
  get focusedWindow() {
    const focused = document.activeElement;
    return focused instanceof HTMLElement && this.layer.contains(focused) ? focused.dataset.window ?? null : null;
  }

  /**
   * The controls of a new flight's areas, for the gauges the canvas shows.
   * @param {Area[]} areas
   * @param {Placement[]} layout the gauges shown, in the panel's order
   * @param {Rect} crop what the canvas shows of the panel picture
   */
  build(areas, layout, crop) {
    const hadFocus = this.layer.contains(document.activeElement) && document.activeElement instanceof HTMLElement
      ? document.activeElement.dataset.control : undefined;
    this.crop = crop;
    this.buttons.clear();
    this.spins.clear();
    this.readingLists.clear();
    this.shown = '';
    const gauges = layout.map((p) => p.gauge);
    const controls = accessibleControls(areas, gauges);
    const groups = gauges.map((gauge) => {
      const group = document.createElement('div');
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', GAUGE_TITLES[/** @type {keyof typeof GAUGE_TITLES} */ (gauge)] ?? gauge);
      group.dataset.gauge = gauge;
      const readings = document.createElement('ul');
      readings.className = 'visually-hidden';
      this.readingLists.set(gauge, readings);
      group.append(readings, ...controls.filter((c) => c.gauge === gauge).map((c) => this.controlElement(c)));
      return group;
    });
    this.ring.hidden = true;
    this.layer.replaceChildren(...groups, this.ring);
    if (hadFocus) /** @type {HTMLElement | null} */ (this.layer.querySelector(`[data-control="${CSS.escape(hadFocus)}"]`))?.focus();
  }

  /**
   * @param {AccessibleControl} control
   * @returns {HTMLElement}
   */
  controlElement(control) {
    const element = control.kind === 'button' ? document.createElement('button') : document.createElement('div');
    element.className = 'panel-control';
    element.dataset.control = `${control.gauge}|${control.name}`;
    element.setAttribute('aria-label', control.name);
    if (control.help) element.setAttribute('aria-description', control.help);
    // Unseen at its area's corner (where a magnifier following the focus
    // looks), its outline over the whole area while it has focus.
    const { x, y, width, height } = control.rect;
    const crop = this.crop;
    const box = {
      left: `${100 * (x - crop.x) / crop.width}%`, top: `${100 * (y - crop.y) / crop.height}%`,
      width: `${100 * width / crop.width}%`, height: `${100 * height / crop.height}%`,
    };
    element.style.left = box.left;
    element.style.top = box.top;
    boxes.set(element, box);
    if (control.kind === 'button') {
      /** @type {HTMLButtonElement} */ (element).type = 'button';
      const area = control.area;
      element.addEventListener('click', () => this.hands.pressArea(area));
      if (LAMPS.some((l) => l.gauge === control.gauge && l.control === control.name)) {
        element.setAttribute('aria-pressed', 'false');
        this.buttons.set(control.name, element);
      }
    } else {
      element.setAttribute('role', 'spinbutton');
      element.tabIndex = 0;
      element.dataset.window = control.window;
      const { up, down } = control;
      steppers.set(element, (/** @type {boolean} */ increase) => this.hands.pressArea(increase ? up : down));
      this.spins.set(control.window, [...(this.spins.get(control.window) ?? []), element]);
    }
    return element;
  }

  /** @param {KeyboardEvent} event */
  key(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const step = event.target instanceof HTMLElement ? steppers.get(event.target) : undefined;
    const increase = event.key === 'ArrowUp' || event.key === 'ArrowRight' ? true
      : event.key === 'ArrowDown' || event.key === 'ArrowLeft' ? false : null;
    if (!step || increase === null) return;
    event.preventDefault();
    step(increase);
  }

  /**
   * The lamps and windows as this frame shows them.
   * @param {PanelState} state
   */
  update(state) {
    for (const lamp of LAMPS) {
      const button = this.buttons.get(lamp.control);
      const lit = lampLit(state, lamp);
      if (button && lit !== null && button.getAttribute('aria-pressed') !== String(lit)) {
        button.setAttribute('aria-pressed', String(lit));
      }
    }
    const readings = windowReadings(state);
    const key = readings.map((r) => r.text).join('\n');
    if (key === this.shown) return;
    this.shown = key;
    for (const [gauge, list] of this.readingLists) {
      list.replaceChildren(...readings.filter((r) => r.gauge === gauge).map((r) => {
        const item = document.createElement('li');
        item.textContent = r.text;
        return item;
      }));
    }
    for (const reading of readings) {
      for (const spin of this.spins.get(reading.subject) ?? []) {
        spin.setAttribute('aria-valuetext', reading.text);
        const value = readingNumber(reading.text);
        if (value === null) spin.removeAttribute('aria-valuenow');
        else spin.setAttribute('aria-valuenow', String(value));
      }
    }
  }
}

/** @type {WeakMap<HTMLElement, (increase: boolean) => void>} a spin button's step */
const steppers = new WeakMap();
/** @type {WeakMap<HTMLElement, {left: string, top: string, width: string, height: string}>} a control's area, in percent of the canvas */
const boxes = new WeakMap();
