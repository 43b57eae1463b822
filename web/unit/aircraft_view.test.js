// The instruments' arithmetic: the marks a tape shows, and the attitude drawn
// from the aircraft's turn and climb.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { attitude, marksAround } from '../aircraft_view.js';

test('a tape shows the marks within its window, a bounded list whatever the value', () => {
  const cases = [
    { value: 12, half: 10, step: 5, want: [5, 10, 15, 20] },
    { value: 10, half: 10, step: 5, want: [0, 5, 10, 15, 20] },
    { value: -3, half: 5, step: 5, want: [-5, 0] },
    { value: 250, half: 40, step: 5, want: Array.from({ length: 17 }, (_, i) => 210 + 5 * i) },
    { value: NaN, half: 40, step: 5, want: [] },
    { value: Infinity, half: 40, step: 5, want: [] },
    { value: -Infinity, half: 40, step: 5, want: [] },
  ];
  for (const { value, half, step, want } of cases) assert.deepEqual(marksAround(value, half, step), want, `${value}`);
  // Past where a step changes the number, no more marks than the window holds.
  for (const value of [1e300, -1e300, 2 ** 60]) assert.ok(marksAround(value, 40, 5).length <= 18, `${value}`);
});

test('the bank follows the turn rate and the speed; the pitch is the flight path\'s', () => {
  const cases = [
    // A rate-one turn at 250 kt: some 34 degrees of bank.
    { aircraft: { ias_kt: 250, turn_rate_dps: 3, on_ground: false }, readings: { altitude_ft: 0, vs_fpm: 0 },
      want: { bank: 34.48, pitch: 0 } },
    { aircraft: { ias_kt: 250, turn_rate_dps: -3, on_ground: false }, readings: { altitude_ft: 0, vs_fpm: 0 },
      want: { bank: -34.48, pitch: 0 } },
    // A thousand feet a minute up at 250 kt.
    { aircraft: { ias_kt: 250, turn_rate_dps: 0, on_ground: false }, readings: { altitude_ft: 0, vs_fpm: 1000 },
      want: { bank: 0, pitch: 2.26 } },
    // Higher, the same airspeed is faster through the air: less pitch for the climb.
    { aircraft: { ias_kt: 250, turn_rate_dps: 0, on_ground: false }, readings: { altitude_ft: 10000, vs_fpm: 1000 },
      want: { bank: 0, pitch: 1.89 } },
    // On the ground, or standing still: wings level, no pitch.
    { aircraft: { ias_kt: 120, turn_rate_dps: 3, on_ground: true }, readings: { altitude_ft: 0, vs_fpm: 0 },
      want: { bank: 0, pitch: 0 } },
    { aircraft: { ias_kt: 0, turn_rate_dps: 0, on_ground: true }, readings: { altitude_ft: 0, vs_fpm: -500 },
      want: { bank: 0, pitch: 0 } },
  ];
  for (const { aircraft, readings, want } of cases) {
    const got = attitude(aircraft, readings);
    const shown = JSON.stringify({ aircraft, readings, got });
    assert.ok(Math.abs(got.bank - want.bank) < 0.01, shown);
    assert.ok(Math.abs(got.pitch - want.pitch) < 0.01, shown);
  }
});
