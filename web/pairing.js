// The pairing code that keeps strangers on the same network out of a
// served flight: made at random at each start, given once in the address
// (`/?code=...`), then carried by the page's every later request as a
// cookie. Without it every request, local ones included, is refused.
import { Buffer } from 'node:buffer';
import crypto from 'node:crypto';
import os from 'node:os';

const COOKIE = 'tessel_pairing';

/** @returns {string} a fresh code: 72 random bits, safe in an address */
export function makeCode() {
  return crypto.randomBytes(9).toString('base64url');
}

/**
 * @param {string} a
 * @param {string} b
 * @returns {boolean} whether they are the same, in a time that does not tell how much of them is
 */
function sameCode(a, b) {
  const x = Buffer.from(a);
  const y = Buffer.from(b);
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

/**
 * The code a request carries: in its address, or in its cookie.
 * @param {import('node:http').IncomingMessage} request
 * @returns {{code: string, from: 'address' | 'cookie'} | null}
 */
function carried(request) {
  let url;
  try {
    url = new URL(request.url ?? '/', 'http://x');
  } catch {
    return null;
  }
  const given = url.searchParams.get('code');
  if (given) return { code: given, from: 'address' };
  for (const part of (request.headers.cookie ?? '').split(';')) {
    const [name, ...value] = part.trim().split('=');
    if (name === COOKIE) return { code: value.join('='), from: 'cookie' };
  }
  return null;
}

/**
 * Whether a request may have the flight; when the code came in its address,
 * the cookie that carries it from then on.
 * @param {string} code
 * @param {import('node:http').IncomingMessage} request
 * @returns {{allowed: boolean, setCookie?: string}}
 */
export function admit(code, request) {
  const found = carried(request);
  if (!found || !sameCode(found.code, code)) return { allowed: false };
  return found.from === 'address'
    ? { allowed: true, setCookie: `${COOKIE}=${code}; Path=/; HttpOnly; SameSite=Strict` }
    : { allowed: true };
}

/**
 * Whether a WebSocket's page came from this server: its Origin names the
 * host the request was sent to.
 * @param {import('node:http').IncomingMessage} request
 * @returns {boolean}
 */
export function sameOrigin(request) {
  const origin = request.headers.origin;
  const host = request.headers.host;
  if (!origin || !host) return false;
  try {
    const url = new URL(origin);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.host === host;
  } catch {
    return false;
  }
}

/**
 * The address another device opens: this machine's first network address
 * that is not its own loopback.
 * @param {number} port
 * @param {string} code
 * @returns {string}
 */
export function pairingAddress(port, code) {
  const addresses = Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && !a.internal && a.family === 'IPv4');
  const host = addresses[0]?.address ?? '127.0.0.1';
  return `http://${host}:${port}/?code=${code}`;
}
