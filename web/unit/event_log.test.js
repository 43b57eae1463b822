// Which gauge the log files an observation under when no click made it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { frameGauge } from '../event_log.js';

test('an observation made outside a click belongs to the gauge that makes such things', () => {
  /** @type {{observation: import('../panel_host.js').Observation, want: string}[]} */
  const cases = [
    { observation: { line: 'call Tessel_NAV2 ...', tick: 1, kind: 'call', gauge: 'Tessel_NAV2' }, want: 'Tessel_NAV2' },
    { observation: { line: 'key 0x10157:1', tick: 1, kind: 'key', sent_by: 'NAV2 knob upper left' }, want: 'Tessel_NAV2' },
    { observation: { line: 'key 0x1002C:1', tick: 1, kind: 'key', sent_by: 'AP ON' }, want: 'Tessel_AP' },
    { observation: { line: 'key 0x1002C:1', tick: 1, kind: 'key' }, want: 'Tessel_AP' },
    { observation: { line: 'sound STOP', tick: 1, kind: 'sound', resource: 'STOP' }, want: 'Tessel_FMA' },
    { observation: { line: 'sound AP_MASTER', tick: 1, kind: 'sound', resource: 'AP_MASTER' }, want: 'Tessel_AP' },
    { observation: { line: 'message ...', tick: 1, kind: 'message' }, want: 'Tessel_FMA' },
    { observation: { line: 'call ...', tick: 1, kind: 'call' }, want: '' },
  ];
  for (const { observation, want } of cases) assert.equal(frameGauge(observation), want, observation.line);
});
