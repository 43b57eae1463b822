// The panel view: the gauges as the host draws them, at the scale its
// layout chose, with the fading marks of the last clicks, the click map
// over it when asked for, the tooltip and hover line under the pointer,
// and the pilot's hands (panel_input.js). It draws when a frame brings a
// changed picture, and between frames only while a click mark fades or
// the click map follows the pointer. Over the canvas lie the controls for
// the keyboard and the screen reader (panel_access.js).
import { areaKey, cssCursor, drawOverlay, fillAreaTable, prepareAreas } from './area_overlay.js';
import { createControlHelp } from './control_help.js';
import { installPanelInput } from './panel_input.js';
import { PanelAccess } from './panel_access.js';

/** @import { FlightCore, CoreFrame } from './flight_core.js' */
/** @import { Area, AreaHit, Click, Observation, PictureRect } from './panel_host.js' */

const MARK_MS = 600;

/**
 * @typedef {object} PanelViewElements
 * @property {HTMLElement} stage holds the canvases and the tooltip
 * @property {HTMLCanvasElement} panel
 * @property {HTMLCanvasElement} overlay the click map's canvas, over the panel
 * @property {HTMLInputElement | null} overlayBox whether the click map shows
 * @property {HTMLTableSectionElement | null} areaRows the click map's table
 * @property {HTMLElement | null} areaTable what holds that table, shown with the click map
 * @property {HTMLElement} tooltip
 * @property {HTMLElement} hoverLine
 * @property {HTMLElement} pressLine
 * @property {HTMLElement} controls the keyboard's controls, laid over the panel
 */

export class PanelView {
  /**
   * @param {PanelViewElements} elements
   * @param {(text: string) => void} [spoken] says what a press did
   */
  constructor(elements, spoken) {
    this.elements = elements;
    /** @type {FlightCore | null} */
    this.core = null;
    this.picture = document.createElement('canvas');
    this.scale = 2;               // canvas pixels per panel pixel, set by the layout
    /** @type {Area[]} the gauges' mouse areas as the host placed them */
    this.areas = [];
    /** @type {Map<string, Observation[]>} area key -> what its last click here sent */
    this.lastSent = new Map();
    /** @type {(Click & {at: number})[]} */
    this.clickMarks = [];
    /** @type {AreaHit | null} */
    this.hovered = null;
    this.animating = false;
    this.fresh = false;           // a new flight: its areas at its first frame
    const view = this;
    this.help = createControlHelp({
      get api() { return view.core && view.core.api; },
      get mode() { return view.core ? view.core.mode : 'idle'; },
      get areas() { return view.areas; },
    }, { tooltip: elements.tooltip, hoverLine: elements.hoverLine, pressLine: elements.pressLine }, spoken);
    const hands = installPanelInput(this, elements.panel, { panelPoint: (event) => this.panelPoint(event), explain: this.help });
    this.access = new PanelAccess(elements.controls, hands);
    elements.panel.addEventListener('mousemove', (event) => this.hover(event));
    elements.panel.addEventListener('mouseleave', () => this.help.leave());
    elements.overlayBox?.addEventListener('change', () => {
      if (this.elements.areaTable) this.elements.areaTable.hidden = !this.overlayShown();
      if (this.elements.areaRows) fillAreaTable(this.elements.areaRows, this.areas, this.lastSent);
      this.drawMarks();
    });
  }

  /** @param {FlightCore} core */
  mount(core) {
    this.core = core;
    core.onFrame((frame) => this.show(frame));
    core.onCommand((entry) => { if ('restart' in entry) this.fresh = true; });
  }

  /**
   * A new flight: its areas and their controls, and nothing of the last
   * one's clicks.
   * @param {CoreFrame['state']} state its first frame
   */
  restarted(state) {
    if (!this.core) return;
    this.fresh = false;
    this.areas = prepareAreas(this.core.api.areas());
    const { width, height } = this.elements.panel;
    this.access.build(this.areas, state.layout, { width: width / this.scale, height: height / this.scale });
    this.lastSent.clear();
    this.clickMarks = [];
    if (this.elements.areaRows) fillAreaTable(this.elements.areaRows, this.areas, this.lastSent);
    this.help.say('');
  }

  /** @param {CoreFrame} frame */
  show({ state }) {
    if (this.fresh) this.restarted(state);
    for (const click of state.clicks) {
      this.clickMarks.push({ ...click, at: performance.now() });
      if (click.area >= 0) this.lastSent.set(areaKey(click.gauge, click.area), click.sent);
    }
    if (state.clicks.length && this.overlayShown() && this.elements.areaRows) {
      fillAreaTable(this.elements.areaRows, this.areas, this.lastSent);
    }
    this.drawPicture();
    this.access.update(state);
    this.help.refresh();
  }

