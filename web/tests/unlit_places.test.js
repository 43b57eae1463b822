// The unlit places of the autopilot panel's windows on the page: the
// altitude window at 9900 ft reads "=9900", and left of the lit nines its
// first place is drawn as a faint digit in the window's orange.
//
//   TESSEL_PANEL_DIR=build/wasm/panel node --test web/tests/unlit_places.test.js
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { element, openPanelPage, placement, AP } from './support/panel_page.js';

// The altitude window and its box.
const ALTITUDE_WINDOW = '16';
const BOX = { width: 45, height: 14 };

/** @type {import("./support/panel_page.js").PanelPage} */
let panel;

before(async () => {
  panel = await openPanelPage();
});

after(async () => {
  if (panel) await panel.close();
});

/**
 * The brightest pixel (by its red) of each column of the altitude window.
 * @param {import('../panel_host.js').PanelState} s
 */
async function brightestByColumn(s) {
  const at = placement(s, 'Tessel_AP');
  const window = element(s, 'Tessel_AP', ALTITUDE_WINDOW);
  const column = (/** @type {number} */ x) => Promise.all(Array.from({ length: BOX.height },
    (_, y) => panel.canvasPixel(at.x + window.x + x, at.y + window.y + y)));
  const pixels = await Promise.all(Array.from({ length: BOX.width }, (_, x) => column(x)));
  return pixels.map((c) => c.reduce((a, b) => (b.r > a.r ? b : a)));
}

test('the altitude window draws its unlit place dim beside lit digits', async () => {
  // AP ON and ALT HOLD at 10000 ft (the panel drops ALT HOLD at its next
  // frame while the autopilot is off), then the knob takes the target 100 ft down.
  await panel.clickGauge('Tessel_AP', AP.AP_ON);
  await panel.clickGauge('Tessel_AP', AP.ALT_HOLD);
  await panel.clickGauge('Tessel_AP', AP.ALT_KNOB_LEFT);
  const s = await panel.frameUntil((x) => element(x, 'Tessel_AP', ALTITUDE_WINDOW).text === '=9900',
                                   'the altitude window reads =9900');
  const columns = await brightestByColumn(s);
  const background = Math.min(...columns.map((p) => p.r));
  // The first lit nine starts at the first column in full orange; the
  // unlit place lies left of it, past one column of the nine's soft edge.
  const litStart = columns.findIndex((p) => p.r > 230);
  assert.ok(litStart > 4, `no unlit place left of the lit digits (first lit column ${litStart})`);
  const unlit = columns.slice(0, litStart - 1).reduce((a, b) => (b.r > a.r ? b : a));
  const lit = columns.slice(litStart).reduce((a, b) => (b.r > a.r ? b : a));
  assert.ok(unlit.r - background >= 15,
            `nothing drawn in the unlit place: red ${unlit.r} on a background of ${background}`);
  assert.ok(unlit.r <= 0.4 * lit.r,
            `the unlit place is not dim: red ${unlit.r} beside ${lit.r}`);
  assert.ok(unlit.r > unlit.g && unlit.g > unlit.b,
            `the unlit place is not in the window's orange: ${JSON.stringify(unlit)}`);
  await panel.screenshot('unlit-places.png');
  assert.deepEqual(panel.errors, []);
});
