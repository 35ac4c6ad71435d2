// What a phone downloads before the game's first frame stays within 300 KB:
// every file the page fetched before its first frame, in bytes as scripts/web
// serves them (the precompressed copies). (The wave of settings, statistics
// and polish once took it to 339 KB unnoticed; the figures script prints the
// same sum with its parts.)
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';
import {serveAsScriptsWeb} from './served.mjs';

const BUDGET = 300 * 1024;
let server, browser;
before(async () => {
  server = await serveAsScriptsWeb(h.SITE);
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the download before the first frame stays within its budget, as served', async () => {
  const context = await h.phoneContext(browser);
  const page = await h.openGame(context, server.url);
  const files = await page.evaluate(() => {
    const first = performance.getEntriesByName('first-frame')[0].startTime;
    const nav = performance.getEntriesByType('navigation')[0];
    return [{name: 'index.html', bytes: nav.encodedBodySize, raw: nav.decodedBodySize}].concat(
      performance.getEntriesByType('resource').filter((e) => e.startTime < first).map((e) => ({
        name: new URL(e.name).pathname.replace(/^\//, ''), bytes: e.encodedBodySize, raw: e.decodedBodySize})));
  });
  await context.close();
  const parts = files.map((f) => `${f.name} ${(f.bytes / 1024).toFixed(1)} KB`).join(', ');
  const wasm = files.find((f) => f.name === 'zarnel-gems-web.wasm');
  assert.ok(wasm, `the game itself was fetched: ${parts}`);
  assert.ok(wasm.bytes < wasm.raw * 0.6, `the wasm came compressed: ${wasm.bytes} of ${wasm.raw} bytes`);
  const total = files.reduce((s, f) => s + f.bytes, 0);
  assert.ok(total <= BUDGET, `${(total / 1024).toFixed(1)} KB before the first frame: ${parts}`);
});
