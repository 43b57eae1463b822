// One flight for every page of a server. The host is deterministic, so the
// flight travels as its command stream: the relay keeps the clock and puts
// every page's commands in one order, and each page applies the same
// entries in that order to its own host. An entry is a new flight (a
// preset started, a file played, a saved flight restored), lines applied
// at once, or ticks of the clock. A page that joins, reloads or comes back
// gets the entries since the flight began and plays them fast.
//
// The relay trusts no page: a message that does not read, is too large, of
// an unknown kind or one too many in a second is refused, that page is
// told, and the flight goes on.

import { Buffer } from 'node:buffer';

/** @import { WebSocket } from 'ws' */

export const TICK_MS = 1000 / 18;
export const MESSAGE_LIMIT = 64 * 1024;       // bytes in one message
export const MESSAGES_PER_SECOND = 100;        // from one page
const SPEEDS = [1, 2, 4, 8];
const MOST_TICKS_AT_ONCE = 200;                // a stalled timer does not run the flight away
const MOST_STEPS = 1000;
const MOST_LINES = 200;
const LONGEST_LINE = 500;
const LONGEST_NAME = 200;

/**
 * What the flight is made of, in order.
 * @typedef {{restart: 'flight', preset: string, keepChecks: boolean}
 *         | {restart: 'play', name: string, text: string}
 *         | {restart: 'restore', text: string}
 *         | {lines: string[]}
 *         | {ticks: number}} FlightEntry
 */

/** @typedef {{running: boolean, speed: number}} Clock */

/**
 * What a page asks of the flight.
 * @typedef {{kind: 'lines', lines: string[]}
 *         | {kind: 'flight', preset: string, keepChecks: boolean}
 *         | {kind: 'play', name: string, text: string}
 *         | {kind: 'restore', text: string}
 *         | {kind: 'clock', running: boolean, speed: number}
 *         | {kind: 'step', count: number}} PageMessage
 */

/**
 * What the relay tells a page.
 * @typedef {{kind: 'welcome', entries: FlightEntry[], seq: number, clock: Clock}
 *         | {kind: 'entry', seq: number, entry: FlightEntry}
 *         | {kind: 'clock', clock: Clock}
 *         | {kind: 'refused', reason: string}} RelayMessage
 */

/**
 * @param {unknown} value
 * @param {number} longest
 * @returns {value is string}
 */
const isText = (value, longest) => typeof value === 'string' && value.length <= longest;

/**
 * A page's message as the relay takes it, or why not.
 * @param {string} text
 * @returns {{message: PageMessage, refused?: undefined} | {refused: string, message?: undefined}}
 */
export function readMessage(text) {
  if (Buffer.byteLength(text) > MESSAGE_LIMIT) return { refused: 'a message over 64 KiB' };
  /** @type {unknown} */
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { refused: 'a message that is not JSON' };
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) {
    return { refused: 'a message that is not an object' };
  }
  const m = /** @type {Record<string, unknown>} */ (parsed);
  const malformed = { refused: `a malformed "${String(m.kind)}" message` };
  switch (m.kind) {
    case 'lines':
      return Array.isArray(m.lines) && m.lines.length > 0 && m.lines.length <= MOST_LINES &&
        m.lines.every((line) => isText(line, LONGEST_LINE) && !/[\r\n]/.test(line))
        ? { message: { kind: 'lines', lines: m.lines } } : malformed;
    case 'flight':
      return isText(m.preset, LONGEST_NAME) && typeof m.keepChecks === 'boolean'
        ? { message: { kind: 'flight', preset: m.preset, keepChecks: m.keepChecks } } : malformed;
    case 'play':
      return isText(m.name, LONGEST_NAME) && typeof m.text === 'string'
        ? { message: { kind: 'play', name: m.name, text: m.text } } : malformed;
    case 'restore':
      return typeof m.text === 'string' ? { message: { kind: 'restore', text: m.text } } : malformed;
    case 'clock':
      return typeof m.running === 'boolean' && typeof m.speed === 'number' && SPEEDS.includes(m.speed)
        ? { message: { kind: 'clock', running: m.running, speed: m.speed } } : malformed;
    case 'step':
      return Number.isInteger(m.count) && Number(m.count) >= 1 && Number(m.count) <= MOST_STEPS
        ? { message: { kind: 'step', count: Number(m.count) } } : malformed;
    default:
      return { refused: `a message of an unknown kind (${JSON.stringify(m.kind)})` };
  }
}

