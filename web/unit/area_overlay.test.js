// The click map's areas: their order and labels, their cursors, and what the
// table says a first click on each did.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cssCursor, prepareAreas, probeText } from '../area_overlay.js';

/** @typedef {import('../panel_host.js').Area} Area */

/**
 * A mouse area as web_areas gives it.
 * @param {Partial<Area>} fields
 * @returns {Area}
 */
const area = (fields) => ({
  kind: 'child', gauge: 'Tessel_AP', position: 0, x: 0, y: 0, width: 10, height: 10, cursor: 5,
  gauge_x: 0, gauge_y: 0, help_id: '0x0', flags: '0x0', name: '', help: '', takes_click: true,
  has_callback: true, ...fields,
});

test('areas go in list order gauge by gauge, the children numbered across the panel', () => {
  const areas = [
    area({ gauge: 'Tessel_FMA', position: 1 }),
    area({ gauge: 'Tessel_AP', position: 2 }),
    area({ gauge: 'Tessel_AP', position: 0, kind: 'parent' }),
    area({ gauge: 'Tessel_AP', position: 1 }),
    area({ gauge: 'Tessel_FMA', position: 0 }),
  ];
  const ordered = prepareAreas(areas).map((a) => [a.gauge, a.position, a.label]);
  assert.deepEqual(ordered, [
    ['Tessel_FMA', 0, 1], ['Tessel_FMA', 1, 2],
    ['Tessel_AP', 0, undefined], ['Tessel_AP', 1, 3], ['Tessel_AP', 2, 4],
  ]);
});

test('a stepping pair\'s halves point away from each other, as the pair lies', () => {
  const areas = [
    area({ position: 0, cursor: 5 }),
    area({ position: 1, cursor: 2, x: 0 }), area({ position: 2, cursor: 1, x: 10 }),
    area({ position: 3, cursor: 2, y: 20 }), area({ position: 4, cursor: 1, y: 30 }),
    area({ position: 5, cursor: 2, x: 50 }),
    area({ position: 6, cursor: -1 }),
    // The other gauge's half beside it is not its partner.
    area({ gauge: 'Tessel_NAV2', position: 6, cursor: 1, y: 40 }),
    area({ position: 7, cursor: 2, y: 40 }),
  ];
  const cases = [
    { position: 0, want: 'pointer' },
    { position: 1, want: 'w-resize' },
    { position: 2, want: 'e-resize' },
    { position: 3, want: 'n-resize' },
    { position: 4, want: 's-resize' },
    { position: 5, want: 'w-resize' },
    { position: 6, want: 'default' },
    { position: 7, want: 'w-resize' },
    { position: 99, want: 'default' },
  ];
  for (const { position, want } of cases) assert.equal(cssCursor(areas, 'Tessel_AP', position), want, `#${position}`);
});

test('the table says what a first click on a fresh load did', () => {
  const key = { line: 'key 0x1002C:1', tick: 0, kind: /** @type {'key'} */ ('key'), name: 'AP_MASTER' };
  const sound = { line: 'sound BUTTONS', tick: 0 };
  const cases = [
    { area: area({ kind: 'parent', help_id: '0x12' }), want: 'a region (help id 0x12): takes no click itself' },
    { area: area({ probe_error: 'the gauge did not load' }), want: 'not probed: the gauge did not load' },
    { area: area({ takes_click: false }), want: 'takes no click' },
    { area: area({ has_callback: false }), want: 'no gauge code: a click reaches nothing' },
    { area: area({}), want: 'not probed' },
    { area: area({ probe: { reachable: false, callback_ran: false, observations: [] } }),
      want: 'covered by areas before it in the list' },
    { area: area({ probe: { reachable: true, callback_ran: true, observations: [] } }), want: 'nothing' },
    { area: area({ probe: { reachable: true, callback_ran: true, observations: [key, sound] } }),
      want: 'key 0x1002C:1 (AP_MASTER), sound BUTTONS' },
  ];
  for (const { area: given, want } of cases) assert.equal(probeText(given), want);
});
