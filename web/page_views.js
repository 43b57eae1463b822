// The views a page shows, chosen by its address: `?view=panel`,
// `?view=instruments,map` and so on; without `view` the whole page. The
// chosen views fill the window: the drawn ones (the panel, the instruments,
// the map) share the room below the header in a row, a column or the panel
// above a row of the others, whichever shows them larger, the panel at the
// largest crisp scale; the text views (the inspector, the log, the
// recorder) follow below. `?gauge=Tessel_AP` shows that gauge alone in the
// panel's place, as large as the room allows (crisp pixels matter less
// than a fingertip's room on a phone).

import { sizePanelCanvases } from './page_layout.js';

export const VIEWS = Object.freeze(['panel', 'instruments', 'map', 'inspector', 'log', 'recorder']);

/** Each drawn view's width and height, in its own units. */
const DRAWN = Object.freeze({ instruments: [400, 290], map: [400, 290] });
const GAP = 12;
const STACK_SPLITS = 20;

/**
 * The views a page's address chooses: null for the whole page.
 * @param {string} search the address's query, `?view=...`
 * @returns {{views: string[] | null, unknown: string[]}}
 */
export function chosenViews(search) {
  const value = new URLSearchParams(search).get('view');
  if (value === null) return { views: null, unknown: [] };
  const named = value.split(',').map((name) => name.trim()).filter((name) => name);
  const unknown = named.filter((name) => !VIEWS.includes(name));
  const views = VIEWS.filter((name) => named.includes(name));
  return { views: views.length ? views : null, unknown };
}

/**
 * The gauge an address shows alone: '' for the whole panel, and a name
 * the panel does not have in `unknown`.
 * @param {string} search the address's query, `?gauge=...`
 * @param {string[]} gauges the panel's
 * @returns {{gauge: string, unknown: string}}
 */
export function chosenGauge(search, gauges) {
  const name = (new URLSearchParams(search).get('gauge') ?? '').trim();
  if (!name) return { gauge: '', unknown: '' };
  return gauges.includes(name) ? { gauge: name, unknown: '' } : { gauge: '', unknown: name };
}

/**
 * Canvas pixels per panel pixel for a picture in a box: whole device pixels
 * where the box holds the picture at least once, quarter steps below.
 * @param {{width: number, height: number}} picture
 * @param {number} boxWidth CSS pixels
 * @param {number} boxHeight CSS pixels
 * @param {number} ratio device pixels per CSS pixel
 * @returns {number}
 */
export function crispScale(picture, boxWidth, boxHeight, ratio) {
  const fits = Math.min(boxWidth * ratio / picture.width, boxHeight * ratio / picture.height);
  if (fits >= 1) return Math.floor(fits);
  return Math.max(0.25, Math.floor(fits * 4) / 4);
}

/**
 * Canvas pixels per panel pixel for a picture that fills a box: as large
 * as it fits, to the device pixel.
 * @param {{width: number, height: number}} picture
 * @param {number} boxWidth CSS pixels
 * @param {number} boxHeight CSS pixels
 * @param {number} ratio device pixels per CSS pixel
 * @returns {number}
 */
export function fillingScale(picture, boxWidth, boxHeight, ratio) {
  const fits = Math.min(Math.floor(boxWidth * ratio) / picture.width, Math.floor(boxHeight * ratio) / picture.height);
  return Math.max(0.25, fits);
}

/**
 * @typedef {object} ViewSizes
 * @property {number} panelScale canvas pixels per panel pixel (0 without the panel)
 * @property {Record<string, number>} widths each drawn view's width in CSS pixels
 * @property {'row' | 'column' | 'stacked'} direction how the drawn views lie: stacked is
 *   the panel across the top and the others in a row below it
 */

/**
 * Where the drawn views go in a room of `width` x `height` CSS pixels: in a
 * row or a column of equal cells, or the panel above a row of the others,
 * whichever shows the smallest of them larger.
 * @param {object} room
 * @param {string[]} room.views the chosen views
 * @param {{width: number, height: number}} room.picture the panel's picture
 * @param {number} room.width
 * @param {number} room.height
 * @param {number} [room.ratio] device pixels per CSS pixel
 * @param {boolean} [room.fill] the panel as large as it fits, not at a crisp scale
 * @returns {ViewSizes}
 */
