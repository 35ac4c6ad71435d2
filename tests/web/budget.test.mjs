// What a phone downloads before the game's first frame stays within 300 KB
// compressed: every file the page fetched before its first frame, gzip -9.
// (The wave of settings, statistics and polish once took it to 339 KB
// unnoticed; the figures script prints the same sum with its parts.)
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {gzipSync} from 'node:zlib';

import * as h from './harness.mjs';

const BUDGET = 300 * 1024;
const site = h.useSite();

test('the download before the first frame stays within its budget', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  const fetched = await page.evaluate(() => {
    const first = performance.getEntriesByName('first-frame')[0].startTime;
    return performance.getEntriesByType('resource').filter((e) => e.startTime < first).map((e) => e.name);
  });
  await context.close();
  const files = new Set(['index.html']);
  for (const url of fetched) files.add(new URL(url).pathname.replace(/^\//, '') || 'index.html');
  let total = 0;
  const parts = [];
  for (const file of files) {
    const gz = gzipSync(readFileSync(path.join(h.SITE, file)), {level: 9}).length;
    total += gz;
    parts.push(`${file} ${(gz / 1024).toFixed(1)} KB`);
  }
  assert.ok(files.has('zarnel-gems-web.wasm'), `the game itself was fetched: ${[...files]}`);
  assert.ok(total <= BUDGET, `${(total / 1024).toFixed(1)} KB before the first frame: ${parts.join(', ')}`);
});