  /**
   * The panel brought up to date by the host, which draws again only the
   * gauges that changed; only the rectangles it names are copied and drawn.
   */
  drawPicture() {
    const api = this.core?.api;
    const rects = api ? api.changedRects() : [];
    const image = rects.length ? api?.pictureBytes() : null;
    if (!image) {
      // The picture stands, but a click on it (even one that reached no
      // area) leaves its mark.
      if (this.clickMarks.length) this.drawMarks();
      return;
    }
    if (this.picture.width !== image.width || this.picture.height !== image.height) {
      this.picture.width = image.width;
      this.picture.height = image.height;
    }
    const context = /** @type {CanvasRenderingContext2D} */ (this.picture.getContext('2d'));
    for (const [x, y, width, height] of rects) context.putImageData(image, 0, 0, x, y, width, height);
    this.drawMarks(rects);
  }

  // The picture scaled onto the panel's canvas (only `rects` of it, in panel
  // pixels, when nothing else needs drawing), the fading click marks and the
  // click map over it; again at the display's frames while a mark fades.
  /** @param {PictureRect[]} [rects] */
  drawMarks(rects) {
    const { panel, overlay } = this.elements;
    const context = /** @type {CanvasRenderingContext2D} */ (panel.getContext('2d'));
    // Below one canvas pixel per panel pixel, smoothing keeps the thin strokes.
    context.imageSmoothingEnabled = this.scale < 1;
    const now = performance.now();
    const fading = this.clickMarks.length > 0; // the last frame's marks are to be drawn over
    if (!this.picture.width) {
      // nothing drawn yet
    } else if (rects && !fading && Number.isInteger(this.scale)) {
      // At whole pixels a part drawn alone meets the rest without a seam.
      const s = this.scale;
      for (const [x, y, width, height] of rects) {
        context.drawImage(this.picture, x, y, width, height, x * s, y * s, width * s, height * s);
      }
    } else {
      context.drawImage(this.picture, 0, 0, panel.width, panel.height);
    }
    this.clickMarks = this.clickMarks.filter((mark) => now - mark.at < MARK_MS);
    for (const mark of this.clickMarks) {
      const age = (now - mark.at) / MARK_MS;
      context.strokeStyle = mark.took ? `rgba(80, 255, 120, ${1 - age})` : `rgba(255, 90, 90, ${1 - age})`;
      context.lineWidth = 2;
      context.beginPath();
      context.arc((mark.x + 0.5) * this.scale, (mark.y + 0.5) * this.scale, 4 + 10 * age, 0, 2 * Math.PI);
      context.stroke();
    }
    const over = /** @type {CanvasRenderingContext2D} */ (overlay.getContext('2d'));
    if (this.overlayShown()) drawOverlay(over, this.areas, this.scale, this.hovered);
    else over.clearRect(0, 0, overlay.width, overlay.height);
    if (this.clickMarks.length && !this.animating) {
      this.animating = true;
      requestAnimationFrame(() => {
        this.animating = false;
        this.drawMarks();
      });
    }
  }

  overlayShown() { return !!this.elements.overlayBox?.checked; }

  /**
   * The layout's new scale: the canvases were sized anew.
   * @param {number} scale
   */
  rescale(scale) {
    this.scale = scale;
    const { panel, controls } = this.elements;
    controls.style.width = panel.style.width;
    controls.style.height = panel.style.height;
    this.drawMarks();
  }

  /**
   * The panel pixel under a mouse event.
   * @param {MouseEvent} event
   * @returns {{x: number, y: number}}
   */
  panelPoint(event) {
    const { panel } = this.elements;
    const box = panel.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * panel.width / box.width / this.scale),
      y: Math.floor((event.clientY - box.top) * panel.height / box.height / this.scale),
    };
  }

  /** @param {MouseEvent} event */
  hover(event) {
    if (!this.core) return;
    const { x, y } = this.panelPoint(event);
    const hit = this.core.api.areaAt(x, y);
    this.hovered = hit;
    this.elements.panel.style.cursor = hit ? cssCursor(this.areas, hit.gauge, hit.position) : 'default';
    const stage = this.elements.stage.getBoundingClientRect();
    this.help.hover(x, y, event.clientX - stage.left, event.clientY - stage.top);
    for (const row of this.elements.areaRows?.rows ?? []) {
      row.classList.toggle('hovered', !!hit && row.dataset.key === areaKey(hit.gauge, hit.position));
    }
    if (this.overlayShown()) this.drawMarks();
  }
}
