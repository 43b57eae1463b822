// The server's shared flight without a browser: the relay's one order for
// every page, the pairing code that keeps the network out (403 without it,
// local requests included), the WebSocket of a foreign origin refused, and
// each kind of bad message refused with that page told and the flight
// unharmed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import WebSocket from 'ws';
import { MESSAGES_PER_SECOND, MESSAGE_LIMIT, readMessage } from '../flight_relay.js';
import { portOf, serve, stop } from '../serve.js';

/** @import { RelayMessage } from '../flight_relay.js' */

const CODE = 'test-pairing-code';
/** @type {import('node:http').Server} */
let server;
let port = 0;

before(async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tessel-shared-'));
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>panel</title>');
  server = await serve({ root, port: 0, host: '127.0.0.1', shared: true, pairing: CODE });
  port = portOf(server);
});

after(() => stop(server));

/**
 * A page's WebSocket, with the messages it got.
 * @param {{origin?: string, cookie?: string}} [options]
 * @returns {Promise<{socket: WebSocket, got: RelayMessage[], next: (kind: string) => Promise<RelayMessage>}>}
 */
async function page({ origin = `http://127.0.0.1:${port}`, cookie = `tessel_pairing=${CODE}` } = {}) {
  const socket = new WebSocket(`ws://127.0.0.1:${port}/flight`, { origin, headers: { cookie } });
  /** @type {RelayMessage[]} */
  const got = [];
  /** @type {{kind: string, resolve: (m: RelayMessage) => void}[]} */
  const waiting = [];
  let read = 0;
  const serveWaiters = () => {
    for (const waiter of [...waiting]) {
      const index = got.findIndex((m, i) => i >= read && m.kind === waiter.kind);
      if (index < 0) continue;
      read = index + 1;
      waiting.splice(waiting.indexOf(waiter), 1);
      waiter.resolve(got[index]);
    }
  };
  socket.on('message', (data) => {
    got.push(JSON.parse(data.toString()));
    serveWaiters();
  });
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('unexpected-response', (_, response) => reject(new Error(`refused: ${response.statusCode}`)));
    socket.once('error', reject);
  });
  return {
    socket, got,
    next: (kind) => new Promise((resolve) => {
      waiting.push({ kind, resolve });
      serveWaiters();
    }),
  };
}

test('every request without the pairing code gets 403; the code in the address sets the cookie that carries it', async () => {
  const base = `http://127.0.0.1:${port}`;
  for (const target of ['/', '/index.html', '/pairing.json', '/?code=wrong', '/flight']) {
    const answer = await fetch(base + target);
    assert.equal(answer.status, 403, target);
    assert.doesNotMatch(await answer.text(), /panel/, `${target} gave away the page`);
  }
  const paired = await fetch(`${base}/?code=${CODE}`);
  assert.equal(paired.status, 200);
  const cookie = paired.headers.get('set-cookie') ?? '';
  assert.match(cookie, new RegExp(`^tessel_pairing=${CODE};.*HttpOnly.*SameSite=Strict`));
  const later = await fetch(`${base}/pairing.json`, { headers: { cookie: cookie.split(';')[0] } });
  assert.equal(later.status, 200);
  const pairing = await later.json();
  assert.match(pairing.address, new RegExp(`^http://[0-9.]+:${port}/\\?code=${CODE}$`));
  assert.match(pairing.svg, /^<svg/);
});

test('a WebSocket without the code, or from a page of another origin, is refused', async () => {
  await assert.rejects(page({ cookie: '' }), /refused: 403/);
  await assert.rejects(page({ origin: 'http://evil.example' }), /refused: 403/);
  await assert.rejects(page({ origin: `http://127.0.0.1:${port + 1}` }), /refused: 403/);
});

