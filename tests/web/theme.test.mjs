// The day and night themes in the page: the game follows the browser's colour scheme, also when
// it changes while the game runs, until the player chooses on the settings panel; the page's own
// colours (behind the canvas, the browser's bar) follow the theme the game draws. Screenshots of
// the screens at phone size in both schemes go to build/web/screenshots.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const site = h.useSite();
const SHOTS = path.join(h.BUILD, 'screenshots');
mkdirSync(SHOTS, {recursive: true});

const PAGE = {day: {background: 'rgb(196, 216, 240)', bar: '#c9ddf4'},
              night: {background: 'rgb(5, 8, 20)', bar: '#050814'}};

async function drawn(page, theme, what) {
  await h.until(page, 'board', (b) => b.theme.drawn === theme, {what});
  const shown = await page.evaluate(() => ({
    theme: document.documentElement.dataset.theme,
    background: getComputedStyle(document.body).backgroundColor,
    bars: [...document.querySelectorAll('meta[name=theme-color]')].map((m) => m.content),
  }));
  assert.equal(shown.theme, theme, `${what}: the page's theme`);
  assert.equal(shown.background, PAGE[theme].background, `${what}: the page behind the canvas`);
  for (const bar of shown.bars) assert.equal(bar, PAGE[theme].bar, `${what}: the browser's bar`);
}

test('the theme follows the browser\'s scheme while it runs, until the player chooses', async () => {
  const context = await h.phoneContext(site.browser, h.PHONE, {colorScheme: 'light'});
  const page = await h.openGame(context, site.url);
  await h.returningPlayer(page);
  await drawn(page, 'day', 'a light scheme at the start');
  await page.emulateMedia({colorScheme: 'dark'});
  await drawn(page, 'night', 'the scheme turned dark while the game ran');

  // The player's choice on the settings panel, by touch; the scheme no longer decides.
  await h.touchObject(page, 'btn_menu');
  await h.touchObject(page, 'Settings');
  await h.touchObject(page, 'Opt_theme_day');
  await drawn(page, 'day', 'day chosen');
  await h.until(page, 'find Menu_Settings', (r) => r.activeInHierarchy, {what: 'the settings panel, still open'});
  await page.emulateMedia({colorScheme: 'light'});
  await page.emulateMedia({colorScheme: 'dark'});
  await h.frames(page, 10);
  await drawn(page, 'day', 'day chosen, the scheme dark');

  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
  await drawn(page, 'day', 'day chosen, after a reload');
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});

test('every screen at phone size in the light and the dark scheme', async () => {
  for (const scheme of ['light', 'dark']) {
    const context = await h.phoneContext(site.browser, h.PHONE, {colorScheme: scheme});
    const page = await h.openGame(context, site.url);
    await h.returningPlayer(page);
    await drawn(page, scheme === 'light' ? 'day' : 'night', scheme);
    await h.until(page, 'new-game 2', () => true);
    await h.until(page, 'board', (b) => b.gems.length > 0 && b.moving === 0, {what: 'a game'});
    const shot = async (name) => {
      await h.still(page);
      await page.screenshot({path: path.join(SHOTS, `theme-${scheme}-${name}-390x844.png`)});
    };
    await shot('play');
    await h.touchObject(page, 'btn_menu');
    await shot('menu');
    await h.touchObject(page, 'Settings');
    await shot('settings');
    await h.touchObject(page, 'Settings_btn_Back');
    await h.touchObject(page, 'Resume');
    await h.touchObject(page, 'LeaderBoard');
    await shot('leaderboard');
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  }
});
