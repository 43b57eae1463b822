// window.tesselPanel: a small scripting interface for tests and tinkerers
// (the README documents it). Positions are CSS pixels from the window's
// top left corner, as a mouse event's clientX and clientY, and follow the
// canvas wherever the page lays it out, at whatever scale it draws and
// whatever part of the panel it shows.
import { pageAt, within } from './panel_geometry.js';

/** @import { PanelState } from './panel_host.js' */
/** @import { PanelApi } from './panel_api.js' */
/** @import { Rect } from './panel_geometry.js' */

/**
 * @typedef {object} ScriptApi
 * @property {(name: string) => number | string | null} variable
 *   a variable's value by its name (as the inspector lists it), or null
 * @property {(gauge: string) => {x: number, y: number, scale: number} | null} gaugeBox
 *   where the gauge's pixel (0,0) lies, and CSS pixels per gauge pixel; null
 *   for a gauge not shown
 * @property {(gauge: string, x: number, y: number) => {name: string, help: string} | null} control
 *   the control at a gauge pixel, or null
 */

/**
 * @param {{api: PanelApi | null, lastState: PanelState | null, crop: Rect}} page
 * @param {HTMLCanvasElement} canvas the panel
 */
export function installScriptApi(page, canvas) {
  window.tesselPanel = {
    // A variable's value by its name (as the inspector lists it), or null.
    variable(name) {
      return page.api ? page.api.variable(String(name)) : null;
    },
    // Where the gauge's pixel (0,0) lies, and CSS pixels per gauge pixel;
    // null for a gauge not shown (not on the panel, or not the one shown alone).
    gaugeBox(gauge) {
      const placement = page.lastState && page.lastState.layout.find((p) => p.gauge === gauge);
      const crop = page.crop;
      if (!placement || !within(placement, crop) || canvas.width === 0) return null;
      const box = canvas.getBoundingClientRect();
      const corner = pageAt({ box, crop }, placement);
      return { ...corner, scale: box.width / crop.width };
    },
    // {name, help} of the control at a gauge pixel, or null.
    control(gauge, x, y) {
      const control = page.api ? page.api.controlAt(String(gauge), Math.floor(x), Math.floor(y)) : null;
      return control ? { name: control.name, help: control.help } : null;
    },
  };
}
