// The live panel page: the gauges drawn at twice their size, clicks handed to
// the host's hit test, the aircraft flying in the simulator's rhythm (18
// frames a second), and what the gauges do shown beside it.
import { loadPanel } from './panel_api.js';
import { SoundOutput } from './sound_output.js';
import { ScenarioRecorder } from './scenario_recorder.js';
import { areaKey, cssCursor, CURSOR_NAMES, drawOverlay, fillAreaTable, prepareAreas, probeText }
  from './area_overlay.js';

const TICK_MS = 1000 / 18;
const BUILT_IN_FLIGHT = 'flight/built_in_flight.scn';
const LOG_LENGTH = 400;

const $ = (id) => document.getElementById(id);
const panelCanvas = $('panel');
const areaCanvas = $('areas');
const picture = document.createElement('canvas');

const page = {
  api: null,
  sound: new SoundOutput(),
  scale: 2,           // canvas pixels per panel pixel
  running: true,
  speed: 1,
  mode: 'idle',       // 'flying': the aircraft and the gauges run; 'playing': the built-in flight
  flightLines: [],
  areas: [],
  lastSent: new Map(), // area key -> observations of its last click on this page
  lastState: null,
  clickMarks: [],
  hovered: null,
  problems: [],
  dirty: true,
};
window.tesselPage = page;

function setStatus(text) { $('status').textContent = text; }

// ---- drawing ------------------------------------------------------------------

function draw() {
  const image = page.api.picture();
  if (!image) return;
  if (picture.width !== image.width || picture.height !== image.height) {
    picture.width = image.width;
    picture.height = image.height;
    panelCanvas.width = areaCanvas.width = image.width * page.scale;
    panelCanvas.height = areaCanvas.height = image.height * page.scale;
  }
  picture.getContext('2d').putImageData(image, 0, 0);
  const context = panelCanvas.getContext('2d');
  context.imageSmoothingEnabled = false;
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
  const overlay = areaCanvas.getContext('2d');
  if ($('overlay').checked) drawOverlay(overlay, page.areas, page.scale, page.hovered);
  else overlay.clearRect(0, 0, areaCanvas.width, areaCanvas.height);
}

// ---- what the panel reports ---------------------------------------------------

function logLine(observation) {
  const item = document.createElement('li');
  const kind = observation.line.split(' ')[0];
  item.className = kind;
  item.textContent = `[${observation.tick}] ${observation.line}` +
    (observation.name ? `  ${observation.name}: ${observation.effect}` : '');
  const log = $('log');
  log.appendChild(item);
  while (log.children.length > LOG_LENGTH) log.firstChild.remove();
  log.scrollTop = log.scrollHeight;
}

function showState(state) {
  page.lastState = state;
  const showCalls = $('calls').checked;
  for (const observation of state.observations) {
    if (observation.line.startsWith('call ') && !showCalls) continue;
    logLine(observation);
  }
  for (const click of state.clicks) {
    page.clickMarks.push({ ...click, at: performance.now() });
    if (click.area >= 0) page.lastSent.set(areaKey(click.gauge, click.area), click.sent);
  }
  if (state.clicks.length && $('overlay').checked) fillAreaTable($('area-rows'), page.areas, page.lastSent);

  const a = state.aircraft;
  const rows = [
    ['flying', a.flying ? 'yes' : 'no'], ['tick', a.tick],
    ['altitude', `${a.altitude_ft.toFixed(0)} ft`], ['heading', `${a.heading_deg.toFixed(1)}°`],
    ['airspeed', `${a.ias_kt.toFixed(1)} kt`], ['vertical speed', `${a.vs_fpm.toFixed(0)} fpm`],
    ['position', `${(a.east_m / 1852).toFixed(2)} nm E, ${(a.north_m / 1852).toFixed(2)} nm N of the threshold`],
    ['on ground', a.on_ground ? 'yes' : 'no'],
    ['LOC / GS captured', `${a.loc_captured ? 'yes' : 'no'} / ${a.gs_captured ? 'yes' : 'no'}`],
  ];
  $('aircraft').replaceChildren(...rows.flatMap(([name, value]) => {
    const dt = document.createElement('dt');
    dt.textContent = name;
    const dd = document.createElement('dd');
    dd.textContent = String(value);
    return [dt, dd];
  }));
  $('block').textContent = state.status_block === 'none'
    ? 'no block' : `${state.status_block} (EPR LIM ${state.status_block === 1 ? 'selected' : 'not selected'})`;

  const variables = $('variables').tBodies[0];
  variables.replaceChildren();
  for (const v of state.variables) {
    const row = variables.insertRow();
    row.insertCell().textContent = v.token;
    row.insertCell().textContent = v.name;
    const value = typeof v.value === 'number' ? Number(v.value.toPrecision(10)) : v.value;
    row.insertCell().textContent = v.set ? `${value} ${v.unit}` : '(not set)';
  }

  const elements = $('elements');
  const open = new Set([...elements.querySelectorAll('details[open]')].map((d) => d.dataset.gauge));
  elements.replaceChildren(...state.gauges.map((gauge) => {
    const details = document.createElement('details');
    details.dataset.gauge = gauge.name;
    details.open = open.has(gauge.name);
    const summary = document.createElement('summary');
    summary.textContent = `${gauge.name}${gauge.running ? '' : ' (not running)'}`;
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    for (const title of ['#', 'kind', 'text', 'colour', 'hidden', 'last result']) {
      head.appendChild(document.createElement('th')).textContent = title;
    }
    const body = table.createTBody();
    for (const element of gauge.elements) {
      const row = body.insertRow();
      for (const text of [element.index, element.kind, element.text ?? '', element.color ?? '',
                          element.hidden ? 'yes' : '', element.result ?? '']) {
        row.insertCell().textContent = String(text);
      }
    }
    details.append(summary, table);
    return details;
  }));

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
  showState(page.api.state());
  if (page.mode === 'playing') {
    const status = page.api.playStatus();
    const text = page.flightLines[status.line - 1] ?? '';
    $('script').textContent = `Built-in flight, line ${status.line}: ${text.trim()}`;
  }
}

