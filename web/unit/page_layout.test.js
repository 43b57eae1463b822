// Where the page puts the panel and at what scale, for windows from a phone's
// to a wide desktop's, at one and two device pixels per CSS pixel.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { choosePanelLayout } from '../page_layout.js';

test('the panel takes the largest crisp scale and the side column goes where it fits', () => {
  const panel = { width: 500, height: 100 };
  const cases = [
    // Room for the side column at twice the panel's size.
    { window: [1700, 1000], want: { scale: 2, wide: true, side: 420 } },
    // Beside it the panel loses nothing: one either way.
    { window: [1024, 700], want: { scale: 1, wide: true, side: 420 } },
    // Below, the panel would be twice its size: it goes there, and a
    // narrower view takes the room left beside it.
    { window: [1400, 800], want: { scale: 2, wide: true, side: 328 } },
    // The room left beside is too narrow for the view: it goes below.
    { window: [1200, 800], want: { scale: 2, wide: false, side: 0 } },
    { window: [800, 600], want: { scale: 1, wide: false, side: 0 } },
    // Two device pixels per CSS pixel: three canvas pixels a panel pixel below.
    { window: [1024, 700], ratio: 2, want: { scale: 3, wide: false, side: 0 } },
    // Narrower than the panel: quarter steps.
    { window: [452, 600], want: { scale: 0.75, wide: false, side: 0 } },
    { window: [200, 600], want: { scale: 0.25, wide: false, side: 0 } },
    // A short window keeps the header and the status lines in view.
    { window: [1700, 300], height: 200, want: { scale: 1, wide: true, side: 420 } },
  ];
  for (const { window: [windowWidth, windowHeight], ratio, height, want } of cases) {
    const chosen = choosePanelLayout({ width: panel.width, height: height ?? panel.height,
                                       windowWidth, windowHeight, ratio });
    assert.deepEqual(chosen, want, `${windowWidth}x${windowHeight} at ${ratio ?? 1}`);
  }
});
