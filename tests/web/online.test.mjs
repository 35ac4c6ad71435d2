// The page against a real zarnel-gems-server of the test's own (127.0.0.1, a
// free port, SQLite in a temporary folder, the site's origin allowed): two
// players in two browser profiles each finish a game, and each sees the other
// on the leaderboard; offline the screen says so and shows the device's own
// rows, and back online the service's again. Then pictures of a crowded board
// (scripts/board_fixture.py) in every language at a phone's size.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';

import * as h from './harness.mjs';

const SHOTS = path.join(h.BUILD, 'screenshots');
const SERVER = path.resolve(process.env.ZG_SERVER_EXE || '../../build/release/zarnel-gems-server');
const FIXTURE = path.resolve('../../scripts/board_fixture.py');
const LANGS = ['English', 'French', 'German', 'Spanish', 'Vietnamese', 'Russian'];
const site = h.useSite();
mkdirSync(SHOTS, {recursive: true});
const folder = mkdtempSync(path.join(tmpdir(), 'zg-online-page-'));
after(() => rmSync(folder, {recursive: true, force: true}));

// Starts the service on a free port; resolves to {url, stop}.
function startService(db, origin) {
  return new Promise((resolve, reject) => {
    const child = spawn(SERVER, ['--port', '0', '--db', `sqlite:${db}`, '--cors', origin,
                                 '--address-limit', '0', '--token-limit', '0']);
    let out = '';
    const timer = setTimeout(() => reject(new Error(`the service did not start: ${out}`)), 20000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on 127\.0\.0\.1:(\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({url: `http://127.0.0.1:${m[1]}`, log: () => out,
                 stop: () => new Promise((r) => { child.once('exit', r); child.kill('SIGTERM'); })});
      }
    });
    child.stderr.on('data', (d) => { out += d; });
    child.on('exit', (code) => reject(new Error(`the service left (${code}): ${out}`)));
  });
}

// A returning player's page on the service: the language is chosen, the guided game done.
async function openOnline(context, service, seed) {
  const page = await context.newPage();
  page.zgErrors = [];
  page.on('pageerror', (e) => page.zgErrors.push(String(e)));
  const address = `${site.url}?seed=${seed}&server=${encodeURIComponent(service)}`;
  const ready = () => page.waitForFunction(
      () => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0, null,
      {timeout: 20000});
  await page.goto(address);
  await ready();
  for (const line of ['pref-int isNewVersion 1', 'pref-string Lang English',
                      'pref-int uVarrHandsome 1'])
    assert.ok(!(await h.command(page, line)).error, line);
  await page.reload();
  await ready();
  await h.until(page, 'board', (b) => !b.error, {what: 'the play scene'});
  return page;
}

// The name panel, from the leaderboard button: the name typed and confirmed.
async function chooseName(page, name, service) {
  await h.command(page, 'tap LeaderBoard');
  await h.until(page, 'board', (b) => b.leaderboard.namePanel, {what: 'the name panel'});
  await h.still(page);  // the panel has eased in and its field takes the keys
  await h.command(page, `type ${name}`);
  await h.command(page, 'key Return');
  await h.until(page, 'prefs', (p) => (p.prefs.onlinePlayers || '').includes(service),
                {what: `${name}'s registration`});
}

// A kid game played to its end: a gem to the first cell it can reach. A turn's new gems, lines
// and end come on the frame its move lands; only a cell a line has just freed may take its tap
// a moment later, and is tapped again.
async function playToGameOver(page) {
  await h.command(page, 'new-game kid');
  await h.command(page, 'setting moveSpeed instant');
  let state = await h.command(page, 'board');
  for (let turn = 0; turn < 200 && state.gameOver === 0; ++turn) {
    let moved = null;
    for (const gem of state.gems) {
      await h.command(page, `tap-cell ${gem}`);
      const picked = await h.until(page, 'board', (b) => b.picked === gem || b.gameOver > 0,
                                   {timeout: 2000}).catch(() => null);
      if (!picked || picked.gameOver > 0 || picked.reachable.length === 0) continue;
      const to = picked.reachable[0];
      for (let tries = 0; !moved && tries < 5; ++tries) {
        if ((await h.command(page, 'board')).picked !== gem) await h.command(page, `tap-cell ${gem}`);
        await h.command(page, `tap-cell ${to}`);
        moved = await h.until(page, 'board', (b) => b.picked === -1 && b.moving === 0 &&
                              JSON.stringify(b.board) !== JSON.stringify(picked.board),
                              {timeout: 2000}).catch(() => null);
      }
      assert.ok(moved, `the move from ${gem} to ${to}`);
      break;
    }
    state = moved || await h.command(page, 'board');
    assert.ok(moved || state.gameOver > 0, 'no gem could move, yet the game went on');
  }
  assert.ok(state.gameOver > 0, 'the game did not end');
}

