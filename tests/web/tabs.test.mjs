// Two tabs of one browser profile on the game: one plays and saves, the other
// waits behind a card and writes nothing until its player chooses to play
// there; the game then moves, the first tab stops saving and says so. Reloads
// of each tab and a closed tab keep the game and never store an older one.
// Screenshots of both tabs at phone size, and of the card in every language,
// go to build/web/screenshots.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const SHOTS = path.join(h.BUILD, 'screenshots');
const site = h.useSite();
mkdirSync(SHOTS, {recursive: true});

// Counts this page's writes to the game's store (every entry under its name).
function countWrites() {
  window.zgStoreWrites = 0;
  const set = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (String(key).startsWith('zarnel-gems.prefs')) ++window.zgStoreWrites;
    return set.call(this, key, value);
  };
}

async function tab(context, {game = true} = {}) {
  const page = await context.newPage();
  page.zgErrors = [];
  page.on('pageerror', (e) => page.zgErrors.push(String(e)));
  await page.addInitScript(countWrites);
  await page.goto(`${site.url}?seed=7`);
  if (game) await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.zarnelGems &&
      performance.getEntriesByName('first-frame').length > 0, null, {timeout: 20000});
}

async function card(page, kind) {
  await page.waitForFunction((k) => {
    const c = document.getElementById('tabCard');
    return c && !c.hidden && c.dataset.kind === k && document.getElementById('tabPlayHere').textContent;
  }, kind, {timeout: 10000});
  return page.evaluate(() => ({
    title: document.getElementById('tabCardTitle').textContent,
    text: document.getElementById('tabCardText').textContent,
    button: document.getElementById('tabPlayHere').textContent,
    lang: document.getElementById('tabCard').lang,
  }));
}

const stored = (page) => page.evaluate(() => localStorage.getItem('zarnel-gems.prefs'));
const writes = (page) => page.evaluate(() => window.zgStoreWrites);
const gameOf = (b) => JSON.stringify([b.board, b.small, b.score, b.mode]);

async function returningPlayer(page) {
  for (const line of ['pref-int isNewVersion 1', 'pref-string Lang English', 'pref-int uVarrHandsome 1',
                      'pref-int isTutorial 1', 'pref-int best_0 40'])
    assert.ok(!(await h.command(page, line)).error, line);
  await page.reload();
  await started(page);
  await h.until(page, 'new-game 0', (r) => !r.error, {what: 'the play scene'});
  return h.until(page, 'board', (b) => b.smallGems.length === 3, {what: 'the new game'});
}

test('a second tab waits behind a card, and choosing it moves the game there', async () => {
  const context = await h.phoneContext(site.browser);
  const a = await tab(context);
  const game = await returningPlayer(a);

  const b = await tab(context, {game: false});
  const waiting = await card(b, 'waiting');
  assert.equal(waiting.title, 'Zarnel Gems is open in another tab');
  assert.equal(waiting.button, 'Play here instead');
  assert.equal(await b.evaluate(() => window.zarnelGems === undefined), true, 'the game does not start there');
  await a.bringToFront();
  await a.screenshot({path: path.join(SHOTS, 'tabs-1-playing-390x844.png')});
  await b.bringToFront();
  await b.screenshot({path: path.join(SHOTS, 'tabs-2-waiting-390x844.png')});
  assert.equal(await writes(b), 0, 'the waiting tab writes nothing');

  // Choosing the second tab: the first stores what it holds and stops.
  await b.click('#tabPlayHere');
  await started(b);
  const moved = await card(a, 'moved');
  assert.equal(moved.title, 'The game moved to another tab');
  assert.equal(moved.text, 'This tab no longer saves your progress.');
  const resumed = await h.until(b, 'board', (r) => r.smallGems.length === 3, {what: 'the resumed game'});
  assert.equal(gameOf(resumed), gameOf(game), 'the second tab resumes the first tab\'s game');
  assert.equal(resumed.best, 40);
  await a.screenshot({path: path.join(SHOTS, 'tabs-3-moved-390x844.png')});
  await b.screenshot({path: path.join(SHOTS, 'tabs-4-playing-here-390x844.png')});

  // The first tab stores nothing more, not even when its game writes.
  const aWrites = await writes(a);
  await h.command(a, 'pref-int best_0 0');
  await h.command(a, 'new-game 0');
  assert.equal(await writes(a), aWrites, 'the tab that let go writes nothing');
  assert.match(await stored(b), /"best_0":40/);

  // A reload of the playing tab keeps the game there; the other stays behind its card.
  await h.command(b, 'pref-int best_0 55');
  await b.reload();
  await started(b);
  assert.equal((await h.until(b, 'board', (r) => r.smallGems.length === 3)).best, 55);
  await a.reload();
  await card(a, 'waiting');
  assert.equal(await a.evaluate(() => window.zarnelGems === undefined), true);
  assert.equal(await writes(a), 0);

  // The playing tab closed: the other plays at once when chosen, with what was stored.
  const last = await h.command(b, 'board');
  await b.close();
  await a.click('#tabPlayHere');
  await started(a);
  const after = await h.until(a, 'board', (r) => r.smallGems.length === 3, {what: 'the game after the close'});
  assert.equal(gameOf(after), gameOf(last));
  assert.equal(after.best, 55, 'no best score went down');
  assert.deepEqual(a.zgErrors, []);
  await context.close();
});

