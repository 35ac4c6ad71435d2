// The web build's figures, measured as a phone player meets the game:
// Chromium at 390 x 844 CSS px, device pixel ratio 3, touch, the site served
// as scripts/web serves it, and the renderer's main thread slowed by CDP's CPU
// throttling at each rate (1x, 4x: the usual mid-range phone, 6x). Every
// timing comes from a trace of the browser itself, not from the page's own
// animation-frame callbacks, so raster, commit and the display's frames count:
//   firstFrameMs        navigation to the game's first frame on screen (its
//                       first contentful paint), median of cold loads
//   servedKb            bytes the page downloaded before its first frame, as
//                       served (compressed where the server compresses)
//   travelInterval*     intervals between the frames the display compositor
//                       drew (Display::FrameDisplayed) while a gem travelled
//   idleBusyPercent     share of the renderer main thread in tasks (every task whole,
//   pickedBusyPercent   from the trace) on the idle board, and with a gem picked
//   tapToPaint*Ms       a real touch tap on a gem: from the release's arrival to
//                       the display's first frame after the renderer handed on
//                       a picture (a commit, or the canvas's own frame) that
//                       follows the tap's handler
//   maxTaskMs           the longest main-thread task while playing (the start-up's
//                       tasks are not in it: loading, compiling and the first frame)
//   tasksOver8Ms        how many tasks took longer than 8 ms in each of those traces
//   rendererMb          resident memory of the page's renderer process
//   rendererOwnMb       the part of it that is the renderer's own (anonymous and
//                       shared memory), without the browser's mapped code
//   wasmTurnUs, nativeTurnUs, wasmTurnRatio   one bot turn (rules model and move
//                       choice) in wasm (node) against native, the best of three each
// Usage (from tests/web, as scripts/web bench runs it):
//   node ../../bench/web_figures.mjs [--json] [--rates 1,4,6] [--quick] [--dpr N]
// --json: the figures as one JSON line on standard output, the rest on
// standard error; --dpr: another device pixel ratio (to weigh a render-scale cap). The figures are this machine's (software raster), not a phone's.
import {spawnSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import path from 'node:path';

import * as h from '../tests/web/harness.mjs';
import {serveAsScriptsWeb} from '../tests/web/served.mjs';

const args = process.argv.slice(2);
const json = args.includes('--json');
const quick = args.includes('--quick');
const ratesArg = args.indexOf('--rates');
const RATES = ratesArg >= 0 ? args[ratesArg + 1].split(',').map(Number) : [1, 4, 6];
const say = (text) => (json ? process.stderr : process.stdout).write(text + '\n');

const dprArg = args.indexOf('--dpr');
const PHONE = {width: 390, height: 844, dpr: dprArg >= 0 ? Number(args[dprArg + 1]) : 3};
const COLD_LOADS = quick ? 1 : 3;
const TRACE_MS = quick ? 3000 : 5000;
const TAPS = quick ? 8 : 16;
const TRAVELS = quick ? 4 : 8;
// A frame interval longer than one refresh (16.7 ms) has missed at least one;
// display frames come on a 60 Hz grid, so the thresholds sit between its steps.
const MISSED_ONE = 16.7 * 1.25, MISSED_TWO = 33.3 * 1.25;

const quantile = (xs, q) => {
  if (!xs.length) return null;
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const median = (xs) => quantile(xs, 0.5);
const round = (x, n = 1) => (x === null || x === undefined ? null : Number(x.toFixed(n)));
const key = (rate) => `${rate}x`;

// disabled-by-default-devtools.timeline for the whole of each task (its RunTask, the
// DevTools "Task"): the scheduler's own task event ends before the canvas hands its frame
// on, which runs after the task's callback within the same task.
const CATEGORIES = ['toplevel', 'blink.user_timing', 'viz', 'cc', 'benchmark', '__metadata',
                    'disabled-by-default-devtools.timeline'];

// A trace of the browser while `work` runs; returns its events and the page's
// renderer (its process id and main thread id, found from the page's marks).
async function traced(cdp, work, extraCategories = []) {
  const events = [];
  const onData = (d) => events.push(...d.value);
  cdp.on('Tracing.dataCollected', onData);
  const complete = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', {
    traceConfig: {includedCategories: [...CATEGORIES, ...extraCategories],
                  recordMode: 'recordAsMuchAsPossible', traceBufferSizeInKb: 512 * 1024},
    transferMode: 'ReportEvents'});
  try {
    await work();
  } finally {
    await cdp.send('Tracing.end');
    await complete;
    cdp.off('Tracing.dataCollected', onData);
  }
  return new Trace(events);
}