// Opens the leaderboard (closing whatever covers the board) and waits for `test` on what it shows.
async function leaderboard(page, test, what) {
  if ((await h.command(page, 'board')).menu.endGame) {
    // Play again from the game-over screen: the same (kid) mode at once.
    await h.touchObject(page, 'btnYes');
  }
  await h.until(page, 'board', (b) => b.menu.active.length === 0 && !b.leaderboard.namePanel,
                {what: 'a board with nothing over it'});
  await h.touchObject(page, 'LeaderBoard');
  await h.until(page, 'board', (b) => b.leaderboard.open, {what: 'the leaderboard to open'});
  return (await h.until(page, 'leaderboard', (r) => r.leaderboard && test(r.leaderboard),
                        {timeout: 15000, what})).leaderboard;
}

async function closeLeaderboard(page) {
  await h.command(page, 'tap BtnBack');
  await h.until(page, 'board', (b) => !b.leaderboard.open, {what: 'the leaderboard to close'});
}

test('two players in two browsers see each other, offline and back online', {timeout: 240000},
     async () => {
  const service = await startService(path.join(folder, 'two.sqlite'), site.url.replace(/\/$/, ''));
  try {
    const players = [['Ana', 11], ['Bao', 12]];
    const contexts = [], pages = [];
    for (const [name, seed] of players) {
      const context = await h.phoneContext(site.browser);
      const page = await openOnline(context, service.url, seed);
      await chooseName(page, name, service.url);
      await playToGameOver(page);
      const rank = await h.until(page, 'find txtRank', (f) => /^#\d+ of \d+$/.test(f.text),
                                 {what: `${name}'s rank on the game-over screen`});
      assert.equal((await h.command(page, 'outbox')).outbox, 0, 'the game went to the service');
      assert.ok(rank.activeInHierarchy);
      contexts.push(context);
      pages.push(page);
    }
    const both = (b) => b.source === 'service' && b.entries.length === 2;
    for (const [i, page] of pages.entries()) {
      const shown = await leaderboard(page, both, 'both players on the service board');
      assert.deepEqual(shown.entries.map((e) => e.name).sort(), ['Ana', 'Bao']);
      // The player's row is marked once every row is in.
      const {rows} = (await h.until(page, 'board', (b) => b.leaderboard.rows.length === 2 &&
                                    b.leaderboard.rows.some((r) => r.main),
                                    {what: 'two rows, one marked'})).leaderboard;
      const mine = rows.filter((r) => r.main);
      assert.equal(mine.length, 1, `one row marked for ${players[i][0]}: ${JSON.stringify(rows)}`);
      assert.equal(mine[0].name, players[i][0]);
      await closeLeaderboard(page);
    }

    // Offline: the line says so and this device's own game is shown.
    const [page] = pages;
    await contexts[0].setOffline(true);
    const local = await leaderboard(page, (b) => b.source === 'local', 'the local rows offline');
    assert.equal(local.entries.length, 1);
    assert.equal(local.entries[0].name, 'Ana');
    const status = await h.until(page, 'find txt_status', (f) => f.activeInHierarchy,
                                 {what: 'the offline line'});
    assert.equal(status.text, 'Offline — showing this device\'s scores');
    await h.until(page, 'board', (b) => b.leaderboard.rows.length === 1, {what: 'the local row'});
    await h.still(page);  // the loading line has faded
    await page.screenshot({path: path.join(SHOTS, 'online-offline-phone.png')});
    await closeLeaderboard(page);

    await contexts[0].setOffline(false);
    await leaderboard(page, both, 'the service board again once online');
    assert.ok(!(await h.command(page, 'find txt_status')).activeInHierarchy);
    for (const p of pages) assert.deepEqual(p.zgErrors, []);
    for (const c of contexts) await c.close();
  } finally {
    await service.stop();
  }
});

test('a crowded board in every language at a phone\'s size', {timeout: 120000}, async () => {
  const db = path.join(folder, 'crowded.sqlite');
  const origin = site.url.replace(/\/$/, '');
  await (await startService(db, origin)).stop();  // makes the tables
  const me = JSON.parse(execFileSync('python3', [FIXTURE, db, '150000']).toString());
  const service = await startService(db, origin);
  try {
    const context = await h.phoneContext(site.browser);
    const page = await openOnline(context, service.url, 13);
    const credentials = {[service.url]: {player: me.player, token: me.token, name: me.name}};
    await h.command(page, `pref-string onlinePlayers ${JSON.stringify(credentials)}`);
    await h.command(page, 'new-game kid');
    await chooseName(page, me.name, service.url);
    for (const lang of LANGS) {
      await h.command(page, `set-lang ${lang}`);
      const shown = await leaderboard(page, (b) => b.source === 'service' && b.entries.length >= 20,
                                      `the crowded board in ${lang}`);
      assert.ok(shown.entries.some((e) => e.player === me.player && e.rank === me.rank),
                `the player ranks past 100,000: ${JSON.stringify(shown.entries.at(-1))}`);
      await h.until(page, 'board', (b) => b.leaderboard.rows.length === shown.entries.length,
                    {what: 'every row'});
      await h.still(page);  // the last row's fade
      await page.screenshot({path: path.join(SHOTS, `online-leaderboard-phone-${lang}.png`)});
      await closeLeaderboard(page);
    }
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  } finally {
    await service.stop();
  }
});
