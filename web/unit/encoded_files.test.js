// The page's server sends its files compressed where the browser takes it,
// each encoding with its own validator, and answers a reload 304.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';
import { portOf, serve } from '../serve.js';

const SCRIPT = Array.from({ length: 400 }, (_, i) => `export const value${i} = ${i} * 2;\n`).join('');
const PICTURE = Buffer.alloc(4000, 7);

/** @type {import('node:http').Server} */
let server;
/** @type {string} */
let root;

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'tessel-encoded-'));
  fs.writeFileSync(path.join(root, 'panel.js'), SCRIPT);
  fs.writeFileSync(path.join(root, 'tiny.css'), 'a{}');
  fs.writeFileSync(path.join(root, 'picture.png'), PICTURE);
  server = await serve({ root, port: 0, host: '127.0.0.1' });
});

after(() => server.close());

/**
 * One request with the given headers; the body as it came, not decoded.
 * @param {string} target
 * @param {Record<string, string>} headers
 * @param {string} [method]
 * @returns {Promise<{status: number, headers: import('node:http').IncomingHttpHeaders, body: Buffer}>}
 */
function request(target, headers, method = 'GET') {
  return new Promise((resolve, reject) => {
    const sent = http.request({ host: '127.0.0.1', port: portOf(server), path: target, method, headers },
      (response) => {
        /** @type {Buffer[]} */
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve({ status: response.statusCode ?? 0, headers: response.headers,
                                           body: Buffer.concat(chunks) }));
      });
    sent.on('error', reject);
    sent.end();
  });
}

/**
 * @param {Buffer} body
 * @param {string | undefined} encoding
 * @returns {string}
 */
function decoded(body, encoding) {
  if (encoding === 'br') return zlib.brotliDecompressSync(body).toString();
  if (encoding === 'gzip') return zlib.gunzipSync(body).toString();
  return body.toString();
}

test('a script goes in the best encoding the request takes', async () => {
  /** @type {[string | undefined, string | undefined][]} */
  const cases = [
    [undefined, undefined],
    ['gzip', 'gzip'],
    ['gzip, deflate, br', 'br'],
    ['BR', 'br'],
    ['br;q=0, gzip', 'gzip'],
    ['br;q=0, gzip;q=0', undefined],
    ['br;q=0.5, gzip;q=1', 'br'],
    ['*', 'br'],
    ['*;q=0, gzip', 'gzip'],
    ['identity', undefined],
    ['deflate', undefined],
    ['', undefined],
  ];
  for (const [accept, encoding] of cases) {
    const answer = await request('/panel.js', accept === undefined ? {} : { 'Accept-Encoding': accept });
    const shown = JSON.stringify(accept);
    assert.equal(answer.status, 200, shown);
    assert.equal(answer.headers['content-encoding'], encoding, shown);
    assert.equal(answer.headers.vary, 'Accept-Encoding', shown);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, shown);
    assert.equal(decoded(answer.body, encoding), SCRIPT, shown);
    if (encoding) assert.ok(answer.body.length < SCRIPT.length / 4, `${shown}: ${answer.body.length} bytes`);
  }
});

test('a picture, and a file that would not shrink, go as they are', async () => {
  for (const target of ['/picture.png', '/tiny.css']) {
    const answer = await request(target, { 'Accept-Encoding': 'gzip, br' });
    assert.equal(answer.status, 200, target);
    assert.equal(answer.headers['content-encoding'], undefined, target);
  }
  assert.deepEqual((await request('/picture.png', { 'Accept-Encoding': 'br' })).body, PICTURE);
});

test('each encoding has its own validator, and a reload is answered 304', async () => {
  const tags = new Map();
  for (const accept of ['br', 'gzip', 'identity']) {
    const first = await request('/panel.js', { 'Accept-Encoding': accept });
    const etag = /** @type {string} */ (first.headers.etag);
    assert.match(etag, /^"[0-9a-z-]+"$/, accept);
    tags.set(accept, etag);
    for (const [condition, status] of [
      [etag, 304],
      [`W/${etag}`, 304],
      [`"other", ${etag}`, 304],
      ['*', 304],
      ['"other"', 200],
    ]) {
      const again = await request('/panel.js', { 'Accept-Encoding': accept, 'If-None-Match': String(condition) });
      assert.equal(again.status, status, `${accept} ${condition}`);
      if (status === 304) {
        assert.equal(again.body.length, 0, `${accept} ${condition}`);
        assert.equal(again.headers.etag, etag, `${accept} ${condition}`);
      }
    }
  }
  assert.equal(new Set(tags.values()).size, 3, 'three encodings, three validators');
  // A gzip validator does not stand for the brotli bytes.
  const crossed = await request('/panel.js', { 'Accept-Encoding': 'br', 'If-None-Match': tags.get('gzip') });
  assert.equal(crossed.status, 200);
  const head = await request('/panel.js', { 'Accept-Encoding': 'br' }, 'HEAD');
  assert.equal(head.headers['content-encoding'], 'br');
  assert.equal(head.body.length, 0);
});

test('a changed file is sent anew under a new validator', async () => {
  const before = await request('/panel.js', { 'Accept-Encoding': 'br' });
  const changed = `${SCRIPT}export const more = 1;\n`;
  const file = path.join(root, 'panel.js');
  fs.writeFileSync(file, changed);
  const later = new Date(Date.now() + 5000);
  fs.utimesSync(file, later, later);
  const after = await request('/panel.js', { 'Accept-Encoding': 'br', 'If-None-Match': String(before.headers.etag) });
  assert.equal(after.status, 200);
  assert.notEqual(after.headers.etag, before.headers.etag);
  assert.equal(decoded(after.body, 'br'), changed);
});
