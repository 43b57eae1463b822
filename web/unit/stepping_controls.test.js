// The stepping pairs the wheel, a held press and a drag work on: which areas
// step, which half belongs with which, and which way a pair lies; a drag's
// steps; the round knobs a finger turns, and a turn's steps.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  across, dragSteps, isStepping, knobAt, newTurn, pairAt, partnerOf, roundKnobs, stepsDue, turnTo,
} from '../stepping_controls.js';

/** @typedef {import('../stepping_controls.js').PlacedArea} PlacedArea */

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

test('a drag steps once per 4 gauge pixels along its pair and keeps the rest', () => {
  /** @type {[[number, number], [number, number], boolean, number, [number, number]][]} */
  const cases = [
    // from, to, across, steps, counted on from
    [[10, 10], [13.9, 10], true, 0, [10, 10]],
    [[10, 10], [14, 10], true, 1, [14, 10]],
    [[10, 10], [19, 30], true, 2, [18, 10]],
    [[10, 10], [1, 10], true, -2, [2, 10]],
    // Up and down, only the y counts.
    [[10, 10], [40, 10], false, 0, [10, 10]],
    [[10, 10], [10, 22.5], false, 3, [10, 22]],
    [[10, 10], [0, -7], false, -4, [10, -6]],
  ];
  for (const [[fx, fy], [tx, ty], lying, steps, [cx, cy]] of cases) {
    assert.deepEqual(dragSteps({ x: fx, y: fy }, { x: tx, y: ty }, lying), { steps, from: { x: cx, y: cy } },
                     `${fx},${fy} to ${tx},${ty}`);
  }
});

/** @typedef {import('../stepping_controls.js').NamedArea} NamedArea */
/**
 * @param {string} gauge
 * @param {'child' | 'parent'} kind
 * @param {string} name
 * @param {[number, number, number, number]} box
 * @returns {NamedArea}
 */
const named = (gauge, kind, name, [x, y, width, height]) => ({ gauge, kind, name, x, y, width, height });

// The heading knob, its centres and the pitch wheel, as the host places them, and the radio's four halves.
const PANEL = [
  named('Tessel_AP', 'parent', 'HDG knob', [166, 44, 42, 26]),
  named('Tessel_AP', 'child', 'HDG knob left (decrease)', [166, 44, 14, 26]),
  named('Tessel_AP', 'child', 'HDG knob upper centre (sync)', [181, 44, 11, 13]),
  named('Tessel_AP', 'child', 'HDG knob right (increase)', [193, 44, 14, 26]),
  named('Tessel_AP', 'child', 'Pitch wheel top (nose down)', [265, 40, 17, 17]),
  named('Tessel_AP', 'child', 'Pitch wheel bottom (nose up)', [265, 69, 17, 17]),
  named('Tessel_NAV2', 'child', 'NAV2 knob upper left (MHz down)', [345, 136, 23, 18]),
  named('Tessel_NAV2', 'child', 'NAV2 knob lower left (50 kHz down)', [345, 154, 23, 18]),
  named('Tessel_NAV2', 'child', 'NAV2 knob upper right (MHz up)', [369, 136, 20, 18]),
  named('Tessel_NAV2', 'child', 'NAV2 knob lower right (50 kHz up)', [369, 154, 20, 18]),
];

test('a round knob lies over its region, else over its halves together; the pitch wheel is none', () => {
  const knobs = roundKnobs(PANEL);
  const shape = knobs.map((k) => ({ name: k.name, rect: k.rect, centre: k.centre, hub: k.hub,
                                    pairs: k.pairs.map((p) => p.spin.name) }));
  assert.deepEqual(shape, [
    { name: 'HDG knob', rect: PANEL[0], centre: { x: 187, y: 57 }, hub: 26 / 8, pairs: ['HDG knob'] },
    { name: 'NAV2 knob', rect: { x: 345, y: 136, width: 44, height: 36 }, centre: { x: 367, y: 154 }, hub: 36 / 8,
      pairs: ['NAV2 knob MHz', 'NAV2 knob 50 kHz'] },
  ]);
  // A knob the host gives only half of is none.
  assert.deepEqual(roundKnobs(PANEL.filter((a) => a.name !== 'HDG knob right (increase)')).map((k) => k.name),
                   ['NAV2 knob']);
  assert.deepEqual(roundKnobs([]), []);
});

test('a turn steps the pair it starts on, or the nearest; a point off every knob turns none', () => {
  const knobs = roundKnobs(PANEL);
  /** @type {[number, number, string | null][]} */
  const cases = [
    [170, 50, 'HDG knob'],
    [186, 50, 'HDG knob'],   // on the sync centre
    [180.5, 69, 'HDG knob'], // between the halves, on the region
    [350, 140, 'NAV2 knob MHz'],
    [385, 153.9, 'NAV2 knob MHz'],
    [385, 154, 'NAV2 knob 50 kHz'],
    [388.9, 171, 'NAV2 knob 50 kHz'],
    [273, 50, null],         // the pitch wheel
    [208, 57, null],         // just right of the heading knob
  ];
  for (const [x, y, want] of cases) {
    const knob = knobAt(knobs, { x, y });
    assert.equal(knob && pairAt(knob, { x, y }).spin.name, want, `${x},${y}`);
  }
});

test('a finger\'s turn about the centre gives a step per 15 degrees, clockwise up', () => {
  /**
   * Steps given along a finger's path of angles (degrees, clockwise from
   * the right), at `radius` from the centre; null is a point on the hub.
   * @param {(number | null)[]} path
   * @param {number} [radius]
   */
  const stepsAlong = (path, radius = 10) => {
    let turn = newTurn();
    let given = 0;
    for (const angle of path) {
      const offset = angle === null ? { x: 0.5, y: -0.5 }
        : { x: radius * Math.cos(angle * Math.PI / 180), y: radius * Math.sin(angle * Math.PI / 180) };
      turn = turnTo(turn, offset, 3);
      const due = stepsDue(turn);
      turn = { ...turn, given: turn.given + due };
      given += due;
    }
    return given;
  };
  const every = (/** @type {number} */ from, /** @type {number} */ to, step = 5) =>
    Array.from({ length: Math.abs(to - from) / step + 1 }, (_, i) => from + Math.sign(to - from) * step * i);
  /** @type {[string, (number | null)[], number][]} */
  const cases = [
    ['a quarter turn clockwise', every(180, 270), 6],
    ['a quarter turn anticlockwise', every(0, -90), -6],
    ['14 degrees', every(0, 14, 1), 0],
    ['15 degrees', every(0, 15), 1],
    ['-15 degrees', every(0, -15), -1],
    ['across the left, from 170 to 190', every(170, 190), 1],
    ['a whole turn', every(90, 450, 10), 24],
    ['there and back', [...every(0, 40), ...every(40, 0)], 0],
    ['in big moves, each under half a turn', [0, 170, 340, 150], 34],
    // The hub: the angle is read again from where the finger comes off it.
    ['through the centre', [180, null, 0], 0],
    ['a quarter turn, the hub, a quarter turn', [...every(180, 270), null, ...every(0, 90)], 12],
    ['only on the hub', [null, null], 0],
  ];
  for (const [name, path, want] of cases) assert.equal(stepsAlong(path), want, name);
});
