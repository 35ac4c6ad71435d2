// The page's screenshot walk: every screen of the game in the page, in the day and the night
// theme, in every language, at the shapes of phones and tablets held upright and on their side,
// each at its device's pixel ratio; then one contact sheet per language and theme, labelled,
// for looking at them all. A tool for the eye, not a test: it stops at nothing, and says what
// it could not reach.
//
//   node screens.mjs OUTDIR [--lang NAME] [--theme day|night] [--shape WxH] [--jobs N]
//
// (scripts/web screens [OUTDIR] builds the site and runs it.) The pictures go to
// OUTDIR/shots/LANG-THEME/SCREEN-WxH.png, the sheets to OUTDIR/sheet-LANG-THEME.png. The game is
// driven through its command hook, as the page tests drive it, from fixed stores and a fixed
// seed.
import {mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import * as h from './harness.mjs';

const LANGS = ['English', 'French', 'German', 'Spanish', 'Vietnamese', 'Russian'];
const THEMES = ['day', 'night'];
const SHAPES = [
  {width: 360, height: 640, dpr: 3}, {width: 390, height: 844, dpr: 3},
  {width: 430, height: 932, dpr: 3}, {width: 768, height: 1024, dpr: 2},
  {width: 844, height: 390, dpr: 3}, {width: 1024, height: 768, dpr: 2},
];
// In the order of the sheets' rows.
const SCREENS = ['picker', 'chooser-first', 'guide', 'play', 'picked', 'name', 'leaderboard', 'menu',
                 'save', 'load', 'question', 'moreinfo', 'settings', 'languages', 'statistics',
                 'chooser', 'locked', 'replay', 'gameover', 'unlock'];

function options(argv) {
  const o = {out: null, langs: LANGS, themes: THEMES, shapes: SHAPES, jobs: 3};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--lang') o.langs = [argv[++i]];
    else if (a === '--theme') o.themes = [argv[++i]];
    else if (a === '--shape') o.shapes = SHAPES.filter((s) => `${s.width}x${s.height}` === argv[i + 1]), ++i;
    else if (a === '--jobs') o.jobs = Math.max(1, Number(argv[++i]));
    else if (!o.out) o.out = path.resolve(a);
    else throw new Error(`unknown argument ${a}`);
  }
  if (!o.out) throw new Error('usage: node screens.mjs OUTDIR [--lang NAME] [--theme day|night] ' +
                              '[--shape WxH] [--jobs N]');
  return o;
}

// A stored game in the save format: 81 codes, the small gems, score, mode, time and date.
function record(cells, small, score, mode) {
  const board = new Array(81).fill(0);
  for (const [i, c] of Object.entries(cells)) board[i] = c;
  return [...board, small.length, ...small.map(([i, t]) => `${i} ${t}`), score, mode, '09:04:10 AM',
          '2026/12/24'].join(',');
}
const RUNNING = record({3: 1, 12: 2, 20: 3, 30: 4, 31: 4, 32: 4, 40: 5, 44: 1, 50: 2, 58: 3, 61: 6,
                        66: 5, 70: 1, 77: 2}, [[5, 2], [48, 6], [72, 3]], 1234, 2);
const SLOT = record({3: 1, 12: 2, 20: 3, 40: 5, 58: 3}, [[5, 2]], 640, 1);
// A full board: the game ends as it is loaded.
const FULL = record(Object.fromEntries(Array.from({length: 80},
  (_, i) => [i, 1 + ((i % 9) + 2 * Math.floor(i / 9)) % 5])), [[80, 3]], 1234, 2);
// Relax at 995 with a red line one move from done: the move reaches 1,000 and unlocks Normal.
const NEAR_UNLOCK = record({36: 1, 37: 1, 38: 1, 39: 1, 49: 1, 10: 2, 7: 3, 17: 3},
                           [[0, 3], [80, 4]], 995, 1);
const BOARD = JSON.stringify([{name: 'Ann', mode: 2, score: 4321, date: '2026/12/24'},
                              {name: 'Bo', mode: 2, score: 980, date: '2026/11/03'},
                              {name: 'Cyd', mode: 2, score: 75, date: '2026/01/17'}]);

async function commands(page, lines) {
  for (const line of lines) {
    const reply = await h.command(page, line);
    if (reply.error) throw new Error(`${line}: ${reply.error}`);
  }
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems &&
      performance.getEntriesByName('first-frame').length > 0, null, {timeout: 20000});
}

const shown = (page, name) => h.until(page, `find ${name}`, (r) => r.activeInHierarchy, {what: name});

// Until the named object has gone and its fade let go of the pointer (a second at most).
async function gone(page, name) {
  await h.until(page, `find ${name}`, (r) => r.error || !r.activeInHierarchy,
                {what: `${name} to go`, errors: true});
  await h.still(page, {limit: 60});
}

async function escape(page, until) {
  await h.command(page, 'key Escape');
  await shown(page, until);
}

