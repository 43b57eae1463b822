// The screen kept awake while the flight runs and let go when it is paused;
// where the browser has no wake lock or refuses one, said once.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ScreenAwake } from '../screen_awake.js';

/** @typedef {import('../screen_awake.js').WakeLocks} WakeLocks */

/**
 * A browser's wake locks that grant or refuse, and count what they hold.
 * @param {boolean} grant
 */
function fakeLocks(grant) {
  const locks = {
    asked: 0,
    held: 0,
    /** @returns {Promise<WakeLockSentinel>} */
    async request() {
      locks.asked += 1;
      if (!grant) throw new Error('not allowed');
      locks.held += 1;
      const target = new EventTarget();
      let released = false;
      return /** @type {WakeLockSentinel} */ (/** @type {unknown} */ (Object.assign(target, {
        type: 'screen',
        get released() { return released; },
        async release() {
          if (released) return;
          released = true;
          locks.held -= 1;
          target.dispatchEvent(new Event('release'));
        },
      })));
    },
  };
  return locks;
}

const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

test('held while the flight runs, let go when paused, taken again when the page is shown', async () => {
  const locks = fakeLocks(true);
  /** @type {string[]} */
  const said = [];
  const awake = new ScreenAwake(locks, (text) => said.push(text));
  assert.equal(awake.state, 'released');
  awake.want(true);
  awake.want(true); // asked once while the first is on its way
  await settled();
  assert.deepEqual([awake.state, locks.asked, locks.held], ['held', 1, 1]);
  awake.want(false);
  await settled();
  assert.deepEqual([awake.state, locks.held], ['released', 0]);
  // Paused while the lock was on its way: let go as it comes.
  awake.want(true);
  awake.want(false);
  await settled();
  assert.deepEqual([awake.state, locks.held], ['released', 0]);
  // The browser lets go while the page is hidden; shown again, it is taken again.
  awake.want(true);
  await settled();
  await awake.lock?.release();
  assert.equal(awake.state, 'released');
  awake.shown();
  await settled();
  assert.equal(awake.state, 'held');
  assert.deepEqual(said, []);
});

test('without a wake lock, or refused one, the page says so once', async () => {
  const cases = [
    { locks: undefined, says: /only for a page from its own machine or over HTTPS/ },
    { locks: fakeLocks(false), says: /would not keep it awake \(not allowed\)/ },
  ];
  for (const { locks, says } of cases) {
    /** @type {string[]} */
    const said = [];
    const awake = new ScreenAwake(locks, (text) => said.push(text));
    for (const running of [true, false, true, true]) {
      awake.want(running);
      await settled();
    }
    awake.shown();
    await settled();
    assert.equal(said.length, 1, said.join(' | '));
    assert.match(said[0], /^The screen may dim while you fly: /);
    assert.match(said[0], says);
    assert.equal(awake.state, 'unavailable');
  }
});
