// One live panel page in Debian's Chromium for a browser test file: the panel
// served from TESSEL_PANEL_DIR, the page opened and paused so that the test
// runs the frames itself, and the helpers every test file uses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { portOf, serve, stop } from '../../serve.js';

/** @import { BrowserContext, Page } from 'playwright-core' */
/** @import { Element, GaugeState, PanelState, Placement } from '../../panel_host.js' */
/** @typedef {{x: number, y: number}} Point */

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const panelDir = path.resolve(repo, process.env.TESSEL_PANEL_DIR || 'build/wasm/panel');
const shotDir = path.resolve(repo, process.env.TESSEL_SCREENSHOT_DIR || 'build/wasm/browser-test');

/**
 * Opens the page; `viewport` defaults to a wide desktop window. `device`
 * emulates a phone or tablet (isMobile, hasTouch, deviceScaleFactor);
 * `initScript` runs in the page before any of its own scripts; `query` is
 * the address's (`?view=panel`). `server` opens it from a server already
 * serving (a shared flight's, which the page does not close); without it
 * the page has a server of its own. `paused`: the page's clock paused
 * (the test runs the frames), as a page flying alone is by default.
 * @param {{viewport?: {width: number, height: number},
 *          device?: {isMobile?: boolean, hasTouch?: boolean, deviceScaleFactor?: number},
 *          initScript?: () => void, query?: string, server?: import('node:http').Server,
 *          paused?: boolean}} [options]
 * @returns {Promise<PanelPage>}
 */
async function openPanelPage({ viewport = { width: 1500, height: 1100 }, device = {}, initScript, query = '',
                               server: shared, paused = !shared } = {}) {
  assert.ok(fs.existsSync(path.join(panelDir, 'index.html')), `no panel in ${panelDir}: build preset wasm`);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = shared ?? await serve({ root: panelDir, port: 0, host: '127.0.0.1' });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport,
    ...device,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic'],
  });
  const page = context.pages()[0] || await context.newPage();
  /** @type {string[]} */
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  if (initScript) await page.addInitScript(initScript);
  await page.goto(`http://127.0.0.1:${portOf(server)}/${query}`);
  await page.waitForFunction(() => window.tesselPage && window.tesselPage.ready, null,
                             { timeout: 60000 });
  if (paused) {
    // The test runs the frames itself.
    await page.click('#run');
    await page.evaluate(() => window.tesselPage.step(1));
  }
  return new PanelPage(page, context, shared ? null : server, profile, errors);
}

class PanelPage {
  /**
   * @param {Page} page
   * @param {BrowserContext} context
   * @param {import('node:http').Server | null} server its own, closed with it
   * @param {string} profile the browser's profile folder
   * @param {string[]} errors
   */
  constructor(page, context, server, profile, errors) {
    this.page = page;
    this.context = context;
    this.server = server;
    this.profile = profile;
    this.errors = errors;     // page errors and console errors, in order
  }

  async close() {
    await this.context.close();
    if (this.server) await stop(this.server);
    fs.rmSync(this.profile, { recursive: true, force: true });
  }

  /** @returns {Promise<PanelState>} */
  async state() {
    const state = await this.page.evaluate(() => window.tesselPage.lastState);
    assert.ok(state, 'the page has no state yet');
    return state;
  }

  /**
   * @param {string} selector
   * @returns {Promise<string>} the text of the element it selects
   */
  async text(selector) {
    return await this.page.locator(selector).textContent() ?? '';
  }

