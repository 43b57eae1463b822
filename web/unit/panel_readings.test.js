// The panel read aloud: the windows as a pilot reads them (unlit places
// left out), the lamps, the annunciator's columns, and what is said
// between two frames; and the keyboard's controls made of the areas.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { accessibleControls, readingNumber } from '../panel_access.js';
import { changesBetween, lampLit, litText, readPanel, windowReadings } from '../panel_readings.js';

/** @import { Area, Element, PanelState } from '../panel_host.js' */

const GREEN = '0xFF00';
const YELLOW = '0xFFFF';
const RED = '0xFF';
const BLANK = '0x20302';

/**
 * A window as the host reports it.
 * @param {string} name
 * @param {string} text
 * @param {string} [color]
 * @returns {Element}
 */
const window = (name, text, color = '0x80FF') =>
  ({ index: name, name, kind: 'text window', x: 0, y: 0, hidden: false, text, color });
/**
 * @param {string} name
 * @param {number} result
 * @returns {Element}
 */
const icon = (name, result) => ({ index: name, name, kind: 'icon', x: 0, y: 0, hidden: false, result });
/**
 * @param {string} name
 * @param {boolean} hidden
 * @returns {Element}
 */
const overlay = (name, hidden) => ({ index: name, name, kind: 'static image', x: 0, y: 0, hidden });

/**
 * The autopilot panel's windows and two lamps.
 * @param {Partial<Record<string, string>>} [texts]
 * @param {{ap?: number, altHold?: number}} [lamps]
 * @returns {Element[]}
 */
function autopilot(texts = {}, { ap = 0, altHold = -1 } = {}) {
  const t = { VsWindow: '0000', VsSignWindow: '', ModeLetterWindow: '', AltitudeWindow: '10000',
              SpeedWindow: '250', HeadingWindow: '220', ...texts };
  return [icon('ApOnSwitch', ap), icon('AltHoldLamp', altHold),
          ...Object.entries(t).map(([name, text]) => window(name, text ?? ''))];
}

/**
 * The annunciator's eight windows by column (top and bottom text, colour),
 * and its two flags.
 * @param {[string, string, string][]} columns
 * @param {{apFlag?: boolean, throttleFlag?: boolean}} [flags]
 * @returns {Element[]}
 */
function annunciator(columns, { apFlag = false, throttleFlag = false } = {}) {
  const names = [['ThrustModeWindow', 'ThrustStateWindow'], ['AltitudeModeWindow', 'AltitudeStateWindow'],
                 ['LateralModeWindow', 'LateralStateWindow'], ['VerticalModeWindow', 'VerticalStateWindow']];
  return [overlay('ButtonFrameOverlay', false), overlay('ApFlagOverlay', !apFlag),
          overlay('ThrottleFlagOverlay', !throttleFlag),
          ...names.flatMap(([top, bottom], i) => [window(top, columns[i][0], columns[i][2]),
                                                  window(bottom, columns[i][1], columns[i][2])])];
}

const DASHES = /** @type {[string, string, string]} */ (['---', '---', RED]);
const DARK = /** @type {[string, string, string][]} */ (Array(4).fill(['...', '...', BLANK]));

/**
 * @param {{ap?: Element[], fma?: Element[], nav2?: Element[]}} gauges
 * @returns {PanelState}
 */
function state({ ap = autopilot(), fma = annunciator(DARK, { apFlag: true }), nav2 = [window('FrequencyWindow', '110.30')] }) {
  return /** @type {PanelState} */ (/** @type {unknown} */ ({
    clicks: [],
    gauges: [{ name: 'Tessel_FMA', running: true, elements: fma },
             { name: 'Tessel_AP', running: true, elements: ap },
             { name: 'Tessel_NAV2', running: true, elements: nav2 }],
  }));
}

/**
 * @param {PanelState} s
 * @param {string} gauge
 * @returns {string[]}
 */
const texts = (s, gauge) => windowReadings(s).filter((r) => r.gauge === gauge).map((r) => r.text);

