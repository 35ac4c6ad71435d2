// The game in Debian's Chromium, played by touch in phone-shaped pages: the
// first visit, a whole guided game, a reload, offline play, two fingers at
// once, the name field, less motion, the battery saver, and the screens whose
// labels the browser's font measures. Screenshots of three screen shapes are
// written to build/web/screenshots for a person to look at.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import * as h from './harness.mjs';

const SHOTS = path.join(h.BUILD, 'screenshots');
const site = h.useSite();
mkdirSync(SHOTS, {recursive: true});

const activeIn = (board, name) => board.menu.active.includes(name);

test('the first visit shows the language picker, at every screen shape', async () => {
  for (const shape of [{width: 360, height: 640, dpr: 3}, {width: 390, height: 844, dpr: 2},
                       {width: 768, height: 1024, dpr: 2}]) {
    const context = await h.phoneContext(site.browser, shape);
    const page = await h.openGame(context, site.url);
    const english = await h.until(page, 'find Lang_English', (r) => r.activeInHierarchy);
    const size = await page.evaluate(() => {
      const c = document.getElementById('game');
      return {w: c.width, h: c.height, scrollY: document.scrollingElement.scrollHeight - innerHeight};
    });
    // Crisp, up to the two device pixels per CSS pixel a phone draws (drawing.test.mjs).
    const ratio = Math.min(shape.dpr, 2);
    assert.equal(size.w, shape.width * ratio, 'the canvas is drawn at device pixels (crisp)');
    assert.equal(size.h, shape.height * ratio);
    assert.equal(size.scrollY, 0, 'the page does not scroll');
    const [x, y, w, hgt] = english.rect;
    assert.ok(x >= 0 && y >= 0 && x + w <= size.w && y + hgt <= size.h, 'the button lies on the canvas');
    await h.still(page);  // the picker's card has eased in
    await page.screenshot({path: path.join(SHOTS, `picker-${shape.width}x${shape.height}.png`)});
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  }
});

test('a guided game played by touch scores 19 and a reload resumes it', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await h.touchObject(page, 'Lang_English');
  await h.gone(page, 'Lang_English');
  await h.touchObject(page, 'btn_0');  // the mode chooser: Kid
  await h.until(page, 'board', (b) => b.gems.includes(58) && !activeIn(b, 'Menu_NewGame'),
                {what: 'the guided board'});
  // The hand shows the move: it lies on the gem, then on the cell; each takes the touch.
  for (const cell of [58, 40]) {
    const at = (await h.command(page, `cell ${cell}`)).at;
    await h.until(page, 'find tutorialHand', (f) => {
      const [x, y, w, hgt] = f.rect;
      return f.activeInHierarchy && Math.abs(x + w / 2 - at[0]) < 2 && Math.abs(y + hgt / 2 - at[1]) < 2;
    }, {what: `the hand on cell ${cell}`});
    await h.until(page, 'board', (b) => b.handWaits, {what: `the hand waiting on cell ${cell}`});
    await h.touchCell(page, cell);
  }
  const played = await h.until(page, 'board', (b) => b.score === 19 && b.texts.txtScore === '19',
                               {what: 'the score of the guided move'});
  assert.equal(played.texts.txtScore, '19');
  await h.still(page);
  await page.screenshot({path: path.join(SHOTS, 'played-390x844.png')});
  const sounds = await h.command(page, 'sounds');
  assert.ok(sounds.sounds.some((s) => s.name === 'MOVE1' || s.name.startsWith('LINE')), JSON.stringify(sounds));

  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
  const resumed = await h.until(page, 'board', (b) => b.score === 19, {what: 'the resumed game'});
  assert.deepEqual(resumed.board, played.board, 'the same board after the reload');
  assert.equal(resumed.mode, played.mode);
  await context.close();
});

test('after the first visit the game starts and plays offline', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length > 10);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0,
                             null, {timeout: 20000});
  await h.touchObject(page, 'Lang_English');
  await h.gone(page, 'Lang_English');
  await h.touchObject(page, 'btn_0');  // Kid, the one mode open at first
  const board = await h.until(page, 'board', (b) => b.gems.length >= 3 && b.mode === 0,
                              {what: 'a new game offline'});
  assert.equal(board.texts.txtGameMode, 'Kid');
  await context.close();
});

test('a second finger pressed during a press does not lose the first click', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await h.until(page, 'find Lang_English', (r) => r.activeInHierarchy);
  await h.still(page);  // the picker's card has eased in
  const english = await h.command(page, 'find Lang_English');
  const [x, y, w, hgt] = english.rect;
  const first = await h.toPage(page, x + w / 2, y + hgt / 2);
  const second = await h.toPage(page, 10, 10);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const a = {x: first.x, y: first.y, id: 1}, b = {x: second.x, y: second.y, id: 2};
  await touch('touchStart', [a]);
  await touch('touchStart', [a, b]);
  await touch('touchEnd', [a]);
  await touch('touchEnd', []);
  const prefs = await h.until(page, 'prefs', (p) => p.prefs.Lang === 'English',
                              {what: 'the language the first finger chose'});
  assert.equal(prefs.prefs.Lang, 'English');
  await context.close();
});