// One language, theme and shape: the first start, the returning player's tour, the game over
// and the unlock, each in a fresh profile where it needs one.
async function walk(browser, url, out, lang, theme, shape) {
  const size = `${shape.width}x${shape.height}`;
  const dir = path.join(out, 'shots', `${lang}-${theme}`);
  mkdirSync(dir, {recursive: true});
  const missed = [];
  const colorScheme = theme === 'day' ? 'light' : 'dark';
  const returning = ['pref-int isNewVersion 1', `pref-string Lang ${lang}`, 'pref-int uVarrHandsome 1',
                     `pref-int set_theme ${theme === 'day' ? 1 : 2}`];

  const run = async (what, steps) => {
    const context = await h.phoneContext(browser, shape, {colorScheme});
    let page;
    const shoot = async (name, {typed = false} = {}) => {
      // Cards have eased in; what moves for ever (a picked gem's glow, the sky) has a second.
      if (typed) await h.frames(page, 2);
      else await h.still(page, {limit: 60});
      await page.screenshot({path: path.join(dir, `${name}-${size}.png`)});
    };
    try {
      page = await h.openGame(context, url);
      await steps(page, shoot);
      if (page.zgErrors.length) missed.push(`${what}: page errors ${page.zgErrors.join('; ')}`);
    } catch (e) {
      missed.push(`${what}: ${String(e.message || e).split('\n')[0]}`);
    } finally {
      await context.close();
    }
  };

  // The first start: the language picker, the chooser without a way back, the guided game.
  await run('the first start', async (page, shoot) => {
    await shown(page, 'Lang_English');
    await shoot('picker');
    await h.touchObject(page, `Lang_${lang}`);
    await gone(page, 'Lang_English');
    await shown(page, 'btn_0');
    await shoot('chooser-first');
    await h.touchObject(page, 'btn_0');
    await h.until(page, 'board', (b) => b.handWaits, {what: 'the hand'});
    await shown(page, 'TutorialCard/Caption');
    await shoot('guide');
  });

  // A returning player's tour of the menus.
  await run('the tour', async (page, shoot) => {
    await commands(page, [...returning, 'pref-int Unclock_1 1', 'pref-int best_2 2500',
                          `pref-string localLeaderboard ${BOARD}`, `pref-string slot0 ${RUNNING}`,
                          `pref-string slot2 ${SLOT}`, `pref-string stats ${h.statisticsRecord()}`]);
    await reload(page);
    await h.until(page, 'board', (b) => b.score === 1234, {what: 'the stored game'});
    await shoot('play');
    await h.touchCell(page, 40);
    await h.until(page, 'board', (b) => b.picked === 40 && b.reachable.length > 0, {what: 'the pick'});
    await shoot('picked');
    await h.touchCell(page, 40);
    await h.until(page, 'board', (b) => b.picked === -1, {what: 'the gem let go'});

    await h.touchObject(page, 'LeaderBoard');
    await h.until(page, 'board', (b) => b.leaderboard.namePanel, {what: 'the name panel'});
    await page.waitForFunction(() => document.activeElement === document.getElementById('text'));
    await page.keyboard.press('Control+A');
    await page.keyboard.type('Ann');
    await h.until(page, 'find InputField', (f) => f.text === 'Ann', {what: 'the typed name'});
    await shoot('name', {typed: true});
    await h.touchObject(page, 'BtnContinue');
    await gone(page, 'BtnContinue');
    if (!(await h.command(page, 'find BtnBack')).activeInHierarchy) await h.touchObject(page, 'LeaderBoard');
    await shown(page, 'Entry/txt_score');
    // The rows fade in one after the other, and the loading line fades out once they are in:
    // two seconds of game time.
    await h.frames(page, 120);
    await shoot('leaderboard');
    await h.touchObject(page, 'BtnBack');
    await gone(page, 'BtnBack');

    await h.touchObject(page, 'btn_menu');
    await shown(page, 'MainMenu/Resume');
    await shoot('menu');
    await h.touchObject(page, 'Show_SaveGame');
    await shoot('save');
    await escape(page, 'MainMenu/Resume');
    await h.touchObject(page, 'LoadGame');
    await shown(page, 'LoadGame_btn_Back');
    await shoot('load');
    await h.touchObject(page, 'slot2');
    await shown(page, 'btnNo');
    await shoot('question');
    await h.touchObject(page, 'btnNo');
    await gone(page, 'btnNo');
    await escape(page, 'MainMenu/Resume');
    await h.touchObject(page, 'MoreInfo');
    await shoot('moreinfo');
    await escape(page, 'MainMenu/Resume');

    await h.touchObject(page, 'Settings');
    await shown(page, 'Settings_btn_Back');
    await shoot('settings');
    await h.touchObject(page, 'Language');
    await shown(page, 'BtnClose');
    await shoot('languages');
    await h.touchObject(page, 'BtnClose');
    await gone(page, 'BtnClose');
    await h.touchObject(page, 'Statistics');
    await shown(page, 'Tab_0');
    await shoot('statistics');
    await h.touchObject(page, 'Statistics_btn_Back');
    await gone(page, 'Tab_0');
    await h.touchObject(page, 'Settings_btn_Back');
    await shown(page, 'MainMenu/Resume');

    await h.touchObject(page, 'NewGame');
    await shown(page, 'btn_daily');
    await shoot('chooser');
    // A locked mode says what unlocks it.
    await commands(page, ['tap btn_3']);
    await h.until(page, 'board', (b) => JSON.stringify(b.menu).includes('1'), {what: 'the lock note'});
    await shoot('locked');
    await escape(page, 'MainMenu/Resume');
    await h.command(page, 'key Escape');
    await h.until(page, 'board', (b) => b.menu.active.length === 0, {what: 'the menu closed'});
    await h.still(page, {limit: 60});

    await commands(page, ['watch {"version":1,"mode":2,"seed":5,"actions":[[46,0],[0,9]]}']);
    await h.touchObject(page, 'btnReplayPause');
    await shoot('replay');
  });

  // The game over, and the unlock: each from a stored game, in a profile of its own.
  await run('the game over', async (page, shoot) => {
    await commands(page, [...returning, 'pref-int Unclock_1 1', `pref-string slot0 ${FULL}`,
                          `pref-string slot2 ${SLOT}`]);
    await reload(page);
    await h.until(page, 'board', (b) => b.gameOver > 0, {what: 'the game over'});
    await shown(page, 'btnYes');
    // The score counts up for two seconds at most.
    await h.frames(page, 150);
    await shoot('gameover');
  });
  await run('the unlock', async (page, shoot) => {
    await commands(page, [...returning, 'pref-int Unclock_1 1', `pref-string slot0 ${NEAR_UNLOCK}`]);
    await reload(page);
    await h.until(page, 'board', (b) => b.score === 995, {what: 'the stored game'});
    await h.still(page);
    await h.touchCell(page, 49);
    await h.until(page, 'board', (b) => b.picked === 49, {what: 'the pick'});
    await h.touchCell(page, 40);
    await h.until(page, 'board', (b) => b.menu.dialog, {what: 'the unlock dialog', timeout: 20000});
    await shoot('unlock');
  });
  return missed.map((m) => `${lang} ${theme} ${size}: ${m}`);
}