test('every page gets one order: the flight so far on joining, then each entry and the clock', async () => {
  const first = await page();
  const welcome = await first.next('welcome');
  assert.ok(welcome.kind === 'welcome');
  first.socket.send(JSON.stringify({ kind: 'clock', running: false, speed: 1 }));
  await first.next('clock');
  first.socket.send(JSON.stringify({ kind: 'flight', preset: 'cruise', keepChecks: false }));
  first.socket.send(JSON.stringify({ kind: 'lines', lines: ['use Tessel_AP', 'click 320 52'] }));
  first.socket.send(JSON.stringify({ kind: 'step', count: 3 }));
  first.socket.send(JSON.stringify({ kind: 'step', count: 2 }));
  for (let i = 0; i < 4; i++) await first.next('entry');
  const second = await page();
  const late = await second.next('welcome');
  assert.ok(late.kind === 'welcome');
  assert.deepEqual(late.entries, [{ restart: 'flight', preset: 'cruise', keepChecks: false },
                                  { lines: ['use Tessel_AP', 'click 320 52'] }, { ticks: 5 }]);
  assert.deepEqual(late.clock, { running: false, speed: 1 });
  second.socket.send(JSON.stringify({ kind: 'lines', lines: ['click 310 12'] }));
  const [a, b] = await Promise.all([first.next('entry'), second.next('entry')]);
  assert.deepEqual(a, b, 'both pages got the same entry');
  assert.ok(a.kind === 'entry');
  assert.deepEqual(a.entry, { lines: ['click 310 12'] });
  first.socket.close();
  second.socket.close();
});

test('each bad message is refused, its page told, and the flight goes on unharmed', async () => {
  const sender = await page();
  const watcher = await page();
  const flight = await watcher.next('welcome');
  const bad = [
    ['not json {', /not JSON/],
    ['[1, 2]', /not an object/],
    [JSON.stringify({ kind: 'teleport' }), /unknown kind \("teleport"\)/],
    [JSON.stringify({ kind: 'lines', lines: 'click 1 1' }), /malformed "lines"/],
    [JSON.stringify({ kind: 'lines', lines: ['click 1 1\nframe 99999'] }), /malformed "lines"/],
    [JSON.stringify({ kind: 'clock', running: true, speed: 1000 }), /malformed "clock"/],
    [JSON.stringify({ kind: 'step', count: 1e9 }), /malformed "step"/],
    [JSON.stringify({ kind: 'play', name: 'big', text: 'x'.repeat(MESSAGE_LIMIT) }), /over 64 KiB/],
  ];
  for (const [text, reason] of bad) {
    sender.socket.send(String(text));
    const refusal = await sender.next('refused');
    assert.ok(refusal.kind === 'refused');
    assert.match(refusal.reason, /** @type {RegExp} */ (reason), String(text).slice(0, 60));
  }
  // A flood: what passes the limit in a second is refused.
  for (let i = 0; i < MESSAGES_PER_SECOND + 20; i++) sender.socket.send(JSON.stringify({ kind: 'lines', lines: ['frame'] }));
  const flood = await sender.next('refused');
  assert.ok(flood.kind === 'refused');
  assert.match(flood.reason, /more than 100 messages in a second/);
  // Nothing of the bad ones reached the other page; the flight is still the one it joined.
  await new Promise((resolve) => setTimeout(resolve, 1100));
  assert.equal(watcher.got.filter((m) => m.kind === 'refused').length, 0);
  const entries = watcher.got.filter((m) => m.kind === 'entry').map((m) => m.kind === 'entry' && m.entry);
  assert.ok(entries.every((e) => e && ('lines' in e ? e.lines.join() === 'frame' : 'ticks' in e)),
            `something bad went through: ${JSON.stringify(entries.slice(0, 3))}`);
  assert.ok(flight.kind === 'welcome');
  // And the page that sent them is still heard.
  sender.socket.send(JSON.stringify({ kind: 'lines', lines: ['click 1 2'] }));
  const heard = await watcher.next('entry');
  assert.ok(heard.kind === 'entry');
  sender.socket.close();
  watcher.socket.close();
});

test('a message is read only when it is whole and of a kind the relay knows', () => {
  const cases = [
    [{ kind: 'flight', preset: 'approach', keepChecks: true }, ''],
    [{ kind: 'flight', preset: 'approach' }, 'malformed'],
    [{ kind: 'restore', text: '{}' }, ''],
    [{ kind: 'step', count: 0 }, 'malformed'],
    [{ kind: 'step', count: 1.5 }, 'malformed'],
    [{ kind: 'clock', running: 'yes', speed: 1 }, 'malformed'],
    [{ kind: 'lines', lines: [] }, 'malformed'],
    [{}, 'unknown kind'],
  ];
  for (const [message, refused] of cases) {
    const read = readMessage(JSON.stringify(message));
    if (refused) assert.match(read.refused ?? '', new RegExp(String(refused)), JSON.stringify(message));
    else assert.equal(read.refused, undefined, JSON.stringify(message));
  }
});
