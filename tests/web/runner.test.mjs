// The scenario runner built as WebAssembly and run by node answers every
// script exactly as the native runner does, line for line: the same rules,
// scenes, timing and store behind both, and text measured alike (where each
// text and its glyphs land). Drawn frames are compared apart, within a
// tolerance: see the last test.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {inflateSync} from 'node:zlib';

import {BUILD} from './harness.mjs';

const NATIVE = path.resolve(process.env.ZG_NATIVE_EXE || '../../build/release/zarnel-gems');
const NATIVE_ASSETS = path.resolve(process.env.ZG_NATIVE_ASSETS || path.join(path.dirname(NATIVE), 'assets'));
const WASM = path.join(BUILD, 'zarnel-gems-runner.js');
const WASM_ASSETS = path.join(BUILD, 'assets');

const RETURNING = 'pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n';

// A saved game as the game writes it: 81 cell codes, the small gems, score, mode, time.
function record(cells, small, score, mode) {
  const codes = Array.from({length: 81}, (_, i) => cells[i] || 0);
  const gems = small.map(([i, c]) => `${i} ${c}`);
  return [...codes, small.length, ...gems, score, mode, '10:00:00 AM', '2026/03/14'].join(',');
}
const fourInARow = {36: 1, 37: 1, 38: 1, 39: 1, 49: 1, 10: 2};
const nearlyFull = Object.fromEntries(Array.from({length: 79}, (_, i) => [i, 1 + ((i % 9) + 2 * Math.floor(i / 9)) % 5]));

// Each case is one or more runs on the same data folder, and what its last
// run must show, so that a script that stopped doing its part is noticed.
const boards = (lines) => lines.filter((l) => l.startsWith('{"board"')).map((l) => JSON.parse(l));
const CASES = {
  'a line': {
    runs: [RETURNING + `pref-string slot0 ${record(fourInARow, [[0, 3]], 20, 1)}\nstart\nwait 0.5\n` +
           'tap-cell 49\nwait 0.2\ntap-cell 40\nwait 2\nboard\nsounds\nevents\n'],
    shows: (lines) => boards(lines).at(-1).score > 20,
  },
  'growth': {
    runs: [RETURNING + `pref-string slot0 ${record(fourInARow, [[0, 3]], 20, 1)}\nstart\nwait 0.5\n` +
           'board\ntap-cell 10\nwait 0.2\ntap-cell 11\nwait 2\nboard\nsounds\n'],
    shows: (lines) => boards(lines)[1].gems.length > boards(lines)[0].gems.length,
  },
  'undo': {
    runs: [RETURNING + `pref-string slot0 ${record(fourInARow, [[0, 3]], 20, 1)}\nstart\nwait 0.5\n` +
           'tap-cell 10\nwait 0.2\ntap-cell 11\nwait 2\nboard\ntap btnUndo\nwait 1\nboard\nevents\n'],
    shows: (lines) => boards(lines)[1].undoCount < boards(lines)[0].undoCount,
  },
  'save and load': {
    runs: [
      RETURNING + `pref-string slot0 ${record(fourInARow, [[0, 3]], 20, 3)}\nstart\nwait 0.5\n` +
        'tap-cell 10\nwait 0.2\ntap-cell 11\nwait 2\n' +
        'tap btn_menu\nwait 0.4\ntap Show_SaveGame\nwait 0.4\ntap slot1\nwait 0.4\nfind slot1\nquit\n',
      'start\nwait 0.5\nboard\ntap btn_menu\nwait 0.4\ntap LoadGame\nwait 0.4\ntap slot1\nwait 0.4\n' +
        'tap btnYes\nwait 0.5\nboard\nprefs\n',
    ],
    shows: (lines) => boards(lines).at(-1).mode === 3 && boards(lines).at(-1).gems.length > 3,
  },
  'a language change': {
    runs: ['start\nwait 1\nfind Lang_English\ntap Lang_French\nwait 1\nboard\ntext Yes\n' +
           'tap btn_2\nwait 1\nset-lang German\nwait 0.5\nboard\nprefs\n'],
    shows: (lines) => lines.some((l) => l.includes('"Lang":"French"')) && lines.includes('{"lang":"German"}'),
  },
  'game over': {
    runs: [RETURNING + `pref-string slot0 ${record(nearlyFull, [[79, 2], [80, 3]], 640, 2)}\n` +
           'start\nwait 0.5\nboard\ntap-cell 0\nwait 0.2\ntap-cell 79\nwait 3\nboard\nevents\nprefs\n'],
    shows: (lines) => boards(lines).at(-1).gameOver > 0,
  },
  // Where each text lands, the size best fit gave it and whether it fitted, in four
  // languages: all of it follows from the font's measures.
  'the texts drawn': {
    runs: [RETURNING + 'start\nwait 0.5\ntap btn_menu\nwait 0.4\ntap MoreInfo\nwait 0.5\ntexts\n' +
           'set-lang German\nwait 0.5\ntexts\nset-lang Vietnamese\nwait 0.5\ntexts\n' +
           'set-lang Russian\nwait 0.5\ntexts\nfind Body\n' +
           // The mode chooser's names share the size that Russian's longest leaves them.
           'key Escape\nwait 0.5\ntap NewGame\nwait 0.5\ntexts\n'],
    shows: (lines) => {
      const lists = lines.filter((l) => l.startsWith('{"texts"')).map((l) => JSON.parse(l).texts);
      return lists.length === 5 && lists.every((l) => l.length > 3) && lists.at(-1).some((t) => t.fit < 1);
    },
  },
};

