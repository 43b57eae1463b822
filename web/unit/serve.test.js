// The page's server against an unfriendly client: every malformed request
// gets its answer, nothing outside the folder is read, and the server still
// serves the page afterwards.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { portOf, serve } from '../serve.js';

const SECRET = 'beside the panel folder, never served';
const PAGE = '<!doctype html><title>panel</title>';
const HEADERS_MS = 400;

/** @type {import('node:http').Server} */
let server;
/** @type {number} */
let port;

/** @typedef {{status: number, headers: Record<string, string>, body: string, raw: string, complete: boolean}} Answer */

before(async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'tessel-serve-'));
  const root = path.join(top, 'panel');
  fs.mkdirSync(path.join(root, 'flight'), { recursive: true });
  fs.writeFileSync(path.join(root, 'index.html'), PAGE);
  fs.writeFileSync(path.join(root, 'flight', 'a.scn'), 'frame\n');
  fs.writeFileSync(path.join(top, 'secret.txt'), SECRET);
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(root, 'link.txt'));
  server = await serve({ root, port: 0, host: '127.0.0.1',
                         timeouts: { headersMs: HEADERS_MS, requestMs: 5000 } });
  port = portOf(server);
});

after(() => server.close());

/**
 * Sends bytes as they are and reads the answer until the server closes the
 * connection or a whole response is in (status line, headers, Content-Length
 * bytes). Resolves to {status, headers, body, raw}; status 0 when the server
 * closed without a word.
 * @param {string} bytes
 * @param {{pieces?: string[], pauseMs?: number}} [slowly] more bytes, a pause before each
 * @returns {Promise<Answer>}
 */
function exchange(bytes, { pieces = [], pauseMs = 0 } = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    /** @type {Buffer[]} */
    const chunks = [];
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      socket.destroy();
      resolve(parseResponse(Buffer.concat(chunks)));
    };
    socket.setTimeout(10000, () => reject(new Error('no answer in 10 s')));
    socket.on('error', (/** @type {NodeJS.ErrnoException} */ error) =>
      (error.code === 'ECONNRESET' ? finish() : reject(error)));
    socket.on('data', (chunk) => {
      chunks.push(chunk);
      if (parseResponse(Buffer.concat(chunks)).complete) finish();
    });
    socket.on('end', finish);
    socket.on('close', finish);
    socket.write(bytes);
    let i = 0;
    const next = () => {
      if (done || i >= pieces.length) return;
      socket.write(pieces[i++], () => setTimeout(next, pauseMs));
    };
    if (pieces.length) setTimeout(next, pauseMs);
  });
}

/**
 * @param {Buffer} raw
 * @returns {Answer}
 */
function parseResponse(raw) {
  const text = raw.toString('latin1');
  const end = text.indexOf('\r\n\r\n');
  if (end < 0) return { status: 0, headers: {}, body: '', raw: text, complete: false };
  const [statusLine, ...lines] = text.slice(0, end).split('\r\n');
  /** @type {Record<string, string>} */
  const headers = {};
  for (const line of lines) {
    const colon = line.indexOf(':');
    headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
  }
  const body = text.slice(end + 4);
  const length = Number(headers['content-length'] ?? NaN);
  return { status: Number(statusLine.split(' ')[1]), headers, body, raw: text,
           complete: Number.isFinite(length) && body.length >= length };
}

/**
 * @param {string} target
 * @param {string} [method]
 * @param {string} [extra] header lines
 * @returns {Promise<Answer>}
 */
function get(target, method = 'GET', extra = '') {
  return exchange(`${method} ${target} HTTP/1.1\r\nHost: x\r\n${extra}Connection: close\r\n\r\n`);
}

