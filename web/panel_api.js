// The panel's WebAssembly build (tessel-web.js, tessel-web.wasm) in the page:
// the gauges' side modules and the Liberation fonts fetched into its file
// system, its C calls wrapped.

/** @import { Area, AreaHit, CArgument, Control, PanelPoint, PanelState, PictureRect, PlayStatus, Preview,
 *            RestoreResult, SoundSink, TesselModule, TextChecks } from './panel_host.js' */

const GAUGE_MODULES = ['Tessel_AP', 'Tessel_FMA', 'Tessel_NAV2'];
const FONT_FILES = ['LiberationMono-Regular.ttf', 'LiberationMono-Bold.ttf',
                    'LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf',
                    'LiberationSans-BoldItalic.ttf'];

/**
 * @param {string} url
 * @returns {Promise<Uint8Array>}
 */
async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

/**
 * The host made, its files fetched and its calls wrapped.
 * @param {SoundSink} soundOutput
 * @returns {Promise<PanelApi>}
 */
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

/**
 * Told of what reaches the panel through the PanelApi, whoever calls.
 * @typedef {object} PanelListener
 * @property {(x: number, y: number) => void} clicked
 * @property {(count: number) => void} framesRan
 * @property {(state: PanelState) => void} observed
 * @property {() => void} restarted
 * @property {(why: string) => void} drop
 */

/** @typedef {('string' | 'number')[]} CArguments */

export class PanelApi {
  /** @param {TesselModule} module */
  constructor(module) {
    this.module = module;
    // The C calls by what they return: a text, a number, nothing.
    const text = (/** @type {string} */ name, /** @type {CArguments} */ args) =>
      /** @type {(...args: CArgument[]) => string} */ (module.cwrap(name, 'string', args));
    const number = (/** @type {string} */ name, /** @type {CArguments} */ args) =>
      /** @type {(...args: CArgument[]) => number} */ (module.cwrap(name, 'number', args));
    const none = (/** @type {string} */ name, /** @type {CArguments} */ args) =>
      /** @type {(...args: CArgument[]) => void} */ (module.cwrap(name, null, args));
    this.calls = {
      init: text('web_init', ['string', 'string']),
      presets: text('web_presets', []),
      startFlight: text('web_start_flight', ['string']),
      runFrames: none('web_run_frames', ['number']),
      click: number('web_click', ['number', 'number']),
      areaAt: text('web_area_at', ['number', 'number']),
      pointAt: text('web_point_at', ['number', 'number']),
      controlAt: text('web_control_at', ['string', 'number', 'number']),
      preview: text('web_preview', ['string', 'number']),
      variable: text('web_variable', ['string']),
      setLight: none('web_set_light', ['number']),
      render: number('web_render', []),
      renderChanged: text('web_render_changed', []),
      pixels: number('web_picture_pixels', []),
      width: number('web_picture_width', []),
      height: number('web_picture_height', []),
      state: text('web_state', []),
      areas: text('web_areas', []),
      playLoad: text('web_play_load', ['string', 'string']),
      playAdvance: number('web_play_advance', []),
      playStatus: text('web_play_status', []),
      runHeldFrames: none('web_run_held_frames', ['number']),
      saveFlight: text('web_save_flight', []),
      restoreFlight: text('web_restore_flight', ['string']),
      applyVarLine: text('web_apply_var_line', ['string']),
      textChecks: text('web_text_checks', []),
    };
    /** @type {PanelListener | null} */
    this.listener = null;
    const fontProblem = this.calls.init('/modules', '/fonts');
    if (fontProblem) throw new Error(fontProblem);
  }

