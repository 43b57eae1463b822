// The screen kept awake while the flight runs, and let go when it is
// paused. The browser grants a wake lock only to a page it trusts (one of
// this machine's, or one over HTTPS): a tablet that reads the page from
// another machine over plain HTTP has none, and a browser may refuse. Then
// the screen may dim in flight, and the page says so once.

/** @typedef {Pick<WakeLock, 'request'>} WakeLocks */

export class ScreenAwake {
  /**
   * @param {WakeLocks | undefined} locks the browser's (navigator.wakeLock), where it has them
   * @param {(text: string) => void} say tells the pilot why the screen may dim
   */
  constructor(locks, say) {
    this.locks = locks;
    this.say = say;
    this.wanted = false;          // the flight runs
    /** @type {WakeLockSentinel | null} */
    this.lock = null;
    this.asking = false;
    this.told = false;
  }

  /** @returns {'held' | 'released' | 'unavailable'} for the page's tests */
  get state() {
    if (this.lock) return 'held';
    return this.told ? 'unavailable' : 'released';
  }

  /**
   * Awake while the flight runs, let go when it is paused.
   * @param {boolean} running
   */
  want(running) {
    this.wanted = running;
    if (running) {
      void this.take();
    } else if (this.lock) {
      const lock = this.lock;
      this.lock = null;
      void lock.release();
    }
  }

  // Again when the page is shown: the browser lets the lock go while it is hidden.
  shown() {
    if (this.wanted) void this.take();
  }

  async take() {
    if (this.lock || this.asking) return;
    if (!this.locks) {
      this.tell('this browser keeps the screen awake only for a page from its own machine or over HTTPS');
      return;
    }
    this.asking = true;
    try {
      const lock = await this.locks.request('screen');
      if (!this.wanted) {
        await lock.release(); // paused while it was asked for
        return;
      }
      this.lock = lock;
      lock.addEventListener('release', () => { if (this.lock === lock) this.lock = null; });
    } catch (error) {
      this.tell(`the browser would not keep it awake (${error instanceof Error ? error.message : String(error)})`);
    } finally {
      this.asking = false;
    }
  }

  /** @param {string} why */
  tell(why) {
    if (this.told) return;
    this.told = true;
    this.say(`The screen may dim while you fly: ${why}.`);
  }
}
