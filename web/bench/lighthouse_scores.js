// Lighthouse over the served page, as a phone (its default) or a desktop:
// the three categories' scores, layout shift, largest paint, blocking time
// and the bytes loaded. Lighthouse is installed apart from the page's own
// tools (web/bench/package.json) and launches the same Chromium.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { CHROME_FLAGS, CHROMIUM } from './chromium_flags.js';

const CLI = path.join(path.dirname(fileURLToPath(import.meta.url)), 'node_modules', 'lighthouse', 'cli', 'index.js');
const CATEGORIES = Object.freeze(['performance', 'accessibility', 'best-practices']);
const RUN_WITHIN_MS = 5 * 60 * 1000;

/**
 * @typedef {object} LighthouseFigures
 * @property {number} performance score, 0 to 100
 * @property {number} accessibility
 * @property {number} bestPractices
 * @property {number} cls cumulative layout shift
 * @property {number} lcpMs largest contentful paint
 * @property {number} tbtMs total blocking time
 * @property {number} totalBytes what the page loaded, as transferred
 */

/**
 * The parts of Lighthouse's JSON result read here.
 * @typedef {{categories?: Record<string, {score?: number | null} | undefined>,
 *            audits?: Record<string, {numericValue?: number} | undefined>,
 *            runtimeError?: {code?: string, message?: string}}} Report
 */

/**
 * The figures of Lighthouse's report, or an error naming the one it lacks.
 * @param {Report} report
 * @returns {LighthouseFigures}
 */
export function figuresOfReport(report) {
  const score = (/** @type {string} */ id) => {
    const value = report?.categories?.[id]?.score;
    if (typeof value !== 'number') throw new Error(`Lighthouse gave no ${id} score`);
    return Math.round(value * 100);
  };
  const audit = (/** @type {string} */ id) => {
    const value = report?.audits?.[id]?.numericValue;
    if (typeof value !== 'number') throw new Error(`Lighthouse measured no ${id}`);
    return value;
  };
  return {
    performance: score('performance'),
    accessibility: score('accessibility'),
    bestPractices: score('best-practices'),
    cls: audit('cumulative-layout-shift'),
    lcpMs: audit('largest-contentful-paint'),
    tbtMs: audit('total-blocking-time'),
    totalBytes: audit('total-byte-weight'),
  };
}

/**
 * @param {string} address
 * @param {'mobile' | 'desktop'} form
 * @returns {Promise<LighthouseFigures>}
 */
export async function lighthouse(address, form) {
  if (!fs.existsSync(CLI)) throw new Error(`no Lighthouse at ${CLI}: run scripts/bench_page.sh`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessel-lighthouse-'));
  try {
    const out = path.join(folder, 'report.json');
    const args = [CLI, address, '--output=json', `--output-path=${out}`, '--quiet',
      `--only-categories=${CATEGORIES.join(',')}`, `--chrome-flags=${CHROME_FLAGS.join(' ')}`];
    if (form === 'desktop') args.push('--preset=desktop');
    try {
      await promisify(execFile)(process.execPath, args, {
        env: { ...process.env, CHROME_PATH: CHROMIUM }, timeout: RUN_WITHIN_MS, maxBuffer: 16 << 20,
      });
    } catch (error) {
      // Its last word on stderr, or else how it ended.
      const said = /** @type {{stderr?: string}} */ (error).stderr?.trim().split('\n').pop();
      const ended = error instanceof Error ? error.message.split('\n')[0] : String(error);
      throw new Error(`Lighthouse (${form}) failed: ${said || ended}`);
    }
    /** @type {Report} */
    const report = JSON.parse(fs.readFileSync(out, 'utf8'));
    if (report.runtimeError) {
      throw new Error(`Lighthouse (${form}): ${report.runtimeError.message ?? report.runtimeError.code}`);
    }
    return figuresOfReport(report);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}
