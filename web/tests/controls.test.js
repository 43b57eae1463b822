// The panel's controls as a pilot works them, in Debian's Chromium: the
// wheel, a held press, a drag and the keys on the knobs; tooltips and the
// hover line from the host's names, help texts and preview; the status line
// after a press that sends nothing; window.tesselPanel; and the built-in
// flight, which holds off the user's clicks, tells its story and turns its
// knobs one click a tick.
//
//   TESSEL_PANEL_DIR=build/wasm/panel node --test web/tests/
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openPanelPage, panelDir, placement, AP } from './support/panel_page.js';

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;
/** @type {import("playwright-core").Page} */
let page;

const variable = (/** @type {string} */ name) => page.evaluate((n) => window.tesselPanel.variable(n), name);
const heading = async () => Number(await variable('AP_HEADING_TARGET'));
/**
 * Signed degrees from one heading to another.
 * @param {number} from
 * @param {number} to
 */
const turned = (from, to) => ((to - from) % 360 + 540) % 360 - 180;

/**
 * Moves the mouse over a gauge pixel of the autopilot panel.
 * @param {{x: number, y: number}} point
 */
async function hover(point) {
  const at = await panel.pagePoint('Tessel_AP', point);
  await page.mouse.move(at.x, at.y);
  return at;
}

before(async () => {
  panel = await openPanelPage();
  page = panel.page;
});

after(async () => {
  if (panel) await panel.close();
});

test('the mouse wheel steps a knob once per notch, either half of the pair', async () => {
  const start = await heading();
  await hover(AP.HDG_RIGHT);
  for (let notch = 0; notch < 5; notch++) await page.mouse.wheel(0, -100);
  assert.equal(turned(start, await heading()), 5);
  // Rolled the other way over the same half, the left half's click.
  for (let notch = 0; notch < 3; notch++) await page.mouse.wheel(0, 100);
  assert.equal(turned(start, await heading()), 2);
});

test('a held press repeats on a knob; a push button takes one click per press', async () => {
  const start = await heading();
  await hover(AP.HDG_RIGHT);
  await page.mouse.down();
  await page.waitForTimeout(2000);
  await page.mouse.up();
  const steps = turned(start, await heading());
  // One at once, then 8 a second after 0.4 s: about 14.
  assert.ok(steps >= 10 && steps <= 17, `${steps} steps in two seconds`);

  const masterPresses = async () => (await page.locator('#log').innerText())
    .split('\n').filter((line) => line.includes('key 0x1002C:1')).length;
  const before = await masterPresses();
  await hover(AP.AP_ON);
  await page.mouse.down();
  await page.waitForTimeout(1000);
  await page.mouse.up();
  await page.evaluate(() => window.tesselPage.step(1));
  assert.equal(await masterPresses(), before + 1);
});

test('a held press stops repeating off its knob; a drag counts only on the knob\'s gauge', async () => {
  const scale = await panel.cssScale();
  // Held, then slid down off the knob (a knob across takes no drag that
  // way): only the press itself steps, however long it is held.
  let start = await heading();
  let at = await hover(AP.HDG_RIGHT);
  await page.mouse.down();
  await page.mouse.move(at.x, at.y + 25 * scale);
  await page.waitForTimeout(1500);
  await page.mouse.up();
  assert.equal(turned(start, await heading()), 1);

  // Dragged from the left half far past the panel's right edge: only the
  // distance on the autopilot panel counts.
  const width = placement(await panel.state(), 'Tessel_AP').width;
  const onGauge = (width - AP.HDG_LEFT.x) / 4; // steps of 4 gauge pixels
  start = await heading();
  at = await hover(AP.HDG_LEFT);
  await page.mouse.down(); // one step down on the press
  await page.mouse.move(at.x + 400 * scale, at.y, { steps: 100 });
  await page.mouse.up();
  const dragged = turned(start, await heading()) + 1;
  assert.ok(dragged <= onGauge && dragged >= onGauge - 4, `${dragged} steps for ${onGauge} on the gauge`);
});

test('a drag across a knob steps by distance, and the keys work the knobs', async () => {
  const start = await heading();
  const at = await hover(AP.HDG_RIGHT);
  const scale = await panel.cssScale();
  await page.mouse.down(); // one step up on the press
  await page.mouse.move(at.x - 20 * scale, at.y, { steps: 10 }); // five down
  await page.mouse.up();
  assert.equal(turned(start, await heading()), -4);

  // The press above gave the panel focus.
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft']) await page.keyboard.press(key);
  assert.equal(turned(start, await heading()), -2);
  const keys = await panel.text('#keys');
  assert.match(keys, /HDG knob right/);
});

