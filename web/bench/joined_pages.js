// Two pages joined to one shared flight (serve.js --shared), each its own
// window as on two devices: the busy share of a core of each, measured over
// the same ten seconds of flight.
import { serve, portOf, stop } from '../serve.js';
import { busyShare } from './busy_share.js';
import { openPage } from './page_session.js';

/** @import { Browser } from 'playwright-core' */

/**
 * @param {Browser} browser
 * @param {string} panel the page's folder
 * @param {string} query
 * @param {number} cpuSlowdown
 * @returns {Promise<[number, number]>} percent of one core, each page
 */
export async function joinedBusyShares(browser, panel, query, cpuSlowdown) {
  const server = await serve({ root: panel, port: 0, host: '127.0.0.1', shared: true });
  const sessions = [];
  try {
    const address = `http://127.0.0.1:${portOf(server)}/${query}`;
    for (let i = 0; i < 2; i++) sessions.push(await openPage(browser, address, cpuSlowdown));
    for (const { page } of sessions) {
      if (!await page.evaluate(() => window.tesselPage.shared)) throw new Error('a page did not join the shared flight');
    }
    const [first, second] = await Promise.all(sessions.map(({ cdp }) => busyShare(cdp)));
    const thrown = sessions.flatMap((s) => s.errors());
    if (thrown.length) throw new Error(`a joined page threw while measured: ${thrown[0]}`);
    return [first, second];
  } finally {
    for (const session of sessions) await session.close();
    await stop(server);
  }
}
