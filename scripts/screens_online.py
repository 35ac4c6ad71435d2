#!/usr/bin/env python3
"""Pictures of the leaderboard with the service as its source, in every language:
a zarnel-gems-server of its own on 127.0.0.1 with a crowded board (scripts/board_fixture.py:
long names, seven-digit scores, the player ranked past 100,000), the game headless at
540 x 960 as that player, the screen opened once per language; and the game-over card
with the verified rank.

    scripts/screens_online.py OUT [--exe build/release/zarnel-gems]
                                  [--server-exe build/release/zarnel-gems-server]
"""
import argparse
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
LANGS = ["English", "French", "German", "Spanish", "Vietnamese", "Russian"]


def start_service(exe, db, log):
    proc = subprocess.Popen([exe, "--port", "0", "--db", "sqlite:" + db],
                            stdout=open(log, "w"), stderr=subprocess.STDOUT)
    for _ in range(500):
        m = re.search(r"listening on 127\.0\.0\.1:(\d+)", pathlib.Path(log).read_text())
        if m:
            return proc, int(m.group(1))
        if proc.poll() is not None:
            sys.exit("the service did not start:\n" + pathlib.Path(log).read_text())
        time.sleep(0.02)
    sys.exit("the service did not start in time")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--exe", default=str(ROOT / "build/release/zarnel-gems"))
    ap.add_argument("--server-exe", default=str(ROOT / "build/release/zarnel-gems-server"))
    a = ap.parse_args()
    out = pathlib.Path(a.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="zg-screens-online-") as tmp:
        db, log = os.path.join(tmp, "board.sqlite"), os.path.join(tmp, "service.log")
        proc, _ = start_service(a.server_exe, db, log)  # makes the tables
        proc.terminate()
        proc.wait()
        me = json.loads(subprocess.check_output(
            [sys.executable, str(ROOT / "scripts/board_fixture.py"), db, "150000"]))
        proc, port = start_service(a.server_exe, db, log)
        url = f"http://127.0.0.1:{port}"
        players = json.dumps({url: {"player": me["player"], "token": me["token"],
                                    "name": me["name"]}})
        data = os.path.join(tmp, "data")
        game = subprocess.Popen([a.exe, "--headless", "--data-dir", data, "--seed", "3",
                                 "--now", "2027-01-02T10:00:00", "--script", "-"],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=open(os.path.join(tmp, "game.log"), "w"), text=True)

        def send(line):
            game.stdin.write(line + "\n")
            game.stdin.flush()
            answer = json.loads(game.stdout.readline())
            if "error" in answer or "screenshot" in answer:
                print(json.dumps(answer))
            return answer

        try:
            for line in ["size 540 960", "pref-int isNewVersion 1", "pref-string Lang English",
                         "pref-int uVarrHandsome 1", "pref-string serverUrl " + url,
                         "pref-string onlinePlayers " + players, "start", "new-game kid",
                         "tap LeaderBoard", "wait 0.5", "type " + me["name"], "key Return",
                         "wait 0.5"]:
                send(line)
            for lang in LANGS:
                for line in [f"set-lang {lang}", "tap LeaderBoard", "wait 0.6", "net-wait",
                             "wait 1.6", f"screenshot {out}/leaderboard-service-{lang}.png",
                             "tap BtnBack", "wait 0.7"]:
                    send(line)
            # A game played to its end: the game-over card with the verified rank.
            over = send("board")["gameOver"]
            for _ in range(200):
                board = send("board")
                if board["gameOver"] > over:
                    break
                # A gem to the first cell it can reach; the turn waited out.
                for gem in board["gems"]:
                    send(f"tap-cell {gem}")
                    reach = send("board")["reachable"]
                    if reach:
                        send(f"tap-cell {reach[0]}")
                        send("wait 1.5")
                        break
            send("net-wait")
            send("wait 2.5")
            for lang in LANGS:
                send(f"set-lang {lang}")
                send("frames 2")
                send(f"screenshot {out}/gameover-rank-{lang}.png")
            send("quit")
            game.wait(60)
        finally:
            if game.poll() is None:
                game.kill()
            proc.terminate()
            proc.wait()
        if game.returncode != 0:
            sys.exit("the game failed: see its log")


if __name__ == "__main__":
    main()
