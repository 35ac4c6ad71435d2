// The page's store on stored texts that are partly or wholly unreadable: a
// bad value costs that value alone and a text that is no store at all comes
// back from its last good copy; either way the player is told once, with the
// banner the desktop shows. Screenshots go to build/web/screenshots.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const SHOTS = path.join(h.BUILD, 'screenshots');
const site = h.useSite();
mkdirSync(SHOTS, {recursive: true});

const TOLD = 'Part of your saved data could not be read; it is kept aside.';
const STORE = 'zarnel-gems.prefs';

// Puts `entries` into localStorage before the page's first script, once.
async function storedBeforeLoad(context, entries) {
  await context.addInitScript((e) => {
    if (sessionStorage.getItem('zg-seeded')) return;
    sessionStorage.setItem('zg-seeded', '1');
    for (const [k, v] of Object.entries(e)) localStorage.setItem(k, v);
  }, entries);
}

const good = (extra) => `{"zarnel-gems-prefs":1,"writes":4,"values":{"best_0":1234,"Lang":"English",` +
  `"isNewVersion":1,"uVarrHandsome":1,"isTutorial":1${extra}}}`;

test('a bad value costs that value alone and is told once', async () => {
  for (const [label, bad] of [['real', '1.5'], ['null', 'null'], ['true', 'true'], ['beyondInt', '1099511627776'],
                              ['loneSurrogate', '"\\ud800"']]) {
    const context = await h.phoneContext(site.browser);
    await storedBeforeLoad(context, {[STORE]: good(`,"music":${bad}`)});
    const page = await h.openGame(context, site.url);
    const told = await h.until(page, 'board', (b) => b.menu && b.menu.banner, {what: `${label}: the banner`});
    assert.equal(told.menu.banner.text, TOLD, label);
    if (label === 'real') {
      await page.waitForTimeout(500);  // slid in
      await page.screenshot({path: path.join(SHOTS, 'store-refused-390x844.png')});
    }
    const prefs = (await h.command(page, 'prefs')).prefs;
    assert.equal(prefs.best_0, 1234, `${label}: the best score stays`);
    assert.equal(prefs['music.refused'], bad, `${label}: kept aside as it was written`);
    assert.equal(prefs.Lang, 'English');
    await page.reload();
    await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
    await h.until(page, 'board', (b) => b.menu, {what: 'the play scene after the reload'});
    await page.waitForTimeout(1500);  // the start-up banner would be up by now
    assert.equal((await h.command(page, 'board')).menu.banner, null, `${label}: told once`);
    assert.equal((await h.command(page, 'prefs')).prefs.best_0, 1234);
    await context.close();
  }
});

test('a text that is no store at all comes back from its last good copy', async () => {
  const context = await h.phoneContext(site.browser);
  await storedBeforeLoad(context, {[STORE]: good('').slice(0, 40), [`${STORE}.last-good`]: good('')});
  const page = await h.openGame(context, site.url);
  const told = await h.until(page, 'board', (b) => b.menu && b.menu.banner, {what: 'the banner'});
  assert.equal(told.menu.banner.text, TOLD);
  assert.equal((await h.command(page, 'prefs')).prefs.best_0, 1234, 'the best score comes back');
  const aside = await page.evaluate((k) => localStorage.getItem(k + '.broken'), STORE);
  assert.equal(aside, good('').slice(0, 40), 'the unreadable text is kept');
  await context.close();
});
