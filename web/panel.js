// The live panel page: one flight (flight_core.js) and the views around it.
// The panel view draws the gauges and takes the pilot's hands; beside it
// the aircraft's instruments, its approach, the inspector, the log and the
// recorder, each told of every frame. The page's address may choose some
// of them (page_views.js), and a gauge the panel shows alone; each works
// without the others. The header's controls start, play, pause, step, save
// and restore the flight through the core, and put the page in full
// screen; the screen is kept awake while the flight runs.
import { $ } from './dom.js';
import { AircraftView, whenRelaid } from './aircraft_view.js';
import { Announcer } from './announcer.js';
import { ApproachMap } from './approach_map.js';
import { EventLog } from './event_log.js';
import { FlightCore } from './flight_core.js';
import { FlightLink, sharedFlight } from './flight_link.js';
import { offerOtherScreens } from './other_screens.js';
import { downloadFlight, readFlightFile } from './flight_file.js';
import { installFullScreen } from './full_screen.js';
import { Inspector } from './inspector.js';
import { VIEWS } from './page_views.js';
import { chosen, crop, gauge, layout, panelScale, pictureSize, placements, shown } from './page_start.js';
import { PanelView } from './panel_view.js';
import { Paced } from './paced.js';
import { loadPanel } from './panel_api.js';
import { SoundOutput } from './sound_output.js';
import { fillKeyList } from './panel_input.js';
import { installScriptApi } from './panel_script_api.js';
import { narrationByLine } from './flight_narration.js';
import { ScenarioRecorder } from './scenario_recorder.js';
import { SpokenChanges } from './spoken_changes.js';
import { ScreenAwake } from './screen_awake.js';

/** @import { CoreFrame } from './flight_core.js' */
/** @import { PanelState } from './panel_host.js' */

const BUILT_IN_FLIGHT = 'flight/built_in_flight.scn';

/**
 * The view made when the page shows it, else null.
 * @template T
 * @param {string} name
 * @param {() => T} make
 * @returns {T | null}
 */
const viewIf = (name, make) => shown.includes(name) ? make() : null;

const sound = new SoundOutput();
const announcer = new Announcer($('announcements'), $('announce', HTMLInputElement));
const panelView = viewIf('panel', () => new PanelView({
  stage: $('stage'), panel: $('panel', HTMLCanvasElement), overlay: $('areas', HTMLCanvasElement),
  overlayBox: $('overlay', HTMLInputElement), areaRows: $('area-rows', HTMLTableSectionElement),
  areaTable: $('clickmap'),
  tooltip: $('tooltip'), hoverLine: $('hover'), pressLine: $('press'), controls: $('panel-controls'),
}, {
  gauge: gauge.gauge, picture: pictureSize, crop, relay: (again) => layout.fit(again.width, again.height),
}, (text) => announcer.say('press', text)));
const spokenChanges = new SpokenChanges(announcer, () => panelView?.access.focusedWindow ?? null);
const instruments = viewIf('instruments', () => new AircraftView($('view', HTMLCanvasElement)));
const map = viewIf('map', () => new ApproachMap($('map', HTMLCanvasElement)));
const inspector = viewIf('inspector', () => new Inspector({
  aircraft: $('aircraft'), block: $('block'), variables: $('variables', HTMLTableElement), elements: $('elements'),
}));
// The inspector's table is read, not watched: four times a second while
// the flight runs, each frame when stepped by hand.
const INSPECTED_EVERY_MS = 250;
const inspected = inspector && new Paced((/** @type {PanelState} */ state) => inspector.update(state),
                                         INSPECTED_EVERY_MS);
const log = viewIf('log', () => new EventLog({
  list: $('log'), follow: $('log-follow', HTMLInputElement), kind: $('log-kind', HTMLSelectElement),
  gauge: $('log-gauge', HTMLSelectElement), copy: $('log-copy'), exportButton: $('log-export'),
}));
if (panelView) {
  panelScale.onChange = (scale) => panelView.rescale(scale);
  panelView.rescale(panelScale.scale);
}

