// The views an address chooses, and where they go in a window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chosenViews, crispScale, sizeViews } from '../page_views.js';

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

test('the drawn views share the room in a row or a column, whichever shows them larger', () => {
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
});