test('tooltips name the control, its help and what it would send now', async () => {
  const cases = [
    { point: AP.AP_ON, name: 'AP ON', help: 'Autopilot on and off', now: 'key 0x1002C:1' },
    // Cruise holds 250 kt under SPD SEL: the knob's next click asks for 251.
    { point: AP.SPD_RIGHT, name: 'SPD/MACH knob right', help: 'Speed/Mach selector', now: 'key 0x101F5:251' },
    { point: AP.ALT_KNOB_RIGHT, name: 'Altitude knob right', help: 'Altitude selector', now: 'only with ALT HOLD' },
  ];
  for (const c of cases) {
    await hover(c.point);
    const tip = page.locator('#tooltip');
    assert.equal(await tip.isVisible(), true, c.name);
    const text = await tip.innerText();
    for (const part of [c.name, c.help, c.now]) assert.ok(text.includes(part), `${JSON.stringify(text)} lacks ${part}`);
  }
  await panel.screenshot('tooltip.png');
  await page.mouse.move(1, 1);
});

test('a press that sends nothing says why', async () => {
  const cases = [
    { point: AP.MACH_SEL, says: /MACH SEL sent nothing: MACH SEL works from Mach 0\.50 \(now Mach 0\.\d\d\)/ },
    { point: AP.ALT_KNOB_RIGHT, says: /Altitude knob right \(up\) sent nothing: .*ALT HOLD/ },
  ];
  for (const c of cases) {
    await panel.clickGauge('Tessel_AP', c.point);
    assert.match(await page.locator('#press').innerText(), c.says);
  }
  // A press that does what it says clears the line.
  await panel.clickGauge('Tessel_AP', AP.HDG_LEFT);
  assert.equal(await page.locator('#press').innerText(), '');
});

test('window.tesselPanel answers', async () => {
  const api = await page.evaluate(() => ({
    heading: window.tesselPanel.variable('AP_HEADING_TARGET'),
    tick: window.tesselPanel.variable('ALERT_GATE_VALUE'),
    unknown: window.tesselPanel.variable('NO_SUCH_VARIABLE'),
    box: window.tesselPanel.gaugeBox('Tessel_AP'),
    noBox: window.tesselPanel.gaugeBox('Tessel_NONE'),
    apOn: window.tesselPanel.control('Tessel_AP', 320, 52),
    window: window.tesselPanel.control('Tessel_AP', 70, 20),
    none: window.tesselPanel.control('Tessel_AP', 5, 85),
  }));
  const s = await panel.state();
  const inspected = (/** @type {string} */ name) => s.variables.find((v) => v.name === name)?.value;
  assert.equal(api.heading, inspected('AP_HEADING_TARGET'));
  assert.equal(api.tick, inspected('ALERT_GATE_VALUE'));
  assert.equal(api.unknown, null);
  assert.equal(api.noBox, null);
  assert.deepEqual(api.apOn, { name: 'AP ON', help: 'Autopilot on and off' });
  assert.deepEqual(api.window, { name: 'Speed window', help: 'Speed/Mach selector' });
  assert.equal(api.none, null);
  // The box puts a gauge pixel where the page draws it.
  assert.ok(api.box, 'no box for the autopilot panel');
  const expected = await panel.pagePoint('Tessel_AP', { x: 0, y: 0 });
  assert.ok(Math.abs(api.box.x + 0.5 * api.box.scale - expected.x) < 0.01);
  assert.ok(Math.abs(api.box.y + 0.5 * api.box.scale - expected.y) < 0.01);
  assert.equal(api.box.scale, await panel.cssScale());
});

/**
 * Plays a scenario on the page to its end; its status.
 * @param {string} text
 * @param {string} name
 */
async function play(text, name) {
  assert.equal(await page.evaluate(([t, n]) => window.tesselPage.playFlight(t, n), [text, name]), true);
  for (let chunk = 0; chunk < 200; chunk++) {
    const mode = await page.evaluate(() => { window.tesselPage.step(100); return window.tesselPage.mode; });
    if (mode !== 'playing') break;
  }
  return panel.playStatus();
}

