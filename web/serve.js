// serve.js FOLDER [--port N] [--host H] [--any-port-if-busy] [--shared] [--lan]
//
// A small static file server for the panel page: GET and HEAD of the files
// under FOLDER, with the types a browser needs (application/wasm for the
// WebAssembly files). Prints the address it listens on. Port 0 picks a free
// one, and so does a busy port with --any-port-if-busy. Texts, scripts, wasm
// and fonts go compressed where the browser takes it (encoded_files.js), each
// answer with its ETag, so that a reload is answered 304 for what it has.
//
// No request ends it: a path that cannot name a file is a 400, anything that
// goes wrong while answering is a 500 for that request alone, logged in one
// line, and a client that sends its headers too slowly is cut off.
//
// With --shared every page opened from the server joins one flight, through
// the WebSocket at /flight (flight_relay.js); a WebSocket from a page of
// another origin is refused. With --lan the server listens on every
// interface and makes a pairing code (pairing.js): it prints the address to
// open on another device, with the code, also as a QR code; every request
// without the code, local ones included, gets 403 and nothing of the flight.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import QRCode from 'qrcode';
import { WebSocketServer } from 'ws';
import { EncodedFiles, matchesValidator } from './encoded_files.js';
import { FlightRelay } from './flight_relay.js';
import { admit, makeCode, pairingAddress, sameOrigin } from './pairing.js';

/** @type {Record<string, string>} */
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.scn': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
};

// How long a client may take over its headers and its whole request.
const TIMEOUTS = { headersMs: 10000, requestMs: 30000 };

/**
 * @typedef {object} ServeOptions
 * @property {string} root the folder served
 * @property {number} port 0 for a free one
 * @property {string} host
 * @property {{headersMs?: number, requestMs?: number}} [timeouts]
 * @property {boolean} [shared] every page joins one flight
 * @property {string} [pairing] the code every request must carry
 */

/**
 * @param {string[]} argv
 * @returns {ServeOptions & {anyPortIfBusy: boolean}}
 */
function parseArguments(argv) {
  /** @type {ServeOptions & {anyPortIfBusy: boolean}} */
  const options = { root: '', port: 8000, host: '', anyPortIfBusy: false, shared: false };
  let lan = false;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--port') options.port = Number(argv[++i]);
    else if (argv[i] === '--any-port-if-busy') options.anyPortIfBusy = true;
    else if (argv[i] === '--host') options.host = argv[++i];
    else if (argv[i] === '--shared') options.shared = true;
    else if (argv[i] === '--lan') lan = true;
    else options.root = argv[i];
  }
  if (!options.root || !Number.isInteger(options.port)) {
    throw new Error('usage: serve.js FOLDER [--port N] [--host H] [--any-port-if-busy] [--shared] [--lan]');
  }
  options.root = path.resolve(options.root);
  options.host ||= lan ? '0.0.0.0' : '127.0.0.1';
  if (lan) options.pairing = makeCode();
  return options;
}

/**
 * @param {string} root
 * @param {string} file
 * @returns {boolean}
 */
function isInside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

/**
 * The file a request's target names under root, or the status that refuses it.
 * @param {string} root
 * @param {string} target
 * @returns {{file: string, status?: undefined} | {file?: undefined, status: number}}
 */
function fileForTarget(root, target) {
  let relative;
  try {
    // An origin-form target ("/a", "//a") is a path, never an authority.
    const url = target.startsWith('/') ? new URL(`http://x${target}`) : new URL(target);
    relative = decodeURIComponent(url.pathname);
  } catch {
    return { status: 400 };
  }
  // A NUL byte is the one character no Linux path holds.
  if (relative.includes('\0')) return { status: 400 };
  if (relative.endsWith('/')) relative += 'index.html';
  const file = path.join(root, relative);
  if (!isInside(root, file)) return { status: 403 };
  return { file };
}

/** @typedef {import('node:http').IncomingMessage} Request */
/** @typedef {import('node:http').ServerResponse} Response */

/**
 * @param {Response} response
 * @param {number} status
 */
function refuse(response, status) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(`${http.STATUS_CODES[status] || 'error'}\n`);
}

/**
 * @param {Request} request
 * @param {Response} response
 * @param {Error} error
 */
function fail(request, response, error) {
  console.error(`serve.js: ${request.method} ${JSON.stringify(request.url)}: ${error.message}`);
  if (!response.headersSent) refuse(response, 500);
  else response.destroy();
}

/**
 * Stats and sends one file, or says why not. The real path must lie inside
 * the real root too, so that a link in the folder leads nowhere outside it.
 * @param {EncodedFiles} encodedFiles
 * @param {string} realRoot
 * @param {string} file
 * @param {Request} request
 * @param {Response} response
 */