export function sizeViews({ views, picture, width, height, ratio = 1, fill = false }) {
  const panelScale = fill ? fillingScale : crispScale;
  const drawn = views.filter((name) => name === 'panel' || name in DRAWN);
  /**
   * The views in a row or a column of equal cells of a room; the smallest
   * of them, in CSS pixels per pixel of its own.
   * @param {'row' | 'column'} direction
   * @param {string[]} names
   * @param {number} across the room's width
   * @param {number} down its height
   */
  const lay = (direction, names, across, down) => {
    const count = Math.max(1, names.length);
    const cellWidth = direction === 'row' ? (across - GAP * (count - 1)) / count : across;
    const cellHeight = direction === 'column' ? (down - GAP * (count - 1)) / count : down;
    /** @type {ViewSizes} */
    const sizes = { panelScale: 0, widths: {}, direction };
    let smallest = Infinity;
    for (const name of names) {
      if (name === 'panel') {
        sizes.panelScale = panelScale(picture, cellWidth, cellHeight, ratio);
        sizes.widths.panel = picture.width * sizes.panelScale / ratio;
        smallest = Math.min(smallest, sizes.panelScale / ratio);
      } else {
        const [w, h] = DRAWN[/** @type {keyof typeof DRAWN} */ (name)];
        const size = Math.max(100, Math.floor(Math.min(cellWidth, cellHeight * w / h)));
        sizes.widths[name] = size;
        smallest = Math.min(smallest, size / w);
      }
    }
    return { sizes, smallest };
  };
  /**
   * The best of several layouts.
   * @param {{sizes: ViewSizes, smallest: number}[]} layouts
   */
  const best = (layouts) => layouts.reduce((chosen, layout) => layout.smallest > chosen.smallest ? layout : chosen);
  // The panel across the top at the scale that leaves the row below it the
  // most room: tried at each of STACK_SPLITS heights of the room.
  const stacked = () => {
    const others = drawn.filter((name) => name !== 'panel');
    return best(Array.from({ length: STACK_SPLITS - 1 }, (_, part) => {
      const scale = panelScale(picture, width, height * (part + 1) / STACK_SPLITS, ratio);
      const row = lay('row', others, width, height - picture.height * scale / ratio - GAP);
      /** @type {ViewSizes} */
      const sizes = { panelScale: scale, widths: { panel: picture.width * scale / ratio, ...row.sizes.widths },
                      direction: 'stacked' };
      return { sizes, smallest: Math.min(scale / ratio, row.smallest) };
    }));
  };
  const layouts = [lay('row', drawn, width, height), lay('column', drawn, width, height)];
  if (drawn.includes('panel') && drawn.length > 1) layouts.push(stacked());
  return best(layouts).sizes;
}

/**
 * Every element of a view not chosen taken out of the page, so that what
 * is left works on its own.
 * @param {ParentNode} root
 * @param {string[]} chosen
 */
export function removeUnchosen(root, chosen) {
  for (const element of root.querySelectorAll('[data-view]')) {
    const view = /** @type {HTMLElement} */ (element).dataset.view ?? '';
    if (!chosen.includes(view)) element.remove();
  }
}

/**
 * The chosen views fitted to the window, again whenever it changes.
 */
export class ViewsLayout {
  /**
   * @param {object} parts
   * @param {HTMLElement} parts.main holds the views; its top is where they start
   * @param {string[]} parts.views the chosen views
   * @param {HTMLCanvasElement[]} parts.panelCanvases sized to the panel
   * @param {Record<string, HTMLCanvasElement>} parts.drawn the other drawn views' canvases
   * @param {(scale: number) => void} parts.onChange told of each new panel scale
   * @param {boolean} [parts.fill] the panel as large as it fits (one gauge alone)
   */
  constructor({ main, views, panelCanvases, drawn, onChange, fill = false }) {
    this.main = main;
    this.views = views;
    this.fill = fill;
    this.panelCanvases = panelCanvases;
    this.drawn = drawn;
    this.onChange = onChange;
    /** @type {{width: number, height: number} | null} */
    this.picture = null;
    this.key = '';
    main.classList.add('views', 'laid-out');
    document.body.classList.add('views');
    window.addEventListener('resize', () => this.fit());
  }

  /**
   * @param {number} [width] the panel picture's
   * @param {number} [height]
   */
  fit(width = this.picture?.width, height = this.picture?.height) {
    if (!width || !height) return;
    this.picture = { width, height };
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(this.main);
    const across = document.documentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const top = this.main.getBoundingClientRect().top + window.scrollY;
    const down = window.innerHeight - top - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom) -
      this.linesHeight();
    const sizes = sizeViews({ views: this.views, picture: this.picture, width: across, height: down, ratio, fill: this.fill });
    const key = JSON.stringify([sizes, ratio, this.picture]);
    if (key === this.key) return;
    this.key = key;
    this.main.dataset.direction = sizes.direction;
    if (sizes.panelScale) {
      sizePanelCanvases(this.panelCanvases, this.picture, sizes.panelScale, ratio);
      this.onChange(sizes.panelScale);
    }
    for (const [name, canvas] of Object.entries(this.drawn)) {
      if (sizes.widths[name]) canvas.style.width = `${sizes.widths[name]}px`;
    }
  }

  // The status line under the views keeps its room; the others (what a
  // press did, the played flight's line) may lie below the fold.
  linesHeight() {
    const line = document.getElementById('status');
    return line ? line.getBoundingClientRect().height + 12 : 0;
  }
}
