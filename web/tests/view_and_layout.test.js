// The page fitted to the window and the aircraft's view beside the panel:
// a 1024x700 window scrolls no sideways and its panel still takes clicks; a
// wide one puts the view and the inspector beside a panel at a whole scale;
// the instruments and the approach map follow the aircraft as it turns; the
// inspector reads the raw units as a pilot does.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { element, openPanelPage, variables, AP } from './support/panel_page.js';

const AP_HEADING_WINDOW = '18';

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;
/** @type {import("playwright-core").Page} */
let page;

before(async () => {
  panel = await openPanelPage({ viewport: { width: 1024, height: 700 } });
  page = panel.page;
});

after(async () => {
  if (panel) await panel.close();
});

const layout = () => page.evaluate(() => {
  // What the page has for certain: the test fails on its first use otherwise.
  const find = (/** @type {string} */ selector) => /** @type {HTMLElement} */ (document.querySelector(selector));
  const canvas = /** @type {HTMLCanvasElement} */ (find('#panel'));
  const box = canvas.getBoundingClientRect();
  const side = find('.side-column').getBoundingClientRect();
  const scrolling = /** @type {Element} */ (document.scrollingElement);
  return {
    scrollWidth: scrolling.scrollWidth,
    clientWidth: scrolling.clientWidth,
    scale: window.tesselPage.scale,
    backing: canvas.width,
    cssWidth: box.width,
    ratio: window.devicePixelRatio,
    sideBeside: side.left >= box.right,
    sideWidth: side.width,
    wide: find('main').classList.contains('wide'),
    // Stacked, the instruments come straight after the panel, before the log.
    instrumentsFirst: find('.instruments').getBoundingClientRect().top < find('#log').getBoundingClientRect().top,
  };
});

test('a 1024x700 window has no horizontal scroll and the panel still takes clicks', async () => {
  const fit = await layout();
  assert.ok(fit.scrollWidth <= fit.clientWidth, `scrolls sideways: ${fit.scrollWidth} > ${fit.clientWidth}`);
  assert.equal(fit.wide, false);
  assert.equal(fit.sideBeside, false);
  assert.equal(fit.instrumentsFirst, true);
  assert.ok(fit.cssWidth <= fit.clientWidth);
  // Crisp: whole canvas pixels per panel pixel, one canvas pixel per device pixel.
  assert.ok(Number.isInteger(fit.scale) && fit.scale >= 1, `scale ${fit.scale}`);
  assert.equal(fit.backing, Math.round(fit.cssWidth * fit.ratio));

  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  const s = await panel.frameUntil((x) => variables(x).AP_ENGAGED === 1, 'AP ON engaged the autopilot', 3);
  assert.equal(element(s, 'Tessel_FMA', '2').hidden, true);
});

test('a wide window puts the view and the inspector beside the panel at a whole scale', async () => {
  const narrow = await layout();
  // A 1280-pixel window: the panel keeps its scale and the view takes the room left beside it.
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.waitForFunction(() => document.querySelector('main')?.classList.contains('wide'));
  const laptop = await layout();
  assert.equal(laptop.scale, narrow.scale);
  assert.equal(laptop.sideBeside, true);
  assert.ok(laptop.sideWidth >= 300, `a side column of ${laptop.sideWidth} pixels`);
  assert.ok(laptop.scrollWidth <= laptop.clientWidth);

  await page.setViewportSize({ width: 1700, height: 1000 });
  await page.waitForFunction(() => document.querySelector('main')?.classList.contains('wide'));
  const wide = await layout();
  assert.equal(wide.sideBeside, true);
  assert.ok(wide.scale >= narrow.scale, `the panel shrank beside the view: ${wide.scale} < ${narrow.scale}`);
  assert.ok(Number.isInteger(wide.scale));
  assert.ok(wide.scrollWidth <= wide.clientWidth);
  // Clicks still land where the panel is drawn now.
  await panel.clickGauge('Tessel_AP', AP.HDG_LEFT);
  await panel.step(1);
  assert.equal(element(await panel.state(), 'Tessel_AP', AP_HEADING_WINDOW).text, '219');
});

