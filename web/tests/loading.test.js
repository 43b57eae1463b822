// The page takes its final layout at once: from the first paint to the
// first frame of the flight nothing moves, on a desktop window and on a
// phone, and the picture size and the gauges' placements the page declares
// are the host's.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPanelPage } from './support/panel_page.js';

// Where a page's layout shifts are summed, as a browser's cumulative layout
// shift counts them (shifts right after an input are the pilot's own).
function watchLayoutShifts() {
  /** @type {{value: number, what: string[]}[]} */
  const shifts = [];
  Object.assign(window, { layoutShifts: shifts });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      const shift = /** @type {PerformanceEntry & {value: number, hadRecentInput: boolean,
                                sources?: {node?: Node | null}[]}} */ (entry);
      if (shift.hadRecentInput) continue;
      const what = (shift.sources ?? []).map((source) => {
        const node = /** @type {Element | null | undefined} */ (source.node);
        return node ? `${node.nodeName}${node.id ? `#${node.id}` : ''}` : '?';
      });
      shifts.push({ value: shift.value, what });
    }
  }).observe({ type: 'layout-shift', buffered: true });
}

const DEVICES = [
  { name: 'desktop', viewport: { width: 1350, height: 940 }, device: {} },
  { name: 'phone', viewport: { width: 412, height: 823 },
    device: { isMobile: true, hasTouch: true, deviceScaleFactor: 1.75 } },
];

for (const { name, viewport, device } of DEVICES) {
  test(`the page loads without moving (${name})`, async () => {
    const panel = await openPanelPage({ viewport, device, initScript: watchLayoutShifts });
    try {
      const { shifts, declared, host, placements, layout } = await panel.page.evaluate(() => {
        const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('panel'));
        const picture = window.tesselPage.api?.picture();
        return {
          shifts: /** @type {{value: number, what: string[]}[]} */ (Reflect.get(window, 'layoutShifts')),
          declared: [Number(canvas.dataset.pictureWidth), Number(canvas.dataset.pictureHeight)],
          host: [picture?.width, picture?.height],
          placements: JSON.parse(canvas.dataset.gauges ?? 'null'),
          layout: window.tesselPage.lastState?.layout,
        };
      });
      assert.deepEqual(declared, host, 'index.html declares the size of the host\'s panel picture');
      assert.deepEqual(placements, layout, 'index.html declares the host\'s placements of the gauges');
      const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
      const shown = shifts.map((shift) => `${shift.value.toFixed(3)} ${shift.what.join(' ')}`).join('; ');
      assert.ok(total <= 0.1, `layout shift ${total.toFixed(3)} over 0.1: ${shown}`);
      assert.deepEqual(panel.errors, []);
    } finally {
      await panel.close();
    }
  });
}
