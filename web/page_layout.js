// The page fitted to the window: the panel at the largest crisp scale (whole
// device pixels per panel pixel where the window allows it), the aircraft's
// view and the inspector beside it when the panel keeps twice its size
// there (or loses nothing), or when the room the panel leaves holds a
// narrower view; below it otherwise, the instruments first.

const SIDE_WIDTH = 420; // the side column: the view's 400 pixels and a margin
const NARROWEST_SIDE = 300; // a view shrunk to three quarters still reads
const GAP = 20;
const MARGINS = 32 + 20; // the page's padding and room for a vertical scroll bar
const ROOM_ABOVE_AND_BELOW = 120; // the header and the status lines stay in view
const READABLE_CSS_SCALE = 2;

/**
 * Canvas pixels per panel pixel for a panel of `width` x `height` in
 * `room` CSS pixels across.
 * @param {number} room
 * @param {number} width
 * @param {number} height
 * @param {number} windowHeight
 * @param {number} ratio device pixels per CSS pixel
 * @returns {number}
 */
function scaleFor(room, width, height, windowHeight, ratio) {
  const across = room * ratio / width;
  const down = Math.max(windowHeight - ROOM_ABOVE_AND_BELOW, height) * ratio / height;
  const fits = Math.min(across, down);
  if (fits >= 1) return Math.floor(fits);
  // Narrower than the panel itself: quarter steps keep the pixels even.
  return Math.max(0.25, Math.floor(across * 4) / 4);
}

/**
 * @typedef {object} LayoutChoice
 * @property {number} scale canvas pixels per panel pixel
 * @property {boolean} wide the side column beside the panel, not below it
 * @property {number} side the side column's width in CSS pixels; 0 below
 */

/**
 * Where the panel goes and at what scale, for a panel picture of `width` x
 * `height` in a window of `windowWidth` x `windowHeight` CSS pixels.
 * @param {{width: number, height: number, windowWidth: number, windowHeight: number, ratio?: number}} window
 * @returns {LayoutChoice}
 */
export function choosePanelLayout({ width, height, windowWidth, windowHeight, ratio = 1 }) {
  const beside = scaleFor(windowWidth - MARGINS - GAP - SIDE_WIDTH, width, height, windowHeight, ratio);
  const below = scaleFor(windowWidth - MARGINS, width, height, windowHeight, ratio);
  if (beside >= 1 && (beside >= below || beside / ratio >= READABLE_CSS_SCALE)) {
    return { scale: beside, wide: true, side: SIDE_WIDTH };
  }
  const left = Math.floor(windowWidth - MARGINS - GAP - width * below / ratio);
  if (below >= 1 && left >= NARROWEST_SIDE) return { scale: below, wide: true, side: Math.min(left, SIDE_WIDTH) };
  return { scale: below, wide: false, side: 0 };
}

/**
 * The panel's canvases sized for a picture at `scale` canvas pixels per
 * panel pixel, each canvas pixel a device pixel.
 * @param {HTMLCanvasElement[]} canvases
 * @param {{width: number, height: number}} picture
 * @param {number} scale
 * @param {number} ratio device pixels per CSS pixel
 */
export function sizePanelCanvases(canvases, picture, scale, ratio) {
  for (const canvas of canvases) {
    canvas.width = Math.round(picture.width * scale);
    canvas.height = Math.round(picture.height * scale);
    canvas.style.width = `${canvas.width / ratio}px`;
    canvas.style.height = `${canvas.height / ratio}px`;
  }
}

export class PageLayout {
  /**
   * @param {object} parts
   * @param {HTMLElement} parts.main the element whose class says wide or narrow
   * @param {HTMLCanvasElement[]} parts.canvases sized to the panel
   * @param {(scale: number) => void} parts.onChange told of each new scale
   */
  constructor({ main, canvases, onChange }) {
    this.main = main;
    this.canvases = canvases;
    this.onChange = onChange;
    /** @type {{width: number, height: number} | null} */
    this.picture = null;
    /** @type {LayoutChoice & {ratio: number} | null} */
    this.chosen = null;
    // Zooming fires it too, with a new pixel ratio.
    window.addEventListener('resize', () => this.fit());
  }

  /**
   * Called with each picture's size; sizes the canvases when anything changed.
   * @param {number} [width]
   * @param {number} [height]
   * @returns {boolean} whether anything changed
   */
  fit(width = this.picture?.width, height = this.picture?.height) {
    if (!width || !height) return false;
    const ratio = window.devicePixelRatio || 1;
    const chosen = choosePanelLayout({
      width, height, windowWidth: document.documentElement.clientWidth,
      windowHeight: window.innerHeight, ratio,
    });
    const same = this.chosen && this.picture && this.picture.width === width && this.picture.height === height &&
                 this.chosen.scale === chosen.scale && this.chosen.wide === chosen.wide &&
                 this.chosen.side === chosen.side && this.chosen.ratio === ratio;
    if (same) return false;
    this.picture = { width, height };
    this.chosen = { ...chosen, ratio };
    this.main.classList.add('laid-out');
    this.main.classList.toggle('wide', chosen.wide);
    this.main.classList.toggle('narrow', !chosen.wide);
    this.main.style.setProperty('--side-width', `${chosen.side || SIDE_WIDTH}px`);
    sizePanelCanvases(this.canvases, { width, height }, chosen.scale, ratio);
    this.onChange(chosen.scale);
    return true;
  }
}
