// A finger on every control, on a tablet as Chromium emulates one (touch
// through CDP): a tap presses what is under it; a turn about a knob's
// centre steps it once per 15 degrees, clockwise up, each knob by its own
// finger; a turn that starts on the heading knob's sync centre turns it
// and syncs nothing; a drag along the pitch wheel steps once per 4 gauge
// pixels; a finger held on a knob's half repeats; and under all of them the
// page neither scrolls nor zooms.
//
//   TESSEL_PANEL_DIR=build/wasm/panel node --test web/tests/touch.test.js
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openPanelPage, variables } from './support/panel_page.js';
import { Fingers, arc } from './support/fingers.js';
import { windowReadings } from '../panel_readings.js';

/** @import { Page } from 'playwright-core' */
/** @typedef {{x: number, y: number}} Point */

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;
/** @type {Page} */
let page;
/** @type {Fingers} */
let fingers;

// Knob centres and spots on the controls, in panel pixels: the centres are
// the host's knob regions' (the radio's, its four halves' together).
const HDG = { x: 187, y: 57 };
const HDG_SYNC = { x: 186.5, y: 50.5 };
const HDG_RIGHT = { x: 200, y: 57 };
const ALT = { x: 390.5, y: 58 };
const SPD = { x: 79, y: 60.5 };
const NAV2 = { x: 367, y: 154 };
const AP_ON = { x: 331.5, y: 62 };
const ALT_HOLD = { x: 321.5, y: 23 };
const PITCH_TOP = { x: 273.5, y: 45 };

before(async () => {
  panel = await openPanelPage({ viewport: { width: 1180, height: 820 },
                                device: { isMobile: true, hasTouch: true, deviceScaleFactor: 2 } });
  page = panel.page;
  fingers = await Fingers.on(page);
  // Every key event the gauges send, frame by frame (a paused page's presses each make one).
  await page.evaluate(() => {
    const sent = /** @type {string[]} */ ([]);
    Object.assign(window, { sent });
    window.tesselPage.core?.onFrame(({ state }) => {
      for (const o of state.observations) if (o.kind === 'key') sent.push(`${o.id}:${o.param}`);
    });
  });
});

after(async () => {
  if (panel) await panel.close();
});

/** @returns {Promise<string[]>} the key events sent since the page opened */
const sent = () => page.evaluate(() => /** @type {string[]} */ (Reflect.get(window, 'sent')).slice());

/**
 * A window's text as a pilot reads it ("HDG 226"), after a frame.
 * @param {string} subject
 * @returns {Promise<string>}
 */
async function reads(subject) {
  await panel.step(1);
  const reading = windowReadings(await panel.state()).find((r) => r.subject === subject);
  assert.ok(reading, `no ${subject}`);
  return reading.text;
}

/** @param {string} text @returns {number} the number a window shows, "ALT =9300" 9300 */
const number = (text) => Number((/[-\d.]+$/.exec(text.replaceAll('=', '')) ?? ['NaN'])[0]);

// The page as the finger left it: not scrolled, not zoomed.
async function stillInPlace() {
  const view = await page.evaluate(() => ({ scrollY: window.scrollY, scrollX: window.scrollX,
                                             zoom: window.visualViewport?.scale }));
  assert.deepEqual(view, { scrollY: 0, scrollX: 0, zoom: 1 });
}

/**
 * A finger's turn about a knob's centre: down `radius` panel pixels from
 * it at `from` degrees (clockwise from the right), round by `by` degrees.
 * @param {Point} centre
 * @param {number} radius
 * @param {number} from
 * @param {number} by
 */
async function turn(centre, radius, from, by) {
  const at = await panel.drawnAt(centre);
  await fingers.stroke(arc(at, radius * at.scale, from, by));
}

test('a tap presses what is under it, once', async () => {
  // The whole page is taller than the tablet: a finger could scroll it.
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight));
  const before = (await sent()).length;
  await fingers.tap(await panel.drawnAt(AP_ON));
  await panel.step(1);
  assert.equal(variables(await panel.state()).AP_ENGAGED, 1);
  // The tap's press, and no click from the browser after it.
  assert.deepEqual((await sent()).slice(before), ['0x1002C:1']);
  await fingers.tap(await panel.drawnAt(ALT_HOLD));
  assert.match(await reads('altitude window'), /^ALT =?\d+$/);
  await stillInPlace();
});

