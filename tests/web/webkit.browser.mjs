// The same game in WebKitGTK (Debian's webkit2gtk-driver, its MiniBrowser under
// Xvfb, driven over W3C WebDriver): today's daily game played through the
// page's commands gives a log that the native verifier replays to the board
// WebKit shows. Run by `scripts/web test --all-browsers` (under xvfb-run).
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import * as h from './harness.mjs';

const NATIVE = path.resolve(process.env.ZG_NATIVE_EXE || '../../build/release/zarnel-gems');
const BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const MOVES = 6;

async function freePort() {
  const server = createServer();
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const {port} = server.address();
  await new Promise((r) => server.close(r));
  return port;
}

let site, driver, base, session;
async function wd(method, route, body) {
  const r = await fetch(base + route, {method, headers: {'Content-Type': 'application/json'},
                                       body: body && JSON.stringify(body)});
  const reply = await r.json();
  if (reply.value && reply.value.error) throw new Error(`${route}: ${JSON.stringify(reply.value)}`);
  return reply.value;
}
async function command(line) {
  const reply = await wd('POST', `/session/${session}/execute/sync`, {
    script: 'return window.zarnelGems ? window.zarnelGems.command(arguments[0]) : "{\\"error\\":\\"no game\\"}"',
    args: [line]});
  return JSON.parse(reply);
}
async function until(line, ok, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await command(line);
    if (!last.error && ok(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last reply ${JSON.stringify(last)}`);
}

before(async () => {
  site = await h.serveSite();
  const port = await freePort();
  driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {stdio: 'ignore'});
  base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 50 && !session; ++i) {
    try {
      session = (await wd('POST', '/session', {capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: BROWSER, args: ['--automation']}}}})).sessionId;
    } catch {
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  assert.ok(session, 'WebKitWebDriver did not open a session');
});
after(async () => {
  if (session) await wd('DELETE', `/session/${session}`).catch(() => {});
  driver?.kill();
  await site?.close();
});

test('WebKitGTK plays the daily game the rules play', async () => {
  await wd('POST', `/session/${session}/url`, {url: `${site.url}?seed=4`});
  await until('find Lang_English', (r) => r.activeInHierarchy, 'the language picker');
  await new Promise((r) => setTimeout(r, 800));  // the picker's card has eased in
  await command('tap Lang_English');
  await until('find btn_daily', (r) => r.activeInHierarchy && r.interactable, 'the chooser');
  await new Promise((r) => setTimeout(r, 800));
  await command('tap btn_daily');
  await until('board', (b) => b.mode === 2 && b.gems.length >= 3 && b.menu.active.length === 0,
              "the daily game's first board");
  for (let k = 0; k < MOVES; ++k) {
    const board = await command('board');
    let moved = false;
    for (const gem of board.gems) {
      await command(`tap-cell ${gem}`);
      const picked = await until('board', (b) => b.picked === gem, `gem ${gem} picked`);
      if (!picked.reachable.length) {
        await command(`tap-cell ${gem}`);
        await until('board', (b) => b.picked === -1, `gem ${gem} let go`);
        continue;
      }
      await command(`tap-cell ${picked.reachable[(k * 5) % picked.reachable.length]}`);
      await until('gamelog', (r) => r.gamelog.actions.length === k + 1, `move ${k}`);
      await until('board', (b) => b.moving === 0 && b.shownScore === b.score, `move ${k} at rest`);
      await new Promise((r) => setTimeout(r, 700));
      moved = true;
      break;
    }
    assert.ok(moved, 'some gem should be able to move');
  }
  const log = (await command('gamelog')).gamelog;
  const board = await command('board');
  const dir = mkdtempSync(path.join(tmpdir(), 'zg-webkit-'));
  try {
    writeFileSync(path.join(dir, 'game.json'), JSON.stringify(log));
    const r = spawnSync(NATIVE, ['--verify', path.join(dir, 'game.json')]);
    assert.equal(r.status, 0, r.stdout.toString());
    assert.deepEqual(JSON.parse(r.stdout.toString()).board, board.board,
                     'the native replay of the WebKit game should reach the board WebKit shows');
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});