// The view's and the map's drawn state, and the colour under the map's aircraft.
async function drawn() {
  const shown = await page.evaluate(() => {
    const { view, map } = window.tesselPage;
    if (!view?.shown || !map?.shown) return null;
    const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('map'));
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const [r, g, b] = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'))
      .getImageData(Math.round(map.shown.x * ratio), Math.round(map.shown.y * ratio), 1, 1).data;
    return { view: view.shown, map: map.shown, mapPixel: { r, g, b } };
  });
  assert.ok(shown, 'the view or the map has drawn nothing');
  return shown;
}

test('the instruments and the approach map follow the aircraft through a turn', async () => {
  await panel.startFlight('approach');
  const before = await drawn();
  const start = await panel.state();
  assert.equal(before.view.heading, Math.round(Number(variables(start).AIRCRAFT_HEADING)));
  assert.equal(before.view.altitude_ft, Math.round(Number(variables(start).AIRCRAFT_ALTITUDE)));
  // The approach preset holds heading 220: twenty steps left ask for 200.
  for (let i = 0; i < 20; i++) await panel.clickGauge('Tessel_AP', AP.HDG_LEFT);
  await panel.step(60);
  const turning = await drawn();
  assert.ok(turning.view.bank_deg < -5, `no left bank shown in the turn: ${turning.view.bank_deg}`);

  // In short steps, as the page's clock runs, so that the map draws the track.
  for (let i = 0; i < 25; i++) await panel.step(8);
  const after = await drawn();
  const s = await panel.state();
  const heading = Number(variables(s).AIRCRAFT_HEADING);
  assert.ok(heading < 205, `the aircraft did not turn: ${heading}`);
  assert.equal(after.view.heading, Math.round(heading));
  assert.ok(Math.abs(after.view.radio_ft - (s.aircraft.altitude_ft - s.airfield.elevation_ft)) < 1);
  assert.ok(Math.abs(after.view.mach - Number(variables(s).AIRCRAFT_MACH) / 20480) < 0.001);

  // On the map the aircraft moved the way it flies (north up, y down the screen),
  // its symbol is drawn where the map says, and its track grew.
  const dx = after.map.x - before.map.x;
  const dy = after.map.y - before.map.y;
  assert.equal(after.map.range_nm, before.map.range_nm);
  const bearing = (Math.atan2(dx, -dy) * 180 / Math.PI + 360) % 360;
  assert.ok(bearing > 195 && bearing < 225, `moved on the map toward ${bearing.toFixed(0)}°`);
  const { r, g, b } = after.mapPixel;
  assert.ok(r > 200 && g > 170 && b < 90, `no aircraft under ${JSON.stringify(after.map)}: ${r},${g},${b}`);
  assert.ok(after.map.track_points > before.map.track_points + 20);
  // On toward the localizer with ILS armed, for the README's picture: the
  // panel and the view beside it on the approach, the track behind.
  await panel.clickGauge('Tessel_AP', AP.ILS);
  for (let i = 0; i < 150; i++) await panel.step(10);
  assert.ok((await drawn()).map.track_points > after.map.track_points + 100);
  const box = await page.locator('#map').evaluate((map) => map.getBoundingClientRect().toJSON());
  await page.mouse.move(1, 1); // no tooltip over the panel
  await panel.screenshot('live-panel.png',
                         { clip: { x: 0, y: 0, width: Math.ceil(box.right) + 16, height: Math.ceil(box.bottom) + 12 } });
});

test('the inspector shows pilot units beside the raw values, changed in place', async () => {
  const row = (/** @type {string} */ name) => page.locator(`#variables tr[data-name="${name}"] td`).allTextContents();
  const [, , rawMach, pilotMach] = await row('AIRCRAFT_MACH');
  assert.match(rawMach, /Mach x 20480$/);
  assert.match(pilotMach, /^M 0\.\d{3}$/);
  assert.equal((await row('NAV2_FREQUENCY'))[3], '110.30 MHz');
  assert.match((await row('AIRCRAFT_ALTITUDE_M'))[3], /^\d+ ft$/);
  assert.match((await row('VERTICAL_SPEED_M256'))[3], /fpm$/);
  // A value cell is the same node frame after frame: a selection in it survives.
  const cell = page.locator('#variables tr[data-name="ALERT_GATE_VALUE"] td').nth(2);
  await cell.evaluate((node) => { node.dataset.marked = 'yes'; });
  const text = await cell.textContent();
  await panel.step(18);
  assert.equal(await cell.getAttribute('data-marked'), 'yes');
  assert.notEqual(await cell.textContent(), text);
});

test('no errors on the page', () => {
  assert.deepEqual(panel.errors, []);
});
