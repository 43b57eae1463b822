// The panel's sound device, heard: each play the platform forwards comes
// with the buffer's PCM and its format (8-bit unsigned or 16-bit signed
// little-endian samples, mono or stereo), decoded here into an AudioBuffer
// and played through Web Audio.

/** @import { SoundFormat, SoundSink } from './panel_host.js' */

/**
 * Samples from byte `position` (rounded down to a whole frame) to the end,
 * each channel's from -1 to 1; null when no whole frame is left.
 * @template {{getChannelData(channel: number): Float32Array}} B an AudioBuffer
 * @param {{createBuffer(channels: number, frames: number, samplesPerSecond: number): B}} context
 * @param {Omit<SoundFormat, 'name'>} format
 * @param {Uint8Array} bytes
 * @param {number} position
 * @returns {B | null}
 */
export function decodePcm(context, format, bytes, position) {
  const { channels, samplesPerSecond, bitsPerSample } = format;
  const bytesPerSample = bitsPerSample / 8;
  const frameBytes = channels * bytesPerSample;
  const start = Math.floor(position / frameBytes) * frameBytes;
  const frames = Math.floor((bytes.length - start) / frameBytes);
  if (frames <= 0) return null;
  const audio = context.createBuffer(channels, frames, samplesPerSecond);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  for (let channel = 0; channel < channels; channel++) {
    const out = audio.getChannelData(channel);
    for (let frame = 0; frame < frames; frame++) {
      const at = start + frame * frameBytes + channel * bytesPerSample;
      out[frame] = bytesPerSample === 1 ? (view.getUint8(at) - 128) / 128
                                        : view.getInt16(at, true) / 32768;
    }
  }
  return audio;
}

/**
 * A play as the page keeps it for its tests: the format, and what was decoded.
 * @typedef {SoundFormat & {frames: number, seconds: number, looping: boolean}} Play
 */

/** @implements {SoundSink} */
export class SoundOutput {
  constructor() {
    /** @type {AudioContext | null} */
    this.context = null;
    /** @type {OfflineAudioContext | null} decodes while the sound is off */
    this.quietContext = null;
    this.enabled = false;
    /** @type {Map<number, AudioBufferSourceNode>} buffer handle -> the source playing it */
    this.sources = new Map();
    /** @type {Play[]} the last plays */
    this.plays = [];
    this.quiet = false;       // while set, plays are neither heard nor kept
  }

  // Browsers let sound start only from a user's gesture.
  enable() {
    if (!this.context) this.context = new AudioContext();
    this.enabled = true;
    return this.context.resume();
  }

  disable() {
    this.enabled = false;
    for (const buffer of [...this.sources.keys()]) this.stop(buffer);
  }

  /**
   * @param {number} buffer the platform's handle of the sound buffer
   * @param {SoundFormat} format
   * @param {Uint8Array} bytes
   * @param {number} position
   * @param {boolean} looping
   */
  play(buffer, format, bytes, position, looping) {
    if (this.quiet) return;
    // Decoding needs a context even while the sound is off, so that the
    // record of plays says what would be heard.
    const context = this.context || (this.quietContext ||= new OfflineAudioContext(1, 1, 22050));
    const audio = decodePcm(context, format, bytes, position);
    this.plays.push({ ...format, frames: audio ? audio.length : 0,
                      seconds: audio ? audio.duration : 0, looping });
    if (this.plays.length > 20) this.plays.shift();
    if (!audio || !this.enabled || !this.context) return;
    this.stop(buffer);
    const source = this.context.createBufferSource();
    source.buffer = audio;
    source.loop = looping;
    source.connect(this.context.destination);
    source.onended = () => {
      if (this.sources.get(buffer) === source) this.sources.delete(buffer);
    };
    this.sources.set(buffer, source);
    source.start();
  }

  /** @param {number} buffer */
  stop(buffer) {
    const source = this.sources.get(buffer);
    if (!source) return;
    this.sources.delete(buffer);
    try { source.stop(); } catch (e) { /* already ended */ }
  }
}