// ---- the clock ----------------------------------------------------------------

function tick() {
  if (page.mode === 'playing') {
    if (!page.api.playAdvance()) {
      const status = page.api.playStatus();
      page.mode = 'flying';
      $('script').textContent = status.stopped
        ? `The built-in flight stopped at ${status.stopped}`
        : `The built-in flight has ended: ${status.checks} checks, ${status.failed_checks.length} failed` +
          ' (listed under Problems); the aircraft flies on.';
    }
  } else if (page.mode === 'flying') {
    page.api.runFrames(1);
  }
}

let accumulated = 0;
let last = performance.now();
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

function afterStart() {
  page.areas = prepareAreas(page.api.areas());
  page.lastSent.clear();
  fillAreaTable($('area-rows'), page.areas, page.lastSent);
  $('log').replaceChildren();
  page.dirty = true;
}

// Probing the areas plays their sounds; nobody should hear that.
function quietly(action) {
  page.sound.quiet = true;
  try { return action(); } finally { page.sound.quiet = false; }
}

page.startFlight = (preset) => {
  const error = quietly(() => page.api.startFlight(preset));
  if (error) {
    setStatus(`Cannot start the flight: ${error}`);
    page.mode = 'idle';
    return false;
  }
  page.mode = 'flying';
  $('script').textContent = '';
  setStatus(`Flying from the "${preset}" preset. Click the gauges.`);
  afterStart();
  return true;
};

// A scenario file played on the live panel, its checks included: each
// failed check is listed under Problems.
page.playFlight = (text, name) => {
  const error = quietly(() => page.api.playLoad(text, name));
  if (error) {
    setStatus(`Cannot play ${name}: ${error}`);
    return false;
  }
  page.flightLines = text.split('\n');
  page.mode = 'playing';
  setStatus('Flying the built-in flight: cruise, ILS approach, autoland and rollout.');
  // Its gauges load on its first lines; the click map follows them.
  page.api.playAdvance();
  afterStart();
  return true;
};

page.playBuiltInFlight = async () => {
  const text = await (await fetch(BUILT_IN_FLIGHT)).text();
  return page.playFlight(text, BUILT_IN_FLIGHT);
};

// Frames run by hand (the test's and the Step button's way).
page.step = (count = 1) => {
  for (let i = 0; i < count; i++) tick();
  refresh();
};

// ---- the user's hand ------------------------------------------------------------

function panelPoint(event) {
  const box = panelCanvas.getBoundingClientRect();
  return {
    x: Math.floor((event.clientX - box.left) * panelCanvas.width / box.width / page.scale),
    y: Math.floor((event.clientY - box.top) * panelCanvas.height / box.height / page.scale),
  };
}

panelCanvas.addEventListener('click', (event) => {
  if (!page.api || page.mode === 'idle') return;
  const { x, y } = panelPoint(event);
  page.api.click(x, y);
  page.dirty = true;
  refresh();
});

panelCanvas.addEventListener('mousemove', (event) => {
  if (!page.api) return;
  const { x, y } = panelPoint(event);
  const hit = page.api.areaAt(x, y);
  page.hovered = hit;
  panelCanvas.style.cursor = hit ? cssCursor(page.areas, hit.gauge, hit.position) : 'default';
  const area = hit && page.areas.find((a) => a.gauge === hit.gauge && a.position === hit.position);
  $('hover').textContent = area
    ? `${area.gauge} area #${area.position}, cursor ${area.cursor} (${CURSOR_NAMES[area.cursor] ?? 'host-defined'}), first click sends: ${probeText(area)}`
    : '';
  for (const row of $('area-rows').rows) {
    row.classList.toggle('hovered', !!hit && row.dataset.key === areaKey(hit.gauge, hit.position));
  }
  if ($('overlay').checked) page.dirty = true;
});

$('start').addEventListener('click', () => page.startFlight($('preset').value));
$('play').addEventListener('click', () => page.playBuiltInFlight());
$('run').addEventListener('click', () => {
  page.running = !page.running;
  $('run').textContent = page.running ? 'Pause' : 'Run';
});
$('step').addEventListener('click', () => page.step(1));
$('speed').addEventListener('change', () => { page.speed = Number($('speed').value); });
$('light').addEventListener('input', () => {
  page.api.setLight(Number($('light').value));
  page.dirty = true;
});
$('sound').addEventListener('change', () => {
  if ($('sound').checked) page.sound.enable();
  else page.sound.disable();
});
$('overlay').addEventListener('change', () => {
  $('clickmap').hidden = !$('overlay').checked;
  fillAreaTable($('area-rows'), page.areas, page.lastSent);
  page.dirty = true;
});

// ---- start ------------------------------------------------------------------------

(async () => {
  try {
    page.api = await loadPanel(page.sound);
  } catch (error) {
    setStatus(`The panel could not be loaded: ${error.message}`);
    console.error(error);
    return;
  }
  for (const name of page.api.presets()) {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    $('preset').appendChild(option);
  }
  page.api.listener = page.recorder = new ScenarioRecorder(page, refresh);
  page.startFlight(page.api.presets()[0]);
  page.ready = true;
  requestAnimationFrame(loop);
})();
