// The stepping pairs the wheel, a held press and a drag work on: which areas
// step, which half belongs with which, and which way a pair lies.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { across, isStepping, partnerOf } from '../panel_input.js';

/** @typedef {import('../panel_input.js').PlacedArea} PlacedArea */

const STEPPING = '0x00200000';

/**
 * A mouse area as the host places it.
 * @param {Partial<PlacedArea>} fields
 * @returns {PlacedArea}
 */
const area = (fields) => ({
  kind: 'child', gauge: 'Tessel_AP', flags: STEPPING, cursor: 1, x: 0, y: 0, width: 10, height: 10, ...fields,
});

test('an area steps when it is a child with the stepping flag and a half\'s cursor', () => {
  const cases = [
    { area: area({ cursor: 1 }), want: true },
    { area: area({ cursor: 2 }), want: true },
    { area: area({ flags: '0x00200011' }), want: true },
    { area: area({ cursor: 5 }), want: false },
    { area: area({ cursor: -1 }), want: false },
    { area: area({ kind: 'parent' }), want: false },
    { area: area({ flags: '0x00000011' }), want: false },
    { area: area({ flags: 'not hex' }), want: false },
    { area: null, want: false },
    { area: undefined, want: false },
  ];
  for (const { area: given, want } of cases) assert.equal(isStepping(given), want, JSON.stringify(given));
});

test('a half\'s partner is the nearest stepping half of its gauge with the other cursor', () => {
  const left = area({ cursor: 2, x: 0 });
  const right = area({ cursor: 1, x: 10 });
  const farRight = area({ cursor: 1, x: 100 });
  const otherGauge = area({ gauge: 'Tessel_NAV2', cursor: 1, x: 5 });
  const pushButton = area({ cursor: 1, x: 2, flags: '0x00000011' });
  const sameCursor = area({ cursor: 2, x: 8 });
  const areas = [farRight, otherGauge, pushButton, sameCursor, left, right];
  assert.equal(partnerOf(areas, left), right);
  assert.equal(partnerOf(areas, right), sameCursor);
  assert.equal(partnerOf(areas, farRight), sameCursor);
  assert.equal(partnerOf([left, otherGauge, pushButton], left), null);
  assert.equal(partnerOf([], left), null);
});

test('a pair lies across when its halves are further apart sideways than up and down', () => {
  const cases = [
    { partner: area({ x: 10, y: 0 }), want: true },
    { partner: area({ x: -10, y: 3 }), want: true },
    { partner: area({ x: 0, y: 10 }), want: false },
    { partner: area({ x: 4, y: -12 }), want: false },
    { partner: area({ x: 5, y: 5 }), want: true },
    // A lone half turns as a knob does, left and right.
    { partner: null, want: true },
  ];
  for (const { partner, want } of cases) assert.equal(across(area({}), partner), want, JSON.stringify(partner));
});
