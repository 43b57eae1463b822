// A view for every screen, as Chromium emulates a tablet and a phone: the
// panel alone fills a tablet either way up without scrolling, and shares
// one with the instruments and the map, all in view; one gauge alone fills
// a phone either way up, its controls over their areas and none of the
// other gauges', a finger working it through the crop; each re-lays as the
// screen turns. A gauge or view the page does not have is said; the page
// goes full screen and back; the screen is kept awake while the flight
// runs, and where it cannot be, that is said once.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPanelPage, variables } from './support/panel_page.js';
import { Fingers, arc } from './support/fingers.js';
import { SPINS } from '../panel_readings.js';

/** @typedef {import('./support/panel_page.js').PanelPage} PanelPage */
/** @typedef {{x: number, y: number, width: number, height: number}} Box */

const TABLET = { viewport: { width: 1180, height: 820 }, device: { isMobile: true, hasTouch: true, deviceScaleFactor: 2 } };
const PHONE = { viewport: { width: 390, height: 844 }, device: { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } };

/**
 * The page as laid out now: whether it scrolls, the panel's box, the room
 * its views have across, and the panel's CSS pixels per panel pixel.
 * @param {PanelPage} panel
 */
const laidOut = (panel) => panel.page.evaluate(() => {
  const scrolling = /** @type {Element} */ (document.scrollingElement);
  const main = /** @type {HTMLElement} */ (document.querySelector('main'));
  const style = getComputedStyle(main);
  const box = /** @type {HTMLElement} */ (document.getElementById('panel')).getBoundingClientRect();
  return {
    scrollsDown: scrolling.scrollHeight > scrolling.clientHeight,
    scrollsAcross: scrolling.scrollWidth > scrolling.clientWidth,
    panel: { x: box.x, y: box.y, width: box.width, height: box.height },
    room: main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    window: { width: window.innerWidth, height: window.innerHeight },
    scale: box.width / window.tesselPage.crop.width,
  };
});

/**
 * @param {Box} box
 * @param {{width: number, height: number}} window
 */
const inside = (box, window) => box.x >= 0 && box.y >= 0 && box.x + box.width <= window.width + 0.5 &&
  box.y + box.height <= window.height + 0.5;

/**
 * The screen turned: the window's sides swapped, and the page laid out again.
 * @param {PanelPage} panel
 */
async function turn(panel) {
  const { width, height } = panel.page.viewportSize() ?? assert.fail('no viewport');
  // CSS pixels per panel pixel of what the canvas shows, read the same way
  // before and after (the scale of the whole panel is not that of a crop).
  const before = await panel.page.evaluate(() =>
    /** @type {HTMLElement} */ (document.getElementById('panel')).getBoundingClientRect().width /
    window.tesselPage.crop.width);
  await panel.page.setViewportSize({ width: height, height: width });
  await panel.page.waitForFunction((scale) =>
    /** @type {HTMLElement} */ (document.getElementById('panel')).getBoundingClientRect().width /
    window.tesselPage.crop.width !== scale, before);
}

