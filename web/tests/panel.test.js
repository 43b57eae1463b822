// The browser panel in Debian's Chromium: the page loads the WebAssembly
// build, a click on AP ON and one on ALT HOLD go through the canvas to the
// autopilot panel's mouse areas, and the annunciator answers, in the page's
// state and in the pixels drawn; the built-in flight plays with its checks, and
// a copy with one expectation broken lists that check under Problems.
// Screenshots go to TESSEL_SCREENSHOT_DIR.
//
//   TESSEL_PANEL_DIR=build/wasm/panel node --test web/tests/
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { element, openPanelPage, panelDir, placement, AP } from './support/panel_page.js';

// The annunciator's elements: the AP flag overlay, the altitude column's two windows.
const FMA_AP_FLAG = '2';
const FMA_ALT_MODE = '6';
const FMA_ALT_STATE = '7';

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;
/** @type {import("playwright-core").Page} */
let page;

/** @typedef {import('./support/panel_page.js').PanelPage} PanelPage */

const state = () => panel.state();
/** @type {PanelPage['clickGauge']} */
const clickGauge = (name, point) => panel.clickGauge(name, point);
/** @type {PanelPage['frameUntil']} */
const frameUntil = (check, what, limit) => panel.frameUntil(check, what, limit);

async function fmaFlagPixel() {
  const s = await state();
  const at = placement(s, 'Tessel_FMA');
  const flag = element(s, 'Tessel_FMA', FMA_AP_FLAG);
  return panel.canvasPixel(at.x + flag.x + 4, at.y + flag.y + 4);
}

before(async () => {
  panel = await openPanelPage();
  page = panel.page;
});

after(async () => {
  if (panel) await panel.close();
});

test('the page loads the three gauges and draws them', async () => {
  const s = await state();
  assert.deepEqual(s.gauges.map((g) => g.name), ['Tessel_AP', 'Tessel_FMA', 'Tessel_NAV2']);
  assert.ok(s.gauges.every((g) => g.running));
  assert.equal(element(s, 'Tessel_NAV2', '1').text, '113.90');
  // The AP flag stands red over the annunciator while the autopilot is off.
  assert.equal(element(s, 'Tessel_FMA', FMA_AP_FLAG).hidden, false);
  const red = await fmaFlagPixel();
  assert.ok(red.r > 150 && red.g < 90 && red.b < 90, `flag pixel ${JSON.stringify(red)} is not red`);
  await panel.screenshot('panel-at-start.png');
});

test('AP ON and ALT HOLD reach the autopilot panel and the annunciator answers', async () => {
  await clickGauge('Tessel_AP', AP.AP_ON);
  await clickGauge('Tessel_AP', AP.ALT_HOLD);
  const s = await frameUntil((x) => element(x, 'Tessel_FMA', FMA_ALT_STATE).text === 'HLD',
                       'the annunciator shows ALT HLD');
  assert.equal(element(s, 'Tessel_FMA', FMA_ALT_MODE).text, 'ALT');
  assert.equal(element(s, 'Tessel_FMA', FMA_ALT_STATE).color, '0xFF00');
  assert.equal(element(s, 'Tessel_FMA', FMA_AP_FLAG).hidden, true);
  const variables = Object.fromEntries(s.variables.map((v) => [v.name, v.value]));
  assert.equal(variables.AP_ENGAGED, 1);
  assert.equal(variables.AP_ALT_HOLD, 1);

  // The flag is gone from the picture too.
  await page.evaluate(() => window.tesselPage.step(1));
  const after = await fmaFlagPixel();
  assert.ok(!(after.r > 150 && after.g < 90 && after.b < 90),
            `flag pixel ${JSON.stringify(after)} is still red`);

  // The log shows what the clicks sent, named from the aircraft's table.
  const log = await page.locator('#log').innerText();
  assert.match(log, /key 0x1002C:1/);
  assert.match(log, /sound AP_MASTER/);
  await panel.screenshot('autopilot-alt-hold.png');
});

test('each play reaches Web Audio as decodable PCM', async () => {
  // The probes of the click map play nothing here; the two clicks did.
  const plays = await page.evaluate(() => window.tesselPage.sound.plays);
  assert.deepEqual(plays.map((p) => p.name), ['AP_MASTER', 'BUTTONS_SOUND']);
  for (const play of plays) {
    assert.ok([1, 2].includes(play.channels));
    assert.ok([8, 16].includes(play.bitsPerSample));
    assert.ok(play.frames > 0 && play.seconds > 0.005 && play.seconds < 5,
              `a play of ${play.frames} frames, ${play.seconds} s`);
  }
});

