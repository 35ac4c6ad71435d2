#!/usr/bin/env python3
"""Fills a zarnel-gems-server SQLite store with a crowded board, for pictures
and page tests of the leaderboard: N made-up players on one board (long names,
countries, scores up to seven digits) and one more, "me", ranked below them
all, whose id and token it prints so that a game can be set up as that player.

    scripts/board_fixture.py DB N [--board B] [--name NAME] [--day YYYY-MM-DD]

Run it while no service uses the store (start the service once before, so
that it has made its tables). Prints one JSON line: {"player", "token", "name",
"rank", "total"}.
"""
import argparse
import hashlib
import json
import secrets
import sqlite3

NAMES = ["Alexandrina Vökl", "Nguyễn Thị Hồng", "Jean-Baptiste L.", "Владимир Соколов",
         "María-José Peña", "Bartholomew Ngu", "Wolfgang Ämsiger", "Ana", "Kim", "Li Wei",
         "Océane Dufresne", "Thu Trang", "Екатерина В.", "Joaquín", "", "Ζωή"]
COUNTRIES = ["DE", "VN", "FR", "RU", "ES", "GB", "AT", "BR", "KR", "CN", "CA", "", "UA", "AR",
             "US", "GR"]
LEVELS = 4   # the service's score buckets: level l groups scores by score >> (6 l)
BITS = 6


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("db")
    ap.add_argument("n", type=int)
    ap.add_argument("--board", default="0")
    ap.add_argument("--name", default="Ana")
    ap.add_argument("--day", default="2027-01-02")
    a = ap.parse_args()
    mode = int(a.board) if a.board.isdigit() else 2
    db = sqlite3.connect(a.db)
    db.execute("PRAGMA foreign_keys = ON")
    base = db.execute("SELECT COALESCE(MAX(id), 0) FROM players").fetchone()[0]
    players, games, entries = [], [], []
    for i in range(a.n + 1):
        pid = base + 1 + i
        me = i == a.n
        token = secrets.token_hex(24)
        name = a.name if me else NAMES[i % len(NAMES)]
        # Seven digits at the top, falling off to a few hundred; "me" below everyone.
        score = 40 if me else int(9_876_543 / (1 + i / 3) ** 1.15) + (a.n - i) // 40 + 41
        players.append((pid, "fx" + secrets.token_hex(8), name,
                        "VN" if me else COUNTRIES[i % len(COUNTRIES)],
                        hashlib.sha256(token.encode()).hexdigest(), 0))
        games.append((pid, pid, a.board, mode, score, 100, 0, 0, "{}"))
        entries.append((a.board, pid, score, -pid, pid, mode, a.day))
        if me:
            mine = {"player": players[-1][1], "token": token, "name": name}
    with db:
        db.executemany("INSERT INTO players (id, public_id, name, country, token_hash, created) "
                       "VALUES (?, ?, ?, ?, ?, ?)", players)
        db.executemany("INSERT INTO games (id, player, board, mode, score, moves, undos, received,"
                       " log) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", games)
        db.executemany("INSERT INTO entries (board, player, score, tie, game, mode, day) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)", entries)
        db.execute("DELETE FROM score_counts WHERE board = ?", (a.board,))
        for level in range(LEVELS):
            db.execute("INSERT INTO score_counts (board, level, bucket, n) "
                       "SELECT board, ?, score >> ?, COUNT(*) FROM entries WHERE board = ? "
                       "GROUP BY score >> ?", (level, BITS * level, a.board, BITS * level))
    total = db.execute("SELECT COUNT(*) FROM entries WHERE board = ?", (a.board,)).fetchone()[0]
    above = db.execute("SELECT COUNT(*) FROM entries WHERE board = ? AND score > 40",
                       (a.board,)).fetchone()[0]
    mine.update(rank=above + 1, total=total)
    print(json.dumps(mine))


if __name__ == "__main__":
    main()