  /** @returns {string[]} */
  presets() { return JSON.parse(this.calls.presets()); }
  /**
   * "" when the flight started, else why not.
   * @param {string} preset
   * @returns {string}
   */
  startFlight(preset) {
    const error = this.calls.startFlight(preset);
    this.listener?.restarted(); // the old panel has gone even when the new one failed
    return error;
  }
  /** @param {number} count */
  runFrames(count) {
    this.calls.runFrames(count);
    this.listener?.framesRan(count);
  }
  /**
   * @param {number} x
   * @param {number} y
   * @returns {boolean} whether a gauge took it
   */
  click(x, y) {
    const took = this.calls.click(x, y) !== 0;
    this.listener?.clicked(x, y);
    return took;
  }
  /**
   * Frames of the gauges alone, the aircraft held where it is: no scenario
   * line says that, so a recording under way ends.
   * @param {number} count
   */
  runHeldFrames(count) {
    this.calls.runHeldFrames(count);
    this.listener?.drop('frames ran with the aircraft held');
  }
  /** @returns {string} the flight as a file's text */
  saveFlight() { return this.calls.saveFlight(); }
  /**
   * Refused (why) and nothing changed, or the restored panel's error and differences.
   * @param {string} text
   * @returns {RestoreResult}
   */
  restoreFlight(text) {
    const result = JSON.parse(this.calls.restoreFlight(text));
    if (!result.refused) this.listener?.restarted();
    return result;
  }
  /**
   * The area a click at panel pixel (x, y) would reach, or null.
   * @param {number} x
   * @param {number} y
   * @returns {AreaHit | null}
   */
  areaAt(x, y) { return JSON.parse(this.calls.areaAt(x, y)); }
  /**
   * The gauge pixel at panel pixel (x, y) and the control it lies on, or
   * null off the gauges.
   * @param {number} x
   * @param {number} y
   * @returns {PanelPoint | null}
   */
  pointAt(x, y) { return JSON.parse(this.calls.pointAt(x, y)); }
  /**
   * The control at a gauge pixel, or null.
   * @param {string} gauge
   * @param {number} x
   * @param {number} y
   * @returns {Control | null}
   */
  controlAt(gauge, x, y) { return JSON.parse(this.calls.controlAt(gauge, x, y)); }
  /**
   * What a press on the area would do now.
   * @param {string} gauge
   * @param {number} position
   * @returns {Preview}
   */
  preview(gauge, position) { return JSON.parse(this.calls.preview(gauge, position)); }
  /**
   * A variable's value by its name, or null.
   * @param {string} name
   * @returns {number | string | null}
   */
  variable(name) { return JSON.parse(this.calls.variable(name)); }
  /** @param {number} light */
  setLight(light) { this.calls.setLight(light); }
  /** @returns {PanelState} */
  state() {
    const state = JSON.parse(this.calls.state());
    this.listener?.observed(state);
    return state;
  }
  /** @returns {Area[]} */
  areas() { return JSON.parse(this.calls.areas()); }
  /**
   * @param {string} text
   * @param {string} name
   * @returns {string} "" when loaded, else why not
   */
  playLoad(text, name) {
    const error = this.calls.playLoad(text, name);
    if (!error) this.listener?.restarted();
    return error;
  }
  /** @returns {boolean} whether the flight plays on */
  playAdvance() { return this.calls.playAdvance() !== 0; }
  /** @returns {PlayStatus} */
  playStatus() { return JSON.parse(this.calls.playStatus()); }
  /**
   * One `var` line applied as a scenario file's; "" or why not.
   * @param {string} line
   * @returns {string}
   */
  applyVarLine(line) { return this.calls.applyVarLine(line); }
  /** @returns {TextChecks[]} an `expect text` line for each window as it stands */
  textChecks() { return JSON.parse(this.calls.textChecks()); }

  /** @returns {ImageData | null} the panel as drawn now (a copy: the memory may move) */
  picture() { return this.copyPicture(this.calls.render()); }
  /**
   * The panel drawn now, again only where a gauge changed: the rectangles
   * of the picture that changed since the last call, in panel pixels, [] when
   * none; the whole picture first after a new flight, a restore or a new
   * size. Read them from pictureBytes().
   * @returns {PictureRect[]}
   */
  changedRects() { return JSON.parse(this.calls.renderChanged()); }
  /** @returns {ImageData | null} the panel as last drawn, not drawn again (a copy) */
  pictureBytes() { return this.copyPicture(this.calls.pixels()); }

  /**
   * @param {number} pointer the picture's first byte in the module's memory
   * @returns {ImageData | null}
   */
  copyPicture(pointer) {
    const width = this.calls.width();
    const height = this.calls.height();
    if (width === 0 || height === 0) return null;
    const bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, pointer, width * height * 4);
    return new ImageData(new Uint8ClampedArray(bytes), width, height);
  }
}