// The page's <input> and the game's field after each step: the same text, and
// the whole of it selected in both or in neither.
async function fieldState(page) {
  const game = await h.command(page, 'find InputField');
  const selected = (await h.command(page, 'find Selection')).activeInHierarchy;
  const input = await page.evaluate(() => {
    const f = document.getElementById('text');
    return {value: f.value, start: f.selectionStart, end: f.selectionEnd,
            focused: document.activeElement === f};
  });
  return {game: game.text, selected, input};
}

test('the name panel takes typed text, and its field and the page\'s <input> stay the same', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await h.returningPlayer(page);
  await h.touchObject(page, 'LeaderBoard');
  await h.until(page, 'board', (b) => b.leaderboard.namePanel, {what: 'the name panel'});
  await page.waitForFunction(() => document.activeElement === document.getElementById('text'));
  const suggested = (await h.command(page, 'find InputField')).text;
  assert.ok(suggested.length > 1, 'a name is suggested');
  const first = suggested[0];
  // [what the player does, the text after it, whether all of it is selected]
  const steps = [
    ['opens the panel', async () => {}, suggested, true],
    // Typing over the selection starts afresh, even with the name's own first letter.
    ['types the first letter over the selection', () => page.keyboard.type(first), first, false],
    ['types more', () => page.keyboard.type('na'), `${first}na`, false],
    ['presses Backspace', () => page.keyboard.press('Backspace'), `${first}n`, false],
    ['selects all', () => page.keyboard.press('Control+A'), `${first}n`, true],
    ['types over the selection', () => page.keyboard.type(`${first}o`), `${first}o`, false],
    ['selects all and presses Backspace',
     async () => { await page.keyboard.press('Control+A'); await page.keyboard.press('Backspace'); }, '', false],
    ['types up to the limit', () => page.keyboard.type('abcdefghijklmnop'), 'abcdefghijklmnop', false],
    ['types past the limit', () => page.keyboard.type('q'), 'abcdefghijklmnop', false],
  ];
  for (const [what, act, text, selected] of steps) {
    await act();
    const want = {game: text, selected,
                  input: {value: text, start: selected ? 0 : text.length, end: text.length, focused: true}};
    let got;
    for (let i = 0; i < 40; ++i) {
      got = await fieldState(page);
      if (JSON.stringify(got) === JSON.stringify(want)) break;
      await h.frames(page, 1);
    }
    assert.deepEqual(got, want, `after the player ${what}`);
  }
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});

test('less motion follows the system until the player chooses, and the choice survives a reload', async () => {
  const context = await site.browser.newContext({
    viewport: {width: h.PHONE.width, height: h.PHONE.height}, deviceScaleFactor: h.PHONE.dpr,
    hasTouch: true, isMobile: true, reducedMotion: 'reduce'});
  const page = await h.openGame(context, site.url);
  await h.returningPlayer(page);
  const motion = async (want, what) =>
    (await h.until(page, 'board', (b) => b.settings.reduceMotion === want, {what})).settings.reduceMotion;
  assert.equal(await motion(true, 'the system\'s wish at start'), true);
  await page.emulateMedia({reducedMotion: 'no-preference'});
  await motion(false, 'the system\'s change, heard while the game runs');
  await page.emulateMedia({reducedMotion: 'reduce'});
  await motion(true, 'the system\'s change back');
  await h.touchObject(page, 'btn_menu');
  await h.touchObject(page, 'Settings');
  await h.touchObject(page, 'Opt_reduceMotion_off');
  await motion(false, 'the player\'s choice on the panel');
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
  // The play scene comes a moment after the first frame; the player's choice wins over the system.
  assert.equal(await motion(false, 'the player\'s choice after a reload'), false);
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});

// Frames a second that stepped the game, and the browser's animation frames a
// second, while a gem travels across the board (the game takes every display
// frame only while something moves).
async function frameRates(page) {
  const board = await h.until(page, 'board', (b) => b.moving === 0 && b.gems.length > 0, {what: 'gems'});
  for (const gem of board.gems) {
    await h.command(page, `tap-cell ${gem}`);
    const picked = await h.until(page, 'board', (b) => b.picked === gem, {what: 'the pick'});
    if (!picked.reachable.length) continue;
    const far = (i) => Math.abs(i % 9 - gem % 9) + Math.abs(Math.floor(i / 9) - Math.floor(gem / 9));
    const to = picked.reachable.reduce((best, i) => (far(i) > far(best) ? i : best));
    return page.evaluate(async (to) => {
      const moving = () => JSON.parse(window.zarnelGems.command('board')).moving > 0;
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      window.zarnelGems.command(`tap-cell ${to}`);
      for (let i = 0; i < 60 && !moving(); ++i) await frame();
      const frames0 = window.zarnelGems.frames(), t0 = performance.now();
      let count = 0;
      for (; count < 600 && moving(); ++count) await frame();
      const seconds = (performance.now() - t0) / 1000;
      return {game: (window.zarnelGems.frames() - frames0) / seconds, raf: count / seconds};
    }, to);
  }
  throw new Error('no gem can move');
}

