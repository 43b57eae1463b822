// The live panel page: the gauges drawn at the window's crisp scale, clicks
// handed to the host's hit test, the aircraft flying in the simulator's
// rhythm (18 frames a second), its instruments, its approach and what the
// gauges do shown beside it.
import { $ } from './dom.js';
import { AircraftView } from './aircraft_view.js';
import { ApproachMap } from './approach_map.js';
import { EventLog } from './event_log.js';
import { downloadFlight, readFlightFile } from './flight_file.js';
import { Inspector } from './inspector.js';
import { PageLayout } from './page_layout.js';
import { loadPanel } from './panel_api.js';
import { SoundOutput } from './sound_output.js';
import { areaKey, cssCursor, drawOverlay, fillAreaTable, prepareAreas } from './area_overlay.js';
import { fillKeyList, installPanelInput } from './panel_input.js';
import { createControlHelp } from './control_help.js';
import { installScriptApi } from './panel_script_api.js';
import { narrationByLine } from './flight_narration.js';
import { ScenarioRecorder } from './scenario_recorder.js';

/** @import { PanelApi } from './panel_api.js' */
/** @import { Area, AreaHit, Click, Observation, PanelState } from './panel_host.js' */

const TICK_MS = 1000 / 18;
const BUILT_IN_FLIGHT = 'flight/built_in_flight.scn';

const panelCanvas = $('panel', HTMLCanvasElement);
const areaCanvas = $('areas', HTMLCanvasElement);
const picture = document.createElement('canvas');
const overlayBox = $('overlay', HTMLInputElement);
const areaRows = $('area-rows', HTMLTableSectionElement);

// The page's whole state, every field declared here. Tests and the script
// interface read it as window.tesselPage; the object is sealed, so a field
// set anywhere else that is not declared here is an error.
const page = Object.seal({
  // The host in WebAssembly (panel_api.js), once loaded; null before.
  api: /** @type {PanelApi | null} */ (null),
  // True once the panel is loaded and the first flight started.
  ready: false,
  sound: new SoundOutput(),
  // Canvas pixels per panel pixel; follows the window (page_layout.js).
  scale: 2,
  // Frames run on their own (Run) or only when stepped (Pause).
  running: true,
  // Frames per tick of the page's clock: 1 is the simulator's 18 a second.
  speed: 1,
  // 'idle': no flight; 'flying': the aircraft and the gauges run;
  // 'playing': the built-in flight (or another scenario) plays.
  mode: /** @type {'idle' | 'flying' | 'playing'} */ ('idle'),
  // The playing flight's lines, and its comment paragraph for each line.
  flightLines: /** @type {string[]} */ ([]),
  narration: /** @type {string[]} */ ([]),
  // The gauges' mouse areas as the host placed them (area_overlay.js).
  areas: /** @type {Area[]} */ ([]),
  // Area key -> observations of its last click on this page.
  lastSent: /** @type {Map<string, Observation[]>} */ (new Map()),
  // The host's last state (web_panel.cpp's state JSON).
  lastState: /** @type {PanelState | null} */ (null),
  // Where the last clicks landed, for the fading marks: the click, and when.
  clickMarks: /** @type {(Click & {at: number})[]} */ ([]),
  // The area under the pointer, or null.
  hovered: /** @type {AreaHit | null} */ (null),
  // Failed checks and refusals listed under Problems.
  problems: /** @type {string[]} */ ([]),
  // The picture needs drawing again.
  dirty: true,
  // What the page shows beside the panel.
  view: new AircraftView($('view', HTMLCanvasElement)),
  map: new ApproachMap($('map', HTMLCanvasElement)),
  inspector: new Inspector({
    aircraft: $('aircraft'), block: $('block'), variables: $('variables', HTMLTableElement), elements: $('elements'),
  }),
  log: new EventLog({
    list: $('log'), follow: $('log-follow', HTMLInputElement), kind: $('log-kind', HTMLSelectElement),
    gauge: $('log-gauge', HTMLSelectElement), copy: $('log-copy'), exportButton: $('log-export'),
  }),
  layout: new PageLayout({
    main: /** @type {HTMLElement} */ (document.querySelector('main')),
    canvases: [panelCanvas, areaCanvas],
    onChange: (scale) => { page.scale = scale; page.dirty = true; },
  }),
  // Records what the pilot does as scenario lines, once the host is loaded.
  recorder: /** @type {ScenarioRecorder | null} */ (null),
  // What the buttons and the tests do (below).
  startFlight,
  playFlight,
  playBuiltInFlight,
  step,
  saveFlight,
  restoreFlight,
});
window.tesselPage = page;
/** @typedef {typeof page} Page */

