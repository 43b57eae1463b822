// Every input reaches the flight as scenario lines on its one command
// stream: a mouse press, a key, the built-in flight; a line that does not
// parse is refused where it was made and nothing of it runs.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openPanelPage, AP } from './support/panel_page.js';

/** @typedef {import('../flight_core.js').StreamEntry} StreamEntry */
/** @typedef {Window & {streamSeen?: StreamEntry[]}} WatchedWindow */

/** @type {import('./support/panel_page.js').PanelPage} */
let panel;

before(async () => {
  panel = await openPanelPage();
  await panel.page.evaluate(() => {
    const watched = /** @type {WatchedWindow} */ (window);
    watched.streamSeen = [];
    watched.tesselPage.core?.onCommand((entry) => watched.streamSeen?.push(entry));
  });
});

after(async () => {
  if (panel) await panel.close();
});

/** @returns {Promise<StreamEntry[]>} the entries since the last call */
const taken = () => panel.page.evaluate(() => {
  const watched = /** @type {WatchedWindow} */ (window);
  const seen = watched.streamSeen ?? [];
  watched.streamSeen = [];
  return seen;
});

test('a mouse press and a key are use and click lines, a paused one followed by a held frame', async () => {
  await taken();
  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  // The flight was paused: the press ran at once, with one held frame.
  assert.deepEqual(await taken(), [{ lines: ['use Tessel_AP', `click ${AP.AP_ON.x} ${AP.AP_ON.y}`, 'aircraft hold'] }]);
  assert.equal(await panel.page.evaluate(() => window.tesselPanel.variable('AP_ENGAGED')), 1);
  // A key on the focused panel presses ALT HOLD at a point of its own.
  await panel.page.keyboard.press('h');
  const [key] = await taken();
  assert.ok(key && 'lines' in key && key.lines.length === 2 && /^click \d+ \d+$/.test(key.lines[0]) &&
            key.lines[1] === 'aircraft hold', JSON.stringify(key));
  // The clock's ticks are frames.
  await panel.step(2);
  assert.deepEqual(await taken(), [{ lines: ['frame'] }, { lines: ['frame'] }]);
});

test('a line that does not parse is refused and nothing of its submission runs', async () => {
  const result = await panel.page.evaluate(() => {
    const core = window.tesselPage.core;
    if (!core) throw new Error('no flight');
    const before = core.api.streamStatus().line;
    return { error: core.submit(['use Tessel_AP', 'click 320']), moved: core.api.streamStatus().line - before };
  });
  assert.match(result.error, /usage: click X Y/);
  assert.equal(result.moved, 0);
  assert.deepEqual(await taken(), []);
});

test('the built-in flight is a new stream fed with its file, paced by the clock', async () => {
  await taken();
  assert.equal(await panel.page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
  const [restart, file] = await taken();
  assert.deepEqual(restart, { restart: 'play', name: 'flight/built_in_flight.scn' });
  assert.ok(file && 'lines' in file && file.lines.some((line) => line.startsWith('repeat 70 click')));
  // Presses are held off while it plays: nothing reaches the stream.
  await panel.clickGauge('Tessel_AP', AP.ALT_HOLD);
  assert.deepEqual(await taken(), []);
});
