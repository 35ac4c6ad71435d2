// The page redraws only what changed: a picked gem's glow repaints around its
// cell, not the canvas, and the canvas that many such partial frames leave is
// the one a whole redraw of the same scene draws. Phones draw at most two
// device pixels per CSS pixel unless the player asks for the sharpest picture.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

const site = h.useSite();

async function returningGame(context) {
  const page = await h.openGame(context, site.url, {seed: 5});
  await h.returningPlayer(page);
  await h.until(page, 'board', () => true, {timeout: 20000, what: 'the play scene'});
  await h.until(page, 'new-game normal', () => true, {what: 'a new game'});
  return h.until(page, 'board', (b) => b.moving === 0 && b.gems.length > 0, {what: 'the first gems'})
      .then((board) => ({page, board}));
}

const drawing = (page) => page.evaluate(() => window.zarnelGems.drawing());
const frames = (page) => page.evaluate(() => window.zarnelGems.frames());
// What the screen shows (its strips, backends/web/canvas.js, top to bottom) is kept in
// the page as `name`; with `against`, it is compared there with what was kept under that
// name: the most any channel differs, and in how many pixels.
const screenPixels = (page, name, against = null) => page.evaluate(([keep, other]) => {
  const game = document.getElementById('game'), out = document.createElement('canvas');
  out.width = game.width;
  out.height = game.height;
  const ctx = out.getContext('2d');
  let top = 0;
  for (const strip of document.querySelectorAll('canvas.zg-strip')) {
    ctx.drawImage(strip, 0, top);
    top += strip.height;
  }
  const a = ctx.getImageData(0, 0, out.width, out.height).data;
  window[keep] = a;
  if (!other) return null;
  const b = window[other];
  if (!b || b.length !== a.length) return {most: 255, pixels: -1};
  let most = 0, pixels = 0;
  for (let i = 0; i < a.length; i += 4) {
    const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
    most = Math.max(most, d);
    if (d) ++pixels;
  }
  return {most, pixels};
}, [name, against]);

test('a picked gem repaints around its cell, and partial frames add up to a whole redraw', async () => {
  const context = await h.phoneContext(site.browser);
  const {page, board} = await returningGame(context);
  // A gem with somewhere to go.
  let picked;
  for (const gem of board.gems) {
    await h.command(page, `tap-cell ${gem}`);
    picked = await h.until(page, 'board', (b) => b.picked === gem, {what: 'the pick'});
    if (picked.reachable.length > 0) break;
  }
  const afterFrames = async (n) => {
    const start = await frames(page);
    while ((await frames(page)) < start + n) await page.waitForTimeout(50);
  };
  await afterFrames(60);  // the free cells' marks have come in
  const a = await drawing(page), fa = await frames(page);
  await afterFrames(60);
  const b = await drawing(page), fb = await frames(page);
  const canvas = a.width * a.height;
  assert.equal(b.full, a.full, 'no frame redrew the whole canvas while the gem glowed');
  assert.ok(b.regions > a.regions, 'the glow was drawn');
  const share = (b.pixels - a.pixels) / (fb - fa) / canvas;
  assert.ok(share < 0.05, `a glowing frame drew ${(100 * share).toFixed(1)} % of the canvas`);

  // A gem sent across the board: many partial frames. Then the scene stands
  // still (less motion stops the shimmer) and the canvas is compared with a
  // whole redraw of it, forced by a size change and back.
  const gem = picked.picked, far = (i) => Math.abs(i % 9 - gem % 9) + Math.abs(Math.floor(i / 9) - Math.floor(gem / 9));
  const to = picked.reachable.reduce((best, i) => (far(i) > far(best) ? i : best));
  await h.command(page, `tap-cell ${to}`);
  await h.until(page, 'board', (x) => x.moving === 0 && x.picked < 0, {what: 'the gem to land'});
  await page.emulateMedia({reducedMotion: 'reduce'});
  await page.waitForTimeout(1500);
  await screenPixels(page, 'partialFrames');
  const before = await drawing(page);
  await page.setViewportSize({width: 391, height: 844});
  await h.until(page, 'board', () => true);
  await page.waitForFunction((w) => document.getElementById('game').width !== w, before.width);
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForFunction((w) => document.getElementById('game').width === w, before.width);
  await page.waitForTimeout(500);
  const after = await drawing(page);
  assert.ok(after.full > before.full, 'the size change redrew the whole canvas');
  // A picture scaled onto a strip lower down is sampled a little differently from the
  // same picture on the layer (its offset in the canvas differs), so edge pixels of a gem
  // may differ by a few levels; anything left over from an earlier frame differs by far more.
  const off = await screenPixels(page, 'wholeRedraw', 'partialFrames');
  assert.ok(off.most <= 16 && off.pixels < 500,
            `the partial frames left what a whole redraw draws (${off.pixels} pixels differ, by up to ${off.most})`);
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});

test('a phone draws at two device pixels per CSS pixel, or at its full ratio when asked', async () => {
  const shape = {width: 390, height: 844, dpr: 3};
  for (const [query, ratio] of [['', 2], ['&sharpest', 3]]) {
    const context = await h.phoneContext(site.browser, shape);
    const page = await context.newPage();
    await page.goto(`${site.url}?seed=1${query}`);
    await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
    const size = await drawing(page);
    assert.deepEqual([size.width, size.height], [390 * ratio, 844 * ratio], `with '${query}'`);
    await context.close();
  }
});
