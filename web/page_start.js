// The page laid out before the rest of it arrives: the views the address
// chooses (the others taken out of the page), the gauge it shows alone if
// it names one, and their places for this window, from the panel picture's
// size and the gauges' placements that index.html declares, so that the
// page shows at once where it will stay. panel.js, which comes later with
// the host, builds the views in the places made here.
import { $ } from './dom.js';
import { PageLayout } from './page_layout.js';
import { VIEWS, ViewsLayout, chosenGauge, chosenViews, removeUnchosen } from './page_views.js';
import { cropFor } from './panel_geometry.js';

/** @import { Placement } from './panel_host.js' */

// Read before a page without the panel takes its canvas away.
const declared = $('panel').dataset;
export const pictureSize = { width: Number(declared.pictureWidth), height: Number(declared.pictureHeight) };
/** @type {Placement[]} */
export const placements = JSON.parse(declared.gauges ?? '[]');

export const chosen = chosenViews(location.search);
if (chosen.views) removeUnchosen(document, chosen.views);
/** The views this page shows. */
export const shown = chosen.views ?? VIEWS;
/** The gauge the panel shows alone ('' for all of it), and a name it does not have. */
export const gauge = chosenGauge(location.search, placements.map((p) => p.gauge));
/** What the panel's canvas shows of its picture, as laid out here. */
export const crop = cropFor(placements, gauge.gauge, pictureSize) ?? { x: 0, y: 0, ...pictureSize };

// The full-screen button where the browser offers it (full_screen.js), in
// the header before it is first laid out.
$('fullscreen').hidden = !document.fullscreenEnabled;

const main = /** @type {HTMLElement} */ (document.querySelector('main'));
const panelCanvases = shown.includes('panel') ? [$('panel', HTMLCanvasElement), $('areas', HTMLCanvasElement)] : [];
/** @type {Record<string, HTMLCanvasElement>} */
const drawn = {};
if (shown.includes('instruments')) drawn.instruments = $('view', HTMLCanvasElement);
if (shown.includes('map')) drawn.map = $('map', HTMLCanvasElement);

/** The panel's scale as laid out, and who is told of a new one (the panel view, once there). */
export const panelScale = { scale: 0, onChange: (/** @type {number} */ scale) => { void scale; } };
const rescaled = (/** @type {number} */ scale) => {
  panelScale.scale = scale;
  panelScale.onChange(scale);
};
export const layout = chosen.views
  ? new ViewsLayout({ main, views: chosen.views, panelCanvases, drawn, onChange: rescaled, fill: !!gauge.gauge })
  : new PageLayout({ main, canvases: panelCanvases, onChange: rescaled });
layout.fit(crop.width, crop.height);
