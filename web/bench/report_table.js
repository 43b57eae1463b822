// The benchmark's figures as a plain table.

/** @import { LighthouseFigures } from './lighthouse_scores.js' */

/**
 * @typedef {object} Run
 * @property {number} cpuSlowdown 1 for this machine's own speed
 * @property {number} busyPercent the page's main thread's share of one core, flying
 * @property {{medianMs: number, p95Ms: number, samplesMs: number[]}} pressToPixels
 * @property {[number, number]} joinedBusyPercent each of two pages of one shared flight
 */

/**
 * @typedef {object} Figures
 * @property {{cpu: string, cores: number}} machine
 * @property {string} panel
 * @property {string} urlQuery
 * @property {{width: number, height: number}} window
 * @property {Run[]} runs
 * @property {{mobile: LighthouseFigures, desktop: LighthouseFigures} | null} lighthouse
 */

/**
 * @param {string} label
 * @param {string[]} cells
 */
const row = (label, cells) => label.padEnd(40) + cells.map((cell) => cell.padStart(16)).join('');

/**
 * @param {Figures} figures
 * @returns {string}
 */
export function table(figures) {
  const { machine, runs } = figures;
  const lines = [
    `Machine: ${machine.cpu}, ${machine.cores} cores`,
    `Page: ${figures.panel}${figures.urlQuery ? ` at ${figures.urlQuery}` : ''},` +
      ` window ${figures.window.width} x ${figures.window.height}`,
    '',
    row('figure', runs.map((r) => (r.cpuSlowdown === 1 ? 'this machine' : `CPU ${r.cpuSlowdown}x slower`))),
    row('busy share of a core, %', runs.map((r) => r.busyPercent.toFixed(1))),
    row('press to pixels, median, ms', runs.map((r) => r.pressToPixels.medianMs.toFixed(1))),
    row('press to pixels, 95th percentile, ms', runs.map((r) => r.pressToPixels.p95Ms.toFixed(1))),
    row('busy share, two joined pages, %', runs.map((r) => r.joinedBusyPercent.map((p) => p.toFixed(1)).join(' / '))),
  ];
  const scores = figures.lighthouse;
  if (scores) {
    const forms = [scores.mobile, scores.desktop];
    /**
     * @param {string} label
     * @param {(f: LighthouseFigures) => string} cell
     */
    const scoreRow = (label, cell) => row(label, forms.map(cell));
    lines.push('',
      row('Lighthouse', ['mobile', 'desktop']),
      scoreRow('performance', (f) => String(f.performance)),
      scoreRow('accessibility', (f) => String(f.accessibility)),
      scoreRow('best practices', (f) => String(f.bestPractices)),
      scoreRow('cumulative layout shift', (f) => f.cls.toFixed(3)),
      scoreRow('largest contentful paint, ms', (f) => f.lcpMs.toFixed(0)),
      scoreRow('total blocking time, ms', (f) => f.tbtMs.toFixed(0)),
      scoreRow('total bytes', (f) => f.totalBytes.toFixed(0)));
  }
  return lines.join('\n');
}
