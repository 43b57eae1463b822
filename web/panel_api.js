// The panel's WebAssembly build (tessel-web.js, tessel-web.wasm) in the page:
// the gauges' side modules and the Liberation fonts fetched into its file
// system, its C calls wrapped.

/** @import { Area, AreaHit, CArgument, Control, PanelPoint, PanelState, PictureRect, Preview, RestoreResult,
 *            SoundSink, StreamStatus, TesselModule, TextChecks } from './panel_host.js' */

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
      newFlight: none('web_new_flight', ['string', 'string', 'number']),
      streamFeed: text('web_stream_feed', ['string']),
      streamCheck: text('web_stream_check', ['string', 'number']),
      streamAdvance: number('web_stream_advance', []),
      streamDrain: none('web_stream_drain', []),
      streamStatus: text('web_stream_status', []),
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
      saveFlight: text('web_save_flight', []),
      restoreFlight: text('web_restore_flight', ['string']),
      textChecks: text('web_text_checks', []),
    };
    // The gauges a flight loads, in the panel's order.
    this.gauges = GAUGE_MODULES;
    const fontProblem = this.calls.init('/modules', '/fonts');
    if (fontProblem) throw new Error(fontProblem);
  }

  /** @returns {string[]} */
  presets() { return JSON.parse(this.calls.presets()); }
  /**
   * An empty panel and a new command stream (the host's CommandStream): the
   * click map probed with the aircraft at `preset`; `name` names the
   * stream's lines in problems; with `keepChecks` the stream's checks see
   * what the gauges did since it began.
   * @param {string} preset
   * @param {string} name
   * @param {boolean} keepChecks
   */
  newFlight(preset, name, keepChecks) { this.calls.newFlight(preset, name, keepChecks ? 1 : 0); }
  /**
   * Scenario lines queued on the stream: "" or why not (nothing queued).
   * @param {string} text
   * @returns {string}
   */
  streamFeed(text) { return this.calls.streamFeed(text); }
  /**
   * What streamFeed would say of the lines, queuing nothing: where the
   * stream stands, or as a new stream's first lines.
   * @param {string} text
   * @param {{fresh?: boolean}} [options]
   * @returns {string}
   */
  streamCheck(text, { fresh = false } = {}) { return this.calls.streamCheck(text, fresh ? 1 : 0); }
  /** @returns {boolean} whether a tick passed: the queued commands up to the next tick */
  streamAdvance() { return this.calls.streamAdvance() !== 0; }
  // Every queued command, frames and all.
  streamDrain() { this.calls.streamDrain(); }
  /** @returns {StreamStatus} */
  streamStatus() { return JSON.parse(this.calls.streamStatus()); }
  /** @returns {string} the flight as a file's text */
  saveFlight() { return this.calls.saveFlight(); }
  /**
   * Refused (why) and nothing changed, or the restored panel's error and differences.
   * @param {string} text
   * @returns {RestoreResult}
   */
  restoreFlight(text) { return JSON.parse(this.calls.restoreFlight(text)); }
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
  state() { return JSON.parse(this.calls.state()); }
  /** @returns {Area[]} */
  areas() { return JSON.parse(this.calls.areas()); }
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
