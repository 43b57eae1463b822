// The page's one flight: the host (PanelApi), the frame clock and the
// command stream. Every input only submits commands, scenario lines as a
// file would hold them (`use Tessel_AP`, `click 320 52`, `frame`); the
// host parses them at once, so a bad line is refused where it was made, and
// applies them at the next frame boundary in the order submitted: at the
// clock's next tick while the flight runs, at once while it is paused (a
// press then followed by `aircraft hold`, one frame of the gauges with the
// aircraft held, as a paused simulator shows what a press did). So the
// stream says everything that happened: the recorder writes it, the
// built-in flight's player feeds it.
//
// Each frame's state (the host's JSON, its observations read once) goes to
// every frame listener; each stream entry, to every command listener.

/** @import { PanelApi } from './panel_api.js' */
/** @import { PanelState, RestoreResult, StreamStatus } from './panel_host.js' */

export const TICK_MS = 1000 / 18;   // the simulator's 18 frames a second
const MOST_TICKS_AT_ONCE = 200;     // a page woken from sleep does not run the flight away

/**
 * What the stream carries: lines applied to this flight, or a new flight
 * in place of it (a preset started, a file played, a saved flight restored).
 * @typedef {{lines: string[]} | {restart: 'flight' | 'play' | 'restore', name: string}} StreamEntry
 */

/**
 * A frame as the listeners get it: the state, the ticks run since the last
 * one, and the played file's progress while one plays (with `ended` on the
 * frame it ended).
 * @typedef {object} CoreFrame
 * @property {PanelState} state
 * @property {number} ticks
 * @property {StreamStatus | null} played
 * @property {boolean} ended
 */

/** @typedef {'idle' | 'flying' | 'playing'} FlightMode */

export class FlightCore {
  /**
   * @param {PanelApi} api
   * @param {object} [options]
   * @param {<T>(action: () => T) => T} [options.quietly] runs what plays
   *   sounds nobody should hear (the click map's probes)
   */
  constructor(api, { quietly = (action) => action() } = {}) {
    this.api = api;
    this.quietly = quietly;
    /** @type {FlightMode} */
    this.mode = 'idle';
    this.running = true;          // frames run on their own, or only when stepped
    this.speed = 1;               // ticks per tick of the simulator's clock
    /** @type {Set<(frame: CoreFrame) => void>} */
    this.frameListeners = new Set();
    /** @type {Set<(entry: StreamEntry) => void>} */
    this.commandListeners = new Set();
    /** @type {PanelState | null} */
    this.lastState = null;
    this.ticksUnpublished = 0;
    this.changed = true;          // something needs showing without a tick
    /** @type {StreamStatus | null} */
    this.endedPlay = null;
    this.accumulated = 0;
    this.lastTime = 0;
  }

  /**
   * @param {(frame: CoreFrame) => void} listener
   * @returns {() => void} what stops it listening
   */
  onFrame(listener) {
    this.frameListeners.add(listener);
    return () => this.frameListeners.delete(listener);
  }

  /**
   * @param {(entry: StreamEntry) => void} listener
   * @returns {() => void} what stops it listening
   */
  onCommand(listener) {
    this.commandListeners.add(listener);
    return () => this.commandListeners.delete(listener);
  }

  /** @param {StreamEntry} entry */
  tell(entry) {
    for (const listener of this.commandListeners) listener(entry);
  }

  // ---- the stream ------------------------------------------------------------

  /**
   * Lines for the flight; '' when queued, else why not (nothing queued).
   * While the flight is paused, or when asked `now`, they apply at once and
   * the state is shown.
   * @param {string[]} lines
   * @param {{now?: boolean}} [options]
   * @returns {string}
   */
  submit(lines, { now = false } = {}) {
    if (this.mode === 'idle') return 'no flight';
    const error = this.api.streamFeed(lines.join('\n'));
    if (error) return error;
    this.tell({ lines });
    if ((now || !this.running) && this.mode === 'flying') {
      this.api.streamDrain();
      this.changed = true;
      this.publish();
    }
    return '';
  }

  /** @returns {string} the gauge the stream's next lines act on, '' before any */
  get currentGauge() { return this.api.streamStatus().gauge; }

  /**
   * A press at gauge pixel (x, y): `use` when the gauge changes, `click`,
   * and while paused a held frame so that the windows show it.
   * @param {string} gauge
   * @param {number} x
   * @param {number} y
   * @returns {string} '' or why not
   */
  press(gauge, x, y) {
    if (this.mode !== 'flying') return this.mode === 'playing' ? 'the built-in flight is playing' : 'no flight';
    const lines = gauge === this.currentGauge ? [] : [`use ${gauge}`];
    lines.push(`click ${x} ${y}`);
    if (!this.running) lines.push('aircraft hold');
    return this.submit(lines);
  }

