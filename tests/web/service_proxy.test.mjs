// scripts/web's server together with a leaderboard service (web_serve.py
// --service): the page is told that its own origin has the service, requests
// under /v1/ go to it and come back as they are, and a service out of reach
// answers 502, which the game waits out like any failure. Without a service
// the page is told nothing and /v1/ is not there.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';

import * as h from './harness.mjs';
import {startService} from './online.mjs';
import {serveAsScriptsWeb} from './served.mjs';

const folder = mkdtempSync(path.join(tmpdir(), 'zg-proxy-'));
after(() => rmSync(folder, {recursive: true, force: true}));

// A port nothing listens on: a free one, taken and let go.
async function closedPort() {
  const probe = createServer();
  await new Promise((r) => probe.listen(0, '127.0.0.1', r));
  const {port} = probe.address();
  await new Promise((r) => probe.close(r));
  return port;
}

async function ask(url, init) {
  const r = await fetch(url, init);
  return {status: r.status, type: r.headers.get('content-type'), text: await r.text()};
}

test('the site\'s server hands /v1/ to its service and tells the page so', async () => {
  const service = await startService(path.join(folder, 'board.sqlite'));
  const cases = [
    {what: 'with a service', args: ['--service', service.url], meta: '/', health: 200},
    {what: 'with a service out of reach',
     args: ['--service', `http://127.0.0.1:${await closedPort()}`], meta: '/', health: 502},
    {what: 'without a service', args: [], meta: '', health: 404},
  ];
  try {
    for (const c of cases) {
      const site = await serveAsScriptsWeb(h.SITE, c.args);
      try {
        const page = await ask(site.url, {headers: {'Accept-Encoding': 'gzip'}});
        assert.match(page.text, new RegExp(`<meta name="zg-service" content="${c.meta}">`), c.what);
        const health = await ask(`${site.url}v1/health`);
        assert.equal(health.status, c.health, `${c.what}: ${health.text}`);
        if (c.health !== 404) assert.equal(health.type, 'application/json', c.what);
        if (c.health === 502) assert.ok(JSON.parse(health.text).error, c.what);
      } finally {
        await site.close();
      }
    }
    // A player registers through it: method, body and answer go through whole.
    const site = await serveAsScriptsWeb(h.SITE, ['--service', service.url]);
    try {
      const made = await ask(`${site.url}v1/players`, {
        method: 'POST', headers: {'Content-Type': 'application/json'},
        body: JSON.stringify({name: 'Ana', country: 'VN'}),
      });
      assert.equal(made.status, 201, made.text);
      const {player, token} = JSON.parse(made.text);
      const renamed = await ask(`${site.url}v1/players/${player}`, {
        method: 'PATCH', headers: {'Content-Type': 'application/json', Authorization: `Bearer ${token}`},
        body: JSON.stringify({name: 'Ana Lê'}),
      });
      assert.equal(renamed.status, 200, renamed.text);
      assert.equal(JSON.parse(renamed.text).name, 'Ana Lê');
    } finally {
      await site.close();
    }
  } finally {
    await service.stop();
  }
});
