// One flight on several pages of a server: a tablet's panel (touch) and a
// laptop's page both press and show the same flight at the same tick (the
// variables, the windows' texts and the host's own render of the panel, not
// the canvases, which draw each page's own click marks); a late page and a
// reloaded one come back into it; a page frozen in the background does not
// stop it for the others.
//
//   TESSEL_PANEL_DIR=build/wasm/panel node --test web/tests/shared_flight.test.js
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { axeViolations } from './support/axe.js';
import { AP, openPanelPage, panelDir } from './support/panel_page.js';
import { dropFlightLines, serve, stop } from '../serve.js';

/** @import { PanelPage } from './support/panel_page.js' */

/** @type {import('node:http').Server} */
let server;
/** @type {PanelPage} */
let tablet;
/** @type {PanelPage} */
let laptop;
/** @type {PanelPage[]} */
const pages = [];

/**
 * A page of the shared flight, joined.
 * @param {Parameters<typeof openPanelPage>[0]} options
 * @returns {Promise<PanelPage>}
 */
async function join(options) {
  const page = await openPanelPage({ ...options, server });
  pages.push(page);
  assert.equal(await page.page.evaluate(() => window.tesselPage.shared), true, 'the page flies alone');
  assert.doesNotMatch(await page.text('#status'), /Back in|lost/, 'a first join said as a line come back');
  return page;
}

before(async () => {
  server = await serve({ root: panelDir, port: 0, host: '127.0.0.1', shared: true });
  tablet = await join({ query: '?view=panel', viewport: { width: 1180, height: 820 },
                        device: { isMobile: true, hasTouch: true } });
  laptop = await join({ viewport: { width: 1500, height: 1100 } });
});

after(async () => {
  for (const page of pages) await page.close();
  if (server) await stop(server);
});

/**
 * What a page's own host shows: the tick, the variables, the windows'
 * texts and a digest of the host's render of the whole panel.
 * @param {PanelPage} page
 */
function flightOf(page) {
  return page.page.evaluate(() => {
    const core = window.tesselPage.core;
    if (!core) throw new Error('no flight');
    const state = core.api.state();
    const picture = core.api.picture();
    if (!picture) throw new Error('no picture');
    let digest = 0;
    for (let i = 0; i < picture.data.length; i++) digest = (digest * 33 + picture.data[i]) >>> 0;
    return {
      tick: state.aircraft.tick,
      waiting: core.inbox.length,
      variables: state.variables.map((v) => `${v.name}=${v.value}`),
      texts: state.gauges.map((g) => g.elements.filter((e) => e.text !== undefined).map((e) => `${e.index}:${e.text}`)),
      picture: `${picture.width}x${picture.height}:${digest}`,
    };
  });
}

/**
 * Waits until every page has applied all the relay sent at the same tick,
 * and `until` holds of what they show (what the test sent last has come
 * back through the relay), and returns what each shows.
 * @param {PanelPage[]} which
 * @param {(flight: Awaited<ReturnType<typeof flightOf>>) => boolean} [until]
 */
