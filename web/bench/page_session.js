// One window of Debian's Chromium on the served page for a run of the
// figures: 1400 x 900, the CPU slowed through CDP when asked (from before the
// page loads, as on a slower machine), handed over once the page is flying.
import { chromium } from 'playwright-core';
import { CHROME_FLAGS, CHROMIUM } from './chromium_flags.js';

/** @import { Browser, CDPSession, Page } from 'playwright-core' */

export const WINDOW = Object.freeze({ width: 1400, height: 900 });
const READY_WITHIN_MS = 60000;

/** @returns {Promise<Browser>} */
export function launchChromium() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: [...CHROME_FLAGS] });
}

/**
 * @typedef {object} PageSession
 * @property {Page} page
 * @property {CDPSession} cdp the page's own DevTools session
 * @property {() => string[]} errors what the page threw so far
 * @property {() => Promise<void>} close
 */

/**
 * @param {Browser} browser
 * @param {string} address
 * @param {number} cpuSlowdown 1 for this machine's own speed
 * @returns {Promise<PageSession>}
 */
export async function openPage(browser, address, cpuSlowdown) {
  const context = await browser.newContext({ viewport: WINDOW });
  try {
    const page = await context.newPage();
    /** @type {string[]} */
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    const deadline = Date.now() + READY_WITHIN_MS;
    try {
      await page.goto(address, { timeout: READY_WITHIN_MS });
      await page.waitForFunction(() => window.tesselPage?.ready === true, null,
                                 { timeout: Math.max(1, deadline - Date.now()) });
    } catch (error) {
      const thrown = errors.length ? ` (it threw: ${errors[0]})` : '';
      const speed = cpuSlowdown === 1 ? 'at this machine\'s speed' : `with the CPU ${cpuSlowdown}x slower`;
      throw new Error(`the page was not ready in ${READY_WITHIN_MS / 1000} s ${speed}${thrown}`, { cause: error });
    }
    return { page, cdp, errors: () => [...errors], close: () => context.close() };
  } catch (error) {
    await context.close();
    throw error;
  }
}
