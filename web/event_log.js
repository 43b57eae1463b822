// The key-event and sound log, readable while the panel flies: it follows
// the newest line or holds still (scrolling up holds it), filters by kind
// and gauge, copies and exports what it shows, and folds a stream (the same
// line again within a few ticks, as the rollout's brakes every frame) into
// one line with a count. Lines are changed in place, never rebuilt.
import { downloadText } from './dom.js';

/** @import { Observation } from './panel_host.js' */

/**
 * A line of the log: an observation, its gauge, and the ticks it ran over
 * when it folds a stream.
 * @typedef {Observation & {gauge: string, first: number, last: number, count: number,
 *                          item: HTMLLIElement}} Entry
 */

const LOG_LENGTH = 400;
const FOLD_WITHIN_TICKS = 4;
const FOLD_LOOK_BACK = 3; // a stream may interleave with another (brakes and reverse)

/**
 * Who made an observation made outside a click: the panel sends every key
 * event but the radio's, the annunciator alone plays STOP and shows messages.
 * @param {Observation} observation
 * @returns {string}
 */
export function frameGauge(observation) {
  if (observation.gauge) return observation.gauge;
  if (observation.kind === 'key') return /^NAV2/.test(observation.sent_by ?? '') ? 'Tessel_NAV2' : 'Tessel_AP';
  if (observation.kind === 'sound') return observation.resource === 'STOP' ? 'Tessel_FMA' : 'Tessel_AP';
  if (observation.kind === 'message') return 'Tessel_FMA';
  return '';
}

export class EventLog {
  /**
   * @param {object} elements
   * @param {HTMLElement} elements.list the log's lines
   * @param {HTMLInputElement} elements.follow
   * @param {HTMLSelectElement} elements.kind
   * @param {HTMLSelectElement} elements.gauge
   * @param {HTMLElement} elements.copy
   * @param {HTMLElement} elements.exportButton
   */
  constructor({ list, follow, kind, gauge, copy, exportButton }) {
    this.list = list;
    this.follow = follow;
    this.kind = kind;
    this.gauge = gauge;
    /** @type {Entry[]} */
    this.entries = [];
    this.autoScrolling = false;
    kind.addEventListener('change', () => this.applyFilter());
    gauge.addEventListener('change', () => this.applyFilter());
    follow.addEventListener('change', () => { if (follow.checked) this.scrollToEnd(); });
    // Scrolling up to read holds the log; back at the end it follows again.
    list.addEventListener('scroll', () => {
      if (this.autoScrolling) { this.autoScrolling = false; return; }
      follow.checked = list.scrollTop + list.clientHeight >= list.scrollHeight - 4;
    });
    copy.addEventListener('click', () => this.copy());
    exportButton.addEventListener('click', () => downloadText(this.text(), 'tessel-log.txt', 'text/plain'));
  }

  clear() {
    this.entries = [];
    this.list.replaceChildren();
  }

  /**
   * Observations in order; `clickGauges` maps "tick|line" of what clicks sent to their gauge.
   * @param {Observation[]} observations
   * @param {Map<string, string>} clickGauges
   */
  add(observations, clickGauges) {
    let added = false;
    for (const observation of observations) {
      const gauge = clickGauges.get(`${observation.tick}|${observation.line}`) ?? frameGauge(observation);
      const stream = this.entries.slice(-FOLD_LOOK_BACK).reverse().find((entry) =>
        entry.line === observation.line && entry.gauge === gauge &&
        observation.tick - entry.last <= FOLD_WITHIN_TICKS);
      if (stream) {
        stream.count += 1;
        stream.last = observation.tick;
        this.label(stream);
        continue;
      }
      const item = document.createElement('li');
      this.push({ ...observation, gauge, first: observation.tick, last: observation.tick, count: 1, item });
      added = true;
    }
    if (added && this.follow.checked) this.scrollToEnd();
  }

  /** @param {Entry} entry */
  push(entry) {
    entry.item.className = entry.kind ?? entry.line.split(' ')[0];
    entry.item.dataset.kind = entry.item.className;
    entry.item.dataset.gauge = entry.gauge;
    this.label(entry);
    entry.item.hidden = !this.shows(entry);
    this.entries.push(entry);
    this.list.appendChild(entry.item);
    while (this.entries.length > LOG_LENGTH) this.entries.shift()?.item.remove();
  }

  /** @param {Entry} entry */
  label(entry) {
    const ticks = entry.count > 1 ? `${entry.first}–${entry.last}` : String(entry.first);
    entry.item.textContent = `[${ticks}] ${entry.line}` + (entry.count > 1 ? ` ×${entry.count}` : '') +
      (entry.name ? `  ${entry.name}: ${entry.effect}` : '');
  }

  /**
   * @param {Entry} entry
   * @returns {boolean}
   */
  shows(entry) {
    return (!this.kind.value || entry.item.dataset.kind === this.kind.value) &&
           (!this.gauge.value || entry.gauge === this.gauge.value);
  }

  applyFilter() {
    for (const entry of this.entries) entry.item.hidden = !this.shows(entry);
    if (this.follow.checked) this.scrollToEnd();
  }

  text() {
    return this.entries.filter((entry) => !entry.item.hidden)
      .map((entry) => entry.item.textContent).join('\n') + '\n';
  }

  // The clipboard API needs a secure page; served over plain http to
  // another machine, a selected text area does the copying.
  copy() {
    const text = this.text();
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text);
      return;
    }
    const area = document.createElement('textarea');
    area.value = text;
    document.body.appendChild(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }

  scrollToEnd() {
    if (this.list.scrollTop + this.list.clientHeight >= this.list.scrollHeight) return;
    this.autoScrolling = true;
    this.list.scrollTop = this.list.scrollHeight;
  }
}
