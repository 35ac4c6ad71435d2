// The page's frames come as the screen needs them: none to speak of while the
// board stands still, fewer than the display's while only a picked gem pulses,
// and a tap is played inside its own event, before any later frame (a command's
// tap within a few frames).
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

const site = h.useSite();

const frames = (page) => page.evaluate(() => window.zarnelGems.frames());
const drawing = (page) => page.evaluate(() => window.zarnelGems.drawing());

// Game frames in a second of the page's own time.
async function framesPerSecond(page) {
  const a = await frames(page);
  await page.waitForTimeout(1000);
  return (await frames(page)) - a;
}

test('the board at rest takes few frames, a pulse fewer than the display, a tap its own event', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url, {seed: 5});
  await h.returningPlayer(page);
  await h.until(page, 'board', () => true, {timeout: 20000, what: 'the play scene'});
  await h.until(page, 'new-game normal', () => true, {what: 'a new game'});
  const board = await h.until(page, 'board', (b) => b.moving === 0 && b.gems.length > 0, {what: 'the first gems'});

  // Less motion: no idle wobble, nothing moves at all.
  await page.emulateMedia({reducedMotion: 'reduce'});
  await h.still(page, {n: 6});
  const resting = await framesPerSecond(page);
  assert.ok(resting <= 15, `${resting} frames in a second of a board at rest`);

  // A real tap on a gem: picked as soon as the tap's events have been handled.
  const gem = board.gems[0];
  const cell = await h.command(page, `cell ${gem}`);
  const at = await h.toPage(page, cell.at[0], cell.at[1]);
  await page.touchscreen.tap(at.x, at.y);
  assert.equal((await h.command(page, 'board')).picked, gem, 'the tap was played in its own event');

  // Gems sent by the page's command taps (a press now, its release a frame later): each
  // pick and each order is played within a few display frames, whatever the pace was.
  for (let n = 0; n < 4; ++n) {
    await h.still(page, {n: 6});
    const started = await page.evaluate(async (n) => {
      const cmd = (l) => JSON.parse(window.zarnelGems.command(l));
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const b = cmd('board');
      if (b.picked >= 0) cmd(`tap-cell ${b.picked}`);
      for (let i = 0; i < 6; ++i) await frame();
      // The free cells a gem can reach, each with its path length: the gem sent is the one
      // whose farthest reachable cell is farthest, so that it travels for a while.
      const open = (i) => b.board[i] === 0;
      const reach = (from) => {
        const dist = new Map([[from, 0]]);
        for (const queue = [from]; queue.length;) {
          const c = queue.shift();
          const x = c % 9, y = Math.floor(c / 9);
          for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
            const next = ny * 9 + nx;
            if (nx < 0 || nx > 8 || ny < 0 || ny > 8 || dist.has(next) || !open(next)) continue;
            dist.set(next, dist.get(c) + 1);
            queue.push(next);
          }
        }
        dist.delete(from);
        return [...dist].filter(([i]) => b.small[i] === 0);
      };
      const farthest = (from) => reach(from).reduce((best, d) => (d[1] > best[1] ? d : best), [-1, -1]);
      const order = b.gems.slice(n % b.gems.length).concat(b.gems.slice(0, n % b.gems.length));
      const from = order.reduce((best, g) => (farthest(g)[1] > farthest(best)[1] ? g : best), order[0]);
      const to = farthest(from)[0];
      cmd(`tap-cell ${from}`);
      for (let i = 0; i < 6; ++i) await frame();
      cmd(`tap-cell ${to}`);
      for (let i = 0; i < 12; ++i) {
        if (cmd('board').moving > 0) return true;
        await frame();
      }
      return JSON.stringify(cmd('board').picked);
    }, n);
    assert.equal(started, true, `travel ${n}: the gem did not set off (picked ${started})`);
    await h.until(page, 'board', (x) => x.moving === 0, {what: 'the gem to land'});
  }
  // A gem where the travels left one.
  const last = await h.command(page, 'board');
  const there = await h.command(page, `cell ${last.gems[0]}`);
  const lastAt = await h.toPage(page, there.at[0], there.at[1]);
  await page.touchscreen.tap(lastAt.x, lastAt.y);
  await h.until(page, 'board', (x) => x.picked >= 0, {what: 'a pick'});

  // The picked gem's pulse and bounce are drawn, at a lower rate than the display's.
  await page.emulateMedia({reducedMotion: 'no-preference'});
  await page.waitForTimeout(1000);
  const before = await drawing(page);
  const pulsing = await framesPerSecond(page);
  const after = await drawing(page);
  assert.ok(after.regions > before.regions, 'the pulse was drawn');
  assert.ok(pulsing <= 40, `${pulsing} frames in a second of a pulsing gem`);
  assert.equal(after.full, before.full, 'the pulse redrew only around the gem');
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});