class Trace {
  constructor(events) {
    this.events = events;
    this.threads = new Map();
    for (const e of events)
      if (e.ph === 'M' && e.name === 'thread_name') this.threads.set(`${e.pid}:${e.tid}`, e.args.name);
    const mark = events.find((e) => e.cat === 'blink.user_timing');
    this.pid = mark ? mark.pid : null;
    this.mainTid = mark ? mark.tid : null;
  }
  thread(e) { return this.threads.get(`${e.pid}:${e.tid}`); }
  marks(name) {
    return this.events.filter((e) => e.cat === 'blink.user_timing' && e.name === name)
        .map((e) => e.ts).sort((a, b) => a - b);
  }
  // The renderer main thread's top-level tasks, [start, end] in µs: the whole task as
  // DevTools shows it, or the scheduler's part of it where the trace has no other.
  tasks() {
    if (!this.taskList) {
      const mine = (e) => e.pid === this.pid && e.tid === this.mainTid && e.ph === 'X';
      let list = this.events.filter((e) => mine(e) && e.name === 'RunTask' &&
                                           e.cat.includes('devtools.timeline'));
      if (!list.length) list = this.events.filter((e) => mine(e) && e.name === 'ThreadControllerImpl::RunTask');
      this.taskList = list.map((e) => [e.ts, e.ts + e.dur]).sort((a, b) => a[0] - b[0]);
    }
    return this.taskList;
  }
  // Share of [from, to] the main thread spent in tasks.
  busy(from, to) {
    let sum = 0, reach = from;
    for (const [a, b] of this.tasks()) {
      const s = Math.max(a, reach), e = Math.min(b, to);
      if (e > s) sum += e - s;
      reach = Math.max(reach, b);
    }
    return to > from ? sum / (to - from) : 0;
  }
  longestTask(from, to) {
    let most = 0;
    for (const [a, b] of this.tasks()) if (b > from && a < to) most = Math.max(most, b - a);
    return most / 1000;
  }
  // Tasks in [from, to] longer than a frame's share at 4x (8 ms).
  longTasks(from, to) {
    return this.tasks().filter(([a, b]) => b > from && a < to && b - a > 8000).length;
  }
  // Times the display compositor put a frame on screen.
  displayed() {
    return this.events.filter((e) => e.name === 'Display::FrameDisplayed').map((e) => e.ts)
        .sort((a, b) => a - b);
  }
  // When the renderer handed a new picture on: its compositor's commits of
  // main-thread frames, and the frames a low-latency canvas sends the display
  // itself.
  commits() {
    return this.events.filter((e) => e.pid === this.pid && e.ph === 'X' &&
                                      (e.name === 'ProxyImpl::Commit' ||
                                       e.name === 'CanvasResourceDispatcher::DispatchFrame'))
        .map((e) => e.ts + e.dur).sort((a, b) => a - b);
  }
}

const first = (xs, after) => xs.find((x) => x > after);

// Marks the page sets for the figures: the arrival and handling of each tap's
// release (a window listener, so after the game's own on the canvas).
const PAGE_PROBE = () => {
  window.addEventListener('pointerup', (e) => {
    performance.mark('zg-tap-arrived', {startTime: e.timeStamp});
    performance.mark('zg-tap-handled');
  });
};

async function throttled(context, page, rate) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  return cdp;
}

async function coldLoad(browser, url, rate, network) {
  const context = await h.phoneContext(browser, PHONE);
  const page = await context.newPage();
  const cdp = await throttled(context, page, rate);
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url + '?seed=3');
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0 &&
                                   performance.getEntriesByName('first-contentful-paint').length > 0,
                             null, {timeout: 60000});
  const r = await page.evaluate(() => {
    const mark = performance.getEntriesByName('first-frame')[0].startTime;
    const paint = performance.getEntriesByName('first-contentful-paint')[0].startTime;
    const nav = performance.getEntriesByType('navigation')[0];
    const files = [{name: 'index.html', bytes: nav.encodedBodySize, raw: nav.decodedBodySize}];
    for (const e of performance.getEntriesByType('resource'))
      if (e.startTime < mark)
        files.push({name: new URL(e.name).pathname.replace(/^\//, ''), bytes: e.encodedBodySize,
                    raw: e.decodedBodySize});
    return {mark, paint, files};
  });
  await context.close();
  return r;
}

