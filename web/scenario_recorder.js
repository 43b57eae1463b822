// The scenario recorder: what the user does on the live panel, written as a
// scenario file that the native host replays exactly.
//
// "Record" starts a fresh flight from the preset in the Aircraft selector,
// as "Start flight" does, and sets again the variables the user set that
// differ from the preset's start: the aircraft's flown state lives in the
// model, not in variables, so a fresh start is the one state a file can
// reach. The file opens with what the page did to get there (aircraft,
// gauges in load order, variables); then each click becomes `click X Y` in
// the gauge's own pixels (after `use NAME` when the gauge changes), each
// variable set its `var` line (the very line the page applied), and frames
// one merged `frame N`. "Check" and "Stop" write an `expect text` for every
// window of every gauge and `expect events`, `sounds` and `messages` for all
// since the last check. Numbers only: tokens and key-event ids in hex.
import { $ } from './dom.js';

/** @import { PanelState, Variable } from './panel_host.js' */
/** @import { PanelApi, PanelListener } from './panel_api.js' */

const MAX_FRAME_COUNT = 1000000; // what one `frame` command takes

/**
 * What the recorder needs of the panel page.
 * @typedef {object} RecordedPage
 * @property {PanelApi | null} api
 * @property {string} mode
 * @property {(preset: string) => boolean} startFlight
 */

/** @typedef {{events: string[], sounds: string[], messages: string[]}} Unchecked */

// The panel hands texts over as Latin-1 characters; a file keeps each such
// byte as an octal escape, so it stays ASCII and reads back as that byte.
// (Only quoted texts carry them: a bare caption is a plain word.) Lines with
// a quoted text pass through here.
const latin1Escaped = (/** @type {string} */ text) => text.replace(/[\u0080-\u00ff]/g,
  (c) => `\\${c.charCodeAt(0).toString(8).padStart(3, '0')}`);

/** @implements {PanelListener} */
export class ScenarioRecorder {
  /**
   * The page's PanelApi tells the recorder of each click, frame, state and
   * restart that goes through it.
   * @param {RecordedPage} page the panel page: its api and startFlight
   * @param {() => void} refresh draws and takes the panel's state
   */
  constructor(page, refresh) {
    this.page = page;
    this.refresh = refresh;
    this.recording = false;
    this.restarting = false;
    /** @type {Map<string, {line: string, value: number | string}>} token -> as the user last set it */
    this.userVariables = new Map();
    /** @type {string[]} */
    this.lines = [];
    this.pendingFrames = 0;
    /** @type {string | null} the scenario's current gauge */
    this.current = null;
    /** @type {Unchecked} */
    this.unchecked = { events: [], sounds: [], messages: [] };
    this.text = '';                  // the last file recorded
    /** @type {PanelState | null} */
    this.lastState = null;
    this.wire();
  }

  wire() {
    $('record').addEventListener('click', () => this.record());
    $('check').addEventListener('click', () => this.check());
    $('stop').addEventListener('click', () => this.stop());
    $('variable-set').addEventListener('click', () => {
      const error = this.setVariable($('variable', HTMLSelectElement).value, $('variable-value', HTMLInputElement).value);
      $('recorder-status').textContent = error ? `Not set: ${error}`
        : this.recording ? this.statusText() : 'Set; Record starts with it.';
    });
    this.showButtons();
  }

  /**
   * The variables the inspector shows, offered for setting.
   * @param {Variable[]} variables
   */
  offerVariables(variables) {
    const select = $('variable', HTMLSelectElement);
    if (select.options.length) return;
    for (const v of variables) {
      const option = document.createElement('option');
      option.value = v.token;
      option.textContent = `${v.name} (${v.token})`;
      select.appendChild(option);
    }
  }

  // ---- told by the page's PanelApi ----------------------------------------

  /**
   * A click at panel pixel (x, y), after the panel took it.
   * @param {number} x
   * @param {number} y
   */
  clicked(x, y) {
    if (!this.recording || !this.page.api) return;
    const point = this.page.api.pointAt(x, y);
    if (!point) return; // no gauge there: the panel did nothing
    this.flushFrames();
    this.useGauge(point.gauge);
    this.lines.push(`click ${point.x} ${point.y}`);
    this.showProgress();
  }

  /** @param {number} count */
  framesRan(count) {
    if (this.recording) this.pendingFrames += count;
  }

  /**
   * Each state the page takes: what the gauges did since the last one.
   * @param {PanelState} state
   */
  observed(state) {
    this.lastState = state;
    this.offerVariables(state.variables);
    if (!this.recording) return;
    for (const observation of state.observations) {
      const [kind, ...rest] = observation.line.split(' ');
      const text = rest.join(' ');
      if (kind === 'key') this.unchecked.events.push(text);
      else if (kind === 'sound') this.unchecked.sounds.push(text);
      else if (kind === 'message') this.unchecked.messages.push(latin1Escaped(text));
    }
  }

  // A new flight (or a file played): a recording cannot go on over it,
  // and the variables the user set went with the old variable store.
  restarted() {
    if (this.restarting) return;
    this.userVariables.clear();
    this.drop('a new flight started');
  }

