// How much of a core the flying page keeps busy: the growth of its main
// thread's task time over ten seconds of flight, after two of warming up.
import { setTimeout as sleep } from 'node:timers/promises';

/** @import { CDPSession } from 'playwright-core' */

const WARM_UP_MS = 2000;
const MEASURED_MS = 10000;

/**
 * The main thread's task time so far and the browser's clock, in seconds.
 * @param {CDPSession} cdp
 * @returns {Promise<{busy: number, at: number}>}
 */
async function taskTime(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const value = (/** @type {string} */ name) => {
    const metric = metrics.find((m) => m.name === name);
    if (!metric) throw new Error(`the browser's performance metrics have no ${name}`);
    return metric.value;
  };
  return { busy: value('TaskDuration'), at: value('Timestamp') };
}

/**
 * @param {CDPSession} cdp the flying page's
 * @returns {Promise<number>} percent of one core
 */
export async function busyShare(cdp) {
  await cdp.send('Performance.enable');
  await sleep(WARM_UP_MS);
  const start = await taskTime(cdp);
  await sleep(MEASURED_MS);
  const end = await taskTime(cdp);
  // Over the span the browser measured, which is the ten seconds give or
  // take the two calls' round trips.
  const span = end.at - start.at;
  if (!(span > 0)) throw new Error(`the browser's clock did not advance over ${MEASURED_MS / 1000} s`);
  return 100 * (end.busy - start.busy) / span;
}