// A returning English player's page with a new normal game, throttled.
async function playPage(browser, url, rate) {
  const context = await h.phoneContext(browser, PHONE);
  await context.addInitScript(PAGE_PROBE);
  const page = await h.openGame(context, url, {seed: 11});
  for (const line of ['pref-int isNewVersion 1', 'pref-string Lang English', 'pref-int uVarrHandsome 1'])
    await h.command(page, line);
  await page.reload();
  await page.waitForFunction(() => window.zarnelGems && performance.getEntriesByName('first-frame').length > 0);
  await h.until(page, 'board', () => true, {timeout: 30000, what: 'the play scene'});
  await h.until(page, 'new-game normal', () => true, {what: 'a new game'});
  await h.until(page, 'board', (b) => b.moving === 0 && b.gems.length > 0, {what: 'the first gems'});
  const cdp = await throttled(context, page, rate);
  await page.waitForTimeout(1500);
  return {context, page, cdp};
}

async function busyFor(page, cdp, ms) {
  const t = await traced(cdp, async () => {
    await page.evaluate(() => performance.mark('zg-window'));
    await page.waitForTimeout(ms);
    await page.evaluate(() => performance.mark('zg-window'));
  });
  const [from, to] = t.marks('zg-window');
  return {busy: 100 * t.busy(from, to), longest: t.longestTask(from, to), long: t.longTasks(from, to)};
}

// Real touch taps on gems, alternating between two, each picking its gem.
async function taps(page, cdp, rate) {
  const b = await h.command(page, 'board');
  const cells = [b.gems[0], b.gems[Math.floor(b.gems.length / 2)]];
  const at = [];
  for (const c of cells) {
    const cell = await h.command(page, `cell ${c}`);
    at.push(await h.toPage(page, cell.at[0], cell.at[1]));
  }
  const t = await traced(cdp, async () => {
    for (let i = 0; i < TAPS; ++i) {
      await page.touchscreen.tap(at[i % 2].x, at[i % 2].y);
      await page.waitForTimeout(150 * rate);
    }
  }, ['blink']);  // the canvas's own frames
  const arrived = t.marks('zg-tap-arrived'), handled = t.marks('zg-tap-handled');
  const commits = t.commits(), shown = t.displayed();
  const out = [];
  for (let i = 0; i < Math.min(arrived.length, handled.length); ++i) {
    const c = first(commits, handled[i]);
    const s = c && first(shown, c);
    if (s) out.push((s - arrived[i]) / 1000);
  }
  const picked = await h.command(page, 'board');
  return {latencies: out, pickedAtEnd: picked.picked,
          longest: t.longestTask(arrived[0] || 0, Infinity), long: t.longTasks(arrived[0] || 0, Infinity)};
}