test('the click map shows every area with its cursor and what it sends', async () => {
  await page.check('#overlay');
  const areas = await page.evaluate(() => window.tesselPage.areas);
  const count = (/** @type {string} */ name) => areas.filter((a) => a.gauge === name && a.takes_click).length;
  // The autopilot panel's display windows are parents: regions with a help
  // id that take no click.
  assert.ok(areas.some((a) => a.gauge === 'Tessel_AP' && a.kind === 'parent'));
  assert.ok(areas.filter((a) => a.kind === 'parent').every((a) => !a.takes_click));
  assert.equal(count('Tessel_AP'), 21);
  assert.ok(count('Tessel_FMA') >= 1);
  assert.ok(count('Tessel_NAV2') >= 4);
  // AP ON's first click, probed on a fresh load, engages the autopilot.
  const s = await state();
  const ap = placement(s, 'Tessel_AP');
  const apOn = areas.find((a) => a.gauge === 'Tessel_AP' && a.kind === 'child' &&
    a.x <= ap.x + AP.AP_ON.x && ap.x + AP.AP_ON.x < a.x + a.width &&
    a.y <= ap.y + AP.AP_ON.y && ap.y + AP.AP_ON.y < a.y + a.height);
  assert.ok(apOn, 'no area under AP ON');
  assert.equal(apOn.cursor, 5);
  assert.ok(apOn.probe?.observations.some((o) => o.line === 'key 0x1002C:1'));
  // The table, shown with the click map, has a row per area, and the one clicked says what it sent.
  assert.equal(await page.locator('#clickmap').isVisible(), true);
  const rows = await page.locator('#area-rows tr').count();
  assert.equal(rows, areas.length);
  const row = await page.locator(`#area-rows tr[data-key="Tessel_AP#${apOn.position}"]`).innerText();
  assert.match(row, /key 0x1002C:1/);
  // Hovering shows the host's cursor.
  const hover = await panel.pagePoint('Tessel_AP', AP.AP_ON);
  await page.mouse.move(hover.x, hover.y);
  assert.equal(await page.locator('#panel').evaluate((c) => c.style.cursor), 'pointer');
  await page.evaluate(() => window.tesselPage.step(1));
  await panel.screenshot('click-map.png');
  await page.uncheck('#overlay');
  assert.equal(await page.locator('#clickmap').isVisible(), false);
});

/**
 * Plays a flight loaded by `start` to its end; its status at the end.
 * @param {(arg: string[]) => boolean | Promise<boolean>} start run in the page with `arg`
 * @param {string[]} arg
 */
async function playToEnd(start, arg) {
  assert.equal(await page.evaluate(start, arg), true);
  let mode = 'playing';
  for (let chunk = 0; chunk < 200 && mode === 'playing'; chunk++) {
    mode = await page.evaluate(() => { window.tesselPage.step(100); return window.tesselPage.mode; });
  }
  assert.equal(mode, 'flying');
  return panel.playStatus();
}

test('the built-in flight plays to its end on the page with every check passing', async () => {
  const status = await playToEnd(() => window.tesselPage.playBuiltInFlight(), []);
  assert.equal(status.stopped, '');
  assert.ok(status.checks > 50, `only ${status.checks} checks ran`);
  assert.deepEqual(status.failed_checks, []);
  const problems = await page.locator('#problems li').allTextContents();
  assert.deepEqual(problems.filter((text) => text.includes('expected')), []);
  const s = await state();
  assert.equal(s.aircraft.on_ground, true);
  assert.ok(s.aircraft.ias_kt < 60, `still rolling at ${s.aircraft.ias_kt} kt`);
  await panel.screenshot('built-in-flight-end.png');
});

test("the log folds the rollout's brakes into one line, holds when scrolled up, filters and exports what it shows", async () => {
  // The built-in flight above ended in its rollout: a wheel-brake pulse every frame.
  const brakes = await page.locator('#log li', { hasText: 'wheel brakes' }).allTextContents();
  assert.equal(brakes.length, 1, brakes.join('\n'));
  const [, count] = brakes[0].match(/ ×(\d+)/) ?? [];
  assert.ok(Number(count) > 10, brakes[0]);
  // Scrolled up to read, the log holds still; following again, it goes to its end.
  await page.locator('#log').evaluate((log) => { log.scrollTop = 0; });
  await page.waitForFunction(() => !(/** @type {HTMLInputElement} */ (document.getElementById('log-follow')).checked));
  await page.check('#log-follow');
  assert.ok(await page.locator('#log').evaluate((log) =>
    log.scrollTop > 0 && log.scrollTop + log.clientHeight >= log.scrollHeight - 4));
  await page.selectOption('#log-kind', 'sound');
  await page.selectOption('#log-gauge', 'Tessel_AP');
  const shown = await page.locator('#log li:visible').allTextContents();
  assert.ok(shown.length > 0);
  assert.ok(shown.every((line) => / sound (AP_|AT_|KNOBS|BUTTONS)/.test(line)), shown.join('\n'));
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#log-export')]);
  assert.equal(fs.readFileSync(await download.path(), 'utf8'), `${shown.join('\n')}\n`);
  await page.selectOption('#log-kind', '');
  await page.selectOption('#log-gauge', '');
});

test('a broken expectation in a copy of the flight is listed under Problems', async () => {
  const lines = fs.readFileSync(path.join(panelDir, 'flight', 'built_in_flight.scn'), 'utf8')
    .split('\n');
  const at = lines.findIndex((line) => line.startsWith('expect text 18 "220"'));
  assert.ok(at >= 0, 'the flight no longer checks the heading window for 220');
  lines[at] = 'expect text 18 "221"';
  const status = await playToEnd(
    ([text]) => window.tesselPage.playFlight(text, 'broken_flight.scn'), [lines.join('\n')]);
  assert.equal(status.stopped, '');
  assert.deepEqual(status.failed_checks, [{ line: at + 1, expected: 'text 18 "221"', got: '"220"' }]);
  const problems = await page.locator('#problems li').allTextContents();
  assert.ok(problems.includes(`broken_flight.scn:${at + 1}: expected text 18 "221", got "220"`),
            `not under Problems: ${JSON.stringify(problems.slice(-5))}`);
});

test('no errors on the page', () => {
  assert.deepEqual(panel.errors, []);
});
