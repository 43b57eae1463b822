// The host in WebAssembly as the page sees it: the Emscripten module that
// tessel-web.js makes (createTesselPanel), and the JSON its web_* calls
// return (web/src/web_exports.cpp, web/src/web_panel.cpp). Types only: the
// checker reads this file, the browser never loads it.

/** One sound play as the platform hands it over (platform/wasm/web_audio_output.js). */
export interface SoundFormat {
  name: string;
  channels: number;
  samplesPerSecond: number;
  bitsPerSample: number;
}

/** What the platform calls on Module.tesselSoundOutput. */
export interface SoundSink {
  play(buffer: number, format: SoundFormat, bytes: Uint8Array, position: number, looping: boolean): void;
  stop(buffer: number): void;
}

/** The types cwrap converts between. */
export type CType = 'string' | 'number' | null;
export type CArgument = string | number;

/** The module tessel-web.js builds: its file system, its memory, its C calls. */
export interface TesselModule {
  FS: {
    mkdir(path: string): void;
    writeFile(path: string, data: Uint8Array | string): void;
  };
  HEAPU8: Uint8Array;
  cwrap(name: string, result: CType, args: ('string' | 'number')[]): (...args: CArgument[]) => unknown;
  tesselSoundOutput?: SoundSink;
}

export interface ModuleOptions {
  print(text: string): void;
  printErr(text: string): void;
}

/** Something that happened, as the panel's observation log says it. */
export interface Observation {
  line: string;
  tick: number;
  kind?: 'key' | 'sound' | 'message' | 'call';
  /** key events */
  id?: string;
  param?: number;
  name?: string;
  effect?: string;
  sent_by?: string;
  /** sounds */
  resource?: string;
  /** messages */
  caption?: string;
  text?: string;
  /** element calls */
  gauge?: string;
  service?: string;
  element?: number;
}

/** A variable as the inspector lists it: a real, or a packed one's "0x..." bytes. */
export interface Variable {
  token: string;
  name: string;
  unit: string;
  set: boolean;
  value: number | string;
}

export interface Click {
  x: number;
  y: number;
  took: boolean;
  gauge: string;
  area: number;
  sent: Observation[];
}

export interface Aircraft {
  flying: boolean;
  tick: number;
  east_m: number;
  north_m: number;
  altitude_ft: number;
  heading_deg: number;
  ias_kt: number;
  vs_fpm: number;
  turn_rate_dps: number;
  on_ground: boolean;
  loc_captured: boolean;
  gs_captured: boolean;
}

export interface Airfield {
  runway_course_deg: number;
  elevation_ft: number;
  localizer_past_threshold_m: number;
  glide_point_past_threshold_m: number;
  glide_path_deg: number;
  ils_frequency: string;
}

/** web_render_changed: a rectangle of the panel picture, [x, y, width, height] in panel pixels. */
export type PictureRect = [number, number, number, number];

/** A gauge's place on the panel, in panel pixels. */
export interface Placement {
  gauge: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Element {
  index: string;
  /** the element's declared name ("HeadingWindow"), where the host knows it */
  name?: string;
  kind: string;
  x: number;
  y: number;
  hidden: boolean;
  text?: string;
  color?: string;
  result?: number;
}

export interface GaugeState {
  name: string;
  running: boolean;
  elements: Element[];
}

/** web_state: the panel after the frames run since the last call. */
export interface PanelState {
  observations: Observation[];
  problems: string[];
  clicks: Click[];
  variables: Variable[];
  aircraft: Aircraft;
  airfield: Airfield;
  status_block: number | 'none';
  layout: Placement[];
  gauges: GaugeState[];
}

/** What clicking an area did on a fresh load of its gauge. */
export interface AreaProbe {
  reachable: boolean;
  callback_ran: boolean;
  observations: Observation[];
}

/** A mouse area as the host placed it (web_areas); `label` is the page's own. */
export interface Area {
  kind: 'parent' | 'child';
  gauge: string;
  position: number;
  x: number;
  y: number;
  width: number;
  height: number;
  cursor: number;
  gauge_x: number;
  gauge_y: number;
  help_id: string;
  flags: string;
  name: string;
  help: string;
  takes_click: boolean;
  has_callback: boolean;
  probe?: AreaProbe;
  probe_error?: string;
  label?: number;
}

/** The area a click at a panel pixel would reach. */
export interface AreaHit {
  gauge: string;
  position: number;
  cursor: number;
}

/** The control at a gauge pixel: the area a click reaches, or the region around it. */
export interface Control {
  gauge: string;
  position: number;
  kind: 'parent' | 'child';
  cursor: number;
  flags: string;
  name: string;
  help: string;
}

/** The gauge pixel at a panel pixel, and the control there. */
export interface PanelPoint {
  gauge: string;
  x: number;
  y: number;
  control?: Control;
}

/** What a press on an area would do now. */
export interface Preview {
  known: boolean;
  sends: Observation[];
  effect: string;
  refusal: string;
}

/** The command stream as it stands (web_stream_status). */
export interface StreamStatus {
  pending: boolean;
  /** the gauge the next lines act on (the last `gauge` or `use`), "" before any */
  gauge: string;
  line: number;
  checks: number;
  failed_checks: { line: number; expected: string; got: string }[];
  stopped: string;
}

/** web_restore_flight: refused and nothing changed, or restored. */
export type RestoreResult =
  | { refused: string; error?: undefined; differences?: undefined }
  | { refused?: undefined; error: string; differences: string[] };

/** The expect-text lines for each gauge's windows as they stand. */
export interface TextChecks {
  gauge: string;
  lines: string[];
}

declare global {
  /** Defined by tessel-web.js, which index.html loads before the page's modules. */
  function createTesselPanel(options: ModuleOptions): Promise<TesselModule>;

  interface Window {
    /** The page's state and actions (panel.js), for tests and the script interface. */
    tesselPage: import('./panel.js').Page;
    /** The small scripting interface (panel_script_api.js). */
    tesselPanel: import('./panel_script_api.js').ScriptApi;
  }
}