// Gem after gem sent to the farthest free cell; the page marks each travel's
// start (the destination tapped) and end (nothing moving any more). Each travel
// has a trace of its own: one of them all would overflow the trace's buffer.
async function travels(page, cdp) {
  const intervals = [];
  let longest = 0, long = 0, count = 0;
  for (let n = 0; n < TRAVELS; ++n) {
    let over = false;
    const t = await traced(cdp, async () => {
      over = await page.evaluate(async (n) => {
        const cmd = (l) => JSON.parse(window.zarnelGems.command(l));
        const frame = () => new Promise((r) => requestAnimationFrame(r));
        const settle = async () => {
          for (let i = 0; i < 600; ++i) {
            const b = cmd('board');
            if (b.moving === 0 && !b.gameOver) return b;
            await frame();
          }
          return cmd('board');
        };
        const b = await settle();
        if (b.gameOver) return true;
        if (b.picked >= 0) cmd(`tap-cell ${b.picked}`);
        const from = b.gems[(n * 7) % b.gems.length];
        const free = b.board.map((c, i) => (c === 0 && b.small[i] === 0 ? i : -1)).filter((i) => i >= 0);
        const dist = (i) => Math.abs((i % 9) - (from % 9)) + Math.abs(Math.floor(i / 9) - Math.floor(from / 9));
        const to = free.reduce((best, i) => (dist(i) > dist(best) ? i : best), free[0]);
        cmd(`tap-cell ${from}`);
        for (let i = 0; i < 6; ++i) await frame();
        cmd(`tap-cell ${to}`);
        // The travel begins once the gem moves.
        for (let i = 0; i < 60 && cmd('board').moving === 0; ++i) await frame();
        performance.mark('zg-travel-start');
        for (let i = 0; i < 600 && cmd('board').moving > 0; ++i) await frame();
        performance.mark('zg-travel-end');
        for (let i = 0; i < 20; ++i) await frame();
        return false;
      }, n);
    });
    if (over) break;
    const [start] = t.marks('zg-travel-start'), [end] = t.marks('zg-travel-end');
    if (start === undefined || end === undefined) continue;
    const inside = t.displayed().filter((s) => s >= start && s <= end);
    for (let j = 1; j < inside.length; ++j) intervals.push((inside[j] - inside[j - 1]) / 1000);
    longest = Math.max(longest, t.longestTask(start, end));
    long += t.longTasks(start, end);
    ++count;
  }
  return {intervals, longest, long, travels: count};
}

function rendererMb(pid, fields = ['VmRSS']) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, 'utf8');
    let kb = 0;
    for (const f of fields) kb += Number(new RegExp(f + ':\\s+(\\d+)').exec(status)[1]);
    return kb / 1024;
  } catch (e) {
    return null;
  }
}

async function rendererPid(cdp, page) {
  const t = await traced(cdp, () => page.evaluate(() => performance.mark('zg-pid')));
  return t.pid;
}

function logicTurn() {
  const botArgs = ['--bot', '300', '--mode', '2', '--seed', '5'];
  const run = (cmd, a) => {
    const r = spawnSync(cmd, a, {encoding: 'utf8'});
    const j = JSON.parse(r.stdout.trim().split('\n').pop());
    return 1e6 / (j.gamesPerSecond * j.meanMoves);  // microseconds per turn
  };
  // The machine is shared: the best of three runs each, taken in turn.
  let native = Infinity, wasm = Infinity;
  for (let i = 0; i < 3; ++i) {
    native = Math.min(native, run(path.resolve(process.env.ZG_NATIVE_EXE || '../../build/release/zarnel-gems'),
                                  botArgs));
    wasm = Math.min(wasm, run('node', [path.join(h.BUILD, 'zarnel-gems-runner.js'), ...botArgs]));
  }
  return {native, wasm};
}

const figures = {
  firstFrameMs: {}, firstFrameMarkMs: {}, travelIntervalP50Ms: {}, travelIntervalP90Ms: {},
  travelIntervalMaxMs: {}, travelOver16Percent: {}, travelOver33Percent: {}, idleBusyPercent: {},
  pickedBusyPercent: {}, tapToPaintP50Ms: {}, tapToPaintP90Ms: {}, maxTaskMs: {}, rendererMb: {},
  rendererOwnMb: {}, tasksOver8Ms: {},
};

