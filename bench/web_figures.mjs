// The web build's figures, printed (scripts/web bench runs this from tests/web):
//   transfer before the first frame: every file the page fetched before it, gzip -9
//   first frame: performance.mark("first-frame") after navigation, median of 5 cold loads
//   travel: frame work and frame intervals while gems travel, over a 5 s trace
//   idle: main-thread time in the game's frames on the idle board, page visible
//   logic: one bot turn (rules model and move choice) in wasm (node) against native
// Phone shape 390 x 844 at DPR 2 with touch, headless Chromium; the figures are
// this machine's, not a phone's.
import {spawnSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import * as h from '../tests/web/harness.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(1) + ' KB';

// Times every animation-frame callback the page runs (the game's frames).
const FRAME_PROBE = () => {
  const raf = window.requestAnimationFrame.bind(window);
  window.__zgFrames = [];
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    window.__zgFrames.push([t, performance.now() - start]);
  });
};

async function coldLoad(browser, url) {
  const context = await h.phoneContext(browser);
  const page = await context.newPage();
  const fetched = [];
  page.on('request', (r) => fetched.push({url: r.url(), at: Date.now()}));
  await page.goto(url + '?seed=3');
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0, null,
                             {timeout: 20000});
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('first-frame')[0].startTime);
  const before = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.startTime < performance.getEntriesByName('first-frame')[0].startTime)
      .map((e) => e.name));
  await context.close();
  return {firstFrame, before: [url, ...before]};
}

function transfer(urls, base) {
  let total = 0;
  const rows = [];
  for (const u of new Set(urls)) {
    let file = new URL(u).pathname.replace(/^\//, '') || 'index.html';
    const bytes = readFileSync(path.join(h.SITE, file));
    const gz = gzipSync(bytes, {level: 9}).length;
    total += gz;
    rows.push(`    ${file}: ${kb(bytes.length)} (${kb(gz)} gzip)`);
  }
  return {total, rows};
}

async function frames(page, ms) {
  await page.evaluate(() => { window.__zgFrames = []; });
  await page.waitForTimeout(ms);
  return page.evaluate(() => window.__zgFrames);
}

async function played(browser, url) {
  const context = await h.phoneContext(browser);
  await context.addInitScript(FRAME_PROBE);
  const page = await h.openGame(context, url);
  for (const line of ['pref-int isNewVersion 1', 'pref-string Lang English', 'pref-int uVarrHandsome 1'])
    await h.command(page, line);
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
  await h.command(page, 'new-game normal');
  await page.waitForTimeout(2000);

  // Gems travelling: one move after another, each from a gem to a far empty cell.
  const start = Date.now();
  await page.evaluate(() => { window.__zgFrames = []; });
  let moves = 0;
  while (Date.now() - start < 5000) {
    const b = await h.command(page, 'board');
    if (b.gameOver) break;
    if (b.moving === 0 && b.picked < 0) {
      const from = b.gems[moves % b.gems.length];
      const free = b.board.map((c, i) => (c === 0 && b.small[i] === 0 ? i : -1)).filter((i) => i >= 0);
      const to = free.reduce((best, i) => (Math.abs(i - from) > Math.abs(best - from) ? i : best), free[0]);
      await h.command(page, `tap-cell ${from}`);
      await page.waitForTimeout(50);
      await h.command(page, `tap-cell ${to}`);
      ++moves;
    }
    await page.waitForTimeout(100);
  }
  const travel = await page.evaluate(() => window.__zgFrames);
  // Idle: the board as it is, nothing moving.
  await page.waitForTimeout(1500);
  const idle = await frames(page, 5000);
  await context.close();
  return {travel, idle, moves};
}

function logicTurn() {
  const args = ['--bot', '300', '--mode', '2', '--seed', '5'];
  const run = (cmd, a) => {
    const r = spawnSync(cmd, a, {encoding: 'utf8'});
    const j = JSON.parse(r.stdout.trim().split('\n').pop());
    return 1e6 / (j.gamesPerSecond * j.meanMoves);  // microseconds per turn
  };
  const native = run(path.resolve(process.env.ZG_NATIVE_EXE || '../../build/release/zarnel-gems'), args);
  const wasm = run('node', [path.join(h.BUILD, 'zarnel-gems-runner.js'), ...args]);
  return {native, wasm};
}

const server = await h.serveSite();
const browser = await h.launch();
try {
  const loads = [];
  for (let i = 0; i < 5; ++i) loads.push(await coldLoad(browser, server.url));
  const t = transfer(loads[0].before);
  console.log(`transfer before the first frame: ${kb(t.total)} gzip (budget 300 KB)`);
  for (const row of t.rows) console.log(row);
  const ff = loads.map((l) => l.firstFrame);
  console.log(`first frame after navigation: median ${median(ff).toFixed(0)} ms of 5 cold loads ` +
              `(${ff.map((x) => x.toFixed(0)).join(', ')}; budget 250 ms)`);

  const p = await played(browser, server.url);
  const work = p.travel.map(([, ms]) => ms);
  const gaps = p.travel.slice(1).map(([t2], i) => t2 - p.travel[i][0]);
  console.log(`travel, 5 s trace, ${p.moves} moves: ${work.length} frames; frame work max ` +
              `${Math.max(...work).toFixed(1)} ms, median ${median(work).toFixed(2)} ms; ` +
              `frames over 16.7 ms of work: ${work.filter((x) => x > 16.7).length}; ` +
              `frame intervals over 20 ms: ${gaps.filter((x) => x > 20).length}`);
  const idleMs = p.idle.reduce((s, [, ms]) => s + ms, 0);
  const span = p.idle.length > 1 ? p.idle.at(-1)[0] - p.idle[0][0] : 5000;
  console.log(`idle on the board: main thread busy ${(100 * idleMs / span).toFixed(2)} % in the ` +
              `game's frames (${p.idle.length} frames in ${(span / 1000).toFixed(1)} s; budget 3 %)`);

  const l = logicTurn();
  console.log(`logic, one bot turn: wasm ${l.wasm.toFixed(1)} µs, native ${l.native.toFixed(1)} µs, ` +
              `ratio ${(l.wasm / l.native).toFixed(2)} (budget 2)`);
} finally {
  await browser.close();
  await server.close();
}
