// A phone turned while the game runs in the page: the viewport takes the other shape, and the
// game lays its screen out again for it (held sideways the board stands on the left as tall as
// the canvas, the controls beside it; upright the board spans the width), with the game and the
// picked gem as they were. Screenshots before and after each turn go to build/web/screenshots.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const site = h.useSite();
const SHOTS = path.join(h.BUILD, 'screenshots');
mkdirSync(SHOTS, {recursive: true});

// The play screen's layout, in canvas pixels, once it is the one made for the canvas's shape.
async function laidOutFor(page, what) {
  let size;
  const fits = async () => {
    // The canvas takes the page's new size at its next frame.
    size = await page.evaluate(() => {
      const c = document.getElementById('game');
      return {w: c.width, h: c.height};
    });
    const first = (await h.command(page, 'find go_tableContainer/0')).rect;
    const last = (await h.command(page, 'find go_tableContainer/80')).rect;
    const menu = (await h.command(page, 'find btn_menu')).rect;
    // Between two scenes the objects are briefly not there.
    if (!first || !last || !menu) return false;
    const side = last[0] + last[2] - first[0], right = last[0] + last[2];
    if (size.w > size.h) return side >= 0.9 * size.h && menu[0] >= right && right <= size.w + 1;
    return side >= 0.95 * size.w && last[1] + last[3] <= size.h + 1;
  };
  const end = Date.now() + 10000;
  while (!(await fits())) {
    if (Date.now() > end) throw new Error(`${what}: the screen was not laid out for ${size.w}x${size.h}`);
    await h.frames(page, 1);
  }
}

test('turning the phone lays the screen out again and keeps the game', async () => {
  for (const [w, hgt] of [[390, 844], [768, 1024]]) {
    const context = await h.phoneContext(site.browser, {width: w, height: hgt, dpr: 2});
    const page = await h.openGame(context, site.url);
    await h.returningPlayer(page);
    await h.until(page, 'new-game 2', () => true);
    const before = await h.until(page, 'board', (b) => b.gems.length > 0 && b.moving === 0,
                                 {what: 'a game'});
    const gem = before.board.findIndex((c) => c > 0);
    await h.touchCell(page, gem);
    await h.until(page, 'board', (b) => b.picked === gem, {what: 'the picked gem'});
    await laidOutFor(page, `${w}x${hgt} at the start`);
    await h.still(page);
    await page.screenshot({path: path.join(SHOTS, `turn-play-${w}x${hgt}.png`)});

    for (const [tw, th] of [[hgt, w], [w, hgt]]) {
      const what = `${w}x${hgt} turned to ${tw}x${th}`;
      await page.setViewportSize({width: tw, height: th});
      await laidOutFor(page, what);
      // The scene built anew puts the stored game back on its board a frame or so after its
      // cells stand in their new places.
      const after = await h.until(page, 'board', (b) => b.gems.length > 0 && b.moving === 0,
                                  {what: `${what}: the game back on the board`});
      assert.deepEqual(after.board, before.board, `${what}: the board changed`);
      assert.deepEqual(after.small, before.small, `${what}: the small gems changed`);
      assert.equal(after.score, before.score, what);
      assert.equal(after.picked, gem, `${what}: the picked gem was let go`);
      await h.still(page);
      await page.screenshot({path: path.join(SHOTS, `turn-play-${w}x${hgt}-to-${tw}x${th}.png`)});
    }
    // The settings panel stays open through a turn.
    await h.touchObject(page, 'btn_menu');
    await h.touchObject(page, 'Settings');
    await page.setViewportSize({width: hgt, height: w});
    await laidOutFor(page, `${w}x${hgt}: settings turned`);
    assert.equal((await h.command(page, 'find Menu_Settings')).activeInHierarchy, true,
                 'the settings panel closed on the turn');
    await h.still(page);
    await page.screenshot({path: path.join(SHOTS, `turn-settings-${hgt}x${w}.png`)});
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  }
});
