// The views an address chooses, and where they go in a window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chosenGauge, chosenViews, crispScale, fillingScale, sizeViews } from '../page_views.js';

test('the address chooses views by name, in the page\'s order, and names the unknown ones', () => {
  /** @type {[string, ReturnType<typeof chosenViews>][]} */
  const cases = [
    ['', { views: null, unknown: [] }],
    ['?view=panel', { views: ['panel'], unknown: [] }],
    ['?view=map,instruments', { views: ['instruments', 'map'], unknown: [] }],
    ['?view=panel,,panel, log ', { views: ['panel', 'log'], unknown: [] }],
    ['?view=panel,radar', { views: ['panel'], unknown: ['radar'] }],
    // Nothing known: the whole page, and what was not known said.
    ['?view=radar', { views: null, unknown: ['radar'] }],
    ['?view=', { views: null, unknown: [] }],
  ];
  for (const [search, want] of cases) assert.deepEqual(chosenViews(search), want, search);
});

test('the address may show one gauge alone; a name the panel does not have is named', () => {
  const gauges = ['Tessel_AP', 'Tessel_FMA', 'Tessel_NAV2'];
  /** @type {[string, ReturnType<typeof chosenGauge>][]} */
  const cases = [
    ['', { gauge: '', unknown: '' }],
    ['?view=panel', { gauge: '', unknown: '' }],
    ['?view=panel&gauge=Tessel_AP', { gauge: 'Tessel_AP', unknown: '' }],
    ['?gauge=%20Tessel_NAV2%20', { gauge: 'Tessel_NAV2', unknown: '' }],
    ['?gauge=', { gauge: '', unknown: '' }],
    ['?gauge=tessel_ap', { gauge: '', unknown: 'tessel_ap' }],
    ['?view=panel&gauge=Radar', { gauge: '', unknown: 'Radar' }],
  ];
  for (const [search, want] of cases) assert.deepEqual(chosenGauge(search, gauges), want, search);
});

test('the panel takes whole device pixels where it fits once, quarter steps below', () => {
  const picture = { width: 442, height: 223 };
  /** @type {[[number, number, number], number][]} */
  const cases = [
    [[1000, 548, 1], 2],
    [[1000, 548, 2], 4],
    [[884, 446, 1], 2],
    [[883, 446, 1], 1],
    [[400, 600, 1], 0.75],
    [[50, 50, 1], 0.25],
  ];
  for (const [[width, height, ratio], want] of cases) {
    assert.equal(crispScale(picture, width, height, ratio), want, `${width}x${height} at ${ratio}`);
  }
});

test('the drawn views share the room in a row, a column or the panel above the others, whichever shows them larger', () => {
  const picture = { width: 442, height: 223 };
  // The panel alone in a small laptop's window: twice its size.
  assert.deepEqual(sizeViews({ views: ['panel'], picture, width: 1000, height: 500 }),
                   { panelScale: 2, widths: { panel: 884 }, direction: 'row' });
  // Two instruments in a wide window lie side by side, each as tall as the room allows.
  const wide = sizeViews({ views: ['instruments', 'map'], picture, width: 1400, height: 600 });
  assert.equal(wide.direction, 'row');
  assert.deepEqual(wide.widths, { instruments: 694, map: 694 });
  // In a tall one, one above the other.
  const tall = sizeViews({ views: ['instruments', 'map'], picture, width: 400, height: 900 });
  assert.equal(tall.direction, 'column');
  assert.deepEqual(tall.widths, { instruments: 400, map: 400 });
  // Text views take no drawn room.
  assert.deepEqual(sizeViews({ views: ['inspector', 'log'], picture, width: 800, height: 600 }).widths, {});
  // The three in a tablet's room held sideways: the panel across the top at
  // one and a half times, the instruments and the map side by side below
  // (in a column the panel would be at one, the map at 0.77).
  assert.deepEqual(sizeViews({ views: ['panel', 'instruments', 'map'], picture, width: 1156, height: 654, ratio: 2 }),
                   { panelScale: 3, widths: { panel: 663, instruments: 424, map: 424 }, direction: 'stacked' });
  // Held upright, a column shows them as large.
  assert.equal(sizeViews({ views: ['panel', 'instruments', 'map'], picture, width: 796, height: 1000, ratio: 2 }).direction,
               'column');
});

test('one gauge alone fills its room to the device pixel, crisp or not', () => {
  const autopilot = { width: 426, height: 89 };
  /** @type {[[number, number, number], number][]} */
  const cases = [
    // A phone held sideways, three device pixels a CSS pixel: the width decides.
    [[820, 250, 3], 2460 / 426],
    // Held upright: smaller than the gauge itself.
    [[366, 500, 3], 1098 / 426],
    // A short room: the height decides.
    [[1000, 100, 1], 100 / 89],
    [[820.6, 250, 1], 820 / 426],
    [[10, 10, 1], 0.25],
  ];
  for (const [[width, height, ratio], want] of cases) {
    assert.equal(fillingScale(autopilot, width, height, ratio), want, `${width}x${height} at ${ratio}`);
  }
  // As the layout sizes it: the panel's width in CSS pixels within the room.
  const sizes = sizeViews({ views: ['panel'], picture: autopilot, width: 820, height: 250, ratio: 3, fill: true });
  assert.equal(sizes.panelScale, 2460 / 426);
  assert.ok(Math.abs(sizes.widths.panel - 820) < 1e-9);
});
