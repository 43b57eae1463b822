// The sound device's PCM decoded to Web Audio's samples: both sample sizes,
// mono and stereo, from any byte a play starts at.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { decodePcm } from '../sound_output.js';

// What decodePcm asks of an AudioContext: a buffer of channels to fill.
const context = {
  /**
   * @param {number} channels
   * @param {number} frames
   * @param {number} samplesPerSecond
   */
  createBuffer(channels, frames, samplesPerSecond) {
    const data = Array.from({ length: channels }, () => new Float32Array(frames));
    return { samplesPerSecond, frames, getChannelData: (/** @type {number} */ channel) => data[channel] };
  },
};

/**
 * @param {number} channels
 * @param {number} bitsPerSample
 */
const format = (channels, bitsPerSample) => ({ channels, bitsPerSample, samplesPerSecond: 22050 });

test('PCM decodes to samples from -1 to 1, each channel on its own', () => {
  const cases = [
    { what: '8-bit mono', format: format(1, 8), bytes: [0, 128, 255], position: 0,
      want: [[-1, 0, 127 / 128]] },
    { what: '16-bit mono', format: format(1, 16), bytes: [0x00, 0x80, 0xff, 0x7f, 0x00, 0x00], position: 0,
      want: [[-1, 32767 / 32768, 0]] },
    { what: '16-bit stereo', format: format(2, 16), bytes: [0x00, 0x40, 0x00, 0xc0, 0x01, 0x00, 0xff, 0xff],
      position: 0, want: [[0.5, 1 / 32768], [-0.5, -1 / 32768]] },
    { what: '8-bit stereo', format: format(2, 8), bytes: [255, 0, 64, 192], position: 0,
      want: [[127 / 128, -0.5], [-1, 0.5]] },
    // A play from the middle starts at the frame the byte lies in.
    { what: 'from a frame\'s second byte', format: format(1, 16), bytes: [0, 0, 0x00, 0x40, 0x00, 0xc0],
      position: 3, want: [[0.5, -0.5]] },
    { what: 'from a whole frame', format: format(2, 8), bytes: [128, 128, 0, 255], position: 2,
      want: [[-1], [127 / 128]] },
    // A frame cut short at the end is not heard.
    { what: 'a short last frame', format: format(1, 16), bytes: [0x00, 0x40, 0x00], position: 0, want: [[0.5]] },
  ];
  for (const { what, format: given, bytes, position, want } of cases) {
    const audio = decodePcm(context, given, Uint8Array.from(bytes), position);
    assert.ok(audio, what);
    assert.equal(audio.samplesPerSecond, 22050, what);
    assert.deepEqual(want.map((_, channel) => [...audio.getChannelData(channel)]),
                     want.map((samples) => [...Float32Array.from(samples)]), what);
  }
});

test('no buffer when no whole frame is left to play', () => {
  const cases = [
    { bytes: [], position: 0 },
    { bytes: [1, 2, 3, 4], position: 4 },
    { bytes: [1, 2, 3, 4], position: 100 },
    { bytes: [1], position: 0 },
  ];
  for (const { bytes, position } of cases) {
    assert.equal(decodePcm(context, format(1, 16), Uint8Array.from(bytes), position), null, `${bytes} @${position}`);
  }
});

test('the bytes may be a view into a larger buffer', () => {
  const memory = Uint8Array.from([0xff, 0xff, 0xff, 0x00, 0x40, 0x00, 0xc0, 0xff]);
  const audio = decodePcm(context, format(1, 16), memory.subarray(3, 7), 0);
  assert.ok(audio);
  assert.deepEqual([...audio.getChannelData(0)], [0.5, -0.5]);
});