function runAll(exe, assets, scripts) {
  const dir = mkdtempSync(path.join(tmpdir(), 'zg-web-runner-'));
  try {
    return scripts.map((script) => {
      const args = ['--headless', '--data-dir', dir, '--seed', '11', '--now', '2026-03-14T10:00:00',
                    '--assets', assets, '--script', '-'];
      const r = exe.endsWith('.js') ? spawnSync('node', [exe, ...args], {input: script})
                                    : spawnSync(exe, args, {input: script});
      return {status: r.status, lines: r.stdout.toString().split('\n')};
    });
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

for (const [name, {runs, shows}] of Object.entries(CASES)) {
  test(`the wasm runner answers as the native one: ${name}`, () => {
    const native = runAll(NATIVE, NATIVE_ASSETS, runs);
    const wasm = runAll(WASM, WASM_ASSETS, runs);
    native.forEach((n, i) => {
      assert.ok(n.lines.length > 2, `run ${i} of the native runner printed nothing`);
      assert.ok(!n.lines.some((l) => l.startsWith('{"error"')),
                `the script itself is wrong (the native runner refused a line):\n${n.lines.join('\n')}`);
      assert.deepEqual(wasm[i].lines, n.lines, `run ${i}: the wasm runner's output differs`);
      assert.equal(wasm[i].status, n.status, `run ${i}: exit status`);
    });
    assert.ok(shows(native.at(-1).lines), `the script no longer shows ${name}:\n${native.at(-1).lines.join('\n')}`);
  });
}

// The same game everywhere: a normal game dealt from seed 11 and played by these moves (chosen
// by a player on that game's boards) gives the same log and boards in both runners; its replay
// reaches the same board, and both verifiers give the same answer.
const SEEDED_MOVES = [[39, 33], [0, 34], [15, 50], [27, 22], [2, 23], [3, 38], [10, 16], [7, 24],
                      [11, 44], [12, 14], [14, 15], [3, 11], [6, 20], [3, 12], [9, 1], [1, 9]];

function runOnce(exe, args, input) {
  const r = exe.endsWith('.js') ? spawnSync('node', [exe, ...args], {input})
                                : spawnSync(exe, args, {input});
  return {status: r.status, lines: r.stdout.toString().split('\n')};
}

test('the wasm runner deals the same seeded game, log, replay and verification as the native one', () => {
  const play = RETURNING + 'start\nnew-game normal\n' +
    SEEDED_MOVES.map(([f, t]) => `tap-cell ${f}\ntap-cell ${t}\nwait 2.5\n`).join('') + 'gamelog\nboard\n';
  const [native] = runAll(NATIVE, NATIVE_ASSETS, [play]);
  const [wasm] = runAll(WASM, WASM_ASSETS, [play]);
  assert.deepEqual(wasm.lines, native.lines, 'the played game differs');
  const log = JSON.parse(native.lines.find((l) => l.startsWith('{"gamelog"'))).gamelog;
  assert.deepEqual(log.actions, SEEDED_MOVES,
                   'the moves no longer fit the game seed 11 deals (the rules draw differently)');
  const played = boards(native.lines).at(-1);

  const dir = mkdtempSync(path.join(tmpdir(), 'zg-web-log-'));
  try {
    const file = path.join(dir, 'game.json');
    writeFileSync(file, JSON.stringify(log));
    const replay = RETURNING + `start\nreplay ${file}\ngamelog\n`;
    const [nativeReplay] = runAll(NATIVE, NATIVE_ASSETS, [replay]);
    const [wasmReplay] = runAll(WASM, WASM_ASSETS, [replay]);
    assert.deepEqual(wasmReplay.lines, nativeReplay.lines, 'the replay differs');
    const end = JSON.parse(nativeReplay.lines.find((l) => l.startsWith('{"replay"')));
    assert.deepEqual(end.board, played.board, 'the replay should reach the played board');

    const nativeVerify = runOnce(NATIVE, ['--verify', file]);
    const wasmVerify = runOnce(WASM, ['--verify', file]);
    assert.equal(nativeVerify.status, 0, nativeVerify.lines.join('\n'));
    assert.deepEqual(wasmVerify.lines, nativeVerify.lines, 'the verifiers differ');
    assert.deepEqual(JSON.parse(nativeVerify.lines[0]).board, played.board);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});

// The RGBA pixels of a PNG as the game writes one (8 bits a channel, no interlace).
function readPng(file) {
  const bytes = readFileSync(file);
  let at = 8, width = 0, height = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0), height = body.readUInt32BE(4);
      assert.deepEqual([body[8], body[9], body[12]], [8, 6, 0], `${file}: not 8-bit RGBA`);
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * 4;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= 4 ? px[y * stride + x - 4] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? px[(y - 1) * stride + x - 4] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      px[y * stride + x] = (v + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
  }
  return {width, height, px};
}

// The node runner has no pixman, so it paints each frame's quad list with a plain painter of
// its own (backends/web/ListPainter): flat areas come out equal, edges (not anti-aliased
// there), scaled pictures and glyphs (not hinted there) a few levels off. So a pixel read
// from a flat area must match within 2 levels a channel, and of a whole screenshot at least
// 97% of the pixels within 16 levels.
test('the wasm runner draws the screens the native one draws', () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'zg-web-shots-'));
  const script = (who) => RETURNING + `pref-string slot0 ${record(fourInARow, [[0, 3]], 20, 1)}\n` +
    'size 360 640\nstart\nwait 0.5\npixel 4 320\npixel 180 12\n' +
    `screenshot ${dir}/${who}-board.png\ntap btn_menu\nwait 0.5\nscreenshot ${dir}/${who}-menu.png\n`;
  try {
    const native = runAll(NATIVE, NATIVE_ASSETS, [script('native')])[0];
    const wasm = runAll(WASM, WASM_ASSETS, [script('wasm')])[0];
    assert.ok(!native.lines.some((l) => l.startsWith('{"error"')), native.lines.join('\n'));
    assert.equal(wasm.status, native.status);
    const pixels = (r) => r.lines.filter((l) => l.startsWith('{"pixel"')).map((l) => JSON.parse(l));
    assert.equal(pixels(wasm).length, 2, wasm.lines.join('\n'));
    pixels(native).forEach((n, i) => {
      const w = pixels(wasm)[i];
      assert.deepEqual(w.pixel, n.pixel);
      n.rgba.forEach((v, c) => assert.ok(Math.abs(w.rgba[c] - v) <= 2,
                                         `pixel ${n.pixel}: ${w.rgba} against ${n.rgba}`));
    });
    for (const screen of ['board', 'menu']) {
      const n = readPng(`${dir}/native-${screen}.png`), w = readPng(`${dir}/wasm-${screen}.png`);
      assert.deepEqual([w.width, w.height], [n.width, n.height]);
      let close = 0;
      for (let i = 0; i < n.px.length; i += 4) {
        let d = 0;
        for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(n.px[i + c] - w.px[i + c]));
        close += d <= 16;
      }
      const share = close / (n.width * n.height);
      assert.ok(share >= 0.97, `${screen}: ${(share * 100).toFixed(1)}% of the pixels alike`);
    }
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});
