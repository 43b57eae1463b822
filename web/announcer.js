// What the page says aloud, through one polite live region: the panel's
// changes, what a press did, the built-in flight's narration. Things said
// within a short while go out together as one message, so that a busy
// frame is one sentence and not one per change. A value (a window, the
// press line) is said once with its newest text, so that a held knob is
// not a count; an event (a mode, a lamp) is said each time. The pilot may
// turn it off.

const GATHER_MS = 300;  // what comes within this long is said together
const KEPT = 200;       // the last things said, for the page's tests and the log

export class Announcer {
  /**
   * @param {HTMLElement} region a live region (role="status")
   * @param {HTMLInputElement | null} enabled the page's setting; on when absent
   */
  constructor(region, enabled) {
    this.region = region;
    this.enabled = enabled;
    /** @type {{subject: string | null, text: string}[]} what to say, in order; null: an event */
    this.pending = [];
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    this.timer = undefined;
    /** @type {string[]} what was said, oldest first */
    this.said = [];
    enabled?.addEventListener('change', () => {
      if (!this.on) this.clear();
    });
  }

  get on() { return !this.enabled || this.enabled.checked; }

  /**
   * Says a value soon: `text` about `subject`, in place of anything about
   * it not yet said. An empty text says nothing.
   * @param {string} subject
   * @param {string} text
   */
  say(subject, text) {
    this.pending = this.pending.filter((p) => p.subject !== subject);
    this.queue(subject, text);
  }

  /**
   * Says an event soon.
   * @param {string} text
   */
  tell(text) { this.queue(null, text); }

  /**
   * @param {string | null} subject
   * @param {string} text
   */
  queue(subject, text) {
    if (!this.on || !text) return;
    this.pending.push({ subject, text });
    this.timer ??= setTimeout(() => this.flush(), GATHER_MS);
  }

  // A new paragraph each time: a screen reader says an added node even
  // when its text is the same as the last one's.
  flush() {
    clearTimeout(this.timer);
    this.timer = undefined;
    if (!this.pending.length) return;
    const text = this.pending.map(({ text: t }) => /[.!?:]$/.test(t) ? t : `${t}.`).join(' ');
    this.pending = [];
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    this.region.replaceChildren(paragraph);
    this.said.push(text);
    if (this.said.length > KEPT) this.said.splice(0, this.said.length - KEPT);
  }

  clear() {
    clearTimeout(this.timer);
    this.timer = undefined;
    this.pending = [];
    this.region.replaceChildren();
  }
}