  /**
   * Something happened to the panel that no scenario line can say: the
   * recording under way cannot be replayed, so it ends here, unsaved.
   * @param {string} why
   */
  drop(why) {
    if (!this.recording) return;
    this.recording = false;
    this.lines = [];
    this.showButtons();
    $('recorder-status').textContent = `The recording was dropped: ${why}.`;
  }

  // ---- what the user does ----------------------------------------------------

  /**
   * Sets a variable from the text typed for it: a real, or the bytes in
   * hexadecimal for a packed one. Returns "" or why not.
   * @param {string} token
   * @param {string} valueText
   * @returns {string}
   */
  setVariable(token, valueText) {
    if (this.page.mode === 'playing') return 'the built-in flight is playing: it checks what its own lines set';
    const variable = this.lastState?.variables.find((v) => v.token === token);
    if (!variable) return `no variable ${token}`;
    if (!this.page.api) return 'the panel has not loaded';
    const value = valueText.trim();
    if (value === '' || value.includes('#')) return 'type a number';
    // A packed variable shows its bytes in hexadecimal, and takes them so.
    const packed = typeof variable.value === 'string' && variable.value.startsWith('0x');
    const line = packed ? `var ${token} raw ${value}` : `var ${token} ${value}`;
    if (this.recording) this.flushFrames();
    const error = this.page.api.applyVarLine(line);
    if (error) return error;
    this.refresh();
    const now = this.lastState?.variables.find((v) => v.token === token);
    this.userVariables.set(token, { line, value: now ? now.value : variable.value });
    if (this.recording) {
      this.lines.push(line);
      this.showProgress();
    }
    return '';
  }

  record() {
    if (this.recording || !this.page.api) return;
    const api = this.page.api;
    const preset = $('preset', HTMLSelectElement).value;
    const variables = [...this.userVariables];
    this.restarting = true;
    let started;
    try { started = this.page.startFlight(preset); } finally { this.restarting = false; }
    if (!started) return;
    this.recording = true;
    this.lines = ['# Recorded on the Tessel panel page.', `aircraft start ${preset}`];
    this.pendingFrames = 0;
    this.unchecked = { events: [], sounds: [], messages: [] };
    this.refresh(); // what the gauges did as they loaded
    const loaded = /** @type {PanelState} */ (this.lastState);
    const gauges = loaded.gauges.map((g) => g.name);
    for (const name of gauges) this.lines.push(`gauge ${name}`);
    this.current = gauges[gauges.length - 1] ?? null;
    // The variables the user set, where they differ from the preset's start.
    const fresh = new Map(loaded.variables.map((v) => [v.token, v.value]));
    this.userVariables.clear();
    for (const [token, set] of variables) {
      if (Object.is(fresh.get(token), set.value)) {
        this.userVariables.set(token, set);
        continue;
      }
      const error = api.applyVarLine(set.line);
      if (error) continue;
      this.lines.push(set.line);
      this.userVariables.set(token, set);
    }
    this.refresh();
    this.showButtons();
    this.showProgress();
  }

  // The checks of everything that stands now and all the gauges did since
  // the last check.
  check() {
    if (!this.recording || !this.page.api) return;
    this.refresh(); // what the gauges did up to now
    this.flushFrames();
    for (const { gauge, lines } of this.page.api.textChecks()) {
      if (lines.length === 0) continue;
      this.useGauge(gauge);
      this.lines.push(...lines.map(latin1Escaped));
    }
    const { events, sounds, messages } = this.unchecked;
    this.lines.push(['expect events', ...events].join(' '));
    this.lines.push(['expect sounds', ...sounds].join(' '));
    this.lines.push(['expect messages', ...messages].join(' '));
    this.unchecked = { events: [], sounds: [], messages: [] };
    this.showProgress();
  }

  // Closes the file with its checks, shows it and offers it for download.
  stop() {
    if (!this.recording) return '';
    this.check();
    this.recording = false;
    this.text = `${this.lines.join('\n')}\n`;
    $('recording').textContent = this.text;
    const link = $('recording-download', HTMLAnchorElement);
    if (link.href) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([this.text], { type: 'text/plain' }));
    link.hidden = false;
    this.showButtons();
    $('recorder-status').textContent = `Recorded ${this.lines.length} lines.`;
    return this.text;
  }

  // ---- the file ---------------------------------------------------------------

  /** @param {string} name */
  useGauge(name) {
    if (name === this.current) return;
    this.lines.push(`use ${name}`);
    this.current = name;
  }

  flushFrames() {
    while (this.pendingFrames > 0) {
      const count = Math.min(this.pendingFrames, MAX_FRAME_COUNT);
      this.lines.push(count === 1 ? 'frame' : `frame ${count}`);
      this.pendingFrames -= count;
    }
  }

  statusText() {
    return this.recording ? `Recording: ${this.lines.length} lines, ${this.pendingFrames} frames pending.`
      : 'Not recording.';
  }

  showProgress() {
    $('recorder-status').textContent = this.statusText();
  }

  showButtons() {
    $('record', HTMLButtonElement).disabled = this.recording;
    $('check', HTMLButtonElement).disabled = !this.recording;
    $('stop', HTMLButtonElement).disabled = !this.recording;
  }
}