test('the tab that let go can take the game back, and it comes back as the other tab left it', async () => {
  const context = await h.phoneContext(site.browser);
  const a = await tab(context);
  await returningPlayer(a);
  const b = await tab(context, {game: false});
  await card(b, 'waiting');
  await b.bringToFront();
  await b.click('#tabPlayHere');
  await started(b);
  await card(a, 'moved');
  await h.command(b, 'pref-int best_0 77');
  // Only the tab in front draws frames, as in a browser window.
  await a.bringToFront();
  await a.click('#tabPlayHere');  // reloads the first tab and asks for the game back
  await started(a);
  await card(b, 'moved');
  assert.equal((await h.until(a, 'board', (r) => r.smallGems.length === 3)).best, 77);
  await context.close();
});

test('the card speaks the player\'s language', async () => {
  const context = await h.phoneContext(site.browser, {width: 360, height: 640, dpr: 2});
  const a = await tab(context);
  await returningPlayer(a);
  const seen = new Set();
  for (const lang of ['English', 'French', 'German', 'Spanish', 'Vietnamese', 'Russian']) {
    await h.command(a, `pref-string Lang ${lang}`);
    const other = await tab(context, {game: false});
    const shown = await card(other, 'waiting');
    assert.ok(!seen.has(shown.title), `${lang}: a title of its own (${shown.title})`);
    seen.add(shown.title);
    await other.screenshot({path: path.join(SHOTS, `tabs-card-${lang}-360x640.png`)});
    // Every word is on the card, none cut off.
    const fits = await other.evaluate(() => [...document.querySelectorAll('#tabCard h1, #tabCard p, #tabCard button')]
      .every((e) => e.scrollWidth <= e.clientWidth + 1));
    assert.ok(fits, `${lang}: the card's texts fit`);
    await other.close();
  }
  await context.close();
});

test('without Web Locks the tabs agree through storage events', async () => {
  const context = await h.phoneContext(site.browser);
  await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}));
  const a = await tab(context);
  const game = await returningPlayer(a);
  const b = await tab(context, {game: false});
  await card(b, 'waiting');
  assert.equal(await writes(b), 0);
  await b.bringToFront();
  await b.click('#tabPlayHere');
  await started(b);
  await card(a, 'moved');
  const resumed = await h.until(b, 'board', (r) => r.smallGems.length === 3, {what: 'the resumed game'});
  assert.equal(gameOf(resumed), gameOf(game));
  const aWrites = await writes(a);
  await h.command(a, 'new-game 0');
  assert.equal(await writes(a), aWrites, 'the tab that let go writes nothing');
  await context.close();
});
