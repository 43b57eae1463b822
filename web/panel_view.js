// The panel view: the gauges as the host draws them, at the scale its
// layout chose, with the fading marks of the last clicks, the click map
// over it when asked for, the tooltip and hover line under the pointer,
// and the pilot's hands (panel_input.js). It draws when a frame brings a
// changed picture, and between frames only while a click mark fades or
// the click map follows the pointer. Over the canvas lie the controls for
// the keyboard and the screen reader (panel_access.js). The canvas shows
// the whole picture, or one gauge's placement in it when the page's address
// names a gauge: every drawing and every pointer goes through that crop.
import { areaKey, cssCursor, drawOverlay, fillAreaTable, prepareAreas } from './area_overlay.js';
import { createControlHelp } from './control_help.js';
import { installPanelInput } from './panel_input.js';
import { PanelAccess } from './panel_access.js';
import { cropFor, pictureAt, pixelOf, sameRect } from './panel_geometry.js';

/** @import { FlightCore, CoreFrame } from './flight_core.js' */
/** @import { Area, AreaHit, Click, Observation, PictureRect } from './panel_host.js' */
/** @import { Point, Rect } from './panel_geometry.js' */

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

/**
 * What the canvas shows of the panel picture, as the page's address chose.
 * @typedef {object} Framing
 * @property {string} gauge the gauge shown alone; '' for the whole panel
 * @property {{width: number, height: number}} picture the whole picture's size
 * @property {Rect} crop what the page was laid out for before the host came
 * @property {(crop: Rect) => void} relay lays the page out for another crop
 */

export class PanelView {
  /**
   * @param {PanelViewElements} elements
   * @param {Framing} framing
   * @param {(text: string) => void} [spoken] says what a press did
   */
  constructor(elements, framing, spoken) {
    this.elements = elements;
    this.framing = framing;
    /** @type {FlightCore | null} */
    this.core = null;
    this.picture = document.createElement('canvas');
    this.scale = 2;               // canvas pixels per panel pixel, set by the layout
    /** @type {Rect} what the canvas shows of the picture, in panel pixels */
    this.crop = framing.crop;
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
    const hands = installPanelInput(this, elements.panel, {
      panelPosition: (event) => this.panelPosition(event), explain: this.help,
    });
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
    this.frame(state.layout);
    const shown = state.layout.filter((p) => !this.gauge || p.gauge === this.gauge);
    this.access.build(this.areas, shown, this.crop);
    this.lastSent.clear();
    this.clickMarks = [];
    if (this.elements.areaRows) fillAreaTable(this.elements.areaRows, this.areas, this.lastSent);
    this.help.say('');
  }

  /** @returns {string} the gauge shown alone, '' for the whole panel */
  get gauge() { return this.framing.gauge; }

  /**
   * The crop for the host's own layout; the page laid out again when it is
   * not the one the page was laid out for (the gauge moved, or the panel
   * has no such gauge and is shown whole).
   * @param {CoreFrame['state']['layout']} layout
   */
  frame(layout) {
    const crop = cropFor(layout, this.gauge, this.framing.picture) ?? { x: 0, y: 0, ...this.framing.picture };
    if (sameRect(crop, this.crop)) return;
    this.crop = crop;
    this.framing.relay(crop);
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
    const crop = this.crop;
    if (!this.picture.width) {
      // nothing drawn yet
    } else if (rects && !fading && Number.isInteger(this.scale)) {
      // At whole pixels a part drawn alone meets the rest without a seam.
      const s = this.scale;
      for (const [x, y, width, height] of rects) {
        context.drawImage(this.picture, x, y, width, height, (x - crop.x) * s, (y - crop.y) * s, width * s, height * s);
      }
    } else {
      context.drawImage(this.picture, crop.x, crop.y, crop.width, crop.height, 0, 0, panel.width, panel.height);
    }
    this.clickMarks = this.clickMarks.filter((mark) => now - mark.at < MARK_MS);
    for (const mark of this.clickMarks) {
      const age = (now - mark.at) / MARK_MS;
      context.strokeStyle = mark.took ? `rgba(80, 255, 120, ${1 - age})` : `rgba(255, 90, 90, ${1 - age})`;
      context.lineWidth = 2;
      context.beginPath();
      context.arc((mark.x - crop.x + 0.5) * this.scale, (mark.y - crop.y + 0.5) * this.scale, 4 + 10 * age, 0, 2 * Math.PI);
      context.stroke();
    }
    const over = /** @type {CanvasRenderingContext2D} */ (overlay.getContext('2d'));
    if (this.overlayShown()) drawOverlay(over, this.areas, { scale: this.scale, origin: crop }, this.hovered);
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
   * The point of the panel picture under a mouse event, in panel pixels
   * not rounded (a finger's angle about a knob's centre wants the fraction).
   * @param {MouseEvent} event
   * @returns {Point}
   */
  panelPosition(event) {
    const box = this.elements.panel.getBoundingClientRect();
    return pictureAt({ box, crop: this.crop }, { x: event.clientX, y: event.clientY });
  }

  /**
   * The panel pixel under a mouse event.
   * @param {MouseEvent} event
   * @returns {Point}
   */
  panelPoint(event) {
    return pixelOf(this.panelPosition(event));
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