test('the panel alone fills a tablet either way up without scrolling, laid out again as it turns', async () => {
  const panel = await openPanelPage({ ...TABLET, query: '?view=panel' });
  try {
    /** @type {number[]} */
    const scales = [];
    for (const side of ['landscape', 'portrait']) {
      const fit = await laidOut(panel);
      assert.equal(fit.scrollsDown || fit.scrollsAcross, false, `the ${side} tablet scrolls`);
      assert.ok(inside(fit.panel, fit.window), `the panel at ${JSON.stringify(fit.panel)} leaves the ${side} tablet`);
      scales.push(fit.scale);
      await panel.screenshot(`tablet-panel-${side}.png`);
      if (side === 'landscape') await turn(panel);
    }
    console.log(`the panel on a tablet: ${scales.join(' and ')} CSS pixels a panel pixel, landscape and portrait`);
    // Held upright the tablet is narrower: the panel takes a smaller crisp scale.
    assert.ok(scales[1] < scales[0]);
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

test('the panel, the instruments and the map share a tablet held sideways, all in view', async () => {
  const panel = await openPanelPage({ ...TABLET, query: '?view=panel,instruments,map' });
  try {
    const { window: room } = await laidOut(panel);
    for (const id of ['panel', 'view', 'map']) {
      const box = await panel.page.locator(`#${id}`).boundingBox();
      assert.ok(box && inside(box, room), `#${id} at ${JSON.stringify(box)} is not in view`);
    }
    // The panel across the top, larger than a column of three would show it.
    assert.equal(await panel.page.evaluate(() => document.querySelector('main')?.dataset.direction), 'stacked');
    assert.equal(await panel.cssScale(), 1.5);
    await panel.screenshot('tablet-panel-instruments-map.png');
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

/**
 * Each accessible control's outline on the page as it has focus, and where
 * the areas it stands for are drawn: a button's own, a spin button's two
 * halves together.
 * @param {PanelPage} panel
 */
async function controlBoxes(panel) {
  const { controls, areas, canvas, crop } = await panel.page.evaluate(() => ({
    controls: [...document.querySelectorAll('#panel-controls .panel-control')].map((element) => {
      /** @type {HTMLElement} */ (element).focus();
      const ring = /** @type {HTMLElement} */ (document.querySelector('#panel-controls .panel-focus'));
      const box = ring.hidden ? new DOMRect() : ring.getBoundingClientRect();
      return { control: /** @type {HTMLElement} */ (element).dataset.control ?? '',
               role: element.getAttribute('role') ?? 'button',
               box: { x: box.x, y: box.y, width: box.width, height: box.height } };
    }),
    areas: window.tesselPage.areas.filter((a) => a.kind === 'child'),
    canvas: /** @type {HTMLElement} */ (document.getElementById('panel')).getBoundingClientRect().toJSON(),
    crop: window.tesselPage.crop,
  }));
  const scale = canvas.width / crop.width;
  return controls.map(({ control, role, box }) => {
    const [gauge, name] = control.split('|');
    const spin = SPINS.find((s) => s.gauge === gauge && s.name === name);
    const names = spin ? [spin.up, spin.down] : [name];
    const under = areas.filter((a) => a.gauge === gauge && names.includes(a.name));
    assert.equal(under.length, names.length, `the areas of ${control}`);
    const left = Math.min(...under.map((a) => a.x));
    const top = Math.min(...under.map((a) => a.y));
    const right = Math.max(...under.map((a) => a.x + a.width));
    const bottom = Math.max(...under.map((a) => a.y + a.height));
    return {
      name, role, box,
      area: { x: canvas.x + (left - crop.x) * scale, y: canvas.y + (top - crop.y) * scale,
              width: (right - left) * scale, height: (bottom - top) * scale },
    };
  });
}

test('one gauge alone fills a phone either way up, its controls over their areas; sideways a fingertip each', async () => {
  const panel = await openPanelPage({ ...PHONE, query: '?view=panel&gauge=Tessel_AP' });
  try {
    for (const side of ['portrait', 'landscape']) {
      const fit = await laidOut(panel);
      assert.equal(fit.scrollsAcross, false, `the ${side} phone scrolls sideways`);
      assert.ok(inside(fit.panel, fit.window), `the gauge at ${JSON.stringify(fit.panel)} leaves the ${side} phone`);
      // As large as the room allows: across it, to the device pixel.
      assert.ok(fit.panel.width > fit.room - 1 / 3 - 0.01 && fit.panel.width <= fit.room + 0.01,
                `${fit.panel.width} CSS pixels of a room of ${fit.room}`);
      await panel.screenshot(`phone-autopilot-${side}.png`);
      if (side === 'portrait') await turn(panel);
    }
    // Only the autopilot's controls, each outlined over its area as the gauge is drawn now.
    const groups = panel.page.locator('#panel-controls').getByRole('group');
    assert.deepEqual(await groups.evaluateAll((list) => list.map((g) => g.getAttribute('aria-label'))),
                     ['Autopilot and autothrottle panel']);
    const controls = await controlBoxes(panel);
    assert.ok(controls.length >= 15, `${controls.length} controls`);
    for (const { name, box, area } of controls) {
      const off = Math.max(Math.abs(box.x - area.x), Math.abs(box.y - area.y),
                           Math.abs(box.width - area.width), Math.abs(box.height - area.height));
      assert.ok(off < 0.5, `${name} lies ${off} CSS pixels off its area`);
    }
    const sizes = controls.map((c) => `${c.name} ${c.box.width.toFixed(0)}x${c.box.height.toFixed(0)}`);
    console.log(`the autopilot alone on a phone held sideways (${(await laidOut(panel)).scale.toFixed(3)} CSS ` +
                `pixels a panel pixel), each control's box in CSS pixels: ${sizes.join('; ')}`);
    // The knobs a finger turns are a fingertip across each way; the pitch wheel along its length.
    for (const { name, role, box } of controls.filter((c) => c.role === 'spinbutton')) {
      const along = name === 'Pitch wheel' ? [box.height] : [box.width, box.height];
      assert.ok(Math.min(...along) >= 44, `${name} is ${box.width}x${box.height} (${role})`);
    }

    // A finger works it through the crop: a tap on AP ON, a quarter turn of the heading knob.
    const fingers = await Fingers.on(panel.page);
    await fingers.tap(await panel.pagePoint('Tessel_AP', { x: 323, y: 54 }));
    const centre = await panel.drawnAt({ x: 187, y: 57 }); // the heading knob's
    const heading = Number(variables(await panel.state()).AP_HEADING_TARGET);
    await fingers.stroke(arc(centre, 10 * centre.scale, 180, 90));
    await panel.step(1);
    const s = await panel.state();
    assert.equal(variables(s).AP_ENGAGED, 1);
    assert.equal(Number(variables(s).AP_HEADING_TARGET), (heading + 6) % 360);
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

test('a gauge or a view the page does not have is said; the panel is then shown whole', async () => {
  const panel = await openPanelPage({ query: '?view=panel,radar&gauge=Tessel_XYZ' });
  try {
    const status = await panel.text('#status');
    assert.match(status, /No view named radar: the views are panel, instruments/);
    assert.match(status, /No gauge named Tessel_XYZ: the panel shows all of its gauges, Tessel_AP, Tessel_FMA, Tessel_NAV2\./);
    assert.deepEqual(await panel.page.evaluate(() => window.tesselPage.crop), { x: 0, y: 0, width: 442, height: 223 });
    assert.equal(await panel.page.locator('#panel-controls').getByRole('group').count(), 3);
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

test('the page goes full screen and back; the screen is kept awake only while the flight runs', async () => {
  const panel = await openPanelPage({ ...TABLET, query: '?view=panel' });
  try {
    const page = panel.page;
    // The button says what it will do once the browser has told the page
    // (its fullscreenchange comes with a rendered frame, after the change).
    const says = (/** @type {string} */ text) =>
      page.waitForFunction((want) => document.getElementById('fullscreen')?.textContent === want, text);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await says('Leave full screen');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await says('Full screen');

    // The page opened paused (the test runs the frames): nothing held.
    const awake = () => page.evaluate(() => window.tesselPage.awake);
    assert.equal(await awake(), 'released');
    await page.click('#run');
    await page.waitForFunction(() => window.tesselPage.awake === 'held');
    await page.click('#run');
    assert.equal(await awake(), 'released');
    assert.doesNotMatch(await panel.text('#status'), /screen may dim/);
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});

test('where the browser keeps no screen awake, the page says so once', async () => {
  // As a tablet that reads the page over plain HTTP from another machine.
  const panel = await openPanelPage({
    ...TABLET, query: '?view=panel',
    initScript: () => { Reflect.deleteProperty(Navigator.prototype, 'wakeLock'); },
  });
  try {
    const page = panel.page;
    const dims = /The screen may dim while you fly: this browser keeps the screen awake only for a page from its own machine or over HTTPS\./;
    assert.match(await panel.text('#status'), dims);
    assert.equal(await page.evaluate(() => window.tesselPage.awake), 'unavailable');
    // A new flight's line in its place, then run and paused again: not said again.
    await panel.startFlight('approach');
    for (let i = 0; i < 4; i++) await page.click('#run');
    assert.doesNotMatch(await panel.text('#status'), /screen may dim/);
    assert.deepEqual(panel.errors, []);
  } finally {
    await panel.close();
  }
});
