// What the tooltip says a press would send, and the line after a press.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { afterPressText, sendsText } from '../control_help.js';

/** @typedef {import('../panel_host.js').Observation} Observation */

/** @type {Observation} */
const MASTER = { line: 'key 0x1002C:1', tick: 3, kind: 'key', name: 'AP_MASTER' };
/** @type {Observation} */
const UNNAMED = { line: 'key 0x10157:1', tick: 3, kind: 'key' };
/** @type {Observation} */
const CLICK = { line: 'sound BUTTONS', tick: 3, kind: 'sound' };

/**
 * @param {Partial<import('../panel_host.js').Preview>} fields
 * @returns {import('../panel_host.js').Preview}
 */
const preview = (fields) => ({ known: true, sends: [], effect: '', refusal: '', ...fields });

test('the tooltip says what a press sends now', () => {
  const cases = [
    { preview: preview({ known: false, sends: [MASTER] }), want: '' },
    { preview: preview({}), want: 'no key event' },
    { preview: preview({ sends: [MASTER] }), want: 'key 0x1002C:1 (AP_MASTER)' },
    { preview: preview({ sends: [UNNAMED, CLICK] }), want: 'key 0x10157:1, sound BUTTONS' },
    { preview: preview({ sends: [CLICK] }), want: 'no key event (sound BUTTONS)' },
    { preview: preview({ sends: [MASTER], effect: 'the autopilot engages' }),
      want: 'key 0x1002C:1 (AP_MASTER); the autopilot engages' },
    { preview: preview({ effect: 'the window shows MACH' }), want: 'no key event; the window shows MACH' },
  ];
  for (const { preview: given, want } of cases) assert.equal(sendsText(given), want, JSON.stringify(given));
});

test('after a press, the line says why it sent nothing or what it did instead', () => {
  const cases = [
    // The host could not tell: the line stays as it was.
    { preview: preview({ known: false, refusal: 'no power' }), want: null },
    { preview: preview({ refusal: 'the autopilot is off' }), want: 'ILS sent nothing: the autopilot is off.' },
    { preview: preview({ sends: [CLICK], effect: 'the lamp lights' }), want: 'ILS: the lamp lights.' },
    // A key event says enough: the line is cleared.
    { preview: preview({ sends: [MASTER], effect: 'the autopilot engages' }), want: '' },
    { preview: preview({ sends: [CLICK] }), want: '' },
  ];
  for (const { preview: given, want } of cases) {
    assert.equal(afterPressText({ name: 'ILS', preview: given }), want, JSON.stringify(given));
  }
});
