#!/usr/bin/env python3
"""Every performance figure of the game, from the release build in build/bench.

    bench/figures.py BUILD [--json] [--quick]

Prints each figure with what it measures; with --json they go to standard error
and standard output gets one JSON line with all of them; --quick runs shorter sessions and fewer repetitions (about a
minute). scripts/bench builds first and runs this.

Where each figure comes from:
  fullRedrawMs, bareCopyMs, fullRedrawRatio, travelFrame*Ms, idleFrameMs, rendererMb,
  gameOverRedrawRatio (the game-over screen drawn again in full, as when the window is
  uncovered, after each frame that changed it), gameOverFrameRatio (the game-over screen's own
  frames), gameOverFirstFrameRatio (the frame the card comes up over the final board),
  gameOverNewBoardRatio (two games' game-over screens in turn: all under the card changes, a
  frame no player meets), drawListUs
        bench_render on the real play scene at 1080 x 1920 (see its comment)
  turnUs            the rules model's turn (bench_logic BM_ModelTurn)
  artFullSetMs      drawing all the procedural art of a 1080 x 1920 screen, as at start-up
                    (bench_art BM_ArtFullScreenSet)
  verifyUsPerMove   the verifier (reading and replaying a game log) on a 200-move game, per
                    move (bench_logic BM_VerifyGame200)
  gamesPerSecond    the greedy bot on the rules (zarnel-gems --bot N --seed 1)
  engineFrameNs, engineFrameInstructions
        one headless frame of the play scene with a full board, nothing drawn
        (bench_game BM_HeadlessFrameFullBoard; instructions counted by callgrind)
  headlessGamesPerSecond   whole games through the play scene, nothing drawn
  headlessPeakRssMb, headlessDrawnPeakRssMb
        peak memory of the headless runner at 1080 x 1920 over a long session of
        autoplay, without and with --render (every frame drawn)
  firstFrameMs      from exec to the first frame presented in a 540 x 960 window
                    (Xvfb), the median of five starts
  peakRssMb         peak memory of a window session at 540 x 960 with autoplay
                    (10 minutes; 30 s with --quick)
  windowPeakRssMb1080   the same in a 1080 x 1920 window (2 minutes; 15 s with --quick)
  idleCpuPercent    CPU share of a 1080 x 1920 window standing still (idleCpuPercent540: 540 x 960)
  scenarioSuiteSeconds  the scenario tests (ctest -L scenario, one at a time)
"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")
HEADLESS_ENV = dict(ENV, SDL_VIDEODRIVER="dummy")
RETURNING = ("pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n")


# With --json the JSON line is the only thing on standard output.
LOG = sys.stdout


def say(text):
    print(text, file=LOG, flush=True)


def run(args, env=HEADLESS_ENV, stdin=None):
    """Runs a command; returns its output and its error output."""
    proc = subprocess.Popen(args, env=env, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    out, err = proc.communicate(stdin)
    if proc.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({proc.returncode}):\n{err[-2000:]}")
    return out, err


def peak_mb(args, env=HEADLESS_ENV, stdin=None):
    """Runs a command; returns its output, its error output and its peak resident memory in
    MB, from the resource usage of the reaped process."""
    proc = subprocess.Popen(args, env=env, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if stdin:
        proc.stdin.write(stdin)
        proc.stdin.close()
    out = proc.stdout.read()
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({proc.returncode}):\n{err[-2000:]}")
    return out, err, usage.ru_maxrss / 1024.0


def last_json(text):
    for line in reversed(text.strip().splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    raise RuntimeError("no JSON line in:\n" + text[-2000:])


def gbench(exe, name, extra=()):
    """The real time per iteration of one Google Benchmark, in its own unit, and its counters."""
    out, _ = run([exe, f"--benchmark_filter=^{name}", "--benchmark_format=json", *extra])
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") != "aggregate"
            or b.get("aggregate_name") == "median"]
    best = [b for b in runs if b.get("aggregate_name") == "median"] or runs
    return best[0]


class Figures:
    def __init__(self, build, quick):
        self.build = build
        self.quick = quick
        self.exe = os.path.join(build, "zarnel-gems")
        self.values = {}

    def put(self, key, value, text):
        self.values[key] = value
        say(f"{key:26} {text}")

    def render(self):
        reps = [] if self.quick else ["--benchmark_repetitions=5",
                                      "--benchmark_report_aggregates_only=true"]
        out, _ = run([os.path.join(self.build, "bench_render"), "--json", *reps])
        j = last_json(out)
        self.put("fullRedrawMs", j["fullRedrawMs"], f"{j['fullRedrawMs']:.3f} ms: a full redraw "
                 "of the play screen at 1080 x 1920")
        self.put("bareCopyMs", j["bareCopyMs"], f"{j['bareCopyMs']:.3f} ms: a bare full-screen copy")
        self.put("fullRedrawRatio", j["fullRedrawRatio"],
                 f"{j['fullRedrawRatio']:.2f} x a bare copy (target at most 3)")
        self.put("travelFrameP50Ms", j["travelFrameP50Ms"], f"{j['travelFrameP50Ms']:.3f} ms: "
                 "median travel frame")
        self.put("travelFrameP90Ms", j["travelFrameP90Ms"],
                 f"{j['travelFrameP90Ms']:.3f} ms: p90 travel frame (target at most 0.5)")
        self.put("travelFrameMaxMs", j["travelFrameMaxMs"],
                 f"{j['travelFrameMaxMs']:.3f} ms: slowest travel frame (target at most 2)")
        self.put("idleFrameMs", j["idleFrameMs"], f"{j['idleFrameMs']:.3f} ms: an expose, the "
                 "last frame drawn again")
        self.put("gameOverRedrawRatio", j["gameOverRedrawRatio"],
                 f"{j['gameOverRedrawRatio']:.2f} x a bare copy: the game-over screen drawn "
                 f"again in full, as when the window is uncovered, while it changes "
                 f"({j['gameOverRedrawMs']:.3f} ms; target at most 3)")
        self.put("gameOverFirstFrameRatio", j["gameOverFirstFrameRatio"],
                 f"{j['gameOverFirstFrameRatio']:.2f} x a bare copy: the frame in which the "
                 f"game-over card comes up over the final board "
                 f"({j['gameOverFirstFrameMs']:.3f} ms)")
        self.put("gameOverNewBoardRatio", j["gameOverNewBoardRatio"],
                 f"{j['gameOverNewBoardRatio']:.2f} x a bare copy: the game-over screen with "
                 f"everything under its card changed, which no player meets "
                 f"({j['gameOverNewBoardMs']:.3f} ms)")
        self.put("gameOverFrameRatio", j["gameOverFrameRatio"],
                 f"{j['gameOverFrameRatio']:.2f} x a bare copy: the median changed frame of the "
                 f"game-over screen as a player meets it, card coming in and score counting up "
                 f"({j['gameOverFrameP50Ms']:.3f} ms)")
        self.put("gameOverFrameMaxMs", j["gameOverFrameMaxMs"],
                 f"{j['gameOverFrameMaxMs']:.3f} ms: the slowest of those frames")
        self.put("drawListUs", j["drawListUs"], f"{j['drawListUs']:.2f} us: building the draw "
                 "list of the full play screen (target at most 50)")
        self.put("rendererMb", j["rendererMb"], f"{j['rendererMb']:.1f} MB held by the renderer "
                 "for the play screen")

    def logic(self):
        extra = ["--benchmark_min_time=0.2"] if self.quick else []
        b = gbench(os.path.join(self.build, "bench_logic"), "BM_ModelTurn", extra)
        us = b["real_time"] / 1000.0 if b["time_unit"] == "ns" else b["real_time"]
        self.put("turnUs", round(us, 3), f"{us:.3f} us: one turn of the rules model")
        b = gbench(os.path.join(self.build, "bench_art"), "BM_ArtFullScreenSet", extra)
        ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]
        self.put("artFullSetMs", round(ms, 2), f"{ms:.2f} ms: all the art of a 1080 x 1920 "
                 "screen, drawn as at start-up")
        b = gbench(os.path.join(self.build, "bench_logic"), "BM_VerifyGame200", extra)
        per_game = b["real_time"] / 1000.0 if b["time_unit"] == "ns" else b["real_time"]
        per_move = per_game / b["moves"]
        self.put("verifyUsPerMove", round(per_move, 3), f"{per_move:.3f} us per move: the "
                 f"verifier on a 200-move game ({per_game:.1f} us the game)")
        games = 500 if self.quick else 2000
        out, _ = run([self.exe, "--bot", str(games), "--seed", "1"])
        gps = json.loads(out)["gamesPerSecond"]
        self.put("gamesPerSecond", gps, f"{gps} games/s: the greedy bot on the rules")

    def engine(self):
        exe = os.path.join(self.build, "bench_game")
        b = gbench(exe, "BM_HeadlessFrameFullBoard",
                   ["--benchmark_min_time=0.2"] if self.quick else [])
        ns = b["real_time"] if b["time_unit"] == "ns" else b["real_time"] * 1000.0
        self.put("engineFrameNs", round(ns, 1), f"{ns:.0f} ns: a headless frame of the play scene "
                 "with a full board, nothing drawn")
        if shutil.which("valgrind"):
            frames = 600
            _, err = run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                          "--toggle-collect=zg_measured_frames", "--callgrind-out-file=/dev/null",
                          exe, "--frames", str(frames)])
            m = re.search(r"Collected\s*:\s*(\d+)", err)
            if m:
                per = int(m.group(1)) / frames
                self.put("engineFrameInstructions", round(per), f"{per:.0f} instructions per "
                         "such frame (callgrind)")
        if not self.quick:
            b = gbench(exe, "BM_GamesPerSecond")
            self.put("headlessGamesPerSecond", round(b["games/s"], 2),
                     f"{b['games/s']:.2f} games/s through the play scene, nothing drawn")

    def headless(self):
        moves = 300 if self.quick else 1500
        script = RETURNING + f"start\nnew-game normal\nautoplay {moves}\nquit\n"
        for key, flags, what in (("headlessPeakRssMb", [], "drawn only when read"),
                                 ("headlessDrawnPeakRssMb", ["--render"], "every frame drawn")):
            d = tempfile.mkdtemp(prefix="zg-bench-")
            try:
                out, _, mb = peak_mb([self.exe, "--headless", "--data-dir", d, "--seed", "1",
                                      *flags, "--script", "-"], stdin=script)
            finally:
                shutil.rmtree(d, ignore_errors=True)
            played = [json.loads(l) for l in out.splitlines() if l.startswith('{"autoplay"')]
            games = played[0]["games"] if played else "?"
            self.put(key, round(mb, 1), f"{mb:.1f} MB peak: headless 1080 x 1920, {moves} moves "
                     f"of autoplay over {games} games, {what} (target at most 80)")

    def window(self):
        if not shutil.which("Xvfb"):
            say("(no Xvfb: the window figures are left out)")
            return
        display = f":{90 + os.getpid() % 100}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1200x2000x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = tempfile.mkdtemp(prefix="zg-bench-")
        try:
            time.sleep(1)
            env = dict(ENV, DISPLAY=display)
            run([self.exe, "--headless", "--data-dir", data, "--seed", "1", "--script", "-"],
                stdin=RETURNING + "start\nnew-game normal\nwait 1\nquit\n")
            self.first_frame(env, data)
            session = 30 if self.quick else 600
            self.session(env, data, "peakRssMb", "540x960", session, 60)
            self.session(env, data, "windowPeakRssMb1080", "1080x1920", 15 if self.quick else 120,
                         None)
            for key, size in (("idleCpuPercent", "1080x1920"), ("idleCpuPercent540", "540x960")):
                self.idle(env, data, key, size, 3 if self.quick else 10)
            for target in (60, 30):
                self.mouse_moving(env, data, target)
        finally:
            xvfb.kill()
            xvfb.wait()
            shutil.rmtree(data, ignore_errors=True)

    def first_frame(self, env, data):
        times = []
        for _ in range(5):
            start = time.monotonic() * 1000.0
            _, err = run([self.exe, "--data-dir", data, "--quit-after-frames", "30"], env=env)
            m = re.search(r"First frame presented \(([^)]*)\) at monotonic ([0-9.]+) ms", err)
            if m:
                times.append(float(m.group(2)) - start)
        if times:
            ms = statistics.median(times)
            self.put("firstFrameMs", round(ms, 1), f"{ms:.1f} ms from exec to the first frame in "
                     f"a 540 x 960 window (median of {len(times)}; target at most 150)")

    def session(self, env, data, key, size, seconds, target):
        # Autoplay at 60 frames per second: the frame limit ends the session.
        _, _, mb = peak_mb([self.exe, "--data-dir", data, "--window", size, "--seed", "2",
                            "--autoplay", "--quit-after-frames", str(60 * seconds)], env=env)
        goal = f" (target at most {target})" if target else ""
        self.put(key, round(mb, 1), f"{mb:.1f} MB peak: a {size.replace('x', ' x ')} window, "
                 f"{seconds} s of autoplay{goal}")

    def idle(self, env, data, key, size, seconds):
        proc = subprocess.Popen([self.exe, "--data-dir", data, "--window", size], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(4)  # intro, splash, the resumed board

            def cpu():
                with open(f"/proc/{proc.pid}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

            c0, t0 = cpu(), time.monotonic()
            time.sleep(seconds)
            share = 100.0 * (cpu() - c0) / (time.monotonic() - t0)
        finally:
            proc.terminate()
            proc.wait()
        goal = " (target at most 3)" if size == "1080x1920" else ""
        self.put(key, round(share, 2), f"{share:.2f} % of a core: a {size.replace('x', ' x ')} "
                 f"window standing still{goal}")

    def mouse_moving(self, env, data, target):
        # The frame cap holds while the pointer moves over the window all the time.
        if not shutil.which("xdotool"):
            return
        frames = 300
        mover = subprocess.Popen(["sh", "-c", "while true; do for x in 300 400 500 600; do "
                                  "xdotool mousemove $x 500; done; done"], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            t0 = time.monotonic()
            run([self.exe, "--data-dir", data, "--target-fps", str(target),
                 "--quit-after-frames", str(frames)], env=env)
            fps = frames / (time.monotonic() - t0)
        finally:
            mover.kill()
            mover.wait()
        self.put(f"mouseMovingFps{target}", round(fps, 1), f"{fps:.1f} fps while the mouse moves "
                 f"over the window at a target of {target} (must not exceed it)")

    def scenarios(self):
        if not os.path.exists(os.path.join(self.build, "test_scenarios")):
            return
        t0 = time.monotonic()
        run(["ctest", "--test-dir", self.build, "-L", "scenario", "-j1"])
        s = time.monotonic() - t0
        self.put("scenarioSuiteSeconds", round(s, 2), f"{s:.2f} s: the scenario tests, one at a "
                 "time (release build)")


def main(argv):
    if not argv or argv[0].startswith("-"):
        print(__doc__)
        return 2
    build, flags = argv[0], set(argv[1:])
    global LOG
    if "--json" in flags:
        LOG = sys.stderr
    figures = Figures(build, "--quick" in flags)
    for part in (figures.render, figures.logic, figures.engine, figures.headless, figures.window,
                 figures.scenarios):
        part()
    if "--json" in flags:
        print(json.dumps(figures.values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
