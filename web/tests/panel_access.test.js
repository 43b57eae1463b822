// The panel for the keyboard alone and the screen reader: its controls in
// the accessibility tree by gauge, named and described as the host names
// them, pressed and stepped with keys through the flight's commands; the
// windows read as text; changes said once each in the live region; and an
// approach flown from the keyboard to the rollout.
//
//   TESSEL_PANEL_DIR=build/wasm/panel node --test web/tests/panel_access.test.js
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { element, openPanelPage } from './support/panel_page.js';

/** @import { Page } from 'playwright-core' */

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;
/** @type {Page} */
let page;

before(async () => {
  panel = await openPanelPage();
  page = panel.page;
});

after(async () => {
  if (panel) await panel.close();
});

const BUTTONS = ['AP ON', 'AUTO THROT', 'ALT HOLD', 'VOR LOC', 'ILS', 'SPD SEL', 'MACH SEL', 'VERT SPD', 'TURB',
                 'EPR LIM', 'AUTO LAND', 'HDG knob upper centre (sync)', 'HDG knob lower centre (select)',
                 'Display switch', 'ID button'];
const SPINS = ['HDG knob', 'Altitude knob', 'SPD/MACH knob', 'Pitch wheel', 'NAV2 knob MHz', 'NAV2 knob 50 kHz'];

/** @param {string} name */
const button = (name) => page.locator('#panel-controls').getByRole('button', { name, exact: true });
/** @param {string} name */
const spin = (name) => page.locator('#panel-controls').getByRole('spinbutton', { name, exact: true });

/** @returns {Promise<string[]>} what the live region has said, oldest first */
const announced = () => page.evaluate(() => [...window.tesselPage.announced]);

/**
 * Waits until the live region has said something past what it had said
 * (`until` among it, when given), and returns it all.
 * @param {number} count what it had said before
 * @param {string} [until]
 * @returns {Promise<string>}
 */
async function saidSince(count, until = '') {
  await page.waitForFunction(([n, text]) => window.tesselPage.announced.length > n &&
    window.tesselPage.announced.slice(n).join(' ').includes(text), /** @type {const} */ ([count, until]),
  { timeout: 5000 }).catch(async () => assert.fail(`"${until}" was never said: ${(await announced()).slice(count).join(' ')}`));
  const said = await announced();
  assert.equal(await page.locator('#announcements').textContent(), said[said.length - 1],
               'the live region holds the last thing said');
  return said.slice(count).join(' ');
}

/** @returns {Promise<string | null>} the accessible name of what has focus */
const focused = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? null);

/**
 * Tabs forward until the control named `name` has focus.
 * @param {string} name
 */
async function tabTo(name) {
  for (let i = 0; i < 60; i++) {
    if (await focused() === name) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached ${name}`);
}

test('every control is in the accessibility tree, grouped by gauge, named and described by the host', async () => {
  await panel.step(4);
  const groups = page.locator('#panel-controls').getByRole('group');
  assert.deepEqual(await groups.evaluateAll((list) => list.map((g) => g.getAttribute('aria-label'))),
                   ['Autopilot and autothrottle panel', 'Flight-mode annunciator', 'NAV2 radio']);
  for (const name of BUTTONS) assert.equal(await button(name).count(), 1, `button ${name}`);
  for (const name of SPINS) assert.equal(await spin(name).count(), 1, `spin button ${name}`);
  assert.equal(await button('AP ON').getAttribute('aria-description'), 'Autopilot on and off');
  assert.equal(await spin('HDG knob').getAttribute('aria-description'), 'Heading selector');
  const snapshot = await page.locator('#panel-controls').ariaSnapshot();
  // The cruise: the autopilot off, its windows set, the annunciator dark under its AP flag.
  for (const reading of ['SPD 250', 'HDG 220', 'ALT 10000', 'NAV2 113.90', 'annunciator dark', 'AP flag']) {
    assert.match(snapshot, new RegExp(`listitem: ${reading}$`, 'm'), `no "${reading}" in\n${snapshot}`);
  }
  assert.match(snapshot, /button "AP ON"$/m, 'AP ON is not pressed while the autopilot is off');
  assert.match(snapshot, /button "AUTO THROT" \[pressed\]/);
  assert.equal(await spin('HDG knob').getAttribute('aria-valuetext'), 'HDG 220');
  assert.equal(await spin('NAV2 knob 50 kHz').getAttribute('aria-valuetext'), 'NAV2 113.90');
  console.log(`The panel's controls as the accessibility tree has them:\n${snapshot}`);
});

