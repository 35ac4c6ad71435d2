// The play screen in pages shaped like phones and tablets held upright, measured in CSS pixels:
// every control a finger can hit (44 x 44 at least, a cell's touch area included), no text under
// 14 (the undo count's badge under 12), square cells, the board as wide as the page, and on
// phones menu, undo and leaderboard in the bottom third. The game's pixels are the canvas's
// device pixels; a phone's pixel ratio of 3 must change nothing a player can measure. The name
// panel and the leaderboard are measured too: their controls a finger's size, their texts 14.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as h from './harness.mjs';

const site = h.useSite();

const SHAPES = [
  {width: 360, height: 640, dpr: 3, phone: true},
  {width: 390, height: 844, dpr: 3, phone: true},
  {width: 430, height: 932, dpr: 3, phone: true},
  {width: 768, height: 1024, dpr: 2, phone: false},
];
// On their side: the board on the left as tall as the page, the band and the controls beside it.
const LANDSCAPE = [
  {width: 844, height: 390, dpr: 3, phone: true, landscape: true},
  {width: 1024, height: 768, dpr: 2, phone: true, landscape: true},
];

// A rect of canvas pixels in CSS pixels of the page.
async function cssRect(page, rect) {
  const [x, y, w, h2] = rect;
  const a = await h.toPage(page, x, y), b = await h.toPage(page, x + w, y + h2);
  return {x: a.x, y: a.y, w: b.x - a.x, h: b.y - a.y};
}

async function touchArea(page, name) {
  const own = await cssRect(page, (await h.command(page, `find ${name}`)).rect);
  const zone = await h.command(page, `find ${name}/Button Hit Zone`);
  if (zone.error) return own;
  const z = await cssRect(page, zone.rect);
  return z.w * z.h > own.w * own.h ? z : own;
}

// The canvas pixels of one CSS pixel's length.
async function cssRatio(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    return c.getBoundingClientRect().width / c.width;
  });
}

// Every drawn text whose name starts with one of `own` is 14 CSS px or more, any other 12.
async function textsLegible(page, at, own) {
  const ratio = await cssRatio(page);
  for (const t of (await h.command(page, 'texts')).texts) {
    const least = own.some((p) => t.name.startsWith(p)) ? 14 : 12;
    assert.ok(t.px * ratio >= least - 0.05,
              `${at}: ${t.name} '${t.text}' is ${(t.px * ratio).toFixed(1)} CSS px`);
  }
}

// Waits until the named object stands still (cards ease in).
async function still(page, name) {
  let last = '';
  await h.until(page, `find ${name}`, (r) => {
    const now = JSON.stringify(r.rect);
    const same = r.activeInHierarchy && now === last;
    last = now;
    return same;
  }, {what: `${name} to stand still`});
}

async function fingerSized(page, at, names) {
  for (const name of names) {
    await still(page, name);
    const box = await touchArea(page, name);
    assert.ok(box.w >= 43.95 && box.h >= 43.95,
              `${at}: ${name} is ${box.w.toFixed(1)} x ${box.h.toFixed(1)} CSS px`);
  }
}

// A fresh page of the shape, in English, in its first game.
async function firstGame(shape) {
  const context = await h.phoneContext(site.browser, shape);
  const page = await h.openGame(context, site.url);
  await h.touchObject(page, 'Lang_English');
  await h.gone(page, 'Lang_English');
  await h.touchObject(page, 'btn_0');
  await h.until(page, 'board', (b) => b.gems.includes(58) && b.menu.active.length === 0,
                {what: 'the first game'});
  return {context, page};
}

const BOARD = '[{"name":"Ann","mode":0,"score":4321,"date":"2026/12/24"},' +
              '{"name":"Bo","mode":0,"score":980,"date":"2026/11/03"}]';

