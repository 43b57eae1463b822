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
//
// A flight shared by several pages (flight_link.js) is the same stream in
// one order for all: each input goes to the relay instead, and the core
// applies what the relay sends back, the clock's ticks included, as they
// come. The lines are checked here first, so that a bad one is still
// refused where it was made.

/** @import { PanelApi } from './panel_api.js' */
/** @import { FlightEntry, PageMessage } from './flight_relay.js' */
/** @import { PanelState, RestoreResult, StreamStatus } from './panel_host.js' */

export const TICK_MS = 1000 / 18;   // the simulator's 18 frames a second
const MOST_TICKS_AT_ONCE = 200;     // a page woken from sleep does not run the flight away
const FRAME_MS = 1000 / 60;         // a display frame, about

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

/**
 * Where a shared flight's inputs go: the relay.
 * @typedef {{send(message: PageMessage): void}} Relay
 */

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
    this.clock = { running: true, speed: 1 }; // frames run on their own (at speed ticks a tick), or only when stepped
    /** @type {Relay | null} the shared flight's relay; null while the page flies alone */
    this.relay = null;
    /** @type {FlightEntry[]} what the relay sent, applied at the next display frame */
    this.inbox = [];
    /** @type {(text: string) => void} told what of a shared flight this page could not apply */
    this.onSharedProblem = () => {};
    /** @type {Set<(frame: CoreFrame) => void>} */
    this.frameListeners = new Set();
    /** @type {Set<(entry: StreamEntry) => void>} */
    this.commandListeners = new Set();
    /** @type {PanelState | null} */
    this.lastState = null;
    this.ticksUnpublished = 0;
    this.dirty = true;            // something needs showing without a tick
    /** @type {StreamStatus | null} */
    this.endedPlay = null;
    this.accumulated = 0;
    this.lastTime = 0;
    this.started = false;         // the clock runs at display frames
    this.frameAsked = false;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    this.wakeTimer = undefined;
  }

  get changed() { return this.dirty; }
  // Something to show: a frame for it.
  set changed(changed) {
    this.dirty = changed;
    if (changed) this.wake();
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

  get running() { return this.clock.running; }
  set running(running) { this.setClock({ ...this.clock, running }); }
  get speed() { return this.clock.speed; }
  set speed(speed) { this.setClock({ ...this.clock, speed }); }

  /** @param {{running: boolean, speed: number}} clock */
  setClock(clock) {
    if (this.relay) {
      this.relay.send({ kind: 'clock', ...clock });
      return;
    }
    // Paused, the page asked for no frames: the clock goes on from now.
    if (clock.running && !this.clock.running) this.lastTime = performance.now();
    this.clock = clock;
    this.wake();
  }

  // ---- a shared flight ----------------------------------------------------------

  /**
   * From now on the flight is the relay's: `entries` is the flight so far.
   * @param {Relay} relay
   * @param {FlightEntry[]} entries
   * @param {{running: boolean, speed: number}} clock
   */
  share(relay, entries, clock) {
    this.relay = relay;
    this.clock = clock;
    this.inbox = [...entries];
    if (!entries.length) return;
    // The flight so far, played fast and shown once; what it met was said
    // when it happened.
    const said = this.onSharedProblem;
    this.onSharedProblem = () => {};
    try { this.applyInbox(); } finally { this.onSharedProblem = said; }
    this.changed = true;
  }

  /** @param {FlightEntry} entry */
  receive(entry) {
    this.inbox.push(entry);
    this.wake();
  }

  // Applies what the relay sent, in its order.
  applyInbox() {
    for (const entry of this.inbox.splice(0)) this.apply(entry);
  }

  /**
   * One entry of the shared flight, as every page applies it.
   * @param {FlightEntry} entry
   */
  apply(entry) {
    if ('ticks' in entry) {
      for (let i = 0; i < entry.ticks; i++) this.tick();
      return;
    }
    let problem = '';
    if ('lines' in entry) {
      problem = this.feedNow(entry.lines);
    } else if (entry.restart === 'flight') {
      problem = this.startFlight(entry.preset, entry.keepChecks);
    } else if (entry.restart === 'play') {
      problem = this.startPlay(entry.text, entry.name);
    } else {
      const result = this.restoreNow(entry.text);
      problem = result.refused ? `a saved flight was refused (${result.refused}); the flight goes on` : result.error ?? '';
    }
    // Every page meets the same problem at the same entry.
    if (problem) this.onSharedProblem(problem);
  }

  /**
   * Lines applied now, at this point of the flight.
   * @param {string[]} lines
   * @returns {string} '' or why not
   */
  feedNow(lines) {
    if (this.mode === 'idle') return 'no flight';
    const error = this.api.streamFeed(lines.join('\n'));
    if (error) return error;
    this.tell({ lines });
    if (this.mode === 'flying') this.api.streamDrain();
    this.changed = true;
    return '';
  }

  // ---- the stream ------------------------------------------------------------

  /**
   * Lines for the flight; '' when queued, else why not (nothing queued).
   * While the flight is paused they apply at once and the state is shown.
   * @param {string[]} lines
   * @returns {string}
   */
  submit(lines) {
    if (this.mode === 'idle') return 'no flight';
    if (this.relay) {
      const refused = this.api.streamCheck(lines.join('\n'));
      if (!refused) this.relay.send({ kind: 'lines', lines });
      return refused;
    }
    if (!this.running && this.mode === 'flying') {
      const error = this.feedNow(lines);
      if (!error) this.publish();
      return error;
    }
    const error = this.api.streamFeed(lines.join('\n'));
    if (!error) this.tell({ lines });
    return error;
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
    // Another page's press may come first and change the gauge.
    const lines = gauge === this.currentGauge && !this.relay ? [] : [`use ${gauge}`];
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
    if (this.relay) {
      this.relay.send({ kind: 'flight', preset, keepChecks });
      return '';
    }
    return this.startFlight(preset, keepChecks);
  }

  /**
   * @param {string} preset
   * @param {boolean} keepChecks
   * @returns {string} '' or why not
   */
  startFlight(preset, keepChecks) {
    this.restart('flight', preset, keepChecks);
    this.mode = 'flying';
    const lines = [`aircraft start ${preset}`, ...this.api.gauges.map((name) => `gauge ${name}`)];
    // The flight is there when this returns, running or not.
    const error = this.quietly(() => this.feedNow(lines)) || this.api.streamStatus().stopped;
    if (error) this.mode = 'idle';
    else if (!this.relay) this.publish();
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
    if (this.relay) {
      const refused = this.api.streamCheck(text, { fresh: true });
      if (!refused) this.relay.send({ kind: 'play', name, text });
      return refused;
    }
    return this.startPlay(text, name);
  }

  /**
   * @param {string} text
   * @param {string} name
   * @returns {string} '' or why not
   */
  startPlay(text, name) {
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
    if (this.relay) {
      // Every page restores it (or refuses it, changing nothing) in its turn.
      this.relay.send({ kind: 'restore', text });
      return { error: '', differences: [] };
    }
    return this.restoreNow(text);
  }

  /**
   * @param {string} text
   * @returns {RestoreResult}
   */
  restoreNow(text) {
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
    if (this.relay) {
      this.relay.send({ kind: 'step', count });
      return;
    }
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
    if (this.relay) {
      // The relay keeps the clock: its ticks come with everything else.
      this.applyInbox();
      if (this.ticksUnpublished > 0 || this.changed) this.publish();
      return;
    }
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

  // The clock runs at the display's frames from now on: only at those that
  // have something to do (a tick due, what the relay sent, a change to
  // show), so that a page waiting for its next tick, or paused, asks the
  // browser for no frame.
  start() {
    this.lastTime = performance.now();
    this.started = true;
    this.wake();
  }

  // A display frame soon, once however often asked.
  wake() {
    if (!this.started || this.frameAsked) return;
    this.frameAsked = true;
    clearTimeout(this.wakeTimer);
    requestAnimationFrame((now) => {
      this.frameAsked = false;
      this.runDue(now);
      this.sleepUntilDue();
    });
  }

  // A timer for the next tick due while the page's own clock runs; else
  // the next frame waits for its cause.
  sleepUntilDue() {
    if (this.dirty || this.inbox.length) {
      this.wake();
      return;
    }
    if (this.relay || !this.running || this.mode === 'idle') return;
    // Within two frames of the tick the frames go on, so that the tick is
    // not a frame late; before that, a timer.
    const wait = (TICK_MS - this.accumulated) / this.speed;
    if (wait <= 2 * FRAME_MS) this.wake();
    else this.wakeTimer = setTimeout(() => this.wake(), wait - 2 * FRAME_MS);
  }
}
