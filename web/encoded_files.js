// The page's files as the server sends them: each text, script, wasm and
// font file compressed with brotli and gzip once per version of the file (its
// inode, size and modification time), never once per request, and each
// encoding with a validator of its own, so that a reload fetches nothing
// unchanged.
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// PNG is compressed already; everything else the page loads is not.
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.ttf', '.scn', '.json']);
// Larger files are sent as they are rather than held in memory.
const MAX_COMPRESSED_FILE_BYTES = 32 * 1024 * 1024;

/** @typedef {'br' | 'gzip' | 'identity'} Encoding */

/**
 * @typedef {object} Representation
 * @property {Encoding} encoding
 * @property {string} etag a strong validator of these bytes
 * @property {Buffer | null} bytes the compressed bytes; null: the file as it is on disk
 * @property {number} size
 */

/**
 * @typedef {object} Version
 * @property {string} tag the file's inode, size and time, in hexadecimal
 * @property {Promise<{br: Buffer, gzip: Buffer}>} compressed
 */

/**
 * The encodings a request's Accept-Encoding takes, best first: brotli, then
 * gzip, each unless refused with q=0 (`*` stands for both).
 * @param {string | undefined} header
 * @returns {Encoding[]}
 */
function acceptedEncodings(header) {
  /** @type {Map<string, number>} */
  const weights = new Map();
  for (const part of (header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    let weight = 1;
    for (const parameter of parameters) {
      const [key, value] = parameter.trim().split('=');
      if (key === 'q') weight = Number(value);
    }
    weights.set(name, Number.isFinite(weight) ? weight : 0);
  }
  /** @param {string} name */
  const accepts = (name) => (weights.get(name) ?? weights.get('*') ?? 0) > 0;
  return /** @type {Encoding[]} */ (['br', 'gzip'].filter(accepts));
}

/**
 * Whether an If-None-Match header names the validator (weakly compared, as
 * a GET's condition is).
 * @param {string | undefined} header
 * @param {string} etag
 * @returns {boolean}
 */
function matchesValidator(header, etag) {
  if (header === undefined) return false;
  const bare = (/** @type {string} */ tag) => tag.trim().replace(/^W\//, '');
  return header.split(',').some((tag) => tag.trim() === '*' || bare(tag) === bare(etag));
}

class EncodedFiles {
  constructor() {
    /** @type {Map<string, Version>} by real path */
    this.versions = new Map();
  }

  /**
   * The bytes to send for the file and the request's Accept-Encoding.
   * @param {string} realPath
   * @param {fs.Stats} stat
   * @param {string | undefined} acceptEncoding
   * @returns {Promise<Representation>}
   */
  async representation(realPath, stat, acceptEncoding) {
    const tag = [stat.ino, stat.size, Math.trunc(stat.mtimeMs * 1000)]
      .map((n) => n.toString(16)).join('-');
    /** @type {Representation} */
    const identity = { encoding: 'identity', etag: `"${tag}"`, bytes: null, size: stat.size };
    const wanted = acceptedEncodings(acceptEncoding);
    if (!wanted.length || !COMPRESSIBLE.has(path.extname(realPath)) ||
        stat.size > MAX_COMPRESSED_FILE_BYTES) {
      return identity;
    }
    const compressed = await this.compressed(realPath, tag);
    const encoding = wanted[0] === 'br' ? 'br' : 'gzip';
    const bytes = compressed[encoding];
    // A file that does not shrink goes as it is.
    if (bytes.length >= stat.size) return identity;
    return { encoding, etag: `"${tag}-${encoding}"`, bytes, size: bytes.length };
  }

  /**
   * The file's compressed forms, made at the first request for this version.
   * @param {string} realPath
   * @param {string} tag
   * @returns {Promise<{br: Buffer, gzip: Buffer}>}
   */
  compressed(realPath, tag) {
    const known = this.versions.get(realPath);
    if (known && known.tag === tag) return known.compressed;
    const made = fs.promises.readFile(realPath).then(async (bytes) => {
      const [br, gz] = await Promise.all([
        brotli(bytes, { params: { [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
        gzip(bytes, { level: 9 }),
      ]);
      return { br, gzip: gz };
    });
    // A read that fails is forgotten, so that the next request tries again.
    made.catch(() => {
      if (this.versions.get(realPath)?.compressed === made) this.versions.delete(realPath);
    });
    this.versions.set(realPath, { tag, compressed: made });
    return made;
  }
}

export { EncodedFiles, acceptedEncodings, matchesValidator };