// One sheet per language and theme: a row per screen, a column per shape, each picture as tall
// as the others, labelled; drawn by the browser from the pictures on disc.
async function sheet(browser, out, lang, theme, shapes) {
  const tile = 300;
  const rel = (screen, s) => `shots/${lang}-${theme}/${screen}-${s.width}x${s.height}.png`;
  const rows = SCREENS.map((screen) => `<tr><th>${screen}</th>` + shapes.map((s) =>
    `<td><img src="${rel(screen, s)}" style="height:${tile}px;width:${tile * s.width / s.height}px"
       onerror="this.replaceWith(Object.assign(document.createElement('div'),
         {className:'none', textContent:'missing', style:this.style.cssText}))"></td>`).join('') +
    '</tr>').join('\n');
  const head = shapes.map((s) => `<th>${s.width} × ${s.height} @${s.dpr}</th>`).join('');
  const html = `<!doctype html><meta charset="utf-8"><style>
    body{margin:12px;background:#555;color:#fff;font:16px sans-serif}
    h1{font-size:22px;margin:0 0 8px} table{border-spacing:8px}
    th{font-weight:normal;text-align:left;vertical-align:top;white-space:nowrap}
    td{padding:0;vertical-align:top} img{display:block;outline:1px solid #222}
    .none{display:flex;align-items:center;justify-content:center;background:#333;color:#f88}
    </style><h1>Zarnel Gems in the page: ${lang}, ${theme}</h1>
    <table><tr><th></th>${head}</tr>${rows}</table>`;
  const file = path.join(out, `sheet-${lang}-${theme}.html`);
  writeFileSync(file, html);
  const context = await browser.newContext({viewport: {width: 800, height: 600}, deviceScaleFactor: 1});
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => [...document.images].every((i) => i.complete));
  const png = path.join(out, `sheet-${lang}-${theme}.png`);
  await page.screenshot({path: png, fullPage: true});
  await context.close();
  return png;
}

async function main() {
  const o = options(process.argv.slice(2));
  mkdirSync(o.out, {recursive: true});
  const server = await h.serveSite();
  const browser = await h.launch();
  const jobs = [];
  for (const lang of o.langs)
    for (const theme of o.themes)
      for (const shape of o.shapes) jobs.push({lang, theme, shape});
  const missed = [];
  let next = 0, done = 0;
  const started = Date.now();
  await Promise.all(Array.from({length: o.jobs}, async () => {
    while (next < jobs.length) {
      const {lang, theme, shape} = jobs[next++];
      missed.push(...await walk(browser, server.url, o.out, lang, theme, shape));
      ++done;
      process.stdout.write(`\r${done}/${jobs.length} walks, ${((Date.now() - started) / 1000).toFixed(0)} s`);
    }
  }));
  process.stdout.write('\n');
  for (const lang of o.langs)
    for (const theme of o.themes) console.log(await sheet(browser, o.out, lang, theme, o.shapes));
  await browser.close();
  await server.close();
  for (const m of missed) console.log(`not reached: ${m}`);
  console.log(`${missed.length ? missed.length : 'no'} screens not reached`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