const server = await serveAsScriptsWeb(h.SITE);
const browser = await h.launch();
try {
  for (const rate of RATES) {
    const k = key(rate);
    const loads = [];
    for (let i = 0; i < COLD_LOADS; ++i) loads.push(await coldLoad(browser, server.url, rate, null));
    figures.firstFrameMs[k] = round(median(loads.map((l) => l.paint)));
    figures.firstFrameMarkMs[k] = round(median(loads.map((l) => l.mark)));
    if (rate === RATES[0]) {
      const files = loads[0].files;
      const served = files.reduce((s, f) => s + f.bytes, 0), raw = files.reduce((s, f) => s + f.raw, 0);
      figures.servedKb = round(served / 1024);
      figures.unpackedKb = round(raw / 1024);
      say(`served before the first frame: ${figures.servedKb} KB (${figures.unpackedKb} KB unpacked; ` +
          'budget 300 KB)');
      for (const f of files) say(`    ${f.name}: ${(f.bytes / 1024).toFixed(1)} KB served, ` +
                                 `${(f.raw / 1024).toFixed(1)} KB unpacked`);
      // Slow 4G: 400 KB/s down, 150 ms round trips.
      const slow = await coldLoad(browser, server.url, rate, {
        offline: false, latency: 150, downloadThroughput: 400 * 1024, uploadThroughput: 200 * 1024});
      figures.firstFrameSlow4gMs = round(slow.paint);
      say(`first frame on slow 4G (400 KB/s, 150 ms), ${k}: ${figures.firstFrameSlow4gMs} ms`);
    }
    say(`${k}: first frame ${figures.firstFrameMs[k]} ms on screen (the game's mark at ` +
        `${figures.firstFrameMarkMs[k]} ms), median of ${loads.length} cold loads`);

    const {context, page, cdp} = await playPage(browser, server.url, rate);
    const pid = await rendererPid(cdp, page);
    const idle = await busyFor(page, cdp, TRACE_MS);
    figures.idleBusyPercent[k] = round(idle.busy);
    const b = await h.command(page, 'board');
    await h.command(page, `tap-cell ${b.gems[0]}`);
    await h.until(page, 'board', (x) => x.picked === b.gems[0]);
    await page.waitForTimeout(1000);
    const picked = await busyFor(page, cdp, TRACE_MS);
    figures.pickedBusyPercent[k] = round(picked.busy);
    say(`${k}: main thread busy ${figures.idleBusyPercent[k]} % on the idle board, ` +
        `${figures.pickedBusyPercent[k]} % with a gem picked (${TRACE_MS / 1000} s traces)`);

    const tp = await taps(page, cdp, rate);
    figures.tapToPaintP50Ms[k] = round(median(tp.latencies));
    figures.tapToPaintP90Ms[k] = round(quantile(tp.latencies, 0.9));
    say(`${k}: tap to next paint p50 ${figures.tapToPaintP50Ms[k]} ms, p90 ` +
        `${figures.tapToPaintP90Ms[k]} ms over ${tp.latencies.length} taps`);

    const tr = await travels(page, cdp);
    const iv = tr.intervals;
    figures.travelIntervalP50Ms[k] = round(median(iv));
    figures.travelIntervalP90Ms[k] = round(quantile(iv, 0.9));
    figures.travelIntervalMaxMs[k] = round(iv.length ? Math.max(...iv) : null);
    figures.travelOver16Percent[k] = round(100 * iv.filter((x) => x > MISSED_ONE).length / (iv.length || 1));
    figures.travelOver33Percent[k] = round(100 * iv.filter((x) => x > MISSED_TWO).length / (iv.length || 1));
    say(`${k}: travel frame intervals p50 ${figures.travelIntervalP50Ms[k]} ms, p90 ` +
        `${figures.travelIntervalP90Ms[k]} ms, max ${figures.travelIntervalMaxMs[k]} ms; ` +
        `${figures.travelOver16Percent[k]} % missed a refresh, ${figures.travelOver33Percent[k]} % ` +
        `two or more (${iv.length} intervals over ${tr.travels} travels)`);
    figures.maxTaskMs[k] = round(Math.max(idle.longest, picked.longest, tp.longest, tr.longest));
    figures.tasksOver8Ms[k] = {idle: idle.long, picked: picked.long, taps: tp.long, travels: tr.long};
    say(`${k}: tasks over 8 ms: ${idle.long} on the idle board, ${picked.long} with a gem picked ` +
        `(${TRACE_MS / 1000} s each), ${tp.long} over the taps, ${tr.long} over the travels`);
    figures.rendererMb[k] = round(rendererMb(pid));
    figures.rendererOwnMb[k] = round(rendererMb(pid, ['RssAnon', 'RssShmem']));
    say(`${k}: longest main-thread task ${figures.maxTaskMs[k]} ms; renderer process ` +
        `${figures.rendererMb[k]} MB resident, ${figures.rendererOwnMb[k]} MB of it its own`);
    await context.close();
  }
  const l = logicTurn();
  figures.wasmTurnUs = round(l.wasm, 2);
  figures.nativeTurnUs = round(l.native, 2);
  figures.wasmTurnRatio = round(l.wasm / l.native, 2);
  say(`logic, one bot turn: wasm ${figures.wasmTurnUs} µs, native ${figures.nativeTurnUs} µs, ` +
      `ratio ${figures.wasmTurnRatio}`);
} finally {
  await browser.close();
  await server.close();
}
if (json) console.log(JSON.stringify(figures));
