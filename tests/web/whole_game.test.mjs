// A whole first game in a phone-shaped page, by touch alone: the language
// picker, the mode chooser, the guided move, then ordinary moves until the
// board is full and the game-over screen shows. Travel is set to instant so
// that the game takes seconds, not minutes; everything else is the player's.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const SHOTS = path.join(h.BUILD, 'screenshots');
const site = h.useSite();
mkdirSync(SHOTS, {recursive: true});

const rowCol = (i) => [Math.floor(i / 9), i % 9];
const distance = (a, b) => {
  const [ra, ca] = rowCol(a), [rb, cb] = rowCol(b);
  return Math.abs(ra - rb) + Math.abs(ca - cb);
};
const sameBoard = (a, b) => JSON.stringify(a.board) === JSON.stringify(b.board);

test('a whole game by touch, from the language picker to game over', {timeout: 240000}, async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await h.touchObject(page, 'Lang_English');
  await h.gone(page, 'Lang_English');
  await h.touchObject(page, 'btn_0');  // Kid, the one mode open at first
  await h.until(page, 'board', (b) => b.gems.includes(58) && b.menu.active.length === 0,
                {what: 'the guided board'});
  for (const cell of [58, 40]) {
    await h.until(page, 'board', (b) => b.handWaits, {what: `the hand waiting for the tap on ${cell}`});
    await h.touchCell(page, cell);
  }
  let state = await h.until(page, 'board', (b) => b.score === 19, {what: 'the guided move'});
  assert.ok(!(await h.command(page, 'setting moveSpeed instant')).error);

  // Each move: the first gem that can go somewhere, to its nearest free cell
  // that the game marks as reachable.
  let moves = 0;
  while (state.gameOver === 0 && moves < 200) {
    assert.equal(state.menu.dialog ?? null, null, 'no question should interrupt a game');
    let moved = false;
    for (const gem of state.gems) {
      await h.touchCell(page, gem);
      const picked = await h.until(page, 'board', (b) => b.picked === gem || b.gameOver === 1,
                                   {timeout: 3000, what: `gem ${gem} picked`}).catch(() => null);
      if (!picked || picked.gameOver === 1 || picked.reachable.length === 0) continue;
      const to = picked.reachable.reduce((best, c) => (distance(gem, c) < distance(gem, best) ? c : best));
      await h.touchCell(page, to);
      state = await h.until(page, 'board', (b) => b.picked === -1 && b.moving === 0 && !sameBoard(b, picked),
                            {what: `the move ${gem} → ${to}`});
      moved = true;
      ++moves;
      break;
    }
    assert.ok(moved || state.gameOver === 1, 'no gem could move, yet the game went on');
    // The grown gems pop in before they take a touch.
    await h.still(page);
    state = await h.command(page, 'board');
  }
  assert.equal(state.gameOver, 1, `the game should have ended after ${moves} moves`);
  const over = await h.until(page, 'board', (b) => b.menu.endGame != null, {what: 'the game-over screen'});
  // The card counts up to the final score.
  await h.until(page, 'texts', (t) => t.texts.some((x) => x.name === 'Card/txtScores' && x.text === String(over.score)),
                {what: 'the final score on the game-over card'});
  await page.screenshot({path: path.join(SHOTS, 'game-over-390x844.png')});
  const stats = (await h.command(page, 'stats')).stats['0'];
  assert.equal(stats.gamesFinished, 1);
  assert.equal(stats.moves, moves + 1, 'every move by touch, and the guided one');
  assert.deepEqual(stats.lastScores, [over.score]);
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});
