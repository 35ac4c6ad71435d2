// A player on the desktop and a player on a phone, both against one
// zarnel-gems-server (127.0.0.1, a free port, SQLite in a temporary folder,
// started and stopped here): the desktop game is the headless runner with
// --server, the same code as the window; the phone is the page at 390×844 with
// touch, served as scripts/web serves it together with the service
// (scripts/web_serve.py --service), so the page talks to its own origin with
// no ?server= in its address. Each finishes a game and sees the other's
// verified row on the leaderboard, its own row marked.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {createInterface} from 'node:readline';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';

import * as h from './harness.mjs';
import {chooseName, closeLeaderboard, leaderboard, openOnline, playToGameOver,
        startService} from './online.mjs';
import {serveAsScriptsWeb} from './served.mjs';

const NATIVE = path.resolve(process.env.ZG_NATIVE_EXE || '../../build/release/zarnel-gems');
const NATIVE_ASSETS = path.resolve(process.env.ZG_NATIVE_ASSETS ||
                                   path.join(path.dirname(NATIVE), 'assets'));
// The pictures of both leaderboards; ZG_TOGETHER_SHOTS puts them elsewhere.
const SHOTS = process.env.ZG_TOGETHER_SHOTS || path.join(h.BUILD, 'screenshots');
const folder = mkdtempSync(path.join(tmpdir(), 'zg-together-'));
after(() => rmSync(folder, {recursive: true, force: true}));

// The headless game driven one command at a time: each command answers one JSON line.
function runner(args) {
  const child = spawn(NATIVE, ['--headless', '--assets', NATIVE_ASSETS, ...args, '--script', '-'],
                      {stdio: ['pipe', 'pipe', 'pipe']});
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  const lines = createInterface({input: child.stdout})[Symbol.asyncIterator]();
  const exited = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
  return {
    async send(line) {
      child.stdin.write(line + '\n');
      const {value, done} = await lines.next();
      assert.ok(!done, `the game left at "${line}": ${errors}`);
      return JSON.parse(value);
    },
    async close() {
      child.stdin.end();
      const code = await exited;
      assert.equal(code, 0, `the game's exit status; its log: ${errors}`);
      assert.doesNotMatch(errors, /Sanitizer|runtime error/);
    },
  };
}

// The desktop's game: a gem to the first cell it can reach, each turn waited out in game time.
async function playDesktopToGameOver(game) {
  for (let turn = 0; turn < 200; ++turn) {
    const board = await game.send('board');
    if (board.gameOver > 0) return;
    let moved = false;
    for (const gem of board.gems) {
      await game.send(`tap-cell ${gem}`);
      const {reachable} = await game.send('board');
      if (reachable.length === 0) continue;
      await game.send(`tap-cell ${reachable[0]}`);
      await game.send('wait 1.5');
      moved = true;
      break;
    }
    assert.ok(moved, 'no gem could move, yet the desktop game went on');
  }
  assert.fail('the desktop game did not end in 200 turns');
}

// The desktop's leaderboard once `test` holds for what it shows (asked after each answer).
async function desktopLeaderboard(game, test) {
  if ((await game.send('board')).menu.endGame) await game.send('tap btnYes');  // play again
  await game.send('wait 1');
  await game.send('tap LeaderBoard');
  for (let i = 0; i < 10; ++i) {
    await game.send('wait 0.6');
    assert.equal((await game.send('net-wait')).net, 'idle');
    await game.send('wait 1.5');  // the rows come one by one
    const shown = (await game.send('leaderboard')).leaderboard;
    if (shown && test(shown)) return shown;
  }
  assert.fail('the desktop leaderboard never showed both players');
}

// The row of `name` is there, verified by the service, and the own row is the only one marked.
function checkRows(rows, own, other) {
  const names = rows.map((r) => r.name);
  assert.ok(names.includes(other), `${other}'s row is missing: ${JSON.stringify(rows)}`);
  const marked = rows.filter((r) => r.main).map((r) => r.name);
  assert.deepEqual(marked, [own], `the marked rows: ${JSON.stringify(rows)}`);
}

test('a desktop player and a phone player on one service see each other', {timeout: 240000},
     async () => {
  mkdirSync(SHOTS, {recursive: true});
  const service = await startService(path.join(folder, 'board.sqlite'));
  const site = await serveAsScriptsWeb(h.SITE, ['--service', service.url]);
  const origin = site.url.replace(/\/$/, '');
  const browser = await h.launch();
  try {
    // The phone: no ?server=, the page's own origin carries the service.
    const context = await h.phoneContext(browser);
    const phone = await openOnline(context, site.url, 31);
    await chooseName(phone, 'Phone Player', origin);
    await playToGameOver(phone);
    await h.until(phone, 'find txtRank', (f) => /^#\d+ of \d+$/.test(f.text),
                  {what: 'the phone game\'s verified rank'});
    // Its first look at the board: only its own row yet.
    await leaderboard(phone, (b) => b.source === 'service' && b.entries.length === 1,
                      'the phone\'s own row on the service board');
    await closeLeaderboard(phone);

    // The desktop: registers by its name panel, plays, and sees the phone player.
    const desktop = runner(['--data-dir', path.join(folder, 'desktop'), '--seed', '32',
                            '--server', service.url]);
    for (const line of ['size 1080 1920', 'pref-int isNewVersion 1', 'pref-string Lang English',
                        'pref-int uVarrHandsome 1', 'start', 'new-game kid', 'tap LeaderBoard',
                        'wait 0.5', 'type Desk Player', 'key Return', 'wait 0.5'])
      assert.ok(!(await desktop.send(line)).error, line);
    assert.equal((await desktop.send('net-wait')).outbox, 0);
    await playDesktopToGameOver(desktop);
    assert.deepEqual(await desktop.send('net-wait'), {net: 'idle', outbox: 0},
                     'the desktop game went to the service');
    await desktop.send('frames 2');
    assert.match((await desktop.send('find txtRank')).text, /^#\d of 2$/);
    const both = (b) => b.source === 'service' && b.entries.length === 2;
    await desktopLeaderboard(desktop, both);
    checkRows((await desktop.send('board')).leaderboard.rows, 'Desk Player', 'Phone Player');
    await desktop.send(`screenshot ${path.join(SHOTS, 'together-desktop.png')}`);
    await desktop.send('quit');
    await desktop.close();

    // The phone again: the desktop's game is there (no answer kept from its first look).
    const shown = await leaderboard(phone, both, 'the desktop player on the phone');
    assert.deepEqual(shown.entries.map((e) => e.name).sort(), ['Desk Player', 'Phone Player']);
    const {rows} = (await h.until(phone, 'board', (b) => b.leaderboard.rows.length === 2 &&
                                  b.leaderboard.rows.some((r) => r.main),
                                  {what: 'both rows on the phone'})).leaderboard;
    checkRows(rows, 'Phone Player', 'Desk Player');
    await h.still(phone);
    await phone.screenshot({path: path.join(SHOTS, 'together-phone-390x844.png')});
    assert.deepEqual(phone.zgErrors, []);
    await context.close();
  } finally {
    await browser.close();
    await site.close();
    await service.stop();
  }
  const games = service.log().match(/POST \/v1\/games 201/g) || [];
  assert.equal(games.length, 2, service.log());
});