test('the autopilot\'s windows read as the pilot reads them, unlit places left out', () => {
  const cases = [
    { given: {}, want: ['SPD 250', 'HDG 220', 'V/S 0000', 'ALT 10000'] },
    { given: { AltitudeWindow: '=9900', HeadingWindow: '005' }, want: ['SPD 250', 'HDG 005', 'V/S 0000', 'ALT 9900'] },
    { given: { AltitudeWindow: '==500' }, want: ['SPD 250', 'HDG 220', 'V/S 0000', 'ALT 500'] },
    { given: { AltitudeWindow: '=====', SpeedWindow: '===' }, want: ['SPD blank', 'HDG 220', 'V/S 0000', 'ALT blank'] },
    { given: { AltitudeWindow: ' -500' }, want: ['SPD 250', 'HDG 220', 'V/S 0000', 'ALT -500'] },
    { given: { SpeedWindow: '.78' }, want: ['MACH .78', 'HDG 220', 'V/S 0000', 'ALT 10000'] },
    { given: { VsSignWindow: '-', VsWindow: '1500', ModeLetterWindow: 'V' },
      want: ['SPD 250', 'HDG 220', 'mode V', 'V/S -1500', 'ALT 10000'] },
    { given: { VsSignWindow: '+', VsWindow: '0700', ModeLetterWindow: 'P' },
      want: ['SPD 250', 'HDG 220', 'mode P', 'V/S +0700', 'ALT 10000'] },
  ];
  for (const { given, want } of cases) {
    assert.deepEqual(texts(state({ ap: autopilot(given) }), 'Tessel_AP'), want, JSON.stringify(given));
  }
  assert.deepEqual(texts(state({}), 'Tessel_NAV2'), ['NAV2 110.30']);
  assert.equal(litText('=1000'), '1000');
});

test('the annunciator reads by column; dashes are no mode, yellow is said, a dark display is one reading', () => {
  const cases = [
    { columns: DARK, flags: { apFlag: true }, want: ['annunciator dark', 'AP flag', 'no THROTTLE flag'] },
    { columns: [['SPD', '180', GREEN], ['ALT', 'HLD', GREEN], ['LOC', 'CAP', GREEN], ['G/S', 'SEL', YELLOW]],
      flags: {},
      want: ['thrust SPD 180', 'altitude ALT HLD', 'lateral LOC CAP', 'vertical G/S SEL in yellow',
             'no AP flag', 'no THROTTLE flag'] },
    { columns: [['CLMP', '---', GREEN], DASHES, ['HDG', 'SEL', YELLOW], ['----', '---', RED]],
      flags: { throttleFlag: true },
      want: ['thrust CLMP', 'altitude no mode', 'lateral HDG SEL in yellow', 'vertical no mode',
             'no AP flag', 'THROTTLE flag'] },
    { columns: [[' GO ', 'RND', GREEN], DASHES, DASHES, DASHES], flags: {},
      want: ['thrust GO RND', 'altitude no mode', 'lateral no mode', 'vertical no mode', 'no AP flag', 'no THROTTLE flag'] },
  ];
  for (const { columns, flags, want } of cases) {
    const fma = annunciator(/** @type {[string, string, string][]} */ (columns), flags);
    assert.deepEqual(texts(state({ fma }), 'Tessel_FMA'), want, JSON.stringify(columns));
  }
});

test('a lamp is lit by its icon\'s result or its overlay shown; a gauge without it reads none', () => {
  const s = state({ ap: autopilot({}, { ap: 1, altHold: -1 }) });
  assert.equal(lampLit(s, { gauge: 'Tessel_AP', element: 'ApOnSwitch' }), true);
  assert.equal(lampLit(s, { gauge: 'Tessel_AP', element: 'AltHoldLamp' }), false);
  assert.equal(lampLit(s, { gauge: 'Tessel_FMA', element: 'ButtonFrameOverlay' }), true);
  assert.equal(lampLit(s, { gauge: 'Tessel_AP', element: 'IlsLamp' }), null);
  assert.deepEqual(windowReadings(state({ ap: [], fma: [], nav2: [] })), []);
});

