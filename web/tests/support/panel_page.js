// One live panel page in Debian's Chromium for a browser test file: the panel
// served from TESSEL_PANEL_DIR, the page opened and paused so that the test
// runs the frames itself, and the helpers every test file uses.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('../../serve.js');

const repo = path.resolve(__dirname, '..', '..', '..');
const panelDir = path.resolve(repo, process.env.TESSEL_PANEL_DIR || 'build/wasm/panel');
const shotDir = path.resolve(repo, process.env.TESSEL_SCREENSHOT_DIR || 'build/wasm/browser-test');

// Opens the page; `viewport` defaults to a wide desktop window.
async function openPanelPage({ viewport = { width: 1500, height: 1100 } } = {}) {
  assert.ok(fs.existsSync(path.join(panelDir, 'index.html')), `no panel in ${panelDir}: build preset wasm`);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve({ root: panelDir, port: 0, host: '127.0.0.1' });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic'],
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.tesselPage && window.tesselPage.ready, null,
                             { timeout: 60000 });
  // The test runs the frames itself.
  await page.click('#run');
  await page.evaluate(() => window.tesselPage.step(1));
  return new PanelPage(page, context, server, profile, errors);
}

class PanelPage {
  constructor(page, context, server, profile, errors) {
    this.page = page;
    this.context = context;
    this.server = server;
    this.profile = profile;
    this.errors = errors;     // page errors and console errors, in order
  }

  async close() {
    await this.context.close();
    this.server.close();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }

  state() { return this.page.evaluate(() => window.tesselPage.lastState); }

  // CSS pixels per panel pixel, as the page draws the panel now.
  cssScale() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('panel');
      return canvas.getBoundingClientRect().width * window.tesselPage.scale / canvas.width;
    });
  }

  // Where a gauge pixel's centre lies on the page, in CSS pixels.
  async pagePoint(name, point) {
    const at = placement(await this.state(), name);
    const box = await this.page.locator('#panel').boundingBox();
    const scale = await this.cssScale();
    return { x: box.x + (at.x + point.x + 0.5) * scale, y: box.y + (at.y + point.y + 0.5) * scale };
  }

  // A real mouse click on the canvas at a gauge pixel.
  async clickGauge(name, point) {
    const at = await this.pagePoint(name, point);
    await this.page.mouse.click(at.x, at.y);
  }

  // The colour drawn on the canvas at a panel pixel.
  canvasPixel(x, y) {
    return this.page.evaluate(([px, py]) => {
      const canvas = document.getElementById('panel');
      const scale = window.tesselPage.scale;
      const [r, g, b] = canvas.getContext('2d')
        .getImageData(Math.floor((px + 0.5) * scale), Math.floor((py + 0.5) * scale), 1, 1).data;
      return { r, g, b };
    }, [x, y]);
  }

  // Runs frames on the page's clock until `check(state)` holds.
  async frameUntil(check, what, limit = 90) {
    for (let i = 0; i < limit; i++) {
      const s = await this.state();
      if (check(s)) return s;
      await this.page.evaluate(() => window.tesselPage.step(1));
    }
    assert.fail(`after ${limit} frames still not: ${what}`);
  }

  // Frames on the page's clock, the aircraft flying.
  step(count = 1) { return this.page.evaluate((n) => window.tesselPage.step(n), count); }

  // A fresh flight from an aircraft preset, paused as the page opened.
  async startFlight(preset) {
    assert.equal(await this.page.evaluate((name) => window.tesselPage.startFlight(name), preset), true);
    await this.step(1);
  }

  screenshot(name, options = {}) {
    return this.page.screenshot({ path: path.join(shotDir, name), ...options });
  }
}

const gauge = (s, name) => s.gauges.find((g) => g.name === name);
const element = (s, name, index) => gauge(s, name).elements.find((e) => e.index === index);
const placement = (s, name) => s.layout.find((p) => p.gauge === name);
// The inspected variables by name.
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

module.exports = { openPanelPage, gauge, element, placement, variables, AP, panelDir, shotDir, repo };
