// The same game in the browser whatever the pace of the frames: today's daily
// game played by touch, once at full speed and once on a CPU slowed down six
// times (so frames come late and uneven), gives the same log and the same
// board; the native verifier replays that log to the same board, and the
// page's ?replay= plays it back.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const NATIVE = path.resolve(process.env.ZG_NATIVE_EXE || '../../build/release/zarnel-gems');
const SHOTS = path.join(h.BUILD, 'screenshots');
mkdirSync(SHOTS, {recursive: true});
const site = h.useSite();
const MOVES = 8;

// The move a player would make on this board: the first gem that can go somewhere, to the
// marked cell with the most neighbours of its colour.
function chooseMove(board, gem, marks, k) {
  const colour = board.board[gem];
  let to = marks[(k * 7) % marks.length];
  let best = 0;
  for (const cell of marks) {
    let same = 0;
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        const x = (cell % 9) + dx, y = Math.floor(cell / 9) + dy, n = y * 9 + x;
        if (x >= 0 && x < 9 && y >= 0 && y < 9 && n !== gem && board.board[n] === colour) ++same;
      }
    }
    if (same > best) [best, to] = [same, cell];
  }
  return to;
}

// Today's daily game by touch from the first start: the language, the chooser's daily entry,
// then `moves` (or moves chosen on the way). Returns the moves, the log and the last board.
async function playDaily(page, moves, shotName) {
  await h.touchObject(page, 'Lang_English');
  await h.gone(page, 'Lang_English');
  await h.until(page, 'find btn_daily', (r) => r.activeInHierarchy && r.interactable);
  if (shotName) {
    await page.waitForTimeout(600);  // the chooser's card has eased in
    await page.screenshot({path: path.join(SHOTS, shotName)});
  }
  await h.touchObject(page, 'btn_daily');
  await h.until(page, 'board', (b) => b.mode === 2 && b.gems.length >= 3 && b.menu.active.length === 0,
                {what: "the daily game's first board"});
  const made = [];
  for (let k = 0; k < (moves ? moves.length : MOVES); ++k) {
    const board = await h.command(page, 'board');
    let move = moves && moves[k];
    if (!move) {
      for (const gem of board.gems) {
        await h.touchCell(page, gem);
        const picked = await h.until(page, 'board', (b) => b.picked === gem, {what: `gem ${gem} picked`});
        if (picked.reachable.length > 0) {
          move = [gem, chooseMove(picked, gem, picked.reachable, k)];
          break;
        }
        await h.touchCell(page, gem);
        await h.until(page, 'board', (b) => b.picked === -1, {what: `gem ${gem} let go`});
      }
      assert.ok(move, 'some gem should be able to move');
    } else {
      await h.touchCell(page, move[0]);
      await h.until(page, 'board', (b) => b.picked === move[0], {what: `gem ${move[0]} picked`});
    }
    await h.touchCell(page, move[1]);
    await h.until(page, 'gamelog', (r) => r.gamelog.actions.length === k + 1,
                  {what: `move ${k} made`, timeout: 30000});
    // At rest: no travel, the count shows the score, the removed gems have gone.
    await h.until(page, 'board', (b) => b.moving === 0 && b.shownScore === b.score,
                  {what: `move ${k} played out`, timeout: 30000});
    await page.waitForTimeout(700);
    made.push(move);
  }
  const log = (await h.command(page, 'gamelog')).gamelog;
  return {moves: made, log, board: await h.command(page, 'board')};
}

test('the daily game by touch gives one log at full speed and on a slow CPU, and verifies natively', async () => {
  const runs = [];
  let first = null;  // the first run's profile, which has its language chosen, for the replay
  for (const pacing of [{name: 'full speed', seed: 3}, {name: 'CPU slowed six times', seed: 8, rate: 6}]) {
    const context = await h.phoneContext(site.browser);
    const page = await h.openGame(context, site.url, {seed: pacing.seed});
    if (pacing.rate) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: pacing.rate});
    }
    const run = await playDaily(page, runs[0]?.moves, runs.length ? null : 'chooser-daily-390x844.png');
    run.frames = await page.evaluate(() => window.zarnelGems.frames());
    run.seconds = await page.evaluate(() => performance.now() / 1000);
    assert.deepEqual(page.zgErrors, [], pacing.name);
    runs.push(run);
    if (first) {
      await context.close();
    } else {
      await page.close();
      first = context;
    }
  }
  const [fast, slow] = runs;
  assert.ok(fast.log.daily, 'the log names its day');
  assert.equal(fast.log.actions.length, MOVES);
  assert.deepEqual(slow.log, fast.log, 'the slow CPU played another game');
  assert.deepEqual(slow.board.board, fast.board.board);
  assert.deepEqual(slow.board.small, fast.board.small);

  // The browser's log, verified by the native game on the rules alone.
  const dir = mkdtempSync(path.join(tmpdir(), 'zg-web-daily-'));
  try {
    const file = path.join(dir, 'daily.json');
    writeFileSync(file, JSON.stringify(fast.log));
    const r = spawnSync(NATIVE, ['--verify', file]);
    assert.equal(r.status, 0, r.stdout.toString() + r.stderr.toString());
    const verified = JSON.parse(r.stdout.toString());
    assert.deepEqual(verified.board, fast.board.board, 'the native replay reaches the page board');
    assert.equal(verified.score, fast.board.score);
    writeFileSync(path.join(SHOTS, 'daily-log.json'), JSON.stringify(fast.log) + '\n');
    writeFileSync(path.join(SHOTS, 'daily-verified.json'), r.stdout.toString());
    writeFileSync(path.join(SHOTS, 'daily-pacing.json'), JSON.stringify(
        runs.map((run) => ({frames: run.frames, seconds: Math.round(run.seconds)}))) + '\n');
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }

  // ?replay= with the log itself plays it back on the board.
  const page = await first.newPage();
  await page.goto(`${site.url}?seed=5&replay=${encodeURIComponent(JSON.stringify(fast.log))}`);
  // The game starts once this tab holds the site's lock (a moment after the page loads).
  await page.waitForFunction(() => window.zarnelGems, null, {timeout: 20000});
  await h.until(page, 'find btnReplayFaster', (r) => r.activeInHierarchy,
                {what: 'the replay viewer', timeout: 20000});
  // find names the bar on show, the one these controls are on.
  assert.equal((await h.command(page, 'find ReplayBar')).activeInHierarchy, true);
  await h.touchObject(page, 'btnReplayFaster');
  await h.touchObject(page, 'btnReplayFaster');
  await h.until(page, 'gamelog', (r) => r.gamelog && r.gamelog.actions.length === MOVES,
                {what: 'the replay played out', timeout: 60000});
  await h.until(page, 'board', (b) => b.moving === 0, {what: 'the last move played out'});
  assert.deepEqual((await h.command(page, 'board')).board, fast.board.board);
  await h.touchObject(page, 'btnReplayPause');
  await page.waitForTimeout(500);
  await page.screenshot({path: path.join(SHOTS, 'replay-390x844.png')});
  await first.close();
});