test('the battery saver steps the game 30 times a second, and 60 without it', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  assert.ok(!(await h.command(page, 'pref-int isBatterySave 1')).error);
  await h.returningPlayer(page);
  await h.gone(page, 'UI_FadeOut');  // the start-up's cover
  await h.until(page, 'new-game normal', () => true, {what: 'a new game'});
  const saving = await frameRates(page);
  await h.touchObject(page, 'btn_menu');
  await h.touchObject(page, 'UI_BtnBattery');
  await h.until(page, 'prefs', (p) => p.prefs.isBatterySave === 0, {what: 'the saver off'});
  await h.until(page, 'new-game normal', () => true, {what: 'a new game'});
  const normal = await frameRates(page);
  const seen = JSON.stringify({saving, normal});
  // Against the browser's own frame rate, which a busy machine may lower.
  assert.ok(saving.game / saving.raf > 0.35 && saving.game / saving.raf < 0.65, `every other frame: ${seen}`);
  assert.ok(normal.game / normal.raf > 0.85, `every frame: ${seen}`);
  if (normal.raf > 55) {
    assert.ok(saving.game > 20 && saving.game < 40, `about 30 a second: ${seen}`);
    assert.ok(normal.game > 45, `about 60 a second: ${seen}`);
  }
  await context.close();
});

// A game under way in the save format: 81 codes, the small gems, score, mode, time, date.
// The gems on cells 1 and 9 wall cell 0 in.
function runningGame() {
  const board = new Array(81).fill(0);
  for (const [i, c] of [[1, 6], [9, 2], [3, 1], [12, 2], [20, 3], [30, 4], [31, 4], [32, 4], [40, 5], [44, 1], [50, 2],
                        [58, 3], [61, 6], [66, 5], [70, 1], [77, 2]]) board[i] = c;
  return [...board, 3, '5 2', '48 6', '72 3', 1234, 2, '09:04:10 AM', '2026/12/24'].join(',');
}

// Every text drawn now that the browser's font made smaller than legible or
// that still runs out of its box.
async function unfitTexts(page) {
  const {texts} = await h.command(page, 'texts');
  return texts.filter((t) => !t.fitted || t.fit < 0.7).map((t) => `${t.name} "${t.text}" (${t.fit})`);
}

test('the settings, statistics, name panel and a picked gem fit every screen shape', async () => {
  // The shapes side by side, each in its own profile, to keep the run short.
  await Promise.all([{width: 360, height: 640, dpr: 2}, {width: 390, height: 844, dpr: 2},
                     {width: 768, height: 1024, dpr: 2}].map(async (shape) => {
    const size = `${shape.width}x${shape.height}`;
    const context = await h.phoneContext(site.browser, shape);
    const page = await h.openGame(context, site.url);
    for (const line of [`pref-string slot0 ${runningGame()}`, `pref-string stats ${h.statisticsRecord()}`,
                        'pref-int Unclock_1 1', 'pref-int Unclock_2 1'])
      assert.ok(!(await h.command(page, line)).error, line);
    await h.returningPlayer(page);
    // Once the screen stands still: cards have eased in. `typed`: only until the typing is drawn
    // (the name panel's caret shows for half a second after typing, then blinks).
    const shoot = async (name, typed = false) => {
      if (typed) await h.frames(page, 2);
      else await h.still(page);
      await page.screenshot({path: path.join(SHOTS, `${name}-${size}.png`)});
      assert.deepEqual(await unfitTexts(page), [], `${name} at ${size}: texts that do not fit`);
    };
    await h.until(page, 'board', (b) => b.score === 1234, {what: 'the stored game'});
    assert.ok(!(await h.command(page, 'setting colourBlind on')).error);
    await h.still(page);  // the gems have popped in
    await h.touchCell(page, 40);
    const picked = await h.until(page, 'board', (b) => b.reachable.length > 0, {what: 'the marks of a pick'});
    assert.ok(picked.reachable.includes(39) && !picked.reachable.includes(40) && !picked.reachable.includes(0),
              `the marks: ${JSON.stringify(picked.reachable)}`);
    await shoot('picked');
    await h.touchCell(page, 40);
    await h.touchObject(page, 'btn_menu');
    await h.touchObject(page, 'Settings');
    await shoot('settings');
    await h.touchObject(page, 'Statistics');
    await shoot('statistics');
    await page.keyboard.press('Escape');
    await h.gone(page, 'Tab_0');
    await page.keyboard.press('Escape');
    await h.gone(page, 'Opt_reduceMotion_off');
    await page.keyboard.press('Escape');
    await h.until(page, 'board', (b) => b.menu.active.length === 0, {what: 'the menu closed'});
    await h.still(page);  // its fade is over
    await h.touchObject(page, 'LeaderBoard');
    await h.until(page, 'board', (b) => b.leaderboard.namePanel, {what: 'the name panel'});
    await page.waitForFunction(() => document.activeElement === document.getElementById('text'));
    await shoot('name-selected');
    await page.keyboard.type('Zoë');
    await h.until(page, 'find InputField', (f) => f.text === 'Zoë', {what: 'the typed name'});
    await shoot('name', true);
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  }));
});