test('between two frames the annunciator and lamps are said on a change, the windows only when asked', () => {
  const before = readPanel(state({ ap: autopilot({ HeadingWindow: '220' }, { ap: 0 }) }));
  const engaged = state({
    ap: autopilot({ HeadingWindow: '221' }, { ap: 1 }),
    fma: annunciator([['SPD', '250', GREEN], DASHES, ['HDG', 'SEL', YELLOW], DASHES]),
  });
  const after = readPanel(engaged);
  assert.deepEqual([...changesBetween(before, after, { windows: false }).values()],
                   ['thrust SPD 250', 'altitude no mode', 'lateral HDG SEL in yellow', 'vertical no mode',
                    'no AP flag', 'autopilot engaged']);
  assert.deepEqual([...changesBetween(before, after, { windows: true }).values()].slice(-1), ['HDG 221']);
  assert.equal(changesBetween(after, readPanel(engaged), { windows: true }).size, 0, 'nothing changed, nothing said');
  assert.equal(changesBetween(null, after, { windows: true }).size, 0, 'a first frame is not a change');
  const dropped = readPanel(state({ ap: autopilot({}, { ap: 0 }) }));
  assert.deepEqual([...changesBetween(after, dropped, { windows: false }).values()],
                   ['annunciator dark', 'AP flag', 'autopilot disconnected']);
});

/**
 * A mouse area as the host lists it.
 * @param {Partial<Area>} fields
 * @returns {Area}
 */
const area = (fields) => ({
  kind: 'child', gauge: 'Tessel_AP', position: 1, x: 0, y: 0, width: 10, height: 10, cursor: 5,
  gauge_x: 0, gauge_y: 0, help_id: '0x0', flags: '0x20000000', name: '', help: '', takes_click: true,
  has_callback: true, ...fields,
});

test('the keyboard\'s controls: push areas as buttons, known pairs as spin buttons, gauges in the panel\'s order', () => {
  const stepping = '0x20200000';
  const areas = [
    area({ kind: 'parent', position: 1, name: 'AP ON', cursor: -1, flags: '0x0' }),
    area({ position: 2, name: 'AP ON', help: 'Autopilot on and off' }),
    area({ position: 39, name: 'HDG knob left (decrease)', cursor: 2, flags: stepping, x: 10, help: 'Heading selector' }),
    area({ position: 40, name: 'HDG knob upper centre (sync)', x: 25 }),
    area({ position: 42, name: 'HDG knob right (increase)', cursor: 1, flags: stepping, x: 30 }),
    area({ position: 60, name: 'Unknown knob left', cursor: 2, flags: stepping }),
    area({ position: 61, name: 'Painted only', takes_click: false }),
    area({ gauge: 'Tessel_NAV2', position: 5, name: 'ID button' }),
  ];
  const controls = accessibleControls(areas, ['Tessel_NAV2', 'Tessel_AP']);
  assert.deepEqual(controls.map((c) => [c.kind, c.gauge, c.name]), [
    ['button', 'Tessel_NAV2', 'ID button'],
    ['button', 'Tessel_AP', 'AP ON'],
    ['spin', 'Tessel_AP', 'HDG knob'],
    ['button', 'Tessel_AP', 'HDG knob upper centre (sync)'],
  ]);
  const knob = controls[2];
  assert.equal(knob.kind, 'spin');
  if (knob.kind !== 'spin') return;
  assert.deepEqual([knob.up.position, knob.down.position, knob.window, knob.help], [42, 39, 'heading window', 'Heading selector']);
  assert.deepEqual(knob.rect, { x: 10, y: 0, width: 30, height: 10 }, 'over both halves');
});

test('a spin button\'s value is the number its window shows', () => {
  const cases = [['HDG 220', 220], ['V/S -1500', -1500], ['V/S +0700', 700], ['NAV2 110.30', 110.3],
                 ['MACH .78', 0.78], ['SPD blank', null]];
  for (const [text, want] of cases) assert.equal(readingNumber(String(text)), want, String(text));
});
