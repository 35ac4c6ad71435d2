// The game without sight and without a pointer, in Chromium: the page's text
// field never takes the keys that play, the page zooms, and the game is
// mirrored into the accessibility tree, where a whole guided game is played
// by roles and names alone, in two languages.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import * as h from './harness.mjs';

const site = h.useSite();

test('the page\'s name field never takes the keys that play, is not in the tab order, and the page zooms', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  await h.returningPlayer(page);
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

// What the tree says in each language the game is played in below.
const LANGUAGES = {
  English: {
    button: 'English', kid: /^Kid/, pickHint: 'Tap this gem to pick it up.', moveHint: 'Now tap the empty cell',
    hand: /the hand points here/, guidedLine: 'Moved red gem to row 5, column 5. Line of 5: plus 19 points, score 19',
    score: 'Score', gem: /: (red|blue|yellow|green) gem, /, reachable: /: empty.*, reachable/, picked: /^Picked /,
    moved: /^Moved /, undo: /^Undo/, undone: /^Undo: /, menu: 'Menu', settings: 'Settings',
    over: /Game over, score 1,234$/, overTitle: 'Game over', cell: (r, c) => `Row ${r}, column ${c}:`,
  },
  French: {
    button: 'Français', kid: /^Enfant/, pickHint: 'Touchez cette gemme pour la prendre.',
    moveHint: 'Touchez maintenant la case vide', hand: /la main montre ici/,
    guidedLine: 'Déplacée : gemme rouge en ligne 5, colonne 5. Ligne de 5 : plus 19 points, score 19',
    score: 'Score', gem: /: gemme (rouge|bleue|jaune|verte), /, reachable: /: vide.*, accessible/,
    picked: /^Choisie : /, moved: /^Déplacée : /, undo: /^Annuler/, undone: /^Annulé : /, menu: 'Menu',
    settings: 'Paramètres', over: /Partie terminée, score 1.234$/, overTitle: 'Partie terminée',
    cell: (r, c) => `Ligne ${r}, colonne ${c} :`,
  },
};

const said = (page, what) => page.getByRole('log').getByText(what).first().waitFor({timeout: 15000});
const focusedName = (page) => page.evaluate(() => document.activeElement && document.activeElement.textContent);

// A gem that can go somewhere, picked and moved to the first cell marked reachable, by the tree.
async function moveByRoles(page, L) {
  // The cells' labels follow the screen a few frames late, so each cell used is first waited
  // for to read as the game's board says it is.
  const labelled = (i, re) => page.waitForFunction(
      ([i, re]) => new RegExp(re).test(document.querySelectorAll('[role=gridcell]')[i].textContent),
      [i, re.source]);
  for (const cell of (await h.command(page, 'board')).gems) {
    await labelled(cell, L.gem);
    const log = await page.getByRole('log').locator('p').count();
    await page.getByRole('gridcell').nth(cell).press('Space');
    await page.getByRole('log').locator('p').nth(log).waitFor();
    const reachable = (await h.command(page, 'board')).reachable;
    if (reachable.length === 0) continue;
    const to = page.getByRole('gridcell').nth(reachable[0]);
    await labelled(reachable[0], L.reachable);
    const before = await page.getByRole('log').locator('p').count();
    await to.press('Enter');
    await page.getByRole('log').locator('p').nth(before).waitFor();
    const text = await page.getByRole('log').locator('p').nth(before).textContent();
    assert.match(text, L.moved, `the move is announced (said: ${text})`);
    // A press on a gem on its way is not taken: the next move waits for this one to end.
    await h.until(page, 'board', (b) => b.moving === 0, {what: 'the moved gem to arrive'});
    return text;
  }
  throw new Error('no gem could move');
}

// 80 cells without a run and a small gem on the last: two moves end the game.
function endingGame() {
  const board = Array.from({length: 81}, (_, i) => (i === 0 || i === 80 ? 0 : 1 + (i % 9 + 2 * Math.floor(i / 9)) % 4));
  return [...board, 1, '80 3', 1234, 0, '09:04:10 AM', '2026/12/24'].join(',');
}

for (const [lang, L] of Object.entries(LANGUAGES)) {
  test(`a guided game and more, by the accessibility tree alone, in ${lang}`, {timeout: 120000}, async () => {
    const context = await h.phoneContext(site.browser);
    const page = await h.openGame(context, site.url);
    // The first visit: the language, then the mode, each a button of a dialog.
    await page.getByRole('dialog').getByRole('button', {name: L.button, exact: true}).press('Enter');
    await page.getByRole('dialog').getByRole('button', {name: L.kid}).press('Enter');

    // The guided move: the hand's cell, then the cell it moves to, each when the game asks.
    await said(page, L.pickHint);
    await page.getByRole('gridcell', {name: L.hand}).press('Space');
    await said(page, L.moveHint);
    await page.getByRole('gridcell', {name: L.hand}).press('Space');
    await said(page, L.guidedLine);
    assert.equal(await page.getByRole('status', {name: L.score}).textContent(), '19');

    // The arrows move the board's cursor, and the focus with it.
    await page.getByRole('gridcell', {name: new RegExp('^' + L.cell(1, 1))}).focus();
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((p) => document.activeElement.textContent.startsWith(p), L.cell(1, 2));
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction((p) => document.activeElement.textContent.startsWith(p), L.cell(2, 2));

    await moveByRoles(page, L);
    await moveByRoles(page, L);
    const undo = page.getByRole('button', {name: L.undo});
    const undoName = await undo.textContent();
    await undo.press('Enter');
    await said(page, L.undone);
    // The button tells the undos left: its new name keeps the focus on it, so the next button
    // pressed opens its panel with the focus in it.
    await page.waitForFunction(([re, before]) => [...document.querySelectorAll('#zg-access button')]
        .some((b) => new RegExp(re).test(b.textContent) && b.textContent !== before), [L.undo.source, undoName]);
    assert.match(await focusedName(page), L.undo, 'the focus stays on Undo as its name changes');

    // The menu and the settings as dialogs: focus goes in, Escape backs out, focus comes back.
    const menuButton = page.getByRole('button', {name: L.menu, exact: true});
    await menuButton.press('Enter');
    const menu = page.getByRole('dialog', {name: L.menu});
    await menu.waitFor();
    await page.waitForFunction(() => document.activeElement.closest('[role=dialog]'));
    await menu.getByRole('button', {name: L.settings, exact: true}).press('Enter');
    await page.getByRole('dialog', {name: L.settings}).waitFor();
    assert.ok(await page.getByRole('dialog', {name: L.settings}).getByRole('button', {pressed: true}).count() > 0,
              'the chosen options show as pressed');
    await page.keyboard.press('Escape');
    await menu.waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog').waitFor({state: 'hidden'});
    await page.getByRole('grid').waitFor();
    assert.equal(await focusedName(page), await menuButton.textContent(), 'the focus is back where it was');

    // A game about to end, played to its end by the tree.
    assert.ok(!(await h.command(page, `pref-string slot0 ${endingGame()}`)).error);
    await page.reload();
    for (const [from, to] of [[[1, 2], [1, 1]], [[1, 3], [1, 2]]]) {
      await page.getByRole('gridcell', {name: new RegExp('^' + L.cell(...from))}).press('Space');
      await said(page, L.picked);
      const log = await page.getByRole('log').locator('p').count();
      await page.getByRole('gridcell', {name: new RegExp('^' + L.cell(...to))}).press('Enter');
      await page.getByRole('log').locator('p').nth(log).waitFor();
    }
    await said(page, L.over);
    await page.getByRole('dialog', {name: L.overTitle}).waitFor();
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  });
}

// axe-core's checks of WCAG 2.x levels A and AA over the whole page.
async function violations(page) {
  await page.addScriptTag({path: path.join(path.dirname(fileURLToPath(import.meta.url)),
                                           'node_modules/axe-core/axe.min.js')});
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']},
  }));
  return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

