// A flight saved to a file and restored from it: the download restores to
// the same variables and aircraft, and flies on as the original did (what
// lives only inside a gauge is named where it comes back otherwise); a
// broken or foreign file is refused with a sentence while the flight goes
// on; paused, a click still reaches the windows and the aircraft stays put.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { element, openPanelPage, variables, AP } from './support/panel_page.js';

const AP_HEADING_WINDOW = '18';

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;
/** @type {import("playwright-core").Page} */
let page;

before(async () => {
  panel = await openPanelPage();
  page = panel.page;
});

after(async () => {
  if (panel) await panel.close();
});

/** @import { PanelState } from '../panel_host.js' */

/**
 * A saved flight's file, as far as the tests edit it.
 * @typedef {{version: number, preset: string, variables: {token: string, bytes: string}[],
 *            aircraft: Record<string, unknown>}} FlightFile
 */

/**
 * The flight as the inspector and the aircraft report it.
 * @param {PanelState} s
 */
const flight = (s) => ({ variables: s.variables, aircraft: s.aircraft });

async function saveToFile() {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  return fs.readFileSync(await download.path(), 'utf8');
}

/**
 * Picks a file for "Restore flight".
 * @param {string} name
 * @param {string} text
 */
const restore = (name, text) =>
  page.setInputFiles('#restore', { name, mimeType: 'application/json', buffer: Buffer.from(text) });

test('a saved flight restores to the same variables and flies on as the original', async () => {
  await panel.startFlight('cruise');
  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  await panel.clickGauge('Tessel_AP', AP.ALT_HOLD);
  // EPR LIM lives only in the panel's own word: no variable brings it back.
  await panel.clickGauge('Tessel_AP', AP.EPR_LIM);
  await panel.step(90);
  const saved = await panel.state();
  const text = await saveToFile();
  assert.equal(JSON.parse(text).magic, 'tessel-flight');

  await panel.step(120);
  const flownOn = await panel.state();
  assert.notDeepEqual(flight(flownOn), flight(saved));

  await restore('cruise.json', text);
  await page.waitForFunction(() => /restored/.test(document.getElementById('status')?.textContent ?? ''));
  assert.match(await panel.text('#status'),
               /came back otherwise: Tessel_AP EprLimLamp \(#5\): result -1, saved 1\.$/);
  await panel.step(0);
  const restored = await panel.state();
  assert.deepEqual(restored.variables, saved.variables);
  assert.deepEqual(restored.aircraft, saved.aircraft);
  assert.equal(element(restored, 'Tessel_FMA', '7').text, element(saved, 'Tessel_FMA', '7').text);

  await panel.step(120);
  assert.deepEqual(flight(await panel.state()), flight(flownOn));
});

test('a broken or foreign file is refused with a reason and the flight goes on', async () => {
  /** @type {FlightFile} */
  const good = JSON.parse(await saveToFile());
  const edited = (/** @type {(flight: FlightFile) => void} */ change) => { const copy = structuredClone(good); change(copy); return JSON.stringify(copy); };
  /** @type {[string, string, RegExp][]} */
  const cases = [
    ['not JSON', '{"magic": "tessel-flight", "version": 1,', /not JSON at byte/],
    ['foreign JSON', '{"name": "tessel-panel-web", "private": true}', /not a saved flight/],
    ['another version', edited((f) => { f.version = 2; }), /another version/],
    ['a variable cut short', edited((f) => { f.variables[3].bytes = '00f03f'; }), /16 hex digits/],
    ['a foreign variable', edited((f) => { f.variables[0].token = '0x999'; }), /0x999 is not one/],
    ['a missing field', edited((f) => { delete f.aircraft.ias_kt; }), /aircraft.ias_kt/],
    ['an unknown preset', edited((f) => { f.preset = 'airshow'; }), /no aircraft preset "airshow"/],
    ['deep nesting', '['.repeat(5000) + ']'.repeat(5000), /nested deeper/],
    // Numbers no flight has would run the model and the instruments off their scales.
    ['a huge altitude', edited((f) => { f.aircraft.altitude_ft = 1e300; }),
      /aircraft.altitude_ft is 1e\+300, outside -1e\+09 to 1e\+09/],
    ['an infinite position', edited((f) => { f.aircraft.east_m = 'inf'; }), /aircraft.east_m is inf, outside/],
    ['a speed below zero', edited((f) => { f.aircraft.ias_kt = -500; }), /aircraft.ias_kt is -500, outside 0 to/],
    ['a lever past full', edited((f) => { f.aircraft.throttle = [0.5, 1.5]; }), /throttle is not two levers/],
    ['junk after a NUL', `${JSON.stringify(good)}\0junk`, /NUL character at character \d+/],
  ];
  for (const [what, text, reason] of cases) {
    const before = await panel.state();
    await restore(`${what}.json`, text);
    await page.waitForFunction((name) => document.getElementById('status')?.textContent?.includes(name),
                               `${what}.json`);
    const status = await panel.text('#status');
    assert.match(status, reason, what);
    assert.match(status, /The flight goes on/, what);
    await panel.step(0);
    assert.deepEqual(flight(await panel.state()), flight(before), `${what} changed the flight`);
    await panel.step(1);
    assert.equal((await panel.state()).aircraft.tick, before.aircraft.tick + 1, `${what}: the flight stopped`);
  }
});

test('paused, a click refreshes the windows without moving the aircraft', async () => {
  // The page was paused when it opened; no frame runs unless a test steps it.
  assert.equal(await page.evaluate(() => window.tesselPage.running), false);
  const before = await panel.state();
  const heading = Number(element(before, 'Tessel_AP', AP_HEADING_WINDOW).text);
  await panel.clickGauge('Tessel_AP', AP.HDG_RIGHT);
  const after = await panel.state();
  assert.equal(element(after, 'Tessel_AP', AP_HEADING_WINDOW).text, String(heading + 1));
  assert.deepEqual(after.aircraft, before.aircraft);
  assert.equal(variables(after).AP_HEADING_TARGET, heading + 1);
});

test('no errors on the page', () => {
  assert.deepEqual(panel.errors, []);
});
