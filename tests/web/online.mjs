// What the page tests against a real zarnel-gems-server share: the service
// started by the test, a returning player's page, the name registered, a game
// played by touch to its end, and the leaderboard opened and closed.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import path from 'node:path';

import * as h from './harness.mjs';

const SERVER = path.resolve(process.env.ZG_SERVER_EXE || '../../build/release/zarnel-gems-server');

// Starts the service on a free port of 127.0.0.1 with its SQLite store at `db`, the origin
// `origin` allowed (when given) and no rate limits; resolves to {url, log, stop}.
export function startService(db, origin) {
  return new Promise((resolve, reject) => {
    const child = spawn(SERVER, ['--port', '0', '--db', `sqlite:${db}`,
                                 ...(origin ? ['--cors', origin] : []),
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

// A returning player's page of the site at `siteUrl`: the language is chosen, the guided game
// done. With `service` the address names it (?server=); without, the page finds its own.
export async function openOnline(context, siteUrl, seed, service) {
  const page = await context.newPage();
  page.zgErrors = [];
  page.on('pageerror', (e) => page.zgErrors.push(String(e)));
  const address = `${siteUrl}?seed=${seed}` +
                  (service ? `&server=${encodeURIComponent(service)}` : '');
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

// The name panel, from the leaderboard button: the name typed and confirmed, and the player
// registered at the service of origin `service`.
export async function chooseName(page, name, service) {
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
export async function playToGameOver(page) {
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
export async function leaderboard(page, test, what) {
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

export async function closeLeaderboard(page) {
  await h.command(page, 'tap BtnBack');
  await h.until(page, 'board', (b) => !b.leaderboard.open, {what: 'the leaderboard to close'});
}
