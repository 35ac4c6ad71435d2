// What the web tests share: a static server for the built site on 127.0.0.1,
// Debian's Chromium driven by playwright-core, phone-shaped pages, and the
// page's command interface (window.zarnelGems.command).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createReadStream, existsSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {after, before} from 'node:test';
import {chromium} from 'playwright-core';

export const BUILD = path.resolve(process.env.ZG_WEB_BUILD || '../../build/web');
export const SITE = path.join(BUILD, 'site');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.woff2': 'font/woff2',
  '.tsv': 'text/tab-separated-values; charset=utf-8', '.wav': 'audio/wav',
};

// Serves the site; `gzip` records what each request would cost compressed.
export async function serveSite() {
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.join(SITE, decodeURIComponent(url.pathname));
    if (!file.startsWith(SITE)) return res.writeHead(403).end();
    if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  return {url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => server.close(r))};
}

export function chromiumPath() {
  if (process.env.ZG_CHROMIUM) return process.env.ZG_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

export async function launch() {
  const args = ['--disable-gpu-sandbox', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to run as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: chromiumPath(), headless: true, args});
}

// For a test file: the site served and Chromium launched before its tests, both
// closed after them. `site.url` and `site.browser` are there once the tests run.
export function useSite() {
  const site = {server: null, browser: null, get url() { return this.server.url; }};
  before(async () => {
    site.server = await serveSite();
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

export const PHONE = {width: 390, height: 844, dpr: 2};

// A fresh profile (its own storage and service workers) shaped like a phone, in the dark colour
// scheme unless told (so the game draws its night theme, which headless runs draw too).
export async function phoneContext(browser, shape = PHONE, {colorScheme = 'dark'} = {}) {
  return browser.newContext({
    viewport: {width: shape.width, height: shape.height},
    deviceScaleFactor: shape.dpr, hasTouch: true, isMobile: true, colorScheme,
  });
}

// Opens the game and waits for its first frame and its command interface.
export async function openGame(context, url, {seed = 7} = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${url}?seed=${seed}`);
  await page.waitForFunction(() => window.zarnelGems &&
      performance.getEntriesByName('first-frame').length > 0, null, {timeout: 20000});
  page.zgErrors = errors;
  return page;
}

// Makes the page's player a returning one (language chosen, first-start screens seen), as
// the runner's scripts set one up, then reloads and waits for the first frame.
export async function returningPlayer(page) {
  for (const line of ['pref-int isNewVersion 1', 'pref-string Lang English', 'pref-int uVarrHandsome 1'])
    assert.ok(!(await command(page, line)).error, line);
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems &&
      performance.getEntriesByName('first-frame').length > 0, null, {timeout: 20000});
}

// A statistics record with counts in every mode and a chart of final scores (the
// `stats` preference), for the statistics panel's tests and screenshots.
export function statisticsRecord() {
  const modes = {};
  for (let m = 0; m < 4; ++m) {
    const scores = m ? Array.from({length: 12 + m * 10}, (_, i) => (i * 37 + m * 11) % 90 * 10) : [];
    modes[m] = {gamesStarted: scores.length + 1, gamesFinished: scores.length,
                totalScore: scores.reduce((a, b) => a + b, 0), bestScore: Math.max(0, ...scores),
                linesCleared: 40 * m, gemsCleared: 210 * m, longestLine: 5 + m, moves: 900 * m,
                undos: 3 * m, secondsPlayed: 1234 * m, lastScores: scores};
  }
  return JSON.stringify({version: 1, modes});
}

export async function command(page, line) {
  const reply = await page.evaluate((l) => window.zarnelGems.command(l), line);
  return JSON.parse(reply);
}

// Waits until the game has stepped `n` more frames: game time, not the clock's.
export async function frames(page, n = 1, {timeout = 20000} = {}) {
  const from = await page.evaluate(() => window.zarnelGems.frames());
  await page.waitForFunction(([f, k]) => window.zarnelGems.frames() >= f + k, [from, n],
                             {timeout, polling: 'raf'});
}

// Waits until the screen has stood still for `n` game frames in a row (cards
// have eased in, gems have popped in, a fade is over), or until `limit` game
// frames have passed: a picked gem's glow pulses for as long as it is picked.
export async function still(page, {n = 4, limit = 240, timeout = 20000} = {}) {
  const from = await page.evaluate(() => window.zarnelGems.frames());
  await page.waitForFunction(([f, k, most]) => window.zarnelGems.stillFrames() >= k ||
      window.zarnelGems.frames() >= f + most, [from, n, limit], {timeout, polling: 'raf'});
}

// Waits until `test(reply)` holds for the command's reply, asking once a game
// frame; returns the reply. Replies with an error count only with `errors`.
export async function until(page, line, test, {timeout = 10000, what = line, errors = false} = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await command(page, line);
    if ((errors || !last.error) && test(last)) return last;
    await frames(page, 1, {timeout: Math.max(1, end - Date.now())}).catch(() => {});
  }
  throw new Error(`timed out waiting for ${what}; last reply ${JSON.stringify(last)}`);
}

// The centre of a rect in canvas pixels, as CSS pixels of the page.
export async function toPage(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const c = document.getElementById('game');
    const r = c.getBoundingClientRect();
    return {x: r.left + cx * r.width / c.width, y: r.top + cy * r.height / c.height};
  }, [x, y]);
}

// A real touch tap on an object found by name, once it is active, pressable
// and still (cards ease in): the same rect on three game frames in a row.
export async function touchObject(page, name) {
  let found = await until(page, `find ${name}`, (r) => r.activeInHierarchy, {what: name});
  for (let same = 0, i = 0; same < 2 && i < 240; ++i) {
    await frames(page, 1);
    const again = await command(page, `find ${name}`);
    const ready = again.activeInHierarchy && again.interactable !== false;
    same = ready && JSON.stringify(again.rect) === JSON.stringify(found.rect) ? same + 1 : 0;
    found = again;
  }
  const [x, y, w, h] = found.rect;
  const p = await toPage(page, x + w / 2, y + h / 2);
  await page.touchscreen.tap(p.x, p.y);
  return found;
}

export async function touchCell(page, index) {
  const cell = await command(page, `cell ${index}`);
  if (cell.error) throw new Error(cell.error);
  const p = await toPage(page, cell.at[0], cell.at[1]);
  await page.touchscreen.tap(p.x, p.y);
}

// Waits until the named object is no longer shown (or no longer there), and
// the screen has stood still: its fade has let go of the pointer.
export async function gone(page, name) {
  await until(page, `find ${name}`, (r) => r.error || !r.activeInHierarchy,
              {what: `${name} to go`, errors: true});
  await still(page);
}