for (const shape of [...SHAPES, ...LANDSCAPE]) {
  test(`the play screen at ${shape.width} x ${shape.height} is made for fingers and eyes`,
       {timeout: 60000}, async () => {
    const {context, page} = await firstGame(shape);
    const at = `${shape.width}x${shape.height}`;
    const controls = {
      'the menu button': await touchArea(page, 'btn_menu'),
      'the leaderboard button': await touchArea(page, 'LeaderBoard'),
      'the undo button': await touchArea(page, 'btnUndo'),
      'a cell': await cssRect(page, (await h.command(page, 'find go_tableContainer/0')).rect),
    };
    for (const [name, box] of Object.entries(controls)) {
      assert.ok(box.w >= 43.95 && box.h >= 43.95,
                `${at}: ${name} is ${box.w.toFixed(1)} x ${box.h.toFixed(1)} CSS px`);
    }
    const face = await cssRect(page, (await h.command(page, 'find go_tableContainer/0/Face')).rect);
    assert.ok(Math.abs(face.w / face.h - 1) <= 0.02, `${at}: cells of ${face.w} x ${face.h}`);
    const last = await cssRect(page, (await h.command(page, 'find go_tableContainer/80')).rect);
    const side = last.x + last.w - controls['a cell'].x;
    if (shape.landscape) {
      assert.ok(side >= Math.min(shape.width, shape.height) * 0.9,
                `${at}: the board's side of ${side.toFixed(1)} leaves the page's height unused`);
      for (const name of ['the menu button', 'the leaderboard button', 'the undo button']) {
        assert.ok(controls[name].x >= last.x + last.w, `${at}: ${name} lies on the board`);
      }
    } else {
      assert.ok(side >= shape.width * 0.95, `${at}: the board leaves the page's width unused`);
    }

    const ratio = await cssRatio(page);
    for (const t of (await h.command(page, 'texts')).texts) {
      const least = t.name === 'UndoBadge/txt_undo' ? 12 : 14;
      assert.ok(t.px * ratio >= least - 0.05,
                `${at}: ${t.name} '${t.text}' is ${(t.px * ratio).toFixed(1)} CSS px`);
    }
    if (shape.phone) {
      for (const name of ['the menu button', 'the leaderboard button', 'the undo button']) {
        const box = controls[name];
        assert.ok(box.y + box.h / 2 >= shape.height * 2 / 3, `${at}: ${name} is out of reach`);
      }
    }
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  });
}

for (const shape of SHAPES) {
  test(`the name panel and the leaderboard at ${shape.width} x ${shape.height} are made for ` +
       'fingers and eyes', {timeout: 60000}, async () => {
    const {context, page} = await firstGame(shape);
    await h.command(page, `pref-string localLeaderboard ${BOARD}`);
    const at = `${shape.width}x${shape.height}`;
    await h.touchObject(page, 'LeaderBoard');
    await h.until(page, 'find BtnContinue', (r) => r.activeInHierarchy, {what: 'the name panel'});
    await fingerSized(page, `${at}, the name panel`,
                      ['BtnContinue', 'UI_InputName/Card/BtnClose', 'InputField']);
    await textsLegible(page, `${at}, the name panel`,
                       ['InputField/', 'BtnContinue/', 'txt_caption']);
    await h.touchObject(page, 'BtnContinue');
    await h.gone(page, 'BtnContinue');
    if (!(await h.command(page, 'find BtnBack')).activeInHierarchy) {
      await h.touchObject(page, 'LeaderBoard');
    }
    await h.until(page, 'find Entry/txt_score', (r) => r.activeInHierarchy,
                  {what: 'the leaderboard rows'});
    await h.until(page, 'find BtnBack', (r) => r.activeInHierarchy, {what: 'Back'});
    await fingerSized(page, `${at}, the leaderboard`, ['BtnBack']);
    await textsLegible(page, `${at}, the leaderboard`,
                       ['Entry/', 'Card/game_mode', 'Title/', 'scrollview/']);
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  });
}

// A point is a CSS pixel whatever the device's pixel ratio, and however many of its pixels the
// canvas is drawn at (a phone's canvas is capped at 2 per CSS pixel): the same page at a ratio
// of 3 and of 1 gives its controls the same CSS size.
test('a pixel ratio of 3 and of 1 give the same sizes in CSS px', {timeout: 60000}, async () => {
  const sizes = [];
  for (const dpr of [3, 1]) {
    const {context, page} = await firstGame({width: 390, height: 844, dpr, phone: true});
    sizes.push({undo: await touchArea(page, 'btnUndo'), menu: await touchArea(page, 'btn_menu')});
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  }
  for (const name of ['undo', 'menu']) {
    assert.ok(Math.abs(sizes[0][name].h - sizes[1][name].h) <= 1,
              `${name}: ${sizes[0][name].h.toFixed(1)} CSS px at 3, ${sizes[1][name].h.toFixed(1)} at 1`);
  }
});
