// The page against a real zarnel-gems-server of the test's own (127.0.0.1, a
// free port, SQLite in a temporary folder, the site's origin allowed): two
// players in two browser profiles each finish a game, and each sees the other
// on the leaderboard; offline the screen says so and shows the device's own
// rows, and back online the service's again. Then pictures of a crowded board
// (scripts/board_fixture.py) in every language at a phone's size.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';

import * as h from './harness.mjs';
import {chooseName, closeLeaderboard, leaderboard, openOnline, playToGameOver,
        startService} from './online.mjs';

const SHOTS = path.join(h.BUILD, 'screenshots');
const FIXTURE = path.resolve('../../scripts/board_fixture.py');
const LANGS = ['English', 'French', 'German', 'Spanish', 'Vietnamese', 'Russian'];
const site = h.useSite();
mkdirSync(SHOTS, {recursive: true});
const folder = mkdtempSync(path.join(tmpdir(), 'zg-online-page-'));
after(() => rmSync(folder, {recursive: true, force: true}));

test('two players in two browsers see each other, offline and back online', {timeout: 240000},
     async () => {
  const service = await startService(path.join(folder, 'two.sqlite'), site.url.replace(/\/$/, ''));
  try {
    const players = [['Ana', 11], ['Bao', 12]];
    const contexts = [], pages = [];
    for (const [name, seed] of players) {
      const context = await h.phoneContext(site.browser);
      const page = await openOnline(context, site.url, seed, service.url);
      await chooseName(page, name, service.url);
      await playToGameOver(page);
      const rank = await h.until(page, 'find txtRank', (f) => /^#\d+ of \d+$/.test(f.text),
                                 {what: `${name}'s rank on the game-over screen`});
      assert.equal((await h.command(page, 'outbox')).outbox, 0, 'the game went to the service');
      assert.ok(rank.activeInHierarchy);
      contexts.push(context);
      pages.push(page);
    }
    const both = (b) => b.source === 'service' && b.entries.length === 2;
    for (const [i, page] of pages.entries()) {
      const shown = await leaderboard(page, both, 'both players on the service board');
      assert.deepEqual(shown.entries.map((e) => e.name).sort(), ['Ana', 'Bao']);
      // The player's row is marked once every row is in.
      const {rows} = (await h.until(page, 'board', (b) => b.leaderboard.rows.length === 2 &&
                                    b.leaderboard.rows.some((r) => r.main),
                                    {what: 'two rows, one marked'})).leaderboard;
      const mine = rows.filter((r) => r.main);
      assert.equal(mine.length, 1, `one row marked for ${players[i][0]}: ${JSON.stringify(rows)}`);
      assert.equal(mine[0].name, players[i][0]);
      await closeLeaderboard(page);
    }

    // Offline: the line says so and this device's own game is shown.
    const [page] = pages;
    await contexts[0].setOffline(true);
    const local = await leaderboard(page, (b) => b.source === 'local', 'the local rows offline');
    assert.equal(local.entries.length, 1);
    assert.equal(local.entries[0].name, 'Ana');
    const status = await h.until(page, 'find txt_status', (f) => f.activeInHierarchy,
                                 {what: 'the offline line'});
    assert.equal(status.text, 'Offline — showing this device\'s scores');
    await h.until(page, 'board', (b) => b.leaderboard.rows.length === 1, {what: 'the local row'});
    await h.still(page);  // the loading line has faded
    await page.screenshot({path: path.join(SHOTS, 'online-offline-phone.png')});
    await closeLeaderboard(page);

    await contexts[0].setOffline(false);
    await leaderboard(page, both, 'the service board again once online');
    assert.ok(!(await h.command(page, 'find txt_status')).activeInHierarchy);
    for (const p of pages) assert.deepEqual(p.zgErrors, []);
    for (const c of contexts) await c.close();
  } finally {
    await service.stop();
  }
});

// Every text of every row fits its box, and no two of a row meet: long ranks and seven-digit
// scores keep their columns.
function assertRowsFit({texts}, lang) {
  const centre = (t) => t.rect[1] + t.rect[3] / 2;
  const shown = texts.filter((x) => /^Entry\/txt_/.test(x.name) && x.text)
                     .sort((a, b) => centre(a) - centre(b));
  // The texts of one row share its middle; rows lie tens of pixels apart.
  const rows = [];
  for (const t of shown) {
    assert.ok(t.fitted, `${lang}: ${t.name} "${t.text}" does not fit its box`);
    const last = rows.at(-1);
    if (last && centre(t) - centre(last[0]) < 8) last.push(t);
    else rows.push([t]);
  }
  assert.ok(rows.length >= 20, `${lang}: ${rows.length} rows of texts`);
  for (const row of rows) {
    assert.ok(row.length >= 3, `${lang}: a row of ${JSON.stringify(row)}`);
    row.sort((a, b) => a.rect[0] - b.rect[0]);
    for (let i = 1; i < row.length; ++i) {
      const [before, next] = [row[i - 1], row[i]];
      assert.ok(before.rect[0] + before.rect[2] < next.rect[0],
                `${lang}: "${before.text}" runs into "${next.text}"`);
    }
  }
}

test('a crowded board in every language at a phone\'s size', {timeout: 120000}, async () => {
  const db = path.join(folder, 'crowded.sqlite');
  const origin = site.url.replace(/\/$/, '');
  await (await startService(db, origin)).stop();  // makes the tables
  const me = JSON.parse(execFileSync('python3', [FIXTURE, db, '150000']).toString());
  const service = await startService(db, origin);
  try {
    const context = await h.phoneContext(site.browser);
    const page = await openOnline(context, site.url, 13, service.url);
    const credentials = {[service.url]: {player: me.player, token: me.token, name: me.name}};
    await h.command(page, `pref-string onlinePlayers ${JSON.stringify(credentials)}`);
    await h.command(page, 'new-game kid');
    await chooseName(page, me.name, service.url);
    for (const lang of LANGS) {
      await h.command(page, `set-lang ${lang}`);
      const shown = await leaderboard(page, (b) => b.source === 'service' && b.entries.length >= 20,
                                      `the crowded board in ${lang}`);
      assert.ok(shown.entries.some((e) => e.player === me.player && e.rank === me.rank),
                `the player ranks past 100,000: ${JSON.stringify(shown.entries.at(-1))}`);
      await h.until(page, 'board', (b) => b.leaderboard.rows.length === shown.entries.length,
                    {what: 'every row'});
      await h.still(page);  // the last row's fade
      assertRowsFit(await h.command(page, 'texts'), lang);
      await page.screenshot({path: path.join(SHOTS, `online-leaderboard-phone-${lang}.png`)});
      await closeLeaderboard(page);
    }
    assert.deepEqual(page.zgErrors, []);
    await context.close();
  } finally {
    await service.stop();
  }
});