async function sendFile(encodedFiles, realRoot, file, request, response) {
  let real;
  let stat;
  try {
    real = await fs.promises.realpath(file);
    stat = await fs.promises.stat(real);
  } catch (error) {
    const code = /** @type {NodeJS.ErrnoException} */ (error).code ?? '';
    const missing = ['ENOENT', 'ENOTDIR', 'ENAMETOOLONG', 'ELOOP'].includes(code);
    if (!missing) throw error;
    refuse(response, 404);
    return;
  }
  if (!isInside(realRoot, real) || !stat.isFile()) {
    refuse(response, 404);
    return;
  }
  const chosen = await encodedFiles.representation(real, stat, request.headers['accept-encoding']);
  /** @type {import('node:http').OutgoingHttpHeaders} */
  const headers = {
    'Content-Type': TYPES[path.extname(real)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: chosen.etag,
    Vary: 'Accept-Encoding',
  };
  if (matchesValidator(request.headers['if-none-match'], chosen.etag)) {
    response.writeHead(304, headers).end();
    return;
  }
  if (chosen.encoding !== 'identity') headers['Content-Encoding'] = chosen.encoding;
  headers['Content-Length'] = chosen.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  if (chosen.bytes) {
    response.end(chosen.bytes);
    return;
  }
  const stream = fs.createReadStream(real);
  stream.on('error', (error) => fail(request, response, error));
  stream.pipe(response);
}

/**
 * A request target's path, or '' when it names none.
 * @param {string | undefined} target
 * @returns {string}
 */
function pathnameOf(target) {
  try {
    return new URL(target || '/', 'http://x').pathname;
  } catch {
    return '';
  }
}

/**
 * What the server makes rather than reads: a path and its body.
 * @typedef {Map<string, {type: string, body: string}>} Made
 */

/**
 * @param {EncodedFiles} encodedFiles
 * @param {string} root
 * @param {string} realRoot
 * @param {Made} made
 * @param {Request} request
 * @param {Response} response
 */
async function answer(encodedFiles, root, realRoot, made, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const own = made.get(pathnameOf(request.url));
  if (own) {
    response.writeHead(200, { 'Content-Type': own.type, 'Cache-Control': 'no-store' });
    response.end(request.method === 'HEAD' ? undefined : own.body);
    return;
  }
  const target = fileForTarget(root, request.url || '');
  if (target.file === undefined) {
    refuse(response, target.status);
    return;
  }
  await sendFile(encodedFiles, realRoot, target.file, request, response);
}

/**
 * Serves the folder until the server is closed.
 * @param {ServeOptions} options timeouts for tests
 * @returns {Promise<import('node:http').Server>} listening
 */
async function serve(options) {
  const timeouts = { ...TIMEOUTS, ...options.timeouts };
  const root = path.resolve(options.root);
  const realRoot = await fs.promises.realpath(root);
  const encodedFiles = new EncodedFiles();
  const pairing = options.pairing ?? '';
  /** @type {Made} */
  const made = new Map();
  const server = http.createServer({
    headersTimeout: timeouts.headersMs,
    requestTimeout: timeouts.requestMs,
    connectionsCheckingInterval: Math.min(1000, timeouts.headersMs),
  }, (request, response) => {
    if (pairing) {
      const admitted = admit(pairing, request);
      if (!admitted.allowed) {
        refuse(response, 403);
        return;
      }
      if (admitted.setCookie) response.setHeader('Set-Cookie', admitted.setCookie);
    }
    answer(encodedFiles, root, realRoot, made, request, response).catch((error) => fail(request, response, error));
  });
  if (options.shared) {
    shareFlight(server, pairing);
    made.set('/sharing.json', { type: 'application/json', body: JSON.stringify({ shared: true, paired: !!pairing }) });
  }
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port, options.host, () => resolve(server));
  });
  if (pairing) {
    const address = pairingAddress(portOf(server), pairing);
    made.set('/pairing.json', { type: 'application/json', body: JSON.stringify({
      address, svg: await QRCode.toString(address, { type: 'svg', margin: 2 }),
    }) });
  }
  return server;
}

/** @type {WeakMap<import('node:http').Server, FlightRelay>} */
const relays = new WeakMap();

/**
 * The one flight of the server's pages, at /flight.
 * @param {import('node:http').Server} server
 * @param {string} pairing the code, or '' for none
 */
function shareFlight(server, pairing) {
  const relay = new FlightRelay();
  relays.set(server, relay);
  // Larger messages than the relay takes get through to be refused in words.
  const sockets = new WebSocketServer({ noServer: true, maxPayload: 1024 * 1024 });
  server.on('upgrade', (request, socket, head) => {
    const status = pathnameOf(request.url) !== '/flight' ? 404
      : !sameOrigin(request) || (pairing && !admit(pairing, request).allowed) ? 403 : 0;
    if (status) {
      socket.end(`HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
      return;
    }
    sockets.handleUpgrade(request, socket, head, (webSocket) => relay.join(webSocket));
  });
}

/**
 * Cuts every page's line to the server's flight, which stays: what a
 * network that drops connections does, for the pages' tests.
 * @param {import('node:http').Server} server
 */
function dropFlightLines(server) {
  relays.get(server)?.drop();
}

/**
 * Stops a server and its flight's connections.
 * @param {import('node:http').Server} server
 * @returns {Promise<void>}
 */
function stop(server) {
  relays.get(server)?.close();
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

/**
 * The port a listening server took.
 * @param {import('node:http').Server} server
 * @returns {number}
 */
function portOf(server) {
  return /** @type {import('node:net').AddressInfo} */ (server.address()).port;
}

export { serve, stop, dropFlightLines, fileForTarget, portOf };

// Run as a program rather than imported.
if (process.argv[1] && import.meta.url === pathToFileURL(fs.realpathSync(process.argv[1])).href) {
  const options = parseArguments(process.argv.slice(2));
  serve(options).catch((error) => {
    if (error.code !== 'EADDRINUSE' || !options.anyPortIfBusy) throw error;
    console.log(`Port ${options.port} is busy; taking a free one.`);
    return serve({ ...options, port: 0 });
  }).then(async (server) => {
    if (!options.pairing) {
      console.log(`Tessel panel: http://${options.host}:${portOf(server)}/  (Ctrl-C stops it)`);
      return;
    }
    const address = pairingAddress(portOf(server), options.pairing);
    console.log(`Tessel panel on this network: open ${address}\n` +
                'on this machine or another device (the code keeps everyone else out; Ctrl-C stops it):');
    console.log(await QRCode.toString(address, { type: 'terminal', small: true }));
  }, (error) => {
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