test('the hover line gives the gauge pixel that a scenario click takes', async () => {
  const cases = [
    { point: { x: 325, y: 47 }, name: 'AP ON', event: '0x1002C:1' },
    { point: { x: 187, y: 40 }, name: 'HDG knob right (increase)', event: '0x10157:1' },
  ];
  for (const c of cases) {
    await hover(c.point);
    const line = await page.locator('#hover').innerText();
    assert.ok(line.includes(c.name), line);
    const [, x, y] = line.match(/click (\d+) (\d+)/) ?? [];
    assert.deepEqual([Number(x), Number(y)], [c.point.x, c.point.y]);
    const status = await play(['gauge Tessel_AP', 'gauge Tessel_FMA', 'gauge Tessel_NAV2',
      'aircraft start cruise', 'frame 2', 'use Tessel_AP', `click ${x} ${y}`, `expect events-include ${c.event}`, 'frame 1']
      .join('\n'), 'hovered.scn');
    assert.equal(status.stopped, '');
    assert.equal(status.checks, 1);
    assert.deepEqual(status.failed_checks, []);
  }
  // The click map's table gives the gauge box too.
  await page.check('#overlay');
  const row = await page.locator('#area-rows tr', { hasText: 'AP ON' }).last().innerText();
  assert.match(row, /312,43 23x22/);
  await page.uncheck('#overlay');
});

test('the built-in flight holds off clicks, tells its story and turns its knobs a click a tick', async () => {
  const text = fs.readFileSync(path.join(panelDir, 'flight', 'built_in_flight.scn'), 'utf8');
  const lines = text.split('\n');
  assert.equal(await page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
  await page.evaluate(() => window.tesselPage.step(1));
  assert.match(await page.locator('#narration').innerText(), /^Cruise, autopilot off/);

  // A user's click and wheel mid-flight are held off, and the page says so.
  await page.evaluate(() => window.tesselPage.step(250));
  const engaged = await variable('AP_ENGAGED');
  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  await hover(AP.HDG_RIGHT);
  await page.mouse.wheel(0, -100);
  await page.keyboard.press('a');
  assert.match(await page.locator('#press').innerText(), /held off/);
  assert.equal(await variable('AP_ENGAGED'), engaged);
  // So is a variable set by hand.
  const speedTarget = await variable('AT_SPEED_TARGET');
  await page.selectOption('#variable', '0x74');
  await page.fill('#variable-value', '320');
  await page.click('#variable-set');
  assert.match(await page.locator('#recorder-status').innerText(), /Not set: the built-in flight is playing/);
  assert.equal(await variable('AT_SPEED_TARGET'), speedTarget);

  // The altitude knob's 70 clicks go one a tick.
  const knob = lines.findIndex((line) => line.startsWith('repeat 70 click 370 50')) + 1;
  assert.ok(knob > 0, 'the flight no longer turns the altitude knob 70 times');
  for (let i = 0; i < 3000; i++) {
    const line = await page.evaluate(() => { window.tesselPage.step(1); return window.tesselPage.api?.streamStatus().line; });
    if (line === knob) break;
  }
  const clicks = [];
  for (let i = 0; i < 3; i++) {
    clicks.push(await page.evaluate(() => { window.tesselPage.step(1); return window.tesselPage.lastState?.clicks.length; }));
  }
  assert.deepEqual(clicks, [1, 1, 1]);

  for (let chunk = 0; chunk < 200; chunk++) {
    const mode = await page.evaluate(() => { window.tesselPage.step(100); return window.tesselPage.mode; });
    if (mode !== 'playing') break;
  }
  const status = await panel.playStatus();
  assert.equal(status.stopped, '');
  assert.ok(status.checks > 50);
  assert.deepEqual(status.failed_checks, []);
  // Over, the page says the panel is the pilot's again, and nothing of the
  // flight's story or of the held-off clicks stays.
  assert.match(await page.locator('#status').innerText(), /panel takes your clicks again/);
  assert.equal(await page.locator('#press').innerText(), '');
  assert.equal(await page.locator('#narration').innerText(), '');
});

test('a flight left while it plays takes its narration with it', async () => {
  assert.equal(await page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
  await page.evaluate(() => window.tesselPage.step(300));
  assert.notEqual(await page.locator('#narration').innerText(), '');
  await panel.startFlight('cruise');
  assert.equal(await page.locator('#narration').innerText(), '');
  assert.equal(await page.locator('#script').innerText(), '');
});

test('no errors on the page', () => {
  assert.deepEqual(panel.errors, []);
});
