// The views an address chooses, each on its own: the panel alone fits a
// small laptop's window and flies; the instruments and the map fill a
// window without the panel; a page without the recorder works.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPanelPage, AP } from './support/panel_page.js';

/** @typedef {import('./support/panel_page.js').PanelPage} PanelPage */

/**
 * @param {PanelPage} panel
 * @param {string[]} ids
 * @returns {Promise<string[]>} those of the ids the page holds
 */
const present = (panel, ids) => panel.page.evaluate((list) => list.filter((id) => document.getElementById(id)), ids);

test('the panel alone fits a 1024 x 600 window, takes clicks and holds nothing else', async () => {
  const panel = await openPanelPage({ viewport: { width: 1024, height: 600 }, query: '?view=panel' });
  try {
    const box = await panel.page.locator('#panel').boundingBox();
    assert.ok(box, 'no panel');
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1024 && box.y + box.height <= 600,
              `the panel at ${JSON.stringify(box)} leaves the window`);
    // At the largest crisp scale the window allows: twice the picture.
    assert.equal(await panel.cssScale(), 2);
    assert.deepEqual(await present(panel, ['view', 'map', 'inspector', 'log', 'recorder', 'stage']), ['stage']);
    await panel.clickGauge('Tessel_AP', AP.AP_ON);
    await panel.step(1);
    assert.equal(await panel.page.evaluate(() => window.tesselPanel.variable('AP_ENGAGED')), 1);
    await panel.screenshot('view-panel-1024x600.png');
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

test('the instruments and the map fill a window of their own, side by side', async () => {
  const panel = await openPanelPage({ viewport: { width: 1400, height: 900 }, query: '?view=instruments,map' });
  try {
    await panel.step(5);
    assert.deepEqual(await present(panel, ['panel', 'view', 'map', 'inspector', 'log', 'recorder']), ['view', 'map']);
    const drawn = await panel.page.evaluate(() => !!window.tesselPage.view?.shown && !!window.tesselPage.map?.shown);
    assert.ok(drawn, 'the instruments or the map drew nothing');
    const view = await panel.page.locator('#view').boundingBox();
    const map = await panel.page.locator('#map').boundingBox();
    assert.ok(view && map);
    assert.ok(view.width > 600 && Math.abs(view.y - map.y) < 1 && map.x > view.x + view.width,
              `instruments at ${JSON.stringify(view)}, map at ${JSON.stringify(map)}`);
    assert.ok(map.x + map.width <= 1400 && view.y + view.height <= 900, 'a view leaves the window');
    // Drawn at its size, not a 400-pixel picture stretched.
    assert.equal(await panel.page.evaluate(() => /** @type {HTMLCanvasElement} */ (document.getElementById('view')).width),
                 Math.round(view.width));
    await panel.screenshot('view-instruments-map.png');
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

test('a page without the recorder starts, flies and plays', async () => {
  const panel = await openPanelPage({ query: '?view=panel,instruments,map,inspector,log' });
  try {
    assert.equal(await panel.page.evaluate(() => window.tesselPage.recorder), null);
    await panel.startFlight('cruise');
    await panel.clickGauge('Tessel_AP', AP.AP_ON);
    await panel.step(10);
    assert.equal(await panel.page.evaluate(() => window.tesselPanel.variable('AP_ENGAGED')), 1);
    assert.equal(await panel.page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
    await panel.step(30);
    assert.equal(await panel.page.evaluate(() => window.tesselPage.mode), 'playing');
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});
