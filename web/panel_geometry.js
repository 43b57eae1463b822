// Rectangles on the panel picture, and the mapping between a point on the
// page and a point of the picture. The canvas may show only part of the
// picture (one gauge alone, `?gauge=`): the crop, in panel pixels, is what
// it shows, so every mapping goes through it.

/** @typedef {{x: number, y: number}} Point */
/** @typedef {{x: number, y: number, width: number, height: number}} Rect */

/**
 * The panel pixel a point lies on.
 * @param {Point} point
 * @returns {Point}
 */
export const pixelOf = (point) => ({ x: Math.floor(point.x), y: Math.floor(point.y) });

/**
 * The smallest rectangle holding all of `rects`.
 * @param {Rect[]} rects
 * @returns {Rect}
 */
export function union(rects) {
  const left = Math.min(...rects.map((r) => r.x));
  const top = Math.min(...rects.map((r) => r.y));
  const right = Math.max(...rects.map((r) => r.x + r.width));
  const bottom = Math.max(...rects.map((r) => r.y + r.height));
  return { x: left, y: top, width: right - left, height: bottom - top };
}

/**
 * @param {Rect} a
 * @param {Rect} b
 * @returns {boolean}
 */
export const sameRect = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

/**
 * @param {Rect} rect
 * @returns {Point}
 */
export const centreOf = (rect) => ({ x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 });

/**
 * Whether a point (in fractional pixels) lies on the rectangle.
 * @param {Rect} rect
 * @param {Point} point
 * @returns {boolean}
 */
export const holds = (rect, point) =>
  point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;

/**
 * Whether a rectangle lies wholly on another.
 * @param {Rect} inner
 * @param {Rect} outer
 * @returns {boolean}
 */
export const within = (inner, outer) => inner.x >= outer.x && inner.y >= outer.y &&
  inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;

/**
 * How far a point lies from a rectangle: 0 on it.
 * @param {Rect} rect
 * @param {Point} point
 * @returns {number}
 */
export function distanceTo(rect, point) {
  const dx = Math.max(rect.x - point.x, 0, point.x - (rect.x + rect.width));
  const dy = Math.max(rect.y - point.y, 0, point.y - (rect.y + rect.height));
  return Math.hypot(dx, dy);
}

/**
 * What the canvas shows of the picture: the named gauge's placement, or
 * the whole picture for ''. Null for a gauge the panel does not have.
 * @param {{gauge: string, x: number, y: number, width: number, height: number}[]} layout
 * @param {string} gauge
 * @param {{width: number, height: number}} picture
 * @returns {Rect | null}
 */
export function cropFor(layout, gauge, picture) {
  if (!gauge) return { x: 0, y: 0, width: picture.width, height: picture.height };
  const placement = layout.find((p) => p.gauge === gauge);
  return placement ? { x: placement.x, y: placement.y, width: placement.width, height: placement.height } : null;
}

/**
 * Where the canvas lies on the page and what it shows: its box in CSS
 * pixels, and the crop of the picture drawn into it.
 * @typedef {{box: Rect, crop: Rect}} Shown
 */

/**
 * The picture's point (fractional panel pixels) under a point of the page
 * (CSS pixels from the window's corner, as an event's clientX and clientY).
 * @param {Shown} shown
 * @param {Point} client
 * @returns {Point}
 */
export function pictureAt({ box, crop }, client) {
  return {
    x: crop.x + (client.x - box.x) * crop.width / box.width,
    y: crop.y + (client.y - box.y) * crop.height / box.height,
  };
}

/**
 * The page's point (CSS pixels) where a point of the picture is drawn.
 * @param {Shown} shown
 * @param {Point} point panel pixels
 * @returns {Point}
 */
export function pageAt({ box, crop }, point) {
  return {
    x: box.x + (point.x - crop.x) * box.width / crop.width,
    y: box.y + (point.y - crop.y) * box.height / crop.height,
  };
}