/** @param {string} text */
function setStatus(text) { $('status').textContent = text; }

/**
 * What went wrong, in a sentence: an error's message, or whatever was thrown.
 * @param {unknown} error
 * @returns {string}
 */
function errorText(error) {
  return error instanceof Error ? error.message : String(error);
}

// The host, once loaded: nothing calls it before.
function host() {
  if (!page.api) throw new Error('the panel has not loaded');
  return page.api;
}

// ---- drawing ------------------------------------------------------------------

function draw() {
  const image = host().picture();
  if (!image) return;
  if (picture.width !== image.width || picture.height !== image.height) {
    picture.width = image.width;
    picture.height = image.height;
  }
  page.layout.fit(image.width, image.height);
  /** @type {CanvasRenderingContext2D} */ (picture.getContext('2d')).putImageData(image, 0, 0);
  const context = /** @type {CanvasRenderingContext2D} */ (panelCanvas.getContext('2d'));
  // Below one canvas pixel per panel pixel, smoothing keeps the thin strokes.
  context.imageSmoothingEnabled = page.scale < 1;
  context.drawImage(picture, 0, 0, panelCanvas.width, panelCanvas.height);
  // Where the last clicks landed: green when a gauge took them.
  const now = performance.now();
  page.clickMarks = page.clickMarks.filter((mark) => now - mark.at < 600);
  for (const mark of page.clickMarks) {
    const age = (now - mark.at) / 600;
    context.strokeStyle = mark.took ? `rgba(80, 255, 120, ${1 - age})` : `rgba(255, 90, 90, ${1 - age})`;
    context.lineWidth = 2;
    context.beginPath();
    context.arc((mark.x + 0.5) * page.scale, (mark.y + 0.5) * page.scale, 4 + 10 * age, 0, 2 * Math.PI);
    context.stroke();
  }
  const overlay = /** @type {CanvasRenderingContext2D} */ (areaCanvas.getContext('2d'));
  if (overlayBox.checked) drawOverlay(overlay, page.areas, page.scale, page.hovered);
  else overlay.clearRect(0, 0, areaCanvas.width, areaCanvas.height);
}

// ---- what the panel reports ---------------------------------------------------

/**
 * The variables by name: numbers, and the radio's BCD as its "0x..." text.
 * @param {PanelState} state
 * @returns {Record<string, number | string>}
 */
function variablesByName(state) {
  return Object.fromEntries(state.variables.filter((v) => v.set).map((v) => [v.name, v.value]));
}

/** @param {PanelState} state */
function showState(state) {
  page.lastState = state;
  const showCalls = $('calls', HTMLInputElement).checked;
  // What a click sent belongs to the clicked gauge.
  const clickGauges = new Map();
  for (const click of state.clicks) {
    for (const sent of click.sent) clickGauges.set(`${sent.tick}|${sent.line}`, click.gauge);
  }
  page.log.add(state.observations.filter((o) => showCalls || !o.line.startsWith('call ')), clickGauges);
  for (const click of state.clicks) {
    page.clickMarks.push({ ...click, at: performance.now() });
    if (click.area >= 0) page.lastSent.set(areaKey(click.gauge, click.area), click.sent);
  }
  if (state.clicks.length && overlayBox.checked) fillAreaTable(areaRows, page.areas, page.lastSent);

  const byName = variablesByName(state);
  page.view.draw(state, byName);
  page.map.draw(state);
  page.inspector.update(state);

  if (state.problems.length) {
    page.problems.push(...state.problems);
    $('problems').replaceChildren(...page.problems.slice(-50).map((text) => {
      const item = document.createElement('li');
      item.textContent = text;
      return item;
    }));
  }
}

function refresh() {
  draw();
  showState(host().state());
  if (page.mode === 'playing') {
    const status = host().playStatus();
    const text = page.flightLines[status.line - 1] ?? '';
    $('script').textContent = `Built-in flight, line ${status.line}: ${text.trim()}`;
    $('narration').textContent = page.narration[status.line] ?? '';
  }
  help.refresh();
}

