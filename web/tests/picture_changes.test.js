// The panel's calls for drawing only what changed, on a host of their own
// in the page (not the page's): the whole picture after a new flight, then
// only the rectangles that changed, nothing when nothing did, and the
// picture read without drawing it is the one a full drawing gives.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPanelPage } from './support/panel_page.js';

test('the picture is drawn again only where it changed', async () => {
  const panel = await openPanelPage();
  try {
    const report = await panel.page.evaluate(async () => {
      const url = '/panel_api.js';
      const { loadPanel } = /** @type {typeof import('../panel_api.js')} */ (await import(url));
      const api = await loadPanel({ play() {}, stop() {} });
      /**
       * Pixels that differ between two pictures, and those of them outside `rects`.
       * @param {ImageData} before
       * @param {ImageData} after
       * @param {number[][]} rects
       */
      const differences = (before, after, rects) => {
        let changed = 0;
        let outside = 0;
        for (let i = 0; i < after.data.length; i += 4) {
          if ([0, 1, 2, 3].every((k) => before.data[i + k] === after.data[i + k])) continue;
          const x = (i / 4) % after.width;
          const y = Math.floor(i / 4 / after.width);
          changed += 1;
          if (!rects.some(([rx, ry, rw, rh]) => x >= rx && y >= ry && x < rx + rw && y < ry + rh)) {
            outside += 1;
          }
        }
        return { changed, outside };
      };
      /** @param {ImageData | null} picture */
      const bytes = (picture) => (picture ? Array.from(picture.data).join() : 'none');

      // A flight on that host, fed as the page's core feeds its own.
      /** @param {string[]} lines */
      const run = (lines) => {
        const refused = api.streamFeed(lines.join('\n'));
        if (refused) throw new Error(refused);
        api.streamDrain();
      };
      const startFlight = () => {
        api.newFlight('approach', 'picture test', false);
        run(['aircraft start approach', ...api.gauges.map((name) => `gauge ${name}`)]);
        return api.streamStatus().stopped;
      };
      const error = startFlight();
      const first = api.changedRects();
      const before = api.pictureBytes();
      const again = api.changedRects();
      const apOn = api.areas().find((area) => area.name === 'AP ON' && area.takes_click);
      if (!before || !apOn) throw new Error('no picture or no AP ON');
      run([`use ${apOn.gauge}`,
           `click ${Math.floor(apOn.gauge_x + apOn.width / 2)} ${Math.floor(apOn.gauge_y + apOn.height / 2)}`, 'frame']);
      const rects = api.changedRects();
      const after = api.pictureBytes();
      if (!after) throw new Error('no picture after the press');
      const kept = bytes(after);
      const full = bytes(api.picture());
      const afterFull = api.changedRects();
      startFlight();
      const restarted = api.changedRects();
      return {
        error, size: [before.width, before.height], first, again, rects,
        ...differences(before, after, rects), keptIsFull: kept === full, afterFull, restarted,
      };
    });
    assert.equal(report.error, '');
    const whole = [[0, 0, ...report.size]];
    assert.deepEqual(report.first, whole, 'a new flight: the whole picture');
    assert.deepEqual(report.again, [], 'nothing ran: nothing changed');
    assert.ok(report.changed > 0, 'AP ON changed the picture');
    assert.equal(report.outside, 0, `changed pixels outside ${JSON.stringify(report.rects)}`);
    assert.ok(report.keptIsFull, 'the picture read without drawing is the full one');
    assert.deepEqual(report.afterFull, [], 'a full picture of the same state changes nothing');
    assert.deepEqual(report.restarted, whole, 'another flight: the whole picture');
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});
