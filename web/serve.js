// serve.js FOLDER [--port N] [--host H] [--any-port-if-busy]
//
// A small static file server for the panel page: GET and HEAD of the files
// under FOLDER, with the types a browser needs (application/wasm for the
// WebAssembly files). Prints the address it listens on. Port 0 picks a free
// one, and so does a busy port with --any-port-if-busy.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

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

function parseArguments(argv) {
  const options = { root: null, port: 8000, host: '127.0.0.1', anyPortIfBusy: false };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--port') options.port = Number(argv[++i]);
    else if (argv[i] === '--any-port-if-busy') options.anyPortIfBusy = true;
    else if (argv[i] === '--host') options.host = argv[++i];
    else options.root = argv[i];
  }
  if (!options.root || !Number.isInteger(options.port)) {
    throw new Error('usage: serve.js FOLDER [--port N] [--host H] [--any-port-if-busy]');
  }
  options.root = path.resolve(options.root);
  return options;
}

function serve(options) {
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let relative;
    try {
      relative = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    if (relative.endsWith('/')) relative += 'index.html';
    const file = path.join(options.root, relative);
    // Nothing outside the folder.
    if (file !== options.root && !file.startsWith(options.root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port, options.host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const options = parseArguments(process.argv.slice(2));
  serve(options).catch((error) => {
    if (error.code !== 'EADDRINUSE' || !options.anyPortIfBusy) throw error;
    console.log(`Port ${options.port} is busy; taking a free one.`);
    return serve({ ...options, port: 0 });
  }).then((server) => {
    const { port } = server.address();
    console.log(`Tessel panel: http://${options.host}:${port}/  (Ctrl-C stops it)`);
  }, (error) => {
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