test('the play screen and every panel pass axe-core\'s level A and AA checks', {timeout: 120000}, async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  assert.ok(!(await h.command(page, `pref-string slot0 ${endingGame()}`)).error);
  await h.returningPlayer(page);
  const button = (name) => page.getByRole('button', {name, exact: true});
  const dialog = (name) => page.getByRole('dialog', {name, exact: true});
  const check = async (what) => assert.deepEqual(await violations(page), [], `${what}: violations`);
  const open = async (steps, title) => {
    for (const s of steps) await button(s).press('Enter');
    await dialog(title).waitFor();
  };
  // Escape backs out one panel at a time (each may fade out first) until the board shows.
  const closeAll = async () => {
    const front = page.locator('#zg-access [role=dialog]');
    for (let i = 0; i < 6 && await front.isVisible(); ++i) {
      const name = await front.getAttribute('aria-label');
      await page.keyboard.press('Escape');
      await page.waitForFunction((n) => {
        const d = document.querySelector('#zg-access [role=dialog]');
        return d.hidden || d.getAttribute('aria-label') !== n;
      }, name);
    }
    await page.getByRole('grid').waitFor();
  };

  await page.getByRole('grid').waitFor();
  await check('the play screen');
  const panels = [
    ['Menu', [], 'Menu'], ['Settings', ['Settings'], 'Settings'], ['Statistics', ['Settings', 'Statistics'], 'Statistics'],
    ['the mode chooser', ['New game'], 'Choose a mode'], ['Load game', ['Load game'], 'Load game'],
    ['Save game', ['Save game'], 'Save game'], ['More info', ['More info'], 'How to play'],
    ['the language picker', ['Language'], 'Choose your language'],
  ];
  for (const [what, steps, title] of panels) {
    await open(['Menu', ...steps], title);
    await check(what);
    await closeAll();
  }
  // A question: saving over a used slot.
  await open(['Menu', 'Save game'], 'Save game');
  await dialog('Save game').getByRole('button').first().press('Enter');
  await dialog('Save game').getByRole('button').first().press('Enter');
  await page.getByRole('dialog').getByRole('button', {name: 'Yes', exact: true}).waitFor();
  await check('a question');
  await closeAll();
  await open(['Leaderboard'], 'Enter your name');
  await check('the name panel');
  await closeAll();
  for (const [from, to] of [[1, 0], [2, 1]]) {
    await page.locator(`[data-cell="${from}"]`).press('Space');
    await page.locator(`[data-cell="${to}"]`).press('Enter');
    await page.waitForTimeout(0);
    await h.until(page, 'board', (b) => b.moving === 0 && b.picked === -1, {what: 'the move'});
  }
  await dialog('Game over').waitFor();
  await check('the game-over screen');
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});

