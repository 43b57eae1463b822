// Controls that explain themselves: under the pointer a tooltip with the
// control's name, the host's help text and what a press would send now
// (the host's preview from the present state); the hover line with the
// gauge pixel (what a scenario's `click` takes) beside the panel pixel;
// and after a press that sends nothing, a short line saying why.

function sendsText(preview) {
  if (!preview.known) return '';
  const sends = preview.sends.map((o) => (o.name ? `${o.line} (${o.name})` : o.line));
  const events = preview.sends.filter((o) => o.kind === 'key');
  let text = events.length ? sends.join(', ') : `no key event${sends.length ? ` (${sends.join(', ')})` : ''}`;
  if (preview.effect) text += `; ${preview.effect}`;
  return text;
}

export function createControlHelp(page, { tooltip, hoverLine, pressLine }) {
  let pointer = null; // {x, y} panel pixel and the page position under the pointer

  // What the pointer is over, from the host; null off the gauges.
  function describe(x, y) {
    const point = page.api.pointAt(x, y);
    if (!point) return null;
    const control = point.control;
    const preview = control && control.kind === 'child' ? page.api.preview(point.gauge, control.position) : null;
    return { point, control, preview };
  }

  // What the hover line and the tooltip say at the pointer now: the
  // tooltip's lines, or null when it is hidden.
  function texts() {
    const found = describe(pointer.x, pointer.y);
    if (!found) return { hover: '', lines: null };
    const { point, control, preview } = found;
    const where = `${point.gauge} ${point.x} ${point.y} (gauge pixel: click ${point.x} ${point.y}; ` +
      `panel pixel ${pointer.x} ${pointer.y})`;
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
  function show(moved) {
    if (!pointer || !page.api || page.mode === 'idle') return;
    const { hover, lines } = texts();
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
    const room = tooltip.parentElement.clientWidth;
    const left = pointer.left + 14 + tooltip.offsetWidth > room
      ? Math.max(0, pointer.left - 10 - tooltip.offsetWidth) : pointer.left + 14;
    tooltip.style.left = `${left}px`;
    tooltip.style.top = `${pointer.top + 18}px`;
  }

  return {
    // The pointer moved to panel pixel (x, y), at (left, top) in the stage.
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
    // Before a press: what the host expects of it. After: say why it sent
    // nothing, when the state tells.
    beforePress(hit) {
      const control = page.areas.find((a) => a.gauge === hit.gauge && a.position === hit.position);
      return { name: control?.name || `${hit.gauge} area #${hit.position}`,
               preview: page.api.preview(hit.gauge, hit.position) };
    },
    afterPress({ name, preview }) {
      if (!preview.known) return;
      if (preview.refusal) pressLine.textContent = `${name} sent nothing: ${preview.refusal}.`;
      else if (!preview.sends.some((o) => o.kind === 'key') && preview.effect) {
        pressLine.textContent = `${name}: ${preview.effect}.`;
      } else pressLine.textContent = '';
    },
    say(text) { pressLine.textContent = text; },
  };
}
