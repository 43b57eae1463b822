// The whole page as axe-core checks it (WCAG 2.2 A and AA and the best
// practices, every control's target size among them) with a flight flying:
// as it opens, and with everything that opens opened. On a desktop window
// and on a phone, the whole page and a few views an address chooses.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axeViolations } from './support/axe.js';
import { openPanelPage } from './support/panel_page.js';

/** @typedef {import('./support/panel_page.js').PanelPage} PanelPage */

const DEVICES = [
  { name: 'desktop', viewport: { width: 1500, height: 1100 }, device: {} },
  { name: 'phone', viewport: { width: 390, height: 844 },
    device: { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } },
];

const QUERIES = ['', '?view=panel', '?view=instruments,map,inspector,log,recorder'];

/**
 * Everything the page can show, shown: a recording's download offered, every
 * folded part unfolded (the inspector's elements among them) and the click
 * map drawn with its table.
 * @param {PanelPage} panel
 */
async function showEverything(panel) {
  const { page } = panel;
  const has = async (/** @type {string} */ selector) => await page.locator(selector).count() > 0;
  for (const details of await page.locator('details').all()) {
    if (!await details.evaluate((d) => /** @type {HTMLDetailsElement} */ (d).open)) await details.locator('summary').click();
  }
  if (await has('#overlay')) {
    await page.check('#overlay');
    assert.equal(await page.locator('#clickmap').isVisible(), true, 'the click map shows no table');
  }
  if (await has('#recorder')) {
    await page.click('#record');
    await panel.step(5);
    await page.click('#stop');
    assert.equal(await page.locator('#recording-download').isVisible(), true, 'no recording offered');
  }
  await panel.step(1);
}

/**
 * The page's own controls that the keyboard cannot reach: each one shown or
 * offered (a disabled one, or one in a closed dialog, aside) is given the focus, and those that do not
 * take it are named.
 * @param {PanelPage} panel
 * @returns {Promise<string[]>}
 */
const unfocusable = (panel) => panel.page.evaluate(() => {
  const controls = [...document.querySelectorAll('button, select, input, textarea, summary, a[href]')]
    .filter((control) => !control.closest('[hidden], dialog:not([open])') && !control.matches(':disabled'));
  return controls.filter((control) => {
    /** @type {HTMLElement} */ (control).focus();
    return document.activeElement !== control;
  }).map((control) => `${control.tagName.toLowerCase()}${control.id ? `#${control.id}` : ''}`);
});

for (const query of QUERIES) {
  for (const { name, viewport, device } of DEVICES) {
    test(`axe-core finds nothing on the page ${query || '(whole)'} (${name})`, async () => {
      const panel = await openPanelPage({ viewport, device, query });
      try {
        // The built-in flight: its line and narration shown, the log filling.
        assert.equal(await panel.page.evaluate(() => window.tesselPage.playBuiltInFlight()), true);
        await panel.step(90);
        const opening = await axeViolations(panel.page);
        await showEverything(panel);
        assert.deepEqual({ opening, opened: await axeViolations(panel.page) }, { opening: [], opened: [] });
        assert.deepEqual(await unfocusable(panel), []);
        assert.deepEqual(panel.errors, []);
      } finally {
        await panel.close();
      }
    });
  }
}

test('the check names a target too small and the rule it breaks', async () => {
  const panel = await openPanelPage({ query: '?view=log' });
  try {
    // Two 12-pixel buttons side by side: neither big enough nor far enough apart.
    await panel.page.evaluate(() => {
      const controls = /** @type {HTMLElement} */ (document.querySelector('.log-controls'));
      for (const id of ['tiny-a', 'tiny-b']) {
        const button = controls.appendChild(document.createElement('button'));
        button.id = id;
        button.textContent = 'x';
        button.style.cssText = 'min-width: 0; min-height: 0; width: 12px; height: 12px; padding: 0; margin: 0';
      }
      controls.style.gap = '0';
    });
    const found = await axeViolations(panel.page);
    assert.equal(found.length, 1, found.join('\n'));
    assert.match(found[0], /^target-size \(serious\)/);
    assert.match(found[0], /#tiny-a\b[^]*insufficient size \(12px by 12px[^]*#tiny-b\b/);
  } finally {
    await panel.close();
  }
});