// ---- the clock ----------------------------------------------------------------

function tick() {
  if (page.mode === 'playing') {
    if (!host().playAdvance()) {
      const status = host().playStatus();
      page.mode = 'flying';
      $('narration').textContent = '';
      $('script').textContent = status.stopped
        ? `The built-in flight stopped at ${status.stopped}`
        : `The built-in flight has ended: ${status.checks} checks, ${status.failed_checks.length} failed` +
          ' (listed under Problems).';
      setStatus('The built-in flight is over: the panel takes your clicks again.');
      help.say('');
    }
  } else if (page.mode === 'flying') {
    host().runFrames(1);
  }
}

let accumulated = 0;
let last = performance.now();
/** @param {number} now */
function loop(now) {
  const elapsed = Math.min(now - last, 250);
  last = now;
  if (page.running && page.mode !== 'idle') accumulated += elapsed * page.speed;
  let ticks = 0;
  while (accumulated >= TICK_MS && ticks < 200) {
    accumulated -= TICK_MS;
    tick();
    ticks += 1;
  }
  if (ticks > 0 || page.dirty || page.clickMarks.length) {
    page.dirty = false;
    refresh();
  }
  requestAnimationFrame(loop);
}

// ---- starting flights -----------------------------------------------------------

// A new flight, restored one or played file: nothing of the last one's
// script, narration or press notes stays on the page.
function afterStart() {
  $('script').textContent = '';
  $('narration').textContent = '';
  help.say('');
  page.areas = prepareAreas(host().areas());
  page.lastSent.clear();
  fillAreaTable(areaRows, page.areas, page.lastSent);
  page.log.clear();
  page.map.reset();
  page.dirty = true;
}

/**
 * Probing the areas plays their sounds; nobody should hear that.
 * @template T
 * @param {() => T} action
 * @returns {T}
 */
function quietly(action) {
  page.sound.quiet = true;
  try { return action(); } finally { page.sound.quiet = false; }
}

/**
 * @param {string} preset
 * @returns {boolean} whether the flight started
 */
function startFlight(preset) {
  const error = quietly(() => host().startFlight(preset));
  if (error) {
    setStatus(`Cannot start the flight: ${error}`);
    page.mode = 'idle';
    return false;
  }
  page.mode = 'flying';
  $('preset', HTMLSelectElement).value = preset;
  setStatus(`Flying from the "${preset}" preset. Click the gauges.`);
  afterStart();
  return true;
}

/**
 * A scenario file played on the live panel, its checks included: each
 * failed check is listed under Problems.
 * @param {string} text
 * @param {string} name
 * @returns {boolean} whether it plays
 */
function playFlight(text, name) {
  const error = quietly(() => host().playLoad(text, name));
  if (error) {
    setStatus(`Cannot play ${name}: ${error}`);
    return false;
  }
  page.flightLines = text.split('\n');
  page.narration = narrationByLine(text);
  page.mode = 'playing';
  setStatus('Flying the built-in flight: cruise, ILS approach, autoland and rollout. ' +
            'Your clicks are held off while it plays.');
  // Its gauges load on its first lines; the click map follows them.
  host().playAdvance();
  afterStart();
  return true;
}

/** @returns {Promise<boolean>} */
async function playBuiltInFlight() {
  const text = await (await fetch(BUILT_IN_FLIGHT)).text();
  return page.playFlight(text, BUILT_IN_FLIGHT);
}

/**
 * Frames run by hand (the test's and the Step button's way).
 * @param {number} [count]
 */
function step(count = 1) {
  for (let i = 0; i < count; i++) tick();
  refresh();
}

// ---- saved flights ------------------------------------------------------------------

/** @returns {string} the flight's file */
function saveFlight() {
  const text = host().saveFlight();
  downloadFlight(text, page.lastState?.aircraft.tick ?? 0);
  setStatus(`Flight saved at tick ${page.lastState?.aircraft.tick ?? 0}.`);
  return text;
}

/**
 * A saved flight's text in place of this flight; a file that does not read
 * is refused and this flight goes on. True when restored.
 * @param {string} text
 * @param {string} [name]
 * @returns {boolean}
 */
