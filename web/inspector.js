// The inspector beside the panel: the aircraft, the variables (raw and in
// pilot units) and each gauge's elements. Rows are built once and their
// texts changed in place, so that a value can be selected and copied while
// the panel flies.
import { pilotReading } from './pilot_units.js';

/** @import { GaugeState, PanelState, Variable } from './panel_host.js' */

/**
 * Sets a node's text only when it changed: an unchanged node keeps a selection.
 * @param {Node} node
 * @param {string | number} value
 */
function put(node, value) {
  const textValue = String(value);
  if (node.textContent !== textValue) node.textContent = textValue;
}

/**
 * @param {Variable} v
 * @returns {string}
 */
function shownValue(v) {
  if (!v.set) return '(not set)';
  const value = typeof v.value === 'number' ? Number(v.value.toPrecision(10)) : v.value;
  return `${value} ${v.unit}`.trim();
}

/**
 * The value kept under `key`, made and kept the first time it is asked for.
 * @template T
 * @param {Map<string, T>} kept
 * @param {string} key
 * @param {() => T} make
 * @returns {T}
 */
function keptOrMade(kept, key, make) {
  let value = kept.get(key);
  if (value === undefined) {
    value = make();
    kept.set(key, value);
  }
  return value;
}

export class Inspector {
  /**
   * @param {object} elements
   * @param {HTMLElement} elements.aircraft a list of terms
   * @param {HTMLElement} elements.block
   * @param {HTMLTableElement} elements.variables
   * @param {HTMLElement} elements.elements
   */
  constructor({ aircraft, block, variables, elements }) {
    this.aircraft = aircraft;
    this.block = block;
    this.variables = variables;
    this.elements = elements;
    /** @type {Map<string, HTMLElement>} key -> node whose text follows the state */
    this.cells = new Map();
    /** @type {Map<string, HTMLElement[]>} key -> a row's cells: a variable's or an element's */
    this.rows = new Map();
    this.shape = '';        // the element tables' layout the rows were built for
  }

  /**
   * The node kept under `key`, made the first time it is asked for.
   * @param {string} key
   * @param {() => HTMLElement} make
   * @returns {HTMLElement}
   */
  cell(key, make) {
    return keptOrMade(this.cells, key, make);
  }

  /**
   * A row's cells kept under `key`, made the first time they are asked for.
   * @param {string} key
   * @param {() => HTMLElement[]} make
   * @returns {HTMLElement[]}
   */
  rowCells(key, make) {
    return keptOrMade(this.rows, key, make);
  }

  /** @param {PanelState} state */
  update(state) {
    const a = state.aircraft;
    /** @type {[string, string | number][]} */
    const rows = [
      ['flying', a.flying ? 'yes' : 'no'], ['tick', a.tick],
      ['altitude', `${a.altitude_ft.toFixed(0)} ft`], ['heading', `${a.heading_deg.toFixed(1)}°`],
      ['airspeed', `${a.ias_kt.toFixed(1)} kt`], ['vertical speed', `${a.vs_fpm.toFixed(0)} fpm`],
      ['position', `${(a.east_m / 1852).toFixed(2)} nm E, ${(a.north_m / 1852).toFixed(2)} nm N of the threshold`],
      ['on ground', a.on_ground ? 'yes' : 'no'],
      ['LOC / GS captured', `${a.loc_captured ? 'yes' : 'no'} / ${a.gs_captured ? 'yes' : 'no'}`],
    ];
    for (const [name, value] of rows) {
      put(this.cell(`aircraft:${name}`, () => {
        const dt = document.createElement('dt');
        dt.textContent = name;
        const dd = document.createElement('dd');
        this.aircraft.append(dt, dd);
        return dd;
      }), value);
    }
    put(this.block, state.status_block === 'none'
      ? 'no block' : `${state.status_block} (EPR LIM ${state.status_block === 1 ? 'selected' : 'not selected'})`);

    const body = this.variables.tBodies[0];
    for (const v of state.variables) {
      const [raw, pilot] = this.rowCells(`var:${v.token}`, () => {
        const row = body.insertRow();
        row.dataset.name = v.name;
        row.insertCell().textContent = v.token;
        row.insertCell().textContent = v.name;
        return [row.insertCell(), row.insertCell()];
      });
      put(raw, shownValue(v));
      put(pilot, pilotReading(v));
    }

    const shape = state.gauges.map((g) => `${g.name}:${g.elements.map((e) => e.index).join(',')}`).join(';');
    if (shape !== this.shape) this.buildElements(state.gauges, shape);
    for (const gauge of state.gauges) {
      const summary = this.cells.get(`gauge:${gauge.name}`);
      if (summary) put(summary, `${gauge.name}${gauge.running ? '' : ' (not running)'}`);
      for (const element of gauge.elements) {
        const cells = this.rows.get(`element:${gauge.name}:${element.index}`) ?? [];
        const texts = [element.text ?? '', element.color ?? '', element.hidden ? 'yes' : '', element.result ?? ''];
        texts.forEach((value, i) => put(cells[i], value));
      }
    }
  }

  /**
   * @param {GaugeState[]} gauges
   * @param {string} shape
   */
  buildElements(gauges, shape) {
    const open = new Set([...this.elements.querySelectorAll('details[open]')]
      .map((d) => /** @type {HTMLDetailsElement} */ (d).dataset.gauge));
    this.elements.replaceChildren(...gauges.map((gauge) => {
      const details = document.createElement('details');
      details.dataset.gauge = gauge.name;
      details.open = open.has(gauge.name);
      const summary = document.createElement('summary');
      this.cells.set(`gauge:${gauge.name}`, summary);
      const table = document.createElement('table');
      const head = table.createTHead().insertRow();
      for (const title of ['#', 'kind', 'text', 'colour', 'hidden', 'last result']) {
        head.appendChild(document.createElement('th')).textContent = title;
      }
      const body = table.createTBody();
      for (const element of gauge.elements) {
        const row = body.insertRow();
        row.insertCell().textContent = element.index;
        row.insertCell().textContent = element.kind;
        this.rows.set(`element:${gauge.name}:${element.index}`,
                       [row.insertCell(), row.insertCell(), row.insertCell(), row.insertCell()]);
      }
      details.append(summary, table);
      return details;
    }));
    this.shape = shape;
  }
}
