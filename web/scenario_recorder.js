// The scenario recorder: the flight's command stream written as a scenario
// file that the native host replays exactly.
//
// "Record" starts a fresh flight from the preset in the Aircraft selector,
// as "Start flight" does, and sets again the variables the user set: the
// aircraft's flown state lives in the model, not in variables, so a fresh
// start is the one state a file can reach. From then on every line of the
// stream goes in the file as the host applied it: the flight's first lines
// (aircraft, gauges in load order), each press (`use NAME` when the gauge
// changes, `click X Y` in the gauge's own pixels, `aircraft hold` after it
// while paused), each variable set, and the clock's frames as one merged
// `frame N`. "Check" and "Stop" add to the stream an `expect text` for every
// window of every gauge and `expect events`, `sounds` and `messages` for all
// since the last check. Numbers only: tokens and key-event ids in hex.
import { $ } from './dom.js';

/** @import { PanelState, Variable } from './panel_host.js' */
/** @import { FlightCore, CoreFrame, StreamEntry } from './flight_core.js' */

const MAX_FRAME_COUNT = 1000000; // what one `frame` command takes

/** @typedef {{events: string[], sounds: string[], messages: string[]}} Unchecked */

// The panel hands texts over as Latin-1 characters; a file keeps each such
// byte as an octal escape, so it stays ASCII and reads back as that byte.
// (Only quoted texts carry them: a bare caption is a plain word.) Lines with
// a quoted text pass through here.
const latin1Escaped = (/** @type {string} */ text) => text.replace(/[\u0080-\u00ff]/g,
  (c) => `\\${c.charCodeAt(0).toString(8).padStart(3, '0')}`);

export class ScenarioRecorder {
  /**
   * The recorder listens to the flight's command stream, which it writes,
   * and to its frames, whose observations its checks expect.
   * @param {FlightCore} core
   * @param {() => string} preset the aircraft a recording starts from
   */
  constructor(core, preset) {
    this.core = core;
    this.preset = preset;
    this.recording = false;
    this.restarting = false;
    /** @type {Map<string, string>} token -> its `var` line as the user last set it */
    this.userVariables = new Map();
    /** @type {string[]} */
    this.lines = [];
    this.pendingFrames = 0;
    /** @type {Unchecked} */
    this.unchecked = { events: [], sounds: [], messages: [] };
    this.text = '';                  // the last file recorded
    /** @type {PanelState | null} */
    this.lastState = null;
    this.wire();
    core.onCommand((entry) => this.written(entry));
    core.onFrame((frame) => this.observed(frame));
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

  // ---- told by the flight ---------------------------------------------------

  /**
   * Each entry of the flight's command stream: its lines go in the file
   * (a run of frames as one `frame N`); a new flight that the recorder did
   * not start ends the recording, and the variables the user set went with
   * the old variable store.
   * @param {StreamEntry} entry
   */
  written(entry) {
    if ('restart' in entry) {
      if (this.restarting) return;
      this.userVariables.clear();
      this.drop('a new flight started');
      return;
    }
    if (!this.recording) return;
    for (const line of entry.lines) {
      if (line === 'frame') {
        this.pendingFrames += 1;
        continue;
      }
      this.flushFrames();
      this.lines.push(line);
    }
    this.showProgress();
  }

  /**
   * Each frame: what the gauges did since the last one.
   * @param {CoreFrame} frame
   */
  observed({ state }) {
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
    if (this.core.mode === 'playing') return 'the built-in flight is playing: it checks what its own lines set';
    const variable = this.lastState?.variables.find((v) => v.token === token);
    if (!variable) return `no variable ${token}`;
    const value = valueText.trim();
    if (value === '' || value.includes('#')) return 'type a number';
    // A packed variable shows its bytes in hexadecimal, and takes them so.
    const packed = typeof variable.value === 'string' && variable.value.startsWith('0x');
    const line = packed ? `var ${token} raw ${value}` : `var ${token} ${value}`;
    const error = this.core.submit([line]);
    if (error) return error;
    this.userVariables.set(token, line);
    return '';
  }

  // A fresh flight from the chosen aircraft, the variables the user set
  // set again, and every line from then on written.
  record() {
    if (this.recording) return;
    const variables = [...this.userVariables.values()];
    this.restarting = true;
    this.recording = true;
    this.lines = ['# Recorded on the Tessel panel page.'];
    this.pendingFrames = 0;
    this.unchecked = { events: [], sounds: [], messages: [] };
    let error;
    try { error = this.core.newFlight(this.preset(), { keepChecks: true }); } finally { this.restarting = false; }
    if (error) {
      this.drop(`the flight did not start: ${error}`);
      return;
    }
    for (const line of variables) this.core.submit([line]);
    this.showButtons();
    this.showProgress();
  }

  // The checks of everything that stands now and all the gauges did since
  // the last check, submitted to the flight: they are lines of its stream.
  check() {
    if (!this.recording) return;
    this.core.flush(); // what the gauges did up to now
    const lines = [];
    let current = this.core.currentGauge;
    for (const { gauge, lines: checks } of this.core.api.textChecks()) {
      if (checks.length === 0) continue;
      if (gauge !== current) lines.push(`use ${gauge}`);
      current = gauge;
      lines.push(...checks.map(latin1Escaped));
    }
    const { events, sounds, messages } = this.unchecked;
    lines.push(['expect events', ...events].join(' '));
    lines.push(['expect sounds', ...sounds].join(' '));
    lines.push(['expect messages', ...messages].join(' '));
    this.unchecked = { events: [], sounds: [], messages: [] };
    const error = this.core.submit(lines);
    if (error) this.drop(`its checks were refused: ${error}`);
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
