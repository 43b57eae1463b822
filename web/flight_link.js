// The page's line to its server's shared flight (flight_relay.js), at
// /flight. A page served by a plain static server has none and flies alone.
// Once joined, a lost line is said on the page and tried again by itself;
// when it is back the page plays the flight so far again, so that it is in
// the same flight as every other page.

/** @import { FlightEntry, PageMessage, RelayMessage, Clock } from './flight_relay.js' */

const FIRST_ANSWER_MS = 3000;   // a server with no relay answers the upgrade at once
const RETRY_MS = [500, 1000, 2000, 5000];

/**
 * What the page does with the relay's messages.
 * @typedef {object} LinkHandlers
 * @property {(entries: FlightEntry[], clock: Clock) => void} welcome the flight so far, at every join
 * @property {(entry: FlightEntry) => void} entry
 * @property {(clock: Clock) => void} clock
 * @property {(reason: string) => void} refused one of this page's messages
 * @property {(connected: boolean) => void} connection lost or back
 */

/**
 * Whether the server this page came from shares its flight, where, and
 * whether it keeps the network out with a pairing code; null when it
 * shares none: its `sharing.json` says so (the page's folder holds one
 * that says no, which a plain static server serves).
 * @returns {Promise<{address: string, paired: boolean} | null>}
 */
export async function sharedFlight() {
  /** @type {{shared?: boolean, paired?: boolean}} */
  let sharing;
  try {
    const answer = await fetch('sharing.json', { cache: 'no-store' });
    if (!answer.ok) return null;
    sharing = await answer.json();
  } catch {
    return null;
  }
  if (!sharing.shared) return null;
  const url = new URL('flight', window.location.href);
  url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
  url.search = '';
  return { address: url.href, paired: !!sharing.paired };
}

export class FlightLink {
  /**
   * @param {string} url
   * @param {LinkHandlers} handlers
   */
  constructor(url, handlers) {
    this.url = url;
    this.handlers = handlers;
    /** @type {WebSocket | null} */
    this.socket = null;
    this.retries = 0;
    this.connected = false;
    this.joinedBefore = false;
  }

  /**
   * Opens the socket; true once the relay has welcomed it.
   * @returns {Promise<boolean>}
   */
  connect() {
    return new Promise((resolve) => {
      let socket;
      try {
        socket = new WebSocket(this.url);
      } catch {
        resolve(false);
        return;
      }
      this.socket = socket;
      const timer = setTimeout(() => socket.close(), FIRST_ANSWER_MS);
      let welcomed = false;
      socket.addEventListener('message', (event) => {
        /** @type {RelayMessage} */
        const message = JSON.parse(String(event.data));
        if (message.kind === 'welcome') {
          clearTimeout(timer);
          welcomed = true;
          this.retries = 0;
          this.setConnected(true);
          this.handlers.welcome(message.entries, message.clock);
          resolve(true);
        } else if (message.kind === 'entry') {
          this.handlers.entry(message.entry);
        } else if (message.kind === 'clock') {
          this.handlers.clock(message.clock);
        } else {
          this.handlers.refused(message.reason);
        }
      });
      socket.addEventListener('close', () => {
        clearTimeout(timer);
        if (!welcomed) {
          resolve(false);
          // A line that was there once is tried again; a server that never
          // shared a flight is left alone.
          if (this.connected || this.retries > 0) this.retry();
          return;
        }
        this.setConnected(false);
        this.retry();
      });
    });
  }

  retry() {
    const wait = RETRY_MS[Math.min(this.retries, RETRY_MS.length - 1)];
    this.retries += 1;
    setTimeout(() => { this.connect(); }, wait);
  }

  /**
   * Tells the page of a line lost, or back after it was lost (not of the
   * first join).
   * @param {boolean} connected
   */
  setConnected(connected) {
    if (connected === this.connected) return;
    const first = connected && !this.joinedBefore;
    this.connected = connected;
    this.joinedBefore = true;
    if (!first) this.handlers.connection(connected);
  }

  /** @param {PageMessage} message dropped while the line is down */
  send(message) {
    if (this.socket && this.socket.readyState === WebSocket.OPEN) this.socket.send(JSON.stringify(message));
  }
}