  /** @returns {Promise<number>} CSS pixels per panel pixel, as the page draws the panel now */
  cssScale() {
    return this.page.evaluate(() => {
      const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('panel'));
      return canvas.getBoundingClientRect().width * window.tesselPage.scale / canvas.width;
    });
  }

  /**
   * Where a gauge pixel's centre lies on the page, in CSS pixels.
   * @param {string} name
   * @param {Point} point
   * @returns {Promise<Point>}
   */
  async pagePoint(name, point) {
    const at = placement(await this.state(), name);
    const box = await this.page.locator('#panel').boundingBox();
    assert.ok(box, 'the panel is not shown');
    const scale = await this.cssScale();
    // The canvas may show one gauge alone: its corner is the crop's.
    const crop = await this.page.evaluate(() => window.tesselPage.crop);
    return { x: box.x + (at.x - crop.x + point.x + 0.5) * scale, y: box.y + (at.y - crop.y + point.y + 0.5) * scale };
  }

  /**
   * Where a point of the panel picture (in panel pixels, not rounded) is
   * drawn on the page, in CSS pixels, and CSS pixels per panel pixel there.
   * @param {Point} point
   * @returns {Promise<Point & {scale: number}>}
   */
  drawnAt(point) {
    return this.page.evaluate((p) => {
      const box = /** @type {HTMLElement} */ (document.getElementById('panel')).getBoundingClientRect();
      const crop = window.tesselPage.crop;
      const scale = box.width / crop.width;
      return { x: box.x + (p.x - crop.x) * scale, y: box.y + (p.y - crop.y) * scale, scale };
    }, point);
  }

  /**
   * A real mouse click on the canvas at a gauge pixel.
   * @param {string} name
   * @param {Point} point
   */
  async clickGauge(name, point) {
    const at = await this.pagePoint(name, point);
    await this.page.mouse.click(at.x, at.y);
  }

  /**
   * The colour drawn on the canvas at a panel pixel.
   * @param {number} x
   * @param {number} y
   * @returns {Promise<{r: number, g: number, b: number}>}
   */
  canvasPixel(x, y) {
    return this.page.evaluate(([px, py]) => {
      const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('panel'));
      const scale = window.tesselPage.scale;
      const [r, g, b] = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'))
        .getImageData(Math.floor((px + 0.5) * scale), Math.floor((py + 0.5) * scale), 1, 1).data;
      return { r, g, b };
    }, [x, y]);
  }

  /**
   * Runs frames on the page's clock until `check(state)` holds.
   * @param {(state: PanelState) => unknown} check
   * @param {string} what the check in words, for its failure
   * @param {number} [limit] frames at most
   * @returns {Promise<PanelState>} the state that passed
   */
  async frameUntil(check, what, limit = 90) {
    for (let i = 0; i < limit; i++) {
      const s = await this.state();
      if (check(s)) return s;
      await this.page.evaluate(() => window.tesselPage.step(1));
    }
    return assert.fail(`after ${limit} frames still not: ${what}`);
  }

  /** @returns {Promise<import('../../panel_host.js').StreamStatus>} the played flight's */
  async playStatus() {
    const status = await this.page.evaluate(() => window.tesselPage.api?.streamStatus());
    assert.ok(status, 'the panel has not loaded');
    return status;
  }

  /**
   * Frames on the page's clock, the aircraft flying.
   * @param {number} [count]
   */
  step(count = 1) { return this.page.evaluate((n) => window.tesselPage.step(n), count); }

  /**
   * A fresh flight from an aircraft preset, paused as the page opened.
   * @param {string} preset
   */
  async startFlight(preset) {
    assert.equal(await this.page.evaluate((name) => window.tesselPage.startFlight(name), preset), true);
    await this.step(1);
  }

  /**
   * @param {string} name the file's, in the screenshot folder
   * @param {Parameters<Page['screenshot']>[0]} [options]
   */
  screenshot(name, options = {}) {
    return this.page.screenshot({ path: path.join(shotDir, name), ...options });
  }
}

/**
 * Finds what a test needs to be there, or fails saying what is missing.
 * @template T
 * @param {T | undefined} found
 * @param {string} what
 * @returns {T}
 */
function there(found, what) {
  assert.ok(found !== undefined, `no ${what}`);
  return found;
}

/**
 * @param {PanelState} s
 * @param {string} name
 * @returns {GaugeState}
 */
const gauge = (s, name) => there(s.gauges.find((g) => g.name === name), `gauge ${name}`);
/**
 * @param {PanelState} s
 * @param {string} name
 * @param {string} index
 * @returns {Element}
 */
const element = (s, name, index) =>
  there(gauge(s, name).elements.find((e) => e.index === index), `element ${index} of ${name}`);
/**
 * @param {PanelState} s
 * @param {string} name
 * @returns {Placement}
 */
const placement = (s, name) => there(s.layout.find((p) => p.gauge === name), `gauge ${name} on the panel`);
/**
 * The inspected variables by name.
 * @param {PanelState} s
 * @returns {Record<string, number | string>}
 */
const variables = (s) => Object.fromEntries(s.variables.map((v) => [v.name, v.value]));

// Gauge pixels inside the autopilot panel's controls, for clickGauge and
// pagePoint (each well inside its area, clear of the edges).
const AP = Object.freeze({
  AP_ON: { x: 320, y: 52 },
  ALT_HOLD: { x: 310, y: 12 },
  ILS: { x: 142, y: 36 },
  MACH_SEL: { x: 40, y: 40 },
  EPR_LIM: { x: 40, y: 62 },
  HDG_LEFT: { x: 163, y: 45 },
  HDG_RIGHT: { x: 190, y: 45 },
  SPD_RIGHT: { x: 78, y: 52 },
  ALT_KNOB_LEFT: { x: 370, y: 50 },
  ALT_KNOB_RIGHT: { x: 392, y: 50 },
});

export { PanelPage, openPanelPage, gauge, element, placement, variables, AP, panelDir, shotDir, repo };
