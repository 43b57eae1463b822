// The scenario recorder's round trip: a short session on the live panel
// (a variable set before recording, clicks on the autopilot panel with the
// aircraft flying and frames between, a variable set while recording) is
// recorded, and the downloaded file passes under the native host's strict
// run with the key events and sounds the page saw, in the same order.
//
//   TESSEL_PANEL_DIR=build/wasm/panel TESSEL_NATIVE_PANEL=build/native/bin/tessel-panel \
//     node --test web/tests/recorder.test.js
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openPanelPage, repo, shotDir, AP } from './support/panel_page.js';

const nativePanel = path.resolve(repo, process.env.TESSEL_NATIVE_PANEL || 'build/native/bin/tessel-panel');
// The run that fails a file with no check or with unchecked events, sounds
// or message boxes.
const STRICT = ['--strict'];

const AP_ALTITUDE_TARGET = '0x6D';
const AT_SPEED_TARGET = '0x74';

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

/** @typedef {Window & {seenLines?: string[]}} WatchedWindow the page with what its gauges did */

const step = (/** @type {number} */ count) => page.evaluate((n) => window.tesselPage.step(n), count);

/**
 * @param {string} token
 * @param {string} value as typed
 */
async function setVariable(token, value) {
  await page.selectOption('#variable', token);
  await page.fill('#variable-value', value);
  await page.click('#variable-set');
}

/**
 * The key events and sounds of a trace, in order, without what comes before
 * them on a line (a trace line may lead with where and when).
 * @param {string[]} lines
 * @returns {string[]}
 */
function keysAndSounds(lines) {
  return lines.map((line) => /(?:^|\s)((?:key|sound) \S+)$/.exec(line))
    .filter((match) => match !== null).map((match) => match[1]);
}

/** @param {string} file */
function runNative(file) {
  assert.ok(fs.existsSync(nativePanel), `no native host at ${nativePanel}: build preset native`);
  return spawnSync(nativePanel, ['run', ...STRICT, '--trace', file], { encoding: 'utf8' });
}

test('a recorded session replays on the native host with the page\'s trace', async () => {
  // Everything the gauges do reaches the page through the state it takes.
  await page.evaluate(() => {
    const watched = /** @type {WatchedWindow} */ (window);
    const api = watched.tesselPage.api;
    if (!api) throw new Error('the panel has not loaded');
    const take = api.state.bind(api);
    watched.seenLines = [];
    api.state = () => {
      const s = take();
      watched.seenLines?.push(...s.observations.map((o) => o.line));
      return s;
    };
  });

  // Set before recording: the file must start from it.
  await setVariable(AP_ALTITUDE_TARGET, '12000');
  await step(3);
  await page.evaluate(() => { /** @type {WatchedWindow} */ (window).seenLines = []; });

  await page.click('#record');
  await step(20);
  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  await step(5);
  await panel.clickGauge('Tessel_AP', AP.ALT_HOLD);
  await step(18);
  await panel.clickGauge('Tessel_AP', AP.HDG_RIGHT);
  await panel.clickGauge('Tessel_AP', AP.HDG_RIGHT);
  await step(1);
  await panel.clickGauge('Tessel_AP', AP.HDG_LEFT);
  await page.click('#check');
  await setVariable(AT_SPEED_TARGET, '265');
  // A value the language does not read is refused, and nothing is recorded.
  await setVariable(AT_SPEED_TARGET, '2x5');
  assert.match(await page.locator('#recorder-status').innerText(), /^Not set: /);
  await step(40);
  await page.click('#stop');
  await panel.screenshot('recorder-stopped.png');

  const download = page.waitForEvent('download');
  await page.click('#recording-download');
  const file = path.join(shotDir, 'recorded.scn');
  await (await download).saveAs(file);
  const text = fs.readFileSync(file, 'utf8');
  assert.equal(await panel.text('#recording'), text);

  const lines = text.trimEnd().split('\n').filter((line) => !line.startsWith('#'));
  assert.deepEqual(lines.slice(0, 6), [
    'aircraft start cruise', 'gauge Tessel_AP', 'gauge Tessel_FMA', 'gauge Tessel_NAV2',
    `var ${AP_ALTITUDE_TARGET} 12000`, 'frame 20']);
  assert.deepEqual(lines.filter((line) => line.startsWith('click ')), [
    `click ${AP.AP_ON.x} ${AP.AP_ON.y}`, `click ${AP.ALT_HOLD.x} ${AP.ALT_HOLD.y}`,
    `click ${AP.HDG_RIGHT.x} ${AP.HDG_RIGHT.y}`, `click ${AP.HDG_RIGHT.x} ${AP.HDG_RIGHT.y}`,
    `click ${AP.HDG_LEFT.x} ${AP.HDG_LEFT.y}`]);
  assert.deepEqual(lines.filter((line) => line.startsWith(`var ${AT_SPEED_TARGET}`)),
                   [`var ${AT_SPEED_TARGET} 265`]);
  // Frames run between two other lines are one command.
  lines.forEach((line, i) => assert.ok(!(line.startsWith('frame') && lines[i + 1]?.startsWith('frame')),
                                       `two frame lines at ${i}`));
  assert.deepEqual(lines.filter((line) => line.startsWith('frame')), ['frame 20', 'frame 5', 'frame 18',
                                                                       'frame', 'frame 40']);
  // Each check covers every window of the three gauges.
  const windows = (await panel.state()).gauges.flatMap((g) => g.elements.filter((e) => e.kind === 'text window'));
  assert.equal(lines.filter((line) => line.startsWith('expect text ')).length, 2 * windows.length);

  const seen = keysAndSounds(await page.evaluate(() => /** @type {WatchedWindow} */ (window).seenLines ?? []));
  assert.ok(seen.includes('key 0x1002C:1') && seen.includes('sound AP_MASTER'),
            `the session sent ${seen.join(', ')}`);

  const run = runNative(file);
  assert.equal(run.status, 0, `${run.stdout}\n${run.stderr}`);
  assert.match(run.stdout, /^1 passed, 0 failed$/m);
  assert.deepEqual(keysAndSounds(run.stdout.split('\n')), seen);

  // The checks hold the session: without its last click the file fails.
  const lastClick = text.lastIndexOf('\nclick ');
  const broken = path.join(shotDir, 'recorded-without-last-click.scn');
  fs.writeFileSync(broken, text.slice(0, lastClick) + text.slice(text.indexOf('\n', lastClick + 1)));
  const brokenRun = runNative(broken);
  assert.equal(brokenRun.status, 1, brokenRun.stdout);
  assert.match(brokenRun.stdout, /FAIL .*expected events/);
});

test('a new flight started while recording drops the recording', async () => {
  await page.click('#record');
  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  await step(5);
  await page.click('#start');
  assert.match(await page.locator('#recorder-status').innerText(), /^The recording was dropped: /);
  assert.equal(await page.locator('#stop').isDisabled(), true);
  assert.equal(await page.locator('#record').isDisabled(), false);
});
