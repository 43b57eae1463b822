// What the panel's canvas shows of the picture (the whole, or one gauge's
// placement) and the mapping between the page and the picture through it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cropFor, pageAt, pictureAt } from '../panel_geometry.js';

const PICTURE = { width: 442, height: 223 };
const LAYOUT = [
  { gauge: 'Tessel_AP', x: 8, y: 8, width: 426, height: 89 },
  { gauge: 'Tessel_NAV2', x: 310, y: 105, width: 91, height: 82 },
];

test('the canvas shows a named gauge\'s placement, the whole picture for none, nothing for an unknown one', () => {
  /** @type {[string, ReturnType<typeof cropFor>][]} */
  const cases = [
    ['', { x: 0, y: 0, width: 442, height: 223 }],
    ['Tessel_AP', { x: 8, y: 8, width: 426, height: 89 }],
    ['Tessel_NAV2', { x: 310, y: 105, width: 91, height: 82 }],
    ['Tessel_FMA', null],
  ];
  for (const [gauge, want] of cases) assert.deepEqual(cropFor(LAYOUT, gauge, PICTURE), want, gauge || 'whole');
});

test('a point of the page maps to the picture through the crop, and back', () => {
  const nav2 = { x: 310, y: 105, width: 91, height: 82 };
  const cases = [
    // The whole picture at 2 CSS pixels a panel pixel, the canvas at (16, 40).
    { shown: { box: { x: 16, y: 40, width: 884, height: 446 }, crop: { x: 0, y: 0, ...PICTURE } },
      client: { x: 16, y: 40 }, picture: { x: 0, y: 0 } },
    { shown: { box: { x: 16, y: 40, width: 884, height: 446 }, crop: { x: 0, y: 0, ...PICTURE } },
      client: { x: 681, y: 155 }, picture: { x: 332.5, y: 57.5 } },
    // The radio alone, at 4 CSS pixels a panel pixel: its corner is the crop's.
    { shown: { box: { x: 12, y: 100, width: 364, height: 328 }, crop: nav2 },
      client: { x: 12, y: 100 }, picture: { x: 310, y: 105 } },
    { shown: { box: { x: 12, y: 100, width: 364, height: 328 }, crop: nav2 },
      client: { x: 240, y: 298 }, picture: { x: 367, y: 154.5 } },
    // At a scale that is not whole (the autopilot filling a phone's 820 pixels).
    { shown: { box: { x: 12, y: 80, width: 820, height: 820 * 89 / 426 }, crop: LAYOUT[0] },
      client: { x: 12 + 410, y: 80 + 410 * 89 / 426 }, picture: { x: 221, y: 52.5 } },
  ];
  for (const { shown, client, picture } of cases) {
    const at = pictureAt(shown, client);
    assert.ok(Math.abs(at.x - picture.x) < 1e-9 && Math.abs(at.y - picture.y) < 1e-9,
              `${JSON.stringify(client)} on ${JSON.stringify(shown)}: ${JSON.stringify(at)}`);
    const back = pageAt(shown, picture);
    assert.ok(Math.abs(back.x - client.x) < 1e-9 && Math.abs(back.y - client.y) < 1e-9, JSON.stringify(back));
  }
});
