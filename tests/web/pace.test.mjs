// The page's frames come as the screen needs them: none to speak of while the
// board stands still, fewer than the display's while only a picked gem pulses,
// and a tap is played inside its own event, before any later frame.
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
  for (const line of ['pref-int isNewVersion 1', 'pref-string Lang English', 'pref-int uVarrHandsome 1'])
    await h.command(page, line);
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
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
