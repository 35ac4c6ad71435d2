// The game without sight and without a pointer, in Chromium: the page's text
// field never takes the keys that play, the page zooms, and the game is
// mirrored into the accessibility tree, where a whole guided game is played
// by roles and names alone, in two languages.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

const site = h.useSite();

// A returning player (the guided game done unless `guided`), then a reload.
async function returningPlayer(page, {lang = 'English', guided = false} = {}) {
  const lines = ['pref-int isNewVersion 1', `pref-string Lang ${lang}`];
  if (!guided) lines.push('pref-int uVarrHandsome 1');
  for (const line of lines) assert.ok(!(await h.command(page, line)).error, line);
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
}

test('the page\'s name field never takes the keys that play, is not in the tab order, and the page zooms', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await returningPlayer(page);
  await h.until(page, 'new-game 1', () => true);
  await h.until(page, 'board', (b) => b.gems.length > 0 && b.menu.active.length === 0, {what: 'a game'});

  const page_ = await page.evaluate(() => {
    const f = document.getElementById('text');
    return {tabIndex: f.tabIndex, viewport: document.querySelector('meta[name=viewport]').content,
            touch: [document.body, document.getElementById('game')].map((e) => getComputedStyle(e).touchAction)};
  });
  assert.equal(page_.tabIndex, -1, 'Tab never lands on the hidden field');
  assert.doesNotMatch(page_.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?(,|$)/,
                      'the viewport lets the player zoom');
  for (const t of page_.touch) assert.match(t, /pinch-zoom|auto|manipulation/, `touch-action ${t} blocks pinch zoom`);

  // Focused some other way (a tap on it, a screen reader), the field still lets Space and the
  // arrows through to the board's cursor.
  await page.focus('#text');
  await page.keyboard.press('Space');
  await h.until(page, 'board', (b) => b.cursor === 40, {what: 'the cursor shown by Space'});
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await h.until(page, 'board', (b) => b.cursor === 41, {what: 'the cursor moved by an arrow'});
  const scroll = await page.evaluate(() => document.scrollingElement.scrollHeight - innerHeight);
  assert.equal(scroll, 0, 'the page does not scroll');
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});