test('Enter on AP ON engages the autopilot through the flight, and it is said; the canvas keys stay on the canvas', async () => {
  const before = (await announced()).length;
  await button('AP ON').focus();
  await page.keyboard.press('Enter');
  await panel.step(2);
  const s = await panel.state();
  assert.equal(element(s, 'Tessel_AP', '1').result, 1, 'the AP ON switch is not on');
  assert.equal(await button('AP ON').getAttribute('aria-pressed'), 'true');
  assert.match(await saidSince(before), /autopilot engaged/);
  // A on the canvas is AP ON; on the accessible button it is nothing.
  await page.keyboard.press('a');
  await panel.step(2);
  assert.equal(element(await panel.state(), 'Tessel_AP', '1').result, 1, 'a letter key on a control pressed AP ON');
});

test('the arrows step a knob both ways; its value follows, and a press elsewhere says the window it changed', async () => {
  const knob = spin('HDG knob');
  await knob.focus();
  const cases = [['ArrowUp', 'HDG 221'], ['ArrowRight', 'HDG 222'], ['ArrowDown', 'HDG 221'], ['ArrowLeft', 'HDG 220'],
                 ['ArrowLeft', 'HDG 219']];
  for (const [key, want] of cases) {
    await page.keyboard.press(key);
    await panel.step(1);
    assert.equal(await knob.getAttribute('aria-valuetext'), want, `after ${key}`);
  }
  assert.equal(element(await panel.state(), 'Tessel_AP', '18').text, '219');
  // The sync centre sets the heading window to the aircraft's heading: said,
  // since the window is not the focused control's.
  const before = (await announced()).length;
  await button('HDG knob upper centre (sync)').focus();
  await page.keyboard.press(' ');
  await panel.step(2);
  assert.match(await saidSince(before), /HDG 220/);
});

test('the control with focus is outlined where it lies on the panel; the canvas keeps its pixels', async () => {
  const canvasPixels = () => page.evaluate(() => {
    const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('panel'));
    const data = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'))
      .getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 7) sum = (sum * 31 + data[i]) >>> 0;
    return sum;
  });
  await page.locator('#panel').focus();
  await page.waitForTimeout(700); // the last press's mark fades from the canvas
  const unfocused = await canvasPixels();
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'AP ON', 'Tab from the panel goes to its first control');
  assert.equal(await canvasPixels(), unfocused, 'focus drew on the canvas');
  const box = await page.locator('#panel-controls .panel-focus').boundingBox();
  assert.ok(box, 'no outline shows');
  const { x, y } = await panel.pagePoint('Tessel_AP', { x: 320, y: 52 });
  assert.ok(x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height,
            'the outline is not over AP ON');
  // The outline in the page's picture, just outside the control's box.
  const shot = await page.screenshot({ clip: { x: box.x - 4, y: box.y - 4, width: box.width + 8, height: box.height + 8 } });
  const outlined = await page.evaluate(async (png) => {
    const image = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = /** @type {OffscreenCanvasRenderingContext2D} */ (canvas.getContext('2d'));
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] > 230 && data[i + 1] > 190 && data[i + 1] < 235 && data[i + 2] < 130) count++;
    }
    return count;
  }, [...shot]);
  assert.ok(outlined > 2 * box.width, `no outline round AP ON (${outlined} outline pixels)`);
  await panel.screenshot('panel-focus-outline.png', { clip: { x: box.x - 80, y: box.y - 60, width: 200, height: 140 } });
  await page.locator('#panel').focus();
});

