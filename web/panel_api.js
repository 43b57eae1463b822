// The panel's WebAssembly build (tessel-web.js, tessel-web.wasm) in the page:
// the gauges' side modules and the Liberation fonts fetched into its file
// system, its C calls wrapped.

const GAUGE_MODULES = ['Tessel_AP', 'Tessel_FMA', 'Tessel_NAV2'];
const FONT_FILES = ['LiberationMono-Regular.ttf', 'LiberationMono-Bold.ttf',
                    'LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf',
                    'LiberationSans-BoldItalic.ttf'];

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

export async function loadPanel(soundOutput) {
  const module = await globalThis.createTesselPanel({
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  });
  // The platform hands every play of the sound device to this.
  module.tesselSoundOutput = soundOutput;
  module.FS.mkdir('/modules');
  module.FS.mkdir('/fonts');
  await Promise.all([
    ...GAUGE_MODULES.map(async (name) =>
      module.FS.writeFile(`/modules/${name}.wasm`, await fetchBytes(`modules/${name}.wasm`))),
    ...FONT_FILES.map(async (name) =>
      module.FS.writeFile(`/fonts/${name}`, await fetchBytes(`fonts/${name}`))),
  ]);
  return new PanelApi(module);
}

export class PanelApi {
  constructor(module) {
    this.module = module;
    const c = (name, result, args) => module.cwrap(name, result, args);
    this.calls = {
      init: c('web_init', 'string', ['string', 'string']),
      presets: c('web_presets', 'string', []),
      startFlight: c('web_start_flight', 'string', ['string']),
      runFrames: c('web_run_frames', null, ['number']),
      click: c('web_click', 'number', ['number', 'number']),
      areaAt: c('web_area_at', 'string', ['number', 'number']),
      pointAt: c('web_point_at', 'string', ['number', 'number']),
      controlAt: c('web_control_at', 'string', ['string', 'number', 'number']),
      preview: c('web_preview', 'string', ['string', 'number']),
      variable: c('web_variable', 'string', ['string']),
      setLight: c('web_set_light', null, ['number']),
      render: c('web_render', 'number', []),
      width: c('web_picture_width', 'number', []),
      height: c('web_picture_height', 'number', []),
      state: c('web_state', 'string', []),
      areas: c('web_areas', 'string', []),
      playLoad: c('web_play_load', 'string', ['string', 'string']),
      playAdvance: c('web_play_advance', 'number', []),
      playStatus: c('web_play_status', 'string', []),
      runHeldFrames: c('web_run_held_frames', null, ['number']),
      saveFlight: c('web_save_flight', 'string', []),
      restoreFlight: c('web_restore_flight', 'string', ['string']),
      applyVarLine: c('web_apply_var_line', 'string', ['string']),
      textChecks: c('web_text_checks', 'string', []),
    };
    // Told of what reaches the panel through this object, whoever calls:
    // clicked(x, y), framesRan(count), observed(state), restarted().
    this.listener = null;
    const fontProblem = this.calls.init('/modules', '/fonts');
    if (fontProblem) throw new Error(fontProblem);
  }

  presets() { return JSON.parse(this.calls.presets()); }
  // "" when the flight started, else why not.
  startFlight(preset) {
    const error = this.calls.startFlight(preset);
    this.listener?.restarted(); // the old panel has gone even when the new one failed
    return error;
  }
  runFrames(count) {
    this.calls.runFrames(count);
    this.listener?.framesRan(count);
  }
  click(x, y) {
    const took = this.calls.click(x, y) !== 0;
    this.listener?.clicked(x, y);
    return took;
  }
  // Frames of the gauges alone, the aircraft held where it is: no scenario
  // line says that, so a recording under way ends.
  runHeldFrames(count) {
    this.calls.runHeldFrames(count);
    this.listener?.drop('frames ran with the aircraft held');
  }
  // The flight as a file's text.
  saveFlight() { return this.calls.saveFlight(); }
  // {refused: why} and nothing changed, or {error, differences} of the restored panel.
  restoreFlight(text) {
    const result = JSON.parse(this.calls.restoreFlight(text));
    if (!result.refused) this.listener?.restarted();
    return result;
  }
  // {gauge, position, cursor} of the area a click there would reach, or null.
  areaAt(x, y) { return JSON.parse(this.calls.areaAt(x, y)); }
  // {gauge, x, y, control?} at panel pixel (x, y): the gauge pixel there and
  // the control it lies on ({gauge, position, kind, cursor, flags, name,
  // help}), or null off the gauges.
  pointAt(x, y) { return JSON.parse(this.calls.pointAt(x, y)); }
  // The control at a gauge pixel, or null.
  controlAt(gauge, x, y) { return JSON.parse(this.calls.controlAt(gauge, x, y)); }
  // {known, sends, effect, refusal}: what a press on the area would do now.
  preview(gauge, position) { return JSON.parse(this.calls.preview(gauge, position)); }
  // A variable's value by its name, or null.
  variable(name) { return JSON.parse(this.calls.variable(name)); }
  setLight(light) { this.calls.setLight(light); }
  state() {
    const state = JSON.parse(this.calls.state());
    this.listener?.observed(state);
    return state;
  }
  areas() { return JSON.parse(this.calls.areas()); }
  playLoad(text, name) {
    const error = this.calls.playLoad(text, name);
    if (!error) this.listener?.restarted();
    return error;
  }
  playAdvance() { return this.calls.playAdvance() !== 0; }
  playStatus() { return JSON.parse(this.calls.playStatus()); }
  // One `var` line applied as a scenario file's; "" or why not.
  applyVarLine(line) { return this.calls.applyVarLine(line); }
  // [{gauge, lines}]: an `expect text` line for each window as it stands.
  textChecks() { return JSON.parse(this.calls.textChecks()); }

  // The panel as drawn now, as ImageData (a copy: the memory may move).
  picture() {
    const pointer = this.calls.render();
    const width = this.calls.width();
    const height = this.calls.height();
    if (width === 0 || height === 0) return null;
    const bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, pointer, width * height * 4);
    return new ImageData(new Uint8ClampedArray(bytes), width, height);
  }
}