// The brightest pixel of the canvas along a line from a cell's centre to its left edge and a bit
// beyond: the cell's edge.
async function cellEdge(page, index) {
  const {at} = await h.command(page, `cell ${index}`);
  return page.evaluate(([x, y]) => {
    const ctx = document.getElementById('game').getContext('2d');
    const w = document.getElementById('game').width / 9;
    let best = 0;
    for (let dx = 0; dx < w * 0.6; ++dx) {
      const [r, g, b] = ctx.getImageData(Math.round(x - dx), Math.round(y), 1, 1).data;
      best = Math.max(best, (r + g + b) / 3);
    }
    return best;
  }, at);
}

test('more contrast asked of the system draws brighter cell edges, and the undo count is legible', async () => {
  const edges = {};
  for (const contrast of ['no-preference', 'more']) {
    const context = await h.phoneContext(site.browser, {width: 360, height: 640, dpr: 2});
    const page = await h.openGame(context, site.url);
    await page.emulateMedia({contrast});
    assert.ok(!(await h.command(page, `pref-string slot0 ${endingGame()}`)).error);
    await h.returningPlayer(page);
    await page.getByRole('grid').waitFor();
    await h.until(page, 'board', (b) => b.gems.length > 0, {what: 'the stored game'});
    await page.waitForTimeout(800);  // the gems have popped in
    edges[contrast] = await cellEdge(page, 0);
    const {texts} = await h.command(page, 'texts');
    const count = texts.find((t) => t.name.endsWith('txt_undo'));
    assert.ok(count && count.px / 2 >= 12, `the undo count is ${count && count.px / 2} CSS px, under 12`);
    await context.close();
  }
  assert.ok(edges.more > edges['no-preference'] + 40,
            `the cell's edge should stand out more: ${JSON.stringify(edges)}`);
});

test('each cell and button of the tree lies over its picture, and a tap there is the game\'s own tap', async () => {
  const context = await h.phoneContext(site.browser);
  const page = await h.openGame(context, site.url);
  assert.ok(!(await h.command(page, `pref-string slot0 ${endingGame()}`)).error);
  await h.returningPlayer(page);
  await page.getByRole('grid').waitFor();
  await page.waitForTimeout(800);  // the gems have popped in
  for (const index of [1, 40, 79]) {
    const box = await page.locator(`[data-cell="${index}"]`).boundingBox();
    const {at} = await h.command(page, `cell ${index}`);
    const centre = await h.toPage(page, at[0], at[1]);
    assert.ok(Math.abs(box.x + box.width / 2 - centre.x) < 1.5 && Math.abs(box.y + box.height / 2 - centre.y) < 1.5,
              `cell ${index}: ${JSON.stringify(box)} should centre on ${JSON.stringify(centre)}`);
  }
  const menu = await page.getByRole('button', {name: 'Menu', exact: true}).boundingBox();
  const found = await h.command(page, 'find btn_menu');
  const corner = await h.toPage(page, found.rect[0], found.rect[1]);
  assert.ok(Math.abs(menu.x - corner.x) < 1.5 && Math.abs(menu.y - corner.y) < 1.5, 'the Menu button over its picture');
  // A screen reader's double tap lands where the cell lies: on the canvas below the tree.
  const cell = await page.locator('[data-cell="1"]').boundingBox();
  await page.touchscreen.tap(cell.x + cell.width / 2, cell.y + cell.height / 2);
  await h.until(page, 'board', (b) => b.picked === 1, {what: 'the gem under the tap picked'});
  assert.deepEqual(page.zgErrors, []);
  await context.close();
});