test('a turn about a knob steps it once per 15 degrees, clockwise up, the radio\'s by the half it starts on', async () => {
  const cases = [
    { knob: 'HDG', centre: HDG, radius: 10, from: 180, by: 90, window: 'heading window', unit: 1, steps: 6 },
    { knob: 'HDG', centre: HDG, radius: 10, from: 0, by: -90, window: 'heading window', unit: 1, steps: -6 },
    { knob: 'HDG', centre: HDG, radius: 10, from: 90, by: 360, window: 'heading window', unit: 1, steps: 24 },
    // Wide of the knob, out of the dead zone, and short of a step.
    { knob: 'HDG', centre: HDG, radius: 20, from: 180, by: 14, window: 'heading window', unit: 1, steps: 0 },
    { knob: 'SPD/MACH', centre: SPD, radius: 10, from: 180, by: 90, window: 'speed window', unit: 1, steps: 6 },
    { knob: 'ALT', centre: ALT, radius: 12, from: 180, by: 90, window: 'altitude window', unit: 100, steps: 6 },
    { knob: 'ALT', centre: ALT, radius: 12, from: 0, by: -90, window: 'altitude window', unit: 100, steps: -6 },
    { knob: 'NAV2 upper', centre: NAV2, radius: 10, from: -150, by: 30, window: 'frequency window', unit: 1, steps: 2 },
    { knob: 'NAV2 lower', centre: NAV2, radius: 10, from: 150, by: -45, window: 'frequency window', unit: 0.05, steps: -3 },
  ];
  for (const c of cases) {
    const before = number(await reads(c.window));
    await turn(c.centre, c.radius, c.from, c.by);
    const after = number(await reads(c.window));
    const steps = Math.round((after - before) / c.unit);
    console.log(`${c.knob} knob turned ${c.by} degrees: ${steps} steps (${before} to ${after})`);
    assert.equal(steps, c.steps, `${c.knob} by ${c.by} degrees`);
    await stillInPlace();
  }
});

test('a turn that starts on the heading knob\'s sync centre turns the knob and syncs nothing', async () => {
  // Off the aircraft's heading first, so that a sync would show.
  await turn(HDG, 10, 0, -30);
  const before = number(await reads('heading window'));
  const heading = Math.round(Number(variables(await panel.state()).AIRCRAFT_HEADING));
  assert.notEqual(before, heading);
  const at = await panel.drawnAt(HDG_SYNC);
  const centre = await panel.drawnAt(HDG);
  const radius = Math.hypot(at.x - centre.x, at.y - centre.y);
  const angle = Math.atan2(at.y - centre.y, at.x - centre.x) * 180 / Math.PI;
  // Out from the sync centre, then a quarter turn clockwise.
  await fingers.stroke([at, ...arc(centre, radius * 1.6, angle, 90)]);
  assert.equal(number(await reads('heading window')), before + 6);
  // A tap there syncs it.
  await fingers.tap(at);
  assert.equal(number(await reads('heading window')), heading);
  await stillInPlace();
});

test('a drag along the pitch wheel steps once per 4 gauge pixels, toward the half it goes to', async () => {
  const top = await panel.drawnAt(PITCH_TOP);
  const cases = [{ by: 40, event: '0x10166:0', steps: 10 }, { by: -22, event: '0x10167:0', steps: 5 }];
  for (const c of cases) {
    const before = (await sent()).length;
    const path = Array.from({ length: 21 }, (_, i) => ({ x: top.x, y: top.y + (c.by > 0 ? 0 : 40 * top.scale) +
                                                                  c.by * top.scale * i / 20 }));
    await fingers.stroke(path);
    await panel.step(1);
    const events = (await sent()).slice(before);
    console.log(`pitch wheel dragged ${c.by} gauge pixels: ${events.length} steps`);
    assert.deepEqual(events, Array(c.steps).fill(c.event));
    await stillInPlace();
  }
});

test('a finger held on a knob\'s half repeats as a held press does', async () => {
  const before = number(await reads('heading window'));
  await fingers.press(1, await panel.drawnAt(HDG_RIGHT));
  await page.waitForTimeout(2000);
  await fingers.lift(1);
  const steps = number(await reads('heading window')) - before;
  console.log(`a finger held 2 s on the heading knob's right half: ${steps} steps`);
  // After 0.4 s one, then 8 a second: 13.
  assert.ok(steps >= 10 && steps <= 16, `${steps} steps in two seconds`);
  await stillInPlace();
});

test('two fingers turn two knobs at once, each by its own turn', async () => {
  const heading = number(await reads('heading window'));
  const altitude = number(await reads('altitude window'));
  const hdg = await panel.drawnAt(HDG);
  const alt = await panel.drawnAt(ALT);
  const hdgPath = arc(hdg, 10 * hdg.scale, 180, 90);
  const altPath = arc(alt, 12 * alt.scale, 0, -90);
  await fingers.press(1, hdgPath[0]);
  await fingers.press(2, altPath[0]);
  await fingers.move(new Map([[1, hdgPath.slice(1)], [2, altPath.slice(1)]]));
  await fingers.lift(1);
  await fingers.lift(2);
  assert.equal(number(await reads('heading window')) - heading, 6);
  assert.equal(number(await reads('altitude window')) - altitude, -600);
  await stillInPlace();
  await panel.screenshot('touch-tablet.png');
});

test('no errors on the page', () => {
  assert.deepEqual(panel.errors, []);
});
