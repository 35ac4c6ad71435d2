// scripts/web's server sends each text and wasm file from its precompressed
// copy in the best coding the client accepts, says so (Content-Encoding, and
// Vary for caches), and serves nothing outside the site.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {request} from 'node:http';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import * as h from './harness.mjs';
import {serveAsScriptsWeb} from './served.mjs';

let server;
before(async () => { server = await serveAsScriptsWeb(h.SITE); });
after(async () => { await server?.close(); });

// The path goes as written (a URL object would fold away its dots).
function get(file, headers = {}) {
  const {hostname, port} = new URL(server.url);
  const target = file.startsWith('/') ? file : '/' + file;
  return new Promise((resolve, reject) => {
    const req = request({hostname, port, path: target, headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

test('each file comes in the best coding the client accepts, and unpacks to the file', async () => {
  const wasm = readFileSync(path.join(h.SITE, 'zarnel-gems-web.wasm'));
  const cases = [
    {accept: 'gzip, deflate, br', coding: 'br', unpack: brotliDecompressSync},
    {accept: 'gzip', coding: 'gzip', unpack: gunzipSync},
    {accept: 'br;q=0, gzip;q=0.5', coding: 'gzip', unpack: gunzipSync},
    {accept: '', coding: undefined, unpack: (b) => b},
  ];
  for (const c of cases) {
    const r = await get('zarnel-gems-web.wasm', c.accept ? {'Accept-Encoding': c.accept} : {});
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], c.coding, `Accept-Encoding: '${c.accept}'`);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.ok(c.unpack(r.body).equals(wasm), `'${c.accept}' unpacks to the wasm`);
  }
  const page = await get('', {'Accept-Encoding': 'br'});
  assert.equal(page.headers['content-encoding'], 'br');
  assert.match(page.headers['content-type'], /^text\/html/);
  // Pictures go as they are.
  const icon = await get('icons/icon-48.png', {'Accept-Encoding': 'br, gzip'});
  assert.equal(icon.headers['content-encoding'], undefined);
  assert.equal(icon.headers.vary, undefined);
});

test('nothing outside the site, and missing files, are served', async () => {
  for (const p of ['/../../../scripts/web_serve.py', '/%2e%2e/%2e%2e/%2e%2e/scripts/web_serve.py',
                   '/..%2f..%2f..%2fscripts/web_serve.py', '/no-such-file.js'])
    assert.equal((await get(p)).status, 404, p);
});
