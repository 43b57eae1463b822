// bench_page.js [--panel DIR] [--url-query '?view=...'] [--out FILE] [--no-lighthouse]
//
// The live page's benchmark (scripts/bench_page.sh installs what it needs
// and runs it): the panel folder served on 127.0.0.1, Debian's Chromium at
// 1400 x 900 at this machine's speed and with the CPU 4x slower, the busy
// share of a core while flying and the time from a press on AP ON to its
// pixels, and the busy share of each of two pages joined to one shared
// flight; then Lighthouse as a phone and as a desktop. A plain table on
// stdout, the figures as JSON in build/bench-page/page.json (or --out).
// A figure that cannot be measured ends the run with a one-line reason.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { portOf, serve } from '../serve.js';
import { busyShare } from './busy_share.js';
import { joinedBusyShares } from './joined_pages.js';
import { lighthouse } from './lighthouse_scores.js';
import { launchChromium, openPage, WINDOW } from './page_session.js';
import { pressToPixels } from './press_to_pixels.js';
import { table } from './report_table.js';

/** @import { Browser } from 'playwright-core' */
/** @import { LighthouseFigures } from './lighthouse_scores.js' */
/** @import { Run } from './report_table.js' */

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const CPU_SLOWDOWNS = Object.freeze([1, 4]);
const USAGE = "usage: bench_page.js [--panel DIR] [--url-query '?view=...'] [--out FILE] [--no-lighthouse]";

/** @param {string} line */
const progress = (line) => process.stderr.write(`${line}\n`);

function options() {
  let parsed;
  try {
    parsed = parseArgs({
      options: {
        panel: { type: 'string', default: path.join(repo, 'build', 'wasm', 'panel') },
        'url-query': { type: 'string', default: '' },
        out: { type: 'string', default: path.join(repo, 'build', 'bench-page', 'page.json') },
        'no-lighthouse': { type: 'boolean', default: false },
      },
    }).values;
  } catch (error) {
    throw new Error(`${error instanceof Error ? error.message : error}; ${USAGE}`);
  }
  const query = parsed['url-query'];
  if (query && !query.startsWith('?')) throw new Error(`--url-query must start with '?': ${query}`);
  const panel = path.resolve(parsed.panel);
  if (!fs.existsSync(path.join(panel, 'index.html'))) {
    throw new Error(`no page in ${panel}: build it (cmake --preset wasm && cmake --build --preset wasm) or name one with --panel`);
  }
  return { panel, query, out: path.resolve(parsed.out), lighthouse: !parsed['no-lighthouse'] };
}

/**
 * The figures in fresh windows, the CPU slowed or not: one page alone, then
 * two joined to a shared flight.
 * @param {Browser} browser
 * @param {string} address
 * @param {{panel: string, query: string}} settings
 * @param {number} cpuSlowdown
 * @returns {Promise<Run>}
 */
async function measure(browser, address, settings, cpuSlowdown) {
  const speed = cpuSlowdown === 1 ? 'this machine\'s CPU' : `the CPU ${cpuSlowdown}x slower`;
  const session = await openPage(browser, address, cpuSlowdown);
  let alone;
  try {
    progress(`${speed}: busy share over 10 s of flight`);
    const busyPercent = await busyShare(session.cdp);
    progress(`${speed}: 20 presses on AP ON`);
    const press = await pressToPixels(session.page);
    const thrown = session.errors();
    if (thrown.length) throw new Error(`the page threw while measured: ${thrown[0]}`);
    alone = { cpuSlowdown, busyPercent, pressToPixels: press };
  } finally {
    await session.close();
  }
  progress(`${speed}: two pages of one shared flight, 10 s`);
  return { ...alone, joinedBusyPercent: await joinedBusyShares(browser, settings.panel, settings.query, cpuSlowdown) };
}

async function main() {
  const settings = options();
  const cpus = os.cpus();
  const machine = { cpu: cpus[0]?.model.trim() ?? 'unknown', cores: cpus.length };
  const server = await serve({ root: settings.panel, port: 0, host: '127.0.0.1' });
  try {
    const address = `http://127.0.0.1:${portOf(server)}/${settings.query}`;
    /** @type {Run[]} */
    const runs = [];
    const browser = await launchChromium();
    try {
      for (const slowdown of CPU_SLOWDOWNS) runs.push(await measure(browser, address, settings, slowdown));
    } finally {
      await browser.close();
    }
    /** @type {{mobile: LighthouseFigures, desktop: LighthouseFigures} | null} */
    let scores = null;
    if (settings.lighthouse) {
      progress('Lighthouse as a phone');
      const mobile = await lighthouse(address, 'mobile');
      progress('Lighthouse as a desktop');
      scores = { mobile, desktop: await lighthouse(address, 'desktop') };
    }
    const result = {
      machine, panel: settings.panel, urlQuery: settings.query, window: WINDOW, runs, lighthouse: scores,
    };
    console.log(table(result));
    if (!scores) console.log('Lighthouse: skipped (--no-lighthouse)');
    fs.mkdirSync(path.dirname(settings.out), { recursive: true });
    fs.writeFileSync(settings.out, `${JSON.stringify(result, null, 2)}\n`);
    const shown = path.relative(process.cwd(), settings.out);
    console.log(`Figures written to ${shown.startsWith('..') ? settings.out : shown}`);
  } finally {
    server.close();
    server.closeAllConnections();
  }
}

main().catch((error) => {
  // One line: a browser's error goes on with its call log.
  console.error(`bench_page: ${String(error instanceof Error ? error.message : error).split('\n')[0]}`);
  process.exitCode = 1;
});
