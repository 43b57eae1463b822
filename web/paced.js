// Text a person reads need not change at the flight's 18 frames a second:
// a paced view shows the newest value at once when it last showed one long
// enough ago, else when that time is up (the newest wins, none is lost at
// the end). Laying out a table of changed texts is what costs, not the
// values.

/**
 * @template T
 */
export class Paced {
  /**
   * @param {(value: T) => void} show
   * @param {number} everyMs the shortest time between two showings
   * @param {object} [clock] for tests: the time now, and a timer
   * @param {() => number} [clock.now]
   * @param {(run: () => void, ms: number) => unknown} [clock.later]
   */
  constructor(show, everyMs, { now = () => performance.now(), later = (run, ms) => setTimeout(run, ms) } = {}) {
    this.show = show;
    this.everyMs = everyMs;
    this.now = now;
    this.later = later;
    this.last = -Infinity;
    /** @type {{value: T} | null} */
    this.pending = null;
    this.waiting = false;
  }

  /**
   * @param {T} value the newest
   * @param {boolean} [atOnce] shown now whatever the pace (a flight stepped by hand)
   */
  offer(value, atOnce = false) {
    this.pending = { value };
    const wait = this.last + this.everyMs - this.now();
    if (atOnce || wait <= 0) {
      this.flush();
    } else if (!this.waiting) {
      this.waiting = true;
      this.later(() => {
        this.waiting = false;
        this.flush();
      }, wait);
    }
  }

  flush() {
    if (!this.pending) return;
    const { value } = this.pending;
    this.pending = null;
    this.last = this.now();
    this.show(value);
  }
}
