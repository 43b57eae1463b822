// The click map: every mouse area of the panel outlined over it, with its
// cursor and what a click on it sends. Two sources, both observed, never
// written by hand: the probe (the area clicked once on a fresh load of its
// gauge at the start of the flight) and the last click made here on this
// page.

/** @import { Area, AreaHit, Observation } from './panel_host.js' */

/** @type {Record<string, string>} */
export const CURSOR_NAMES = {
  '-1': 'none',
  1: 'step: right or lower of a pair',
  2: 'step: left or upper of a pair',
  5: 'push',
};

/**
 * @param {string} gauge
 * @param {number} position
 * @returns {string}
 */
export function areaKey(gauge, position) { return `${gauge}#${position}`; }

/**
 * The areas of each gauge in list order, parents among their children; the
 * children numbered 1, 2, ... across the panel as the overlay labels them.
 * @param {Area[]} areas
 * @returns {Area[]}
 */
export function prepareAreas(areas) {
  const gauges = [...new Set(areas.map((a) => a.gauge))];
  const ordered = [...areas].sort((a, b) =>
    gauges.indexOf(a.gauge) - gauges.indexOf(b.gauge) || a.position - b.position);
  let label = 0;
  for (const area of ordered) {
    if (area.kind === 'child') area.label = ++label;
  }
  return ordered;
}

/**
 * The CSS cursor for a host cursor code. A stepping pair's two halves point
 * away from each other, across or up and down, as the pair lies.
 * @param {Area[]} areas
 * @param {string} gauge
 * @param {number} position
 * @returns {string}
 */
export function cssCursor(areas, gauge, position) {
  const area = areas.find((a) => a.gauge === gauge && a.position === position);
  if (!area) return 'default';
  if (area.cursor === 5) return 'pointer';
  if (area.cursor !== 1 && area.cursor !== 2) return 'default';
  const partner = areas.find((a) => a.gauge === gauge && a.kind === 'child' &&
                              a.cursor === 3 - area.cursor && Math.abs(a.position - position) === 1);
  const across = !partner || Math.abs(partner.x - area.x) >= Math.abs(partner.y - area.y);
  if (across) return area.cursor === 2 ? 'w-resize' : 'e-resize';
  return area.cursor === 2 ? 'n-resize' : 's-resize';
}

/**
 * An observation as the page lists what a click sends: its line, and the
 * key event's name where the aircraft knows it.
 * @param {Observation} observation
 * @returns {string}
 */
export function observationText(observation) {
  return observation.name ? `${observation.line} (${observation.name})` : observation.line;
}

/**
 * @param {Observation[] | undefined} observations
 * @returns {string}
 */
function sends(observations) {
  if (!observations || observations.length === 0) return 'nothing';
  return observations.map(observationText).join(', ');
}

/**
 * What the click map says a first click on the area sent.
 * @param {Area} area
 * @returns {string}
 */
export function probeText(area) {
  if (area.kind === 'parent') return `a region (help id ${area.help_id}): takes no click itself`;
  if (area.probe_error) return `not probed: ${area.probe_error}`;
  if (!area.takes_click) return 'takes no click';
  if (!area.has_callback) return 'no gauge code: a click reaches nothing';
  if (!area.probe) return 'not probed';
  if (!area.probe.reachable) return 'covered by areas before it in the list';
  return sends(area.probe.observations);
}

/**
 * @param {CanvasRenderingContext2D} context
 * @param {Area[]} areas
 * @param {{scale: number, origin: {x: number, y: number}}} drawn canvas pixels per panel pixel, and
 *   the panel pixel at the canvas's corner
 * @param {AreaHit | null} hovered
 */
export function drawOverlay(context, areas, { scale, origin }, hovered) {
  context.clearRect(0, 0, context.canvas.width, context.canvas.height);
  context.font = '11px sans-serif';
  areas.forEach((area) => {
    const on = hovered && hovered.gauge === area.gauge && hovered.position === area.position;
    const x = (area.x - origin.x) * scale;
    const y = (area.y - origin.y) * scale;
    const w = area.width * scale;
    const h = area.height * scale;
    if (area.kind === 'parent') {
      context.setLineDash([4, 3]);
      context.strokeStyle = 'rgba(255, 255, 255, 0.45)';
      context.lineWidth = 1;
      context.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
      context.setLineDash([]);
      return;
    }
    context.fillStyle = on ? 'rgba(255, 220, 0, 0.35)' : 'rgba(0, 200, 255, 0.12)';
    context.fillRect(x, y, w, h);
    context.strokeStyle = area.takes_click ? 'rgba(0, 220, 255, 0.9)' : 'rgba(255, 80, 80, 0.9)';
    context.lineWidth = on ? 2 : 1;
    context.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
    context.fillStyle = 'rgba(0, 0, 0, 0.7)';
    context.fillRect(x + 1, y + 1, 16, 13);
    context.fillStyle = '#fff';
    context.fillText(String(area.label), x + 3, y + 11);
  });
}

/**
 * @param {HTMLTableSectionElement} body
 * @param {Area[]} areas
 * @param {Map<string, Observation[]>} lastSent what the last click on each area sent
 */
export function fillAreaTable(body, areas, lastSent) {
  body.replaceChildren();
  areas.forEach((area) => {
    const row = body.insertRow();
    row.dataset.key = areaKey(area.gauge, area.position);
    const last = lastSent.get(areaKey(area.gauge, area.position));
    const cells = [
      area.label === undefined ? '' : String(area.label),
      `${area.gauge} #${area.position}${area.name ? ` ${area.name}` : ''}${area.kind === 'parent' ? ' (parent)' : ''}`,
      `${area.gauge_x},${area.gauge_y} ${area.width}x${area.height}`,
      `${area.x},${area.y}`,
      `${area.cursor} (${CURSOR_NAMES[area.cursor] ?? 'host-defined'})`,
      area.flags,
      probeText(area),
      last === undefined ? '' : sends(last),
    ];
    for (const text of cells) row.insertCell().textContent = text;
  });
}
