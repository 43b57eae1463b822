// Fingers on the page through the browser's own touch input (CDP's
// Input.dispatchTouchEvent), as a touch screen sends them: each finger by
// its id, every move carrying all the fingers down.
import assert from 'node:assert/strict';

/** @import { CDPSession, Page } from 'playwright-core' */
/** @typedef {{x: number, y: number}} Point */

export class Fingers {
  /**
   * @param {Page} page opened with hasTouch
   * @param {CDPSession} session
   */
  constructor(page, session) {
    this.page = page;
    this.session = session;
    /** @type {Map<number, Point>} finger id -> where it is down */
    this.down = new Map();
  }

  /**
   * @param {Page} page
   * @returns {Promise<Fingers>}
   */
  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }

  /**
   * @param {'touchStart' | 'touchMove' | 'touchEnd'} type
   */
  async send(type) {
    const touchPoints = [...this.down].map(([id, { x, y }]) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  /**
   * A finger put down.
   * @param {number} id
   * @param {Point} at CSS pixels
   */
  async press(id, at) {
    assert.ok(!this.down.has(id), `finger ${id} is down already`);
    this.down.set(id, at);
    await this.send('touchStart');
  }

  /**
   * Fingers moved together, each along its own path, one point a move.
   * @param {Map<number, Point[]>} paths finger id -> its points
   */
  async move(paths) {
    const longest = Math.max(...[...paths.values()].map((p) => p.length));
    for (let i = 0; i < longest; i++) {
      for (const [id, points] of paths) this.down.set(id, points[Math.min(i, points.length - 1)]);
      await this.send('touchMove');
    }
  }

  /**
   * A finger lifted.
   * @param {number} id
   */
  async lift(id) {
    assert.ok(this.down.delete(id), `finger ${id} is not down`);
    await this.send('touchEnd');
  }

  /**
   * One finger down, along a path and up.
   * @param {Point[]} path its first point is where it goes down
   */
  async stroke(path) {
    await this.press(1, path[0]);
    await this.move(new Map([[1, path.slice(1)]]));
    await this.lift(1);
  }

  /** A tap: down and up in one place. @param {Point} at */
  tap(at) { return this.stroke([at]); }
}

/**
 * Points on an arc about a centre, every 5 degrees or less: angles in
 * degrees from the right, clockwise on the page (its y runs down).
 * @param {Point} centre
 * @param {number} radius CSS pixels
 * @param {number} from
 * @param {number} by positive clockwise
 * @returns {Point[]}
 */
export function arc(centre, radius, from, by) {
  const count = Math.max(1, Math.ceil(Math.abs(by) / 5));
  return Array.from({ length: count + 1 }, (_, i) => {
    const angle = (from + by * i / count) * Math.PI / 180;
    return { x: centre.x + radius * Math.cos(angle), y: centre.y + radius * Math.sin(angle) };
  });
}