export class FlightRelay {
  /**
   * @param {object} [options]
   * @param {() => number} [options.now] milliseconds, for the clock
   */
  constructor({ now = () => performance.now() } = {}) {
    this.now = now;
    /** @type {FlightEntry[]} the flight so far: its start, then what came since (ticks run together) */
    this.entries = [];
    this.seq = 0;                 // entries sent so far, all flights
    /** @type {Clock} */
    this.clock = { running: true, speed: 1 };
    /** @type {Map<WebSocket, number[]>} each page and the times of its last second's messages */
    this.pages = new Map();
    this.lastTime = now();
    this.accumulated = 0;
    /** @type {ReturnType<typeof setInterval> | undefined} */
    this.timer = undefined;
  }

  /**
   * A page joins: it gets the flight so far and every entry after.
   * @param {WebSocket} socket
   */
  join(socket) {
    this.pages.set(socket, []);
    socket.on('message', (data, isBinary) => this.receive(socket, isBinary ? null : data.toString()));
    socket.on('close', () => {
      this.pages.delete(socket);
      this.runClock();
    });
    this.send(socket, { kind: 'welcome', entries: this.entries, seq: this.seq, clock: this.clock });
    this.runClock();
  }

  /**
   * @param {WebSocket} socket
   * @param {string | null} text null for a binary message
   */
  receive(socket, text) {
    const times = this.pages.get(socket);
    if (!times) return;
    const now = this.now();
    while (times.length && now - times[0] >= 1000) times.shift();
    times.push(now);
    if (times.length > MESSAGES_PER_SECOND) {
      this.send(socket, { kind: 'refused', reason: `more than ${MESSAGES_PER_SECOND} messages in a second` });
      return;
    }
    const read = text === null ? { refused: 'a binary message' } : readMessage(text);
    if (read.refused !== undefined) {
      this.send(socket, { kind: 'refused', reason: read.refused });
      return;
    }
    this.take(read.message);
  }

  /** @param {PageMessage} message */
  take(message) {
    switch (message.kind) {
      case 'lines': this.add({ lines: message.lines }); break;
      case 'flight': this.add({ restart: 'flight', preset: message.preset, keepChecks: message.keepChecks }); break;
      case 'play': this.add({ restart: 'play', name: message.name, text: message.text }); break;
      case 'restore': this.add({ restart: 'restore', text: message.text }); break;
      case 'step': if (this.entries.length) this.add({ ticks: message.count }); break;
      case 'clock':
        this.clock = { running: message.running, speed: message.speed };
        this.broadcast({ kind: 'clock', clock: this.clock });
        this.runClock();
        break;
    }
  }

  /**
   * An entry for every page. A new flight starts the kept flight afresh;
   * ticks after ticks are kept as one entry.
   * @param {FlightEntry} entry
   */
  add(entry) {
    const last = this.entries[this.entries.length - 1];
    if ('restart' in entry) this.entries = [entry];
    else if ('ticks' in entry && last && 'ticks' in last) this.entries[this.entries.length - 1] = { ticks: last.ticks + entry.ticks };
    else this.entries.push(entry);
    this.seq += 1;
    this.broadcast({ kind: 'entry', seq: this.seq, entry });
    this.runClock();
  }

  // The clock runs while a flight is under way, running, and watched.
  runClock() {
    const wanted = this.clock.running && this.entries.length > 0 && this.pages.size > 0;
    if (wanted && !this.timer) {
      this.lastTime = this.now();
      this.accumulated = 0;
      this.timer = setInterval(() => this.tick(), TICK_MS);
    } else if (!wanted && this.timer) {
      clearInterval(this.timer);
      this.timer = undefined;
    }
  }

  // The ticks due at the clock's speed since the last.
  tick() {
    const now = this.now();
    this.accumulated += Math.min(now - this.lastTime, MOST_TICKS_AT_ONCE * TICK_MS) * this.clock.speed;
    this.lastTime = now;
    const ticks = Math.min(Math.floor(this.accumulated / TICK_MS), MOST_TICKS_AT_ONCE);
    if (ticks < 1) return;
    this.accumulated -= ticks * TICK_MS;
    this.add({ ticks });
  }

  /** @param {RelayMessage} message */
  broadcast(message) {
    const text = JSON.stringify(message);
    for (const socket of this.pages.keys()) socket.send(text);
  }

  /**
   * @param {WebSocket} socket
   * @param {RelayMessage} message
   */
  send(socket, message) { socket.send(JSON.stringify(message)); }

  // Every page's line cut, as a network that drops them: the flight stays.
  drop() {
    for (const socket of this.pages.keys()) socket.terminate();
  }

  close() {
    clearInterval(this.timer);
    this.timer = undefined;
    for (const socket of this.pages.keys()) socket.close(1001, 'the server stops');
    this.pages.clear();
  }
}
