// A paced view shows the newest value at most once in its time, and the
// last value always.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Paced } from '../paced.js';

test('values offered faster than the pace are shown at its beat, the newest each time and the last at the end', () => {
  let time = 0;
  /** @type {{at: number, run: () => void}[]} */
  const timers = [];
  /** @type {[number, number][]} */
  const shown = [];
  const paced = new Paced((/** @type {number} */ value) => shown.push([time, value]), 250, {
    now: () => time, later: (run, ms) => timers.push({ at: time + ms, run }),
  });
  /** @param {number} until */
  const runTo = (until) => {
    for (;;) {
      const due = timers.filter((t) => t.at <= until).sort((a, b) => a.at - b.at)[0];
      if (!due) break;
      timers.splice(timers.indexOf(due), 1);
      time = due.at;
      due.run();
    }
    time = until;
  };
  // The flight's frames, 18 a second, for half a second.
  for (let frame = 0; frame <= 9; frame++) {
    runTo(Math.round(frame * 1000 / 18));
    paced.offer(frame);
  }
  runTo(1000);
  assert.deepEqual(shown, [[0, 0], [250, 4], [500, 8], [750, 9]]);
  // Stepped by hand, each value at once.
  paced.offer(10, true);
  paced.offer(11, true);
  assert.deepEqual(shown.slice(-2), [[1000, 10], [1000, 11]]);
  assert.equal(timers.length, 0);
});
