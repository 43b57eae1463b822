// Controls that explain themselves: under the pointer a tooltip with the
// control's name, the host's help text and what a press would send now
// (the host's preview from the present state); the hover line with the
// gauge pixel (what a scenario's `click` takes) beside the panel pixel;
// and after a press that sends nothing, a short line saying why.
import { observationText } from './area_overlay.js';

/** @import { Area, AreaHit, Control, PanelPoint, Preview } from './panel_host.js' */
/** @import { PanelApi } from './panel_api.js' */

/**
 * What the help needs of the panel page: the host and its areas.
 * @typedef {object} HelpedPage
 * @property {Pick<PanelApi, 'pointAt' | 'preview'> | null} api
 * @property {string} mode
 * @property {Area[]} areas
 */

/**
 * What a press would send now, as the tooltip says it.
 * @param {Preview} preview
 * @returns {string}
 */
export function sendsText(preview) {
  if (!preview.known) return '';
  const sends = preview.sends.map(observationText);
  const events = preview.sends.filter((o) => o.kind === 'key');
  let text = events.length ? sends.join(', ') : `no key event${sends.length ? ` (${sends.join(', ')})` : ''}`;
  if (preview.effect) text += `; ${preview.effect}`;
  return text;
}

/**
 * Before a press: the control's name and what the host expected of it.
 * @typedef {{name: string, preview: Preview}} PressNote
 */

/**
 * After a press, why it sent nothing or what it did instead of a key
 * event, or '' when it sent one; null when the host could not tell.
 * @param {PressNote} note
 * @returns {string | null}
 */
export function afterPressText({ name, preview }) {
  if (!preview.known) return null;
  if (preview.refusal) return `${name} sent nothing: ${preview.refusal}.`;
  if (!preview.sends.some((o) => o.kind === 'key') && preview.effect) return `${name}: ${preview.effect}.`;
  return '';
}

/**
 * @param {HelpedPage} page
 * @param {object} elements
 * @param {HTMLElement} elements.tooltip
 * @param {HTMLElement} elements.hoverLine
 * @param {HTMLElement} elements.pressLine
 * @param {(text: string) => void} [spoken] also says what the press line says
 */
export function createControlHelp(page, { tooltip, hoverLine, pressLine }, spoken = () => {}) {
  /** @type {{x: number, y: number, left: number, top: number} | null} */
  let pointer = null; // panel pixel and the page position under the pointer

  /**
   * What the pointer is over, from the host; null off the gauges.
   * @param {Pick<PanelApi, 'pointAt' | 'preview'>} api
   * @param {number} x
   * @param {number} y
   * @returns {{point: PanelPoint, control: Control | undefined, preview: Preview | null} | null}
   */
  function describe(api, x, y) {
    const point = api.pointAt(x, y);
    if (!point) return null;
    const control = point.control;
    const preview = control && control.kind === 'child' ? api.preview(point.gauge, control.position) : null;
    return { point, control, preview };
  }

  /**
   * What the hover line and the tooltip say at the pointer now: the
   * tooltip's lines, or null when it is hidden.
   * @param {Pick<PanelApi, 'pointAt' | 'preview'>} api
   * @param {{x: number, y: number}} at
   * @returns {{hover: string, lines: string[] | null}}
   */
  function texts(api, at) {
    const found = describe(api, at.x, at.y);
    if (!found) return { hover: '', lines: null };
    const { point, control, preview } = found;
    const where = `${point.gauge} ${point.x} ${point.y} (gauge pixel: click ${point.x} ${point.y}; ` +
      `panel pixel ${at.x} ${at.y})`;
    if (!control) return { hover: where, lines: null };
    const title = control.name || `area #${control.position}`;
    const now = preview ? sendsText(preview) : 'takes no click';
    const hover = `${where} · ${title}${control.help ? ` — ${control.help}` : ''} · now: ${now}` +
      (preview && preview.refusal ? ` (${preview.refusal})` : '');
    const lines = [control.help, preview ? `Now: ${now}` : '', preview ? preview.refusal : ''];
    return { hover, lines: [title, ...lines.filter((line) => line)] };
  }

  // The page is touched only where the texts changed or the pointer moved:
  // the state refreshes every frame, and the tooltip is read by a person.
  let shown = '';

  /** @param {string} text what the last press did, or '' */
  function tell(text) {
    pressLine.textContent = text;
    spoken(text);
  }
  /** @param {boolean} moved */
  function show(moved) {
    if (!pointer || !page.api || page.mode === 'idle') return;
    const { hover, lines } = texts(page.api, pointer);
    const key = JSON.stringify([hover, lines]);
    if (key === shown && !moved) return;
    const changed = key !== shown;
    shown = key;
    if (changed) hoverLine.textContent = hover;
    if (!lines) {
      tooltip.hidden = true;
      return;
    }
    if (changed) {
      const [title, ...rows] = lines;
      const name = document.createElement('strong');
      name.textContent = title;
      tooltip.replaceChildren(name, ...rows.map((line) => {
        const row = document.createElement('div');
        row.textContent = line;
        return row;
      }));
    }
    tooltip.hidden = false;
    // Beside the pointer, on its left near the stage's right edge.
    const room = tooltip.parentElement?.clientWidth ?? 0;
    const left = pointer.left + 14 + tooltip.offsetWidth > room
      ? Math.max(0, pointer.left - 10 - tooltip.offsetWidth) : pointer.left + 14;
    tooltip.style.left = `${left}px`;
    tooltip.style.top = `${pointer.top + 18}px`;
  }

  return {
    /**
     * The pointer moved to panel pixel (x, y), at (left, top) in the stage.
     * @param {number} x
     * @param {number} y
     * @param {number} left
     * @param {number} top
     */
    hover(x, y, left, top) {
      pointer = { x, y, left, top };
      show(true);
    },
    leave() {
      pointer = null;
      shown = '';
      tooltip.hidden = true;
      hoverLine.textContent = '';
    },
    // The state moved on: what a press would send may have changed.
    refresh: () => show(false),
    /**
     * Before a press: what the host expects of it. After: say why it sent
     * nothing, when the state tells.
     * @param {AreaHit} hit
     * @param {Pick<PanelApi, 'preview'>} api
     * @returns {PressNote}
     */
    beforePress(hit, api) {
      const control = page.areas.find((a) => a.gauge === hit.gauge && a.position === hit.position);
      return { name: control?.name || `${hit.gauge} area #${hit.position}`,
               preview: api.preview(hit.gauge, hit.position) };
    },
    /** @param {PressNote} note */
    afterPress(note) {
      const text = afterPressText(note);
      if (text !== null) tell(text);
    },
    /** @param {string} text */
    say: tell,
  };
}