  /**
   * A new flight from an aircraft preset: the three gauges loaded and the
   * aircraft started by the stream's first lines. '' or why not; without
   * it the page has no flight.
   * @param {string} preset
   * @param {{keepChecks?: boolean}} [options] keepChecks: the stream will
   *   check what the gauges did (a recording)
   * @returns {string}
   */
  newFlight(preset, { keepChecks = false } = {}) {
    this.restart('flight', preset, keepChecks);
    this.mode = 'flying';
    const lines = [`aircraft start ${preset}`, ...this.api.gauges.map((name) => `gauge ${name}`)];
    // The flight is there when this returns, running or not.
    const error = this.quietly(() => this.submit(lines, { now: true })) || this.api.streamStatus().stopped;
    if (error) this.mode = 'idle';
    return error;
  }

  /**
   * A scenario file played on the panel at the clock's pace, its checks
   * included. '' or why not (a line that does not parse: nothing plays).
   * @param {string} text
   * @param {string} name
   * @returns {string}
   */
  play(text, name) {
    this.restart('play', name, true);
    const error = this.api.streamFeed(text);
    if (error) {
      this.mode = 'idle';
      return error;
    }
    this.mode = 'playing';
    this.tell({ lines: text.split('\n') });
    // Its gauges load on its first lines, before its first frame.
    this.quietly(() => this.api.streamAdvance());
    this.changed = true;
    return '';
  }

  /**
   * A saved flight's text in place of this flight. A refused file changes
   * nothing; a restored one flies on as a new flight.
   * @param {string} text
   * @returns {RestoreResult}
   */
  restore(text) {
    const result = this.quietly(() => this.api.restoreFlight(text));
    if (result.refused) return result;
    this.tell({ restart: 'restore', name: 'restored flight' });
    this.mode = result.error ? 'idle' : 'flying';
    this.changed = true;
    return result;
  }

  /**
   * @param {'flight' | 'play'} kind
   * @param {string} name the preset or the file
   * @param {boolean} keepChecks
   */
  restart(kind, name, keepChecks) {
    this.quietly(() => this.api.newFlight(kind === 'flight' ? name : '', name, keepChecks));
    this.endedPlay = null;
    this.changed = true;
    this.tell({ restart: kind, name });
  }

  // ---- the clock ---------------------------------------------------------------

  // One tick: the played file's next tick, or a frame of the flight.
  tick() {
    if (this.mode === 'playing') {
      if (!this.api.streamAdvance()) {
        this.mode = 'flying';
        this.endedPlay = this.api.streamStatus();
      }
    } else if (this.mode === 'flying') {
      this.submitFrame();
    } else {
      return;
    }
    this.ticksUnpublished += 1;
  }

  submitFrame() {
    this.api.streamFeed('frame');
    this.tell({ lines: ['frame'] });
    this.api.streamDrain();
  }

  /**
   * Everything queued applied now, and the state as it then stands: for a
   * reader that must see every line submitted so far (the recorder's checks).
   * @returns {PanelState}
   */
  flush() {
    if (this.mode === 'flying') this.api.streamDrain();
    return this.publish();
  }

  /**
   * Ticks by hand (the Step button's and the tests' way), then the state.
   * @param {number} [count]
   */
  step(count = 1) {
    // What a running page queued for its next tick goes first.
    if (this.mode === 'flying') this.api.streamDrain();
    for (let i = 0; i < count; i++) this.tick();
    this.changed = true;
    this.publish();
  }

  /**
   * The state read once and handed to every frame listener.
   * @returns {PanelState}
   */
  publish() {
    const state = this.api.state();
    this.lastState = state;
    const playing = this.mode === 'playing';
    /** @type {CoreFrame} */
    const frame = {
      state, ticks: this.ticksUnpublished,
      played: playing ? this.api.streamStatus() : this.endedPlay, ended: !!this.endedPlay,
    };
    this.ticksUnpublished = 0;
    this.changed = false;
    this.endedPlay = null;
    for (const listener of this.frameListeners) listener(frame);
    return state;
  }

  /**
   * The clock's work at one display frame: the ticks due at the flight's
   * speed, then the state, when anything ran or changed.
   * @param {number} now
   */
  runDue(now) {
    const elapsed = Math.min(now - this.lastTime, 250);
    this.lastTime = now;
    if (this.running && this.mode !== 'idle') this.accumulated += elapsed * this.speed;
    else this.accumulated = 0;
    let ticks = 0;
    while (this.accumulated >= TICK_MS && ticks < MOST_TICKS_AT_ONCE) {
      this.accumulated -= TICK_MS;
      this.tick();
      ticks += 1;
    }
    if (ticks > 0 || this.changed) this.publish();
  }

  // The clock runs at the display's frames from now on.
  start() {
    this.lastTime = performance.now();
    const loop = (/** @type {number} */ now) => {
      this.runDue(now);
      requestAnimationFrame(loop);
    };
    requestAnimationFrame(loop);
  }
}
