// From a real press on AP ON to the first animation frame whose pixels of
// its switch picture differ, measured in the page: the press's own event
// time, and performance.now() in the first frame that shows the switch
// moved. The flight runs on at its own pace meanwhile.
import { setTimeout as sleep } from 'node:timers/promises';
import { median, percentile } from './statistics.js';

/** @import { JSHandle, Page } from 'playwright-core' */

const GAUGE = 'Tessel_AP';
// Gauge pixels: one well inside AP ON, and the box of its switch picture.
const AP_ON = Object.freeze({ x: 320, y: 52 });
const SWITCH_PICTURE = Object.freeze({ x: 312, y: 43, width: 23, height: 22 });
// The page rings each press with a fading circle of up to 14 canvas pixels
// (a 2-pixel stroke, smoothed): pixels this close to the press are not read.
const RING_CLEAR_PX = 18;
const PRESSES = 20;
const CHANGE_WITHIN_MS = 2000;
const FRAMES_BETWEEN = 5;
// A press waits for the flight's next step (18 a second) to show; pressing
// at a steady beat would land at the same point of that step each time. So
// each press waits a little longer, spread evenly over two steps.
const SPREAD_MS = 2 * 1000 / 18;
const GOLDEN_FRACTION = (Math.sqrt(5) - 1) / 2;

/**
 * @typedef {object} Probe
 * @property {'idle' | 'armed' | 'pressed' | 'changed' | 'late'} state
 * @property {number} pressedAt the press event's time (performance.now's clock)
 * @property {number} changedAt performance.now() in the first frame that differs
 * @property {number} frames animation frames seen
 * @property {{x: number, y: number}} press where to press, in CSS pixels
 * @property {number} watched pixels of the switch picture read
 */

/**
 * Runs in the page: watches the press and the switch's pixels.
 * @param {{gauge: string, press: {x: number, y: number},
 *          picture: {x: number, y: number, width: number, height: number},
 *          ringClearPx: number, changeWithinMs: number}} setup
 * @returns {Probe}
 */
function installProbe({ gauge, press, picture, ringClearPx, changeWithinMs }) {
  const canvas = document.getElementById('panel');
  if (!(canvas instanceof HTMLCanvasElement)) throw new Error('the page has no #panel canvas');
  const context = canvas.getContext('2d');
  if (!context) throw new Error('the #panel canvas has no 2D context');
  const box = window.tesselPanel.gaugeBox(gauge);
  if (!box) throw new Error(`${gauge} is not on the page`);
  const rect = canvas.getBoundingClientRect();
  const perCss = canvas.width / rect.width;
  const pressAt = { x: box.x + (press.x + 0.5) * box.scale, y: box.y + (press.y + 0.5) * box.scale };
  const left = Math.floor((box.x - rect.left + picture.x * box.scale) * perCss);
  const top = Math.floor((box.y - rect.top + picture.y * box.scale) * perCss);
  const width = Math.ceil(picture.width * box.scale * perCss);
  const height = Math.ceil(picture.height * box.scale * perCss);
  const centre = { x: (pressAt.x - rect.left) * perCss - left, y: (pressAt.y - rect.top) * perCss - top };
  /** @type {number[]} */
  const watched = [];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (Math.hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) > ringClearPx) watched.push((y * width + x) * 4);
    }
  }
  const read = () => context.getImageData(left, top, width, height).data;
  /**
   * @param {Uint8ClampedArray} a
   * @param {Uint8ClampedArray} b
   */
  const differ = (a, b) => watched.some((i) => a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]);

  /** @type {Probe} */
  const probe = { state: 'idle', pressedAt: NaN, changedAt: NaN, frames: 0, press: pressAt, watched: watched.length };
  /** @type {Uint8ClampedArray | null} */
  let before = null;
  // Capturing on the window: the press is seen before the page handles it.
  window.addEventListener('pointerdown', (event) => {
    if (probe.state !== 'armed') return;
    probe.pressedAt = event.timeStamp;
    before = read();
    probe.state = 'pressed';
  }, { capture: true });
  // Started after the page's own frame loop, so each callback runs after
  // the page has drawn that frame.
  const frame = () => {
    probe.frames += 1;
    if (probe.state === 'pressed' && before) {
      const now = performance.now();
      if (differ(before, read())) {
        probe.changedAt = now;
        probe.state = 'changed';
      } else if (now - probe.pressedAt > changeWithinMs) {
        probe.state = 'late';
      }
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return probe;
}

/**
 * @param {Page} page a flying page
 * @returns {Promise<{medianMs: number, p95Ms: number, samplesMs: number[]}>}
 */
export async function pressToPixels(page) {
  /** @type {JSHandle<Probe>} */
  const probe = await page.evaluateHandle(installProbe, {
    gauge: GAUGE, press: AP_ON, picture: SWITCH_PICTURE, ringClearPx: RING_CLEAR_PX, changeWithinMs: CHANGE_WITHIN_MS,
  });
  const { press, watched } = await page.evaluate((p) => ({ press: p.press, watched: p.watched }), probe);
  if (watched === 0) throw new Error('the press ring covers the whole of AP ON\'s switch picture: no pixel to watch');
  /** @type {number[]} */
  const samples = [];
  for (let i = 1; i <= PRESSES; i++) {
    await sleep((i * GOLDEN_FRACTION % 1) * SPREAD_MS);
    await page.evaluate((p) => { p.state = 'armed'; }, probe);
    await page.mouse.click(press.x, press.y);
    await page.waitForFunction((p) => p.state === 'changed' || p.state === 'late', probe,
                               { timeout: CHANGE_WITHIN_MS + 30000 })
      .catch(() => undefined);
    const seen = await page.evaluate((p) => ({ ...p }), probe);
    if (seen.state === 'armed') throw new Error(`press ${i} on AP ON: the page saw no pointerdown`);
    if (seen.state !== 'changed') {
      throw new Error(`press ${i} on AP ON: no pixel of its switch picture changed within ${CHANGE_WITHIN_MS / 1000} s`);
    }
    samples.push(seen.changedAt - seen.pressedAt);
    await page.waitForFunction(([p, until]) => p.frames >= until, /** @type {const} */ ([probe, seen.frames + FRAMES_BETWEEN]));
  }
  return { medianMs: median(samples), p95Ms: percentile(samples, 95), samplesMs: samples };
}