async function settled(which, until = () => true) {
  for (let i = 0; i < 100; i++) {
    const flights = await Promise.all(which.map(flightOf));
    if (flights.every((f) => f.waiting === 0 && f.tick === flights[0].tick && until(f))) return flights;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return assert.fail('the pages never met at one tick');
}

/**
 * @param {PanelPage} page
 * @param {boolean} running
 */
async function clockOf(page, running) {
  await page.page.waitForFunction((want) => window.tesselPage.running === want, running);
}

test('a tablet and a laptop both press, and show the same flight at the same tick', async () => {
  // Paused from the tablet: paused on both.
  await tablet.page.locator('#run').tap();
  await clockOf(laptop, false);
  const start = (await settled([tablet, laptop]))[0].tick;
  // AP ON tapped on the tablet, ALT HOLD clicked on the laptop.
  const apOn = await tablet.pagePoint('Tessel_AP', AP.AP_ON);
  await tablet.page.touchscreen.tap(apOn.x, apOn.y);
  const engaged = (await settled([tablet, laptop], (f) => f.variables.includes('AP_ENGAGED=1')))[1];
  assert.ok(engaged.variables.includes('AP_ENGAGED=1'), 'the laptop does not see the tablet\'s AP ON');
  await laptop.clickGauge('Tessel_AP', AP.ALT_HOLD);
  await laptop.page.click('#step');
  const [onTablet, onLaptop] = await settled([tablet, laptop], (f) => f.tick > start);
  assert.ok(onTablet.tick > start, 'the step did not run');
  assert.deepEqual(onLaptop, onTablet);
  const variables = Object.fromEntries(onTablet.variables.map((v) => v.split('=')));
  assert.equal(variables.AP_ENGAGED, '1', 'AP ON from the tablet did not engage');
  assert.equal(variables.AP_ALT_HOLD, '1', 'ALT HOLD from the laptop did not hold');
  await tablet.screenshot('shared-tablet.png');
  await laptop.screenshot('shared-laptop.png');
});

test('"Another screen" says how to open the flight elsewhere, and is readable', async () => {
  await laptop.page.click('#screens');
  const dialog = laptop.page.locator('#pairing');
  assert.equal(await dialog.isVisible(), true);
  // This server listens on the machine only: the dialog says how to start it for the network.
  assert.match(await dialog.innerText(), /\.\/scripts\/main\.sh --lan/);
  assert.deepEqual(await axeViolations(laptop.page), []);
  await laptop.page.keyboard.press('Escape');
  assert.equal(await dialog.isVisible(), false);
});

test('a late page and a reloaded page come back into the same flight', async () => {
  const late = await join({ query: '?view=instruments,map', viewport: { width: 1000, height: 700 } });
  const [a, b] = await settled([laptop, late]);
  assert.deepEqual(b, a);
  await laptop.page.reload();
  await laptop.page.waitForFunction(() => window.tesselPage?.ready && window.tesselPage.shared);
  const [c, d] = await settled([tablet, laptop]);
  assert.deepEqual(d, c);
  assert.equal(c.tick, a.tick, 'the paused flight moved on');
});

test('a flight restored on one page is restored on every page; one that does not read is refused by all', async () => {
  const saved = await laptop.page.evaluate(() => window.tesselPage.core?.api.saveFlight() ?? '');
  const [before] = await settled([tablet, laptop]);
  await laptop.page.click('#step');
  await laptop.page.click('#step');
  const [moved] = await settled([tablet, laptop], (f) => f.tick === before.tick + 2);
  assert.ok(moved.tick > before.tick);
  assert.equal(await tablet.page.evaluate((text) => window.tesselPage.restoreFlight(text, 'saved.json'), saved), true);
  const [t, l] = await settled([tablet, laptop], (f) => f.tick === before.tick);
  assert.deepEqual(l, t);
  assert.deepEqual(t.variables, before.variables);
  await tablet.page.evaluate(() => window.tesselPage.restoreFlight('{"magic": "not a flight"}', 'bad.json'));
  await laptop.page.waitForFunction(() => /a saved flight was refused/.test(document.getElementById('status')?.textContent ?? ''));
  const [t2, l2] = await settled([tablet, laptop]);
  assert.deepEqual(l2, t2);
  assert.equal(t2.tick, before.tick, 'a refused file changed the flight');
});

test('the built-in flight played from one page plays on every page, tick for tick', async () => {
  assert.equal(await laptop.page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
  await tablet.page.waitForFunction(() => window.tesselPage.mode === 'playing');
  await laptop.page.evaluate(() => window.tesselPage.step(200));
  const [t, l] = await settled([tablet, laptop], (f) => f.tick >= 200);
  assert.deepEqual(l, t);
  assert.equal(await tablet.page.evaluate(() => window.tesselPage.mode), 'playing');
  // A press on a page is held off while it plays, there as alone.
  assert.equal(await tablet.page.evaluate(() => window.tesselPage.core?.press('Tessel_AP', 320, 52)),
               'the built-in flight is playing');
  await tablet.page.evaluate(() => window.tesselPage.startFlight('cruise'));
  await settled([tablet, laptop], (f) => f.tick < 200);
});

test('a lost line is said on the page, and the page comes back into the flight by itself', async () => {
  const [before] = await settled([tablet, laptop]);
  dropFlightLines(server);
  await laptop.page.waitForFunction(() => /line to the shared flight is lost/.test(document.getElementById('status')?.textContent ?? ''));
  await laptop.page.waitForFunction(() => /Back in the shared flight/.test(document.getElementById('status')?.textContent ?? ''),
                                    null, { timeout: 10000 });
  await tablet.page.click('#step');
  const [t, l] = await settled([tablet, laptop], (f) => f.tick > before.tick);
  assert.deepEqual(l, t);
  assert.equal(t.tick, before.tick + 1, 'the flight is not the one it was');
});

test('a page frozen in the background does not stop the flight for the others', async () => {
  await laptop.page.click('#run');
  await clockOf(tablet, true);
  const session = await tablet.page.context().newCDPSession(tablet.page);
  await session.send('Page.setWebLifecycleState', { state: 'frozen' });
  const before = (await flightOf(laptop)).tick;
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const after = (await flightOf(laptop)).tick;
  assert.ok(after - before >= 18, `the flight ran ${after - before} ticks in 1.5 s with a page frozen`);
  await session.send('Page.setWebLifecycleState', { state: 'active' });
  await laptop.page.click('#run');
  await clockOf(tablet, false);
  const [t, l] = await settled([tablet, laptop]);
  assert.deepEqual(t, l, 'the woken page did not catch up');
  assert.deepEqual([...tablet.errors, ...laptop.errors], []);
});