function restoreFlight(text, name = 'the file') {
  const result = quietly(() => host().restoreFlight(text));
  if (result.refused) {
    setStatus(`Cannot restore ${name}: ${result.refused}. The flight goes on.`);
    return false;
  }
  if (result.error) {
    setStatus(`Restoring ${name} left the panel without its gauges: ${result.error}`);
    page.mode = 'idle';
    return false;
  }
  page.mode = 'flying';
  afterStart();
  const differences = result.differences ?? [];
  const listed = differences.slice(0, 8).join('; ') +
    (differences.length > 8 ? ` and ${differences.length - 8} more` : '');
  const kept = differences.length
    ? ` What lives only inside the gauges came back otherwise: ${listed}.` : '';
  setStatus(`Flight restored from ${name}.${kept}`);
  return true;
}

// ---- the user's hand ------------------------------------------------------------

/**
 * The panel pixel under a mouse event.
 * @param {MouseEvent} event
 * @returns {{x: number, y: number}}
 */
function panelPoint(event) {
  const box = panelCanvas.getBoundingClientRect();
  return {
    x: Math.floor((event.clientX - box.left) * panelCanvas.width / box.width / page.scale),
    y: Math.floor((event.clientY - box.top) * panelCanvas.height / box.height / page.scale),
  };
}

const help = createControlHelp(page, { tooltip: $('tooltip'), hoverLine: $('hover'), pressLine: $('press') });
installPanelInput(page, panelCanvas, { panelPoint, refresh, explain: help });
installScriptApi(page, panelCanvas);
fillKeyList($('keys'));

panelCanvas.addEventListener('mousemove', (event) => {
  if (!page.api) return;
  const { x, y } = panelPoint(event);
  const hit = page.api.areaAt(x, y);
  page.hovered = hit;
  panelCanvas.style.cursor = hit ? cssCursor(page.areas, hit.gauge, hit.position) : 'default';
  const stage = $('stage').getBoundingClientRect();
  help.hover(x, y, event.clientX - stage.left, event.clientY - stage.top);
  for (const row of areaRows.rows) {
    row.classList.toggle('hovered', !!hit && row.dataset.key === areaKey(hit.gauge, hit.position));
  }
  if (overlayBox.checked) page.dirty = true;
});
panelCanvas.addEventListener('mouseleave', () => help.leave());

$('start').addEventListener('click', () => page.startFlight($('preset', HTMLSelectElement).value));
$('play').addEventListener('click', () => page.playBuiltInFlight());
$('run').addEventListener('click', () => {
  page.running = !page.running;
  $('run').textContent = page.running ? 'Pause' : 'Run';
});
$('step').addEventListener('click', () => page.step(1));
$('save').addEventListener('click', () => page.saveFlight());
const restoreInput = $('restore', HTMLInputElement);
restoreInput.addEventListener('change', async () => {
  const file = restoreInput.files?.[0];
  restoreInput.value = '';
  if (!file) return;
  try {
    page.restoreFlight(await readFlightFile(file), file.name);
  } catch (error) {
    setStatus(`Cannot restore ${file.name}: ${errorText(error)}. The flight goes on.`);
  }
});
$('speed').addEventListener('change', () => { page.speed = Number($('speed', HTMLSelectElement).value); });
$('light').addEventListener('input', () => {
  host().setLight(Number($('light', HTMLInputElement).value));
  page.dirty = true;
});
$('sound').addEventListener('change', () => {
  if ($('sound', HTMLInputElement).checked) page.sound.enable();
  else page.sound.disable();
});
overlayBox.addEventListener('change', () => {
  $('clickmap').hidden = !overlayBox.checked;
  fillAreaTable(areaRows, page.areas, page.lastSent);
  page.dirty = true;
});

// ---- start ------------------------------------------------------------------------

// The page takes its final layout now, from the picture size the page
// declares, rather than move when the host's first picture arrives.
page.layout.fit(Number(panelCanvas.dataset.pictureWidth), Number(panelCanvas.dataset.pictureHeight));

(async () => {
  try {
    page.api = await loadPanel(page.sound);
  } catch (error) {
    setStatus(`The panel could not be loaded: ${errorText(error)}`);
    console.error(error);
    return;
  }
  const api = page.api;
  for (const name of api.presets()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    $('preset').appendChild(option);
  }
  api.listener = page.recorder = new ScenarioRecorder(page, refresh);
  page.startFlight(api.presets()[0]);
  page.ready = true;
  /** @type {HTMLElement} */ (document.querySelector('main')).classList.add('flying');
  requestAnimationFrame(loop);
})();
