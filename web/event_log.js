// The key-event and sound log, readable while the panel flies: it follows
// the newest line or holds still (scrolling up holds it), filters by kind
// and gauge, copies and exports what it shows, and folds a stream (the same
// line again within a few ticks, as the rollout's brakes every frame) into
// one line with a count. Lines are changed in place, never rebuilt.

const LOG_LENGTH = 400;
const FOLD_WITHIN_TICKS = 4;
const FOLD_LOOK_BACK = 3; // a stream may interleave with another (brakes and reverse)

// Who made an observation made outside a click: the panel sends every key
// event but the radio's, the annunciator alone plays STOP and shows messages.
function frameGauge(observation) {
  if (observation.gauge) return observation.gauge;
  if (observation.kind === 'key') return /^NAV2/.test(observation.sent_by ?? '') ? 'Tessel_NAV2' : 'Tessel_AP';
  if (observation.kind === 'sound') return observation.resource === 'STOP' ? 'Tessel_FMA' : 'Tessel_AP';
  if (observation.kind === 'message') return 'Tessel_FMA';
  return '';
}

export class EventLog {
  constructor({ list, follow, kind, gauge, copy, exportButton }) {
    this.list = list;
    this.follow = follow;
    this.kind = kind;
    this.gauge = gauge;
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
    exportButton.addEventListener('click', () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([this.text()], { type: 'text/plain' }));
      link.download = 'tessel-log.txt';
      link.click();
      URL.revokeObjectURL(link.href);
    });
  }

  clear() {
    this.entries = [];
    this.list.replaceChildren();
  }

  // Observations in order; `clickGauges` maps "tick|line" of what clicks sent to their gauge.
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
      this.push({ ...observation, gauge, first: observation.tick, last: observation.tick, count: 1 });
      added = true;
    }
    if (added && this.follow.checked) this.scrollToEnd();
  }

  push(entry) {
    entry.item = document.createElement('li');
    entry.item.className = entry.kind ?? entry.line.split(' ')[0];
    entry.item.dataset.kind = entry.item.className;
    entry.item.dataset.gauge = entry.gauge;
    this.label(entry);
    entry.item.hidden = !this.shows(entry);
    this.entries.push(entry);
    this.list.appendChild(entry.item);
    while (this.entries.length > LOG_LENGTH) this.entries.shift().item.remove();
  }

  label(entry) {
    const ticks = entry.count > 1 ? `${entry.first}–${entry.last}` : String(entry.first);
    entry.item.textContent = `[${ticks}] ${entry.line}` + (entry.count > 1 ? ` ×${entry.count}` : '') +
      (entry.name ? `  ${entry.name}: ${entry.effect}` : '');
  }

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