// The page as tests and the script interface see it (window.tesselPage):
// the flight's state read through the core, the page's actions. Sealed, so
// that a field set anywhere else that is not declared here is an error.
const page = Object.seal({
  // The flight, once the host has loaded; null before.
  core: /** @type {FlightCore | null} */ (null),
  get api() { return page.core && page.core.api; },
  get mode() { return page.core ? page.core.mode : 'idle'; },
  get running() { return page.core ? page.core.running : true; },
  get lastState() { return page.core && page.core.lastState; },
  get scale() { return panelView ? panelView.scale : 1; },
  get areas() { return panelView ? panelView.areas : []; },
  // What the panel's canvas shows of its picture, in panel pixels.
  get crop() { return panelView ? panelView.crop : crop; },
  // Whether the screen is kept awake: 'held', 'released' or 'unavailable'.
  get awake() { return awake.state; },
  // The instruments and the map, for the tests of what they show.
  view: instruments,
  map,
  // True once the panel is loaded and the first flight started.
  ready: false,
  // True when the page joined its server's shared flight.
  shared: false,
  sound,
  // The playing flight's lines, and its comment paragraph for each line.
  flightLines: /** @type {string[]} */ ([]),
  narration: /** @type {string[]} */ ([]),
  // Failed checks and refusals listed under Problems.
  problems: /** @type {string[]} */ ([]),
  recorder: /** @type {ScenarioRecorder | null} */ (null),
  // What the live region said, oldest first.
  get announced() { return announcer.said; },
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
 * A note after what the status line says now.
 * @param {string} text
 */
function addStatus(text) {
  const line = $('status');
  line.textContent = line.textContent ? `${line.textContent} ${text}` : text;
}

// What the address asked for and the page does not have, said after the
// first flight's own line.
function sayAddressProblems() {
  if (chosen.unknown.length) addStatus(`No view named ${chosen.unknown.join(', ')}: the views are ${VIEWS.join(', ')}.`);
  if (gauge.unknown) {
    addStatus(`No gauge named ${gauge.unknown}: the panel shows all of its gauges, ` +
              `${placements.map((p) => p.gauge).join(', ')}.`);
  }
}

/**
 * What went wrong, in a sentence: an error's message, or whatever was thrown.
 * @param {unknown} error
 * @returns {string}
 */
function errorText(error) {
  return error instanceof Error ? error.message : String(error);
}

// The flight, once loaded: nothing calls it before.
function flight() {
  if (!page.core) throw new Error('the panel has not loaded');
  return page.core;
}

/**
 * Probing the areas plays their sounds; nobody should hear that.
 * @template T
 * @param {() => T} action
 * @returns {T}
 */
function quietly(action) {
  sound.quiet = true;
  try { return action(); } finally { sound.quiet = false; }
}

// ---- what each frame shows ------------------------------------------------------

/**
 * The variables by name: numbers, and the radio's BCD as its "0x..." text.
 * @param {PanelState} state
 * @returns {Record<string, number | string>}
 */
function variablesByName(state) {
  return Object.fromEntries(state.variables.filter((v) => v.set).map((v) => [v.name, v.value]));
}

/** @param {CoreFrame} frame */
function showFrame({ state, played, ended }) {
  if (log) {
    const showCalls = $('calls', HTMLInputElement).checked;
    // What a click sent belongs to the clicked gauge.
    const clickGauges = new Map();
    for (const click of state.clicks) {
      for (const sent of click.sent) clickGauges.set(`${sent.tick}|${sent.line}`, click.gauge);
    }
    log.add(state.observations.filter((o) => showCalls || !o.line.startsWith('call ')), clickGauges);
  }
  instruments?.draw(state, variablesByName(state));
  map?.draw(state);
  inspected?.offer(state, !page.running);
  if (state.problems.length) {
    page.problems.push(...state.problems);
    document.getElementById('problems')?.replaceChildren(...page.problems.slice(-50).map((text) => {
      const item = document.createElement('li');
      item.textContent = text;
      return item;
    }));
  }
  spokenChanges.frame(state);
  if (played && !ended) {
    const text = page.flightLines[played.line - 1] ?? '';
    $('script').textContent = `Built-in flight, line ${played.line}: ${text.trim()}`;
    narrate(page.narration[played.line] ?? '');
  } else if (played) {
    narrate('');
    $('script').textContent = played.stopped
      ? `The built-in flight stopped at ${played.stopped}`
      : `The built-in flight has ended: ${played.checks} checks, ${played.failed_checks.length} failed` +
        ' (listed under Problems).';
    setStatus('The built-in flight is over: the panel takes your clicks again.');
    announcer.say('status', 'The built-in flight is over.');
    panelView?.help.say('');
  }
}

/**
 * The built-in flight's paragraph for the line it plays, said when it is a new one.
 * @param {string} text
 */
function narrate(text) {
  const narration = $('narration');
  if (narration.textContent === text) return;
  narration.textContent = text;
  announcer.say('narration', text);
}

// A new flight, restored one or played file: nothing of the last one's
// script, narration, log or track stays on the page, and nothing of it is
// still to be said.
function afterStart() {
  $('script').textContent = '';
  $('narration').textContent = '';
  announcer.clear();
  log?.clear();
  map?.reset();
}

// ---- the header's actions -----------------------------------------------------------

/**
 * @param {string} preset
 * @returns {boolean} whether the flight started
 */
function startFlight(preset) {
  const error = flight().newFlight(preset);
  if (error) {
    setStatus(`Cannot start the flight: ${error}`);
    return false;
  }
  $('preset', HTMLSelectElement).value = preset;
  setStatus(`Flying from the "${preset}" preset. Click the gauges.`);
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
  const error = flight().play(text, name);
  if (error) {
    setStatus(`Cannot play ${name}: ${error}`);
    return false;
  }
  setStatus('Flying the built-in flight: cruise, ILS approach, autoland and rollout. ' +
            'Your clicks are held off while it plays.');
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
function step(count = 1) { flight().step(count); }

/** @returns {string} the flight's file */
function saveFlight() {
  const text = flight().api.saveFlight();
  const tick = page.lastState?.aircraft.tick ?? 0;
  downloadFlight(text, tick);
  setStatus(`Flight saved at tick ${tick}.`);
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
  if (flight().relay) {
    // Every page of the shared flight restores it (or refuses it) in its turn.
    flight().restore(text);
    setStatus(`Restoring ${name} on every page of this flight.`);
    return true;
  }
  const result = flight().restore(text);
  if (result.refused) {
    setStatus(`Cannot restore ${name}: ${result.refused}. The flight goes on.`);
    return false;
  }
  if (result.error) {
    setStatus(`Restoring ${name} left the panel without its gauges: ${result.error}`);
    return false;
  }
  const differences = result.differences ?? [];
  const listed = differences.slice(0, 8).join('; ') +
    (differences.length > 8 ? ` and ${differences.length - 8} more` : '');
  const kept = differences.length
    ? ` What lives only inside the gauges came back otherwise: ${listed}.` : '';
  setStatus(`Flight restored from ${name}.${kept}`);
  return true;
}

// ---- the header's controls --------------------------------------------------------

if (panelView) {
  installScriptApi(page, panelView.elements.panel);
  fillKeyList($('keys'));
}
const awake = new ScreenAwake(navigator.wakeLock, addStatus);
document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') awake.shown(); });
installFullScreen($('fullscreen', HTMLButtonElement), setStatus);

$('start').addEventListener('click', () => page.startFlight($('preset', HTMLSelectElement).value));
$('play').addEventListener('click', () => page.playBuiltInFlight());
$('run').addEventListener('click', () => {
  const core = flight();
  core.running = !core.running;
  showClock();
});

// The clock as the header shows it, a shared flight's changes from any
// page; the screen kept awake while it runs.
function showClock() {
  const core = flight();
  $('run').textContent = core.running ? 'Pause' : 'Run';
  $('speed', HTMLSelectElement).value = String(core.speed);
  awake.want(core.running);
}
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
$('speed').addEventListener('change', () => { flight().speed = Number($('speed', HTMLSelectElement).value); });
$('light').addEventListener('input', () => {
  const core = flight();
  core.api.setLight(Number($('light', HTMLInputElement).value));
  core.changed = true;
});
$('sound').addEventListener('change', () => {
  if ($('sound', HTMLInputElement).checked) sound.enable();
  else sound.disable();
});

// ---- start ------------------------------------------------------------------------

/**
 * Joins the flight of the server the page came from, where it shares one:
 * the flight so far at once, and every entry after as it comes. True when
 * joined; a page of a plain static server flies alone.
 * @param {FlightCore} core
 * @returns {Promise<boolean>}
 */
async function joinSharedFlight(core) {
  const sharing = await sharedFlight();
  if (!sharing) return false;
  const link = new FlightLink(sharing.address, {
    welcome(entries, clock) {
      core.share(link, entries, clock);
      showClock();
      // The first page of a server starts its flight.
      if (!entries.length) page.startFlight(core.api.presets()[0]);
    },
    entry: (entry) => core.receive(entry),
    clock(clock) {
      core.clock = clock;
      showClock();
    },
    refused: (reason) => setStatus(`The shared flight refused this page's message: ${reason}.`),
    connection(connected) {
      setStatus(connected ? 'Back in the shared flight: it has caught up.'
        : 'The line to the shared flight is lost: trying again. Presses meanwhile go nowhere.');
    },
  });
  core.onSharedProblem = (text) => setStatus(`The shared flight: ${text}.`);
  const joined = await link.connect();
  page.shared = joined;
  if (joined) offerOtherScreens($('screens', HTMLButtonElement), $('pairing', HTMLDialogElement), sharing.paired);
  return joined;
}

(async () => {
  let core;
  try {
    core = new FlightCore(await loadPanel(sound), { quietly });
  } catch (error) {
    setStatus(`The panel could not be loaded: ${errorText(error)}`);
    console.error(error);
    return;
  }
  page.core = core;
  for (const name of core.api.presets()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    $('preset').appendChild(option);
  }
  panelView?.mount(core);
  core.onFrame(showFrame);
  // A new flight, from this page or another of a shared flight: nothing of
  // the last one stays; a played file's lines come right after its start.
  let playedLinesNext = false;
  core.onCommand((entry) => {
    if ('restart' in entry) {
      spokenChanges.restart();
      afterStart();
      playedLinesNext = entry.restart === 'play';
    } else if (playedLinesNext) {
      playedLinesNext = false;
      page.flightLines = entry.lines;
      page.narration = narrationByLine(entry.lines.join('\n'));
    }
  });
  whenRelaid(() => { core.changed = true; });
  if (shown.includes('recorder')) page.recorder = new ScenarioRecorder(core, () => $('preset', HTMLSelectElement).value);
  if (!await joinSharedFlight(core)) page.startFlight(core.api.presets()[0]);
  sayAddressProblems();
  page.ready = true;
  /** @type {HTMLElement} */ (document.querySelector('main')).classList.add('flying');
  core.start();
  awake.want(core.running);
})();
