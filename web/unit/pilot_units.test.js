// The simulator's raw units read as a pilot reads them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bcdMegahertz, flightReadings, pilotReading } from '../pilot_units.js';

const METRE = 1 / 0.3048; // feet

test('a packed BCD frequency reads as MHz, the leading 1 implied', () => {
  const cases = [
    { packed: '0x1030', want: '110.30' },
    { packed: 0x1795, want: '117.95' },
    { packed: '0x0800', want: '108.00' },
    { packed: '0x0', want: '100.00' },
    { packed: '0x10a0', want: null },
    { packed: '0x12345', want: null },
    { packed: 'junk', want: null },
  ];
  for (const { packed, want } of cases) assert.equal(bcdMegahertz(packed), want, String(packed));
});

test('each inspected variable reads in its pilot unit', () => {
  const cases = [
    { name: 'AP_ALTITUDE_TARGET', value: 12000, want: '12000 ft' },
    { name: 'AP_HEADING_TARGET', value: 5, want: '005°' },
    { name: 'AP_ENGAGED', value: 1, want: 'on' },
    { name: 'AP_ENGAGED', value: 0, want: 'off' },
    { name: 'ROLLOUT_TRIGGER', value: 1, want: 'on the ground' },
    { name: 'ROLLOUT_TRIGGER', value: 0, want: 'in the air' },
    { name: 'ALERT_GATE_VALUE', value: 36, want: '2.0 s' },
    { name: 'AIRCRAFT_MACH', value: 16384, want: 'M 0.800' },
    { name: 'AIRCRAFT_ALTITUDE_M', value: 304.8, want: '1000 ft' },
    { name: 'GROUND_ELEVATION_M256', value: 256 * 30.48, want: '100 ft' },
    { name: 'VERTICAL_SPEED_M256', value: 256 * 1000 / 60 / METRE, want: '+1000 fpm' },
    { name: 'VERTICAL_SPEED_M256', value: -256 * 500 / 60 / METRE, want: '-500 fpm' },
    { name: 'AP_VERTICAL_SPEED', value: 0, want: '0 fpm' },
    { name: 'LOC_DEVIATION', value: 127, want: '+2.50° course right' },
    { name: 'LOC_DEVIATION', value: -127, want: '-2.50° course left' },
    { name: 'GS_DEVIATION', value: -127, want: '-0.70° below path' },
    { name: 'GS_DEVIATION', value: 0, want: '0.00° above path' },
    { name: 'NAV2_FREQUENCY', value: '0x1030', want: '110.30 MHz' },
    { name: 'NAV2_FREQUENCY', value: '0x10a0', want: 'not BCD' },
    // A packed value elsewhere shows as it is; a variable with no reading has none.
    { name: 'AP_ALTITUDE_TARGET', value: '0x12', want: '0x12' },
    { name: 'BRAKE_TICKS', value: 3, want: '' },
  ];
  for (const { name, value, want } of cases) {
    assert.equal(pilotReading({ name, value, set: true }), want, `${name} ${value}`);
  }
  assert.equal(pilotReading({ name: 'AP_ALTITUDE_TARGET', value: 12000, set: false }), '');
});

test('the instruments\' readings come from the variables by name', () => {
  const readings = flightReadings({
    AIRCRAFT_HEADING: 90, AIRCRAFT_ALTITUDE: 3000, AIRCRAFT_ALTITUDE_M: 3000 / METRE,
    GROUND_ELEVATION_M256: 256 * 100 / METRE, AIRCRAFT_MACH: 10240,
    VERTICAL_SPEED_M256: -256 * 1000 / 60 / METRE, LOC_DEVIATION: 63.5, GS_DEVIATION: -127,
    NAV_COURSE: 220, NAV2_FREQUENCY: '0x1030',
  });
  const want = { heading: 90, altitude_ft: 3000, radio_ft: 2900, mach: 0.5, vs_fpm: -1000, loc: 0.5, gs: -1,
                 course: 220 };
  for (const [name, value] of Object.entries(want)) {
    const got = readings[/** @type {keyof typeof want} */ (name)];
    assert.ok(Math.abs(got - value) < 1e-9, `${name}: ${got}, not ${value}`);
  }
  assert.equal(readings.nav2_mhz, '110.30');
});