test('the page and its files are served', async () => {
  /** @type {[string, number, string | undefined, string | undefined][]} */
  const cases = [
    ['/', 200, 'text/html; charset=utf-8', PAGE],
    ['/index.html', 200, 'text/html; charset=utf-8', PAGE],
    ['/flight/a.scn', 200, 'text/plain; charset=utf-8', 'frame\n'],
    ['//flight//a.scn', 200, 'text/plain; charset=utf-8', 'frame\n'],
    ['/flight/b.scn', 404, undefined, undefined],
    ['/flight', 404, undefined, undefined],
  ];
  for (const [target, status, type, body] of cases) {
    const answer = await get(target);
    assert.equal(answer.status, status, target);
    if (type) assert.equal(answer.headers['content-type'], type, target);
    if (body !== undefined) assert.equal(answer.body, body, target);
  }
  const head = await get('/index.html', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], String(PAGE.length));
  assert.equal(head.body, '');
});

test('a malformed path is refused and never reaches a file outside the folder', async () => {
  /** @type {[string, number[]][]} */
  const cases = [
    // NUL bytes: escaped, in a folder part, and raw in the request line.
    ['/index.html%00.png', [400]],
    ['/%00', [400]],
    ['/flight%00/a.scn', [400]],
    ['/index.html\0.png', [400]],
    // Escapes that do not decode.
    ['/%ZZ', [400]],
    ['/%', [400]],
    ['/%E0%A4%A', [400]],
    ['/%C0%AF', [400]],
    // Every spelling of the parent folder.
    ['/../secret.txt', [403, 404]],
    ['/%2e%2e/secret.txt', [403, 404]],
    ['/%2E%2E%2Fsecret.txt', [403, 404]],
    ['/..%2fsecret.txt', [403, 404]],
    ['/flight/..%2f..%2fsecret.txt', [403, 404]],
    ['/..%5csecret.txt', [403, 404]],
    ['//../secret.txt', [403, 404]],
    ['/link.txt', [404]],
    ['http://elsewhere/../secret.txt', [403, 404]],
    // Over-long paths: longer than any file name, longer than the headers allow.
    [`/${'a'.repeat(10000)}`, [404]],
    [`/${'a/'.repeat(5000)}`, [404]],
    [`/${'a'.repeat(20000)}`, [414, 431]],
  ];
  for (const [target, statuses] of cases) {
    const answer = await get(target);
    const shown = JSON.stringify(target.slice(0, 60));
    assert.ok(statuses.includes(answer.status), `${shown}: got ${answer.status}`);
    assert.ok(!answer.raw.includes(SECRET), `${shown} read the secret`);
  }
});

test('methods other than GET and HEAD are refused', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS', 'TRACE', 'PROPFIND']) {
    const answer = await get('/index.html', method, 'Content-Length: 0\r\n');
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
  }
  // CONNECT asks for a tunnel: the server opens none and answers nothing.
  const connect = await exchange('CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: x\r\n\r\n');
  assert.ok(connect.status === 0 || connect.status === 405, `CONNECT: got ${connect.status}`);
});

test('a header flood and a garbled request are refused', async () => {
  const flood = Array.from({ length: 2000 }, (_, i) => `X-Flood-${i}: ${'v'.repeat(60)}\r\n`).join('');
  assert.equal((await get('/', 'GET', flood)).status, 431);
  assert.equal((await exchange('this is not http\r\n\r\n')).status, 400);
  assert.equal((await exchange('GET / HTTP/1.1\r\nHost x\r\n\r\n')).status, 400);
});

test('a slow request is cut off while others are served', async () => {
  const slow = exchange('GET / HTTP/1.1\r\n', {
    pieces: Array.from({ length: 40 }, (_, i) => `X-Slow-${i}: 1\r\n`),
    pauseMs: 50,
  });
  const meanwhile = await get('/');
  assert.equal(meanwhile.status, 200);
  const answer = await slow;
  assert.equal(answer.status, 408, 'the slow request is cut off');
});

test('the page is still served after all of them', async () => {
  const answer = await get('/');
  assert.equal(answer.status, 200);
  assert.equal(answer.body, PAGE);
});