test('the built-in flight\'s localizer and glide-slope captures are each said once', async () => {
  const before = (await announced()).length;
  assert.equal(await page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
  let mode = 'playing';
  for (let chunk = 0; chunk < 200 && mode === 'playing'; chunk++) {
    mode = await page.evaluate(() => { window.tesselPage.step(100); return window.tesselPage.mode; });
  }
  assert.equal(mode, 'flying');
  const said = await saidSince(before, 'The built-in flight is over.');
  const times = (/** @type {string} */ text) => said.split(text).length - 1;
  // Under VOR LOC the localizer captures as NAV; the glide slope under ILS.
  assert.equal(times('lateral NAV CAP.'), 1, said);
  assert.equal(times('vertical G/S CAP.'), 1, said);
  assert.equal(times('autopilot disconnected.'), 1, said);
  assert.match(said, /Down the glide slope: ALT HOLD dropped at the capture\./, 'the narration is said');
});

test('with Announce changes off nothing is said', async () => {
  await page.uncheck('#announce');
  const before = (await announced()).length;
  await button('AP ON').focus();
  await page.keyboard.press('Enter');
  await panel.step(3);
  await page.waitForTimeout(600);
  assert.equal((await announced()).length, before);
  assert.equal(await page.locator('#announcements').textContent(), '');
  await page.check('#announce');
});

test('from the approach preset the keyboard alone arms the approach and the autoland, and the aircraft rolls out', async () => {
  await panel.startFlight('approach');
  await panel.step(4);
  await page.locator('#panel').focus();
  const before = (await announced()).length;
  // The preset flies on the autopilot: off and on again.
  await tabTo('AP ON');
  await page.keyboard.press('Enter');
  await panel.step(2);
  assert.equal(await button('AP ON').getAttribute('aria-pressed'), 'false');
  await page.keyboard.press('Enter');
  await panel.step(2);
  assert.equal(await button('AP ON').getAttribute('aria-pressed'), 'true');
  await tabTo('ILS');
  await page.keyboard.press('Enter');
  // Slower for the approach: 8 steps down from 180 kt.
  await tabTo('SPD/MACH knob');
  for (let i = 0; i < 8; i++) await page.keyboard.press('ArrowDown');
  await panel.step(2);
  assert.equal(await spin('SPD/MACH knob').getAttribute('aria-valuetext'), 'SPD 172');
  // AUTO LAND once the annunciator reads both needles tracking.
  const fma = page.locator('#panel-controls [data-gauge="Tessel_FMA"] li');
  for (let i = 0; i < 150; i++) {
    const texts = await fma.allTextContents();
    if (texts.includes('lateral LOC TRK') && texts.includes('vertical G/S TRK')) break;
    await panel.step(20);
  }
  assert.deepEqual((await fma.allTextContents()).slice(2, 4), ['lateral LOC TRK', 'vertical G/S TRK']);
  await tabTo('AUTO LAND');
  await page.keyboard.press('Enter');
  await panel.step(2);
  assert.equal(await button('AUTO LAND').getAttribute('aria-pressed'), 'true');
  // Down to the runway: the rollout brakes.
  let brakes = false;
  for (let i = 0; i < 120 && !brakes; i++) {
    await panel.step(50);
    brakes = (await panel.state()).observations.some((o) => o.kind === 'key' && o.name === 'wheel brakes');
  }
  assert.ok(brakes, 'the rollout never braked');
  const s = await panel.state();
  assert.equal(s.aircraft.on_ground, true);
  const said = await saidSince(before, 'thrust CLMP.');
  for (const text of ['autopilot disconnected.', 'autopilot engaged.', 'ILS on.', 'lateral LOC CAP.',
                      'vertical G/S CAP.', 'AUTO LAND on.']) {
    assert.ok(said.includes(text), `"${text}" was not said: ${said}`);
  }
  await panel.screenshot('keyboard-autoland.png');
  assert.deepEqual(panel.errors, []);
});
