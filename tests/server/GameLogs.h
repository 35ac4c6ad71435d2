#pragma once
// Real game logs for the service's tests: finished games played by the
// headless game through pointer events (the runner's autoplay), and games the
// rules' greedy bot plays from a seed.
#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <string>

#include "game/rules/GameLog.h"
#include "game/rules/GreedyBot.h"
#include "tests/server/ServerProcess.h"

namespace server::testing {

// Runs the headless game on `script` with --seed `seed`; its output lines as JSON.
inline std::vector<nlohmann::json> runGame(const std::filesystem::path& dir, int seed,
                                           const std::string& script) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script") << script;
    const auto out = dir / "out";
    std::filesystem::remove(out);
    runProgram({ZG_GAME_EXE, "--headless", "--data-dir", (dir / "data").string(), "--seed",
                std::to_string(seed), "--script", (dir / "script").string()},
               out.string());
    std::vector<nlohmann::json> lines;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) lines.push_back(std::move(j));
    }
    return lines;
}

// A whole game of `mode` played in the headless game through taps on its cells: the moves are
// the greedy bot's for the game's seed; with `undoAfter` > 0 that move is taken back (Ctrl+Z)
// and made again. The runner's log of it at its end.
inline std::string headlessGame(const std::filesystem::path& folder, int mode, int seed,
                                size_t undoAfter = 0) {
    const auto dir = folder / ("game-" + std::to_string(seed));
    const std::string begin =
        "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
        "pref-int Unclock_1 1\npref-int Unclock_2 1\npref-int Unclock_3 1\nstart\nnew-game " +
        std::to_string(mode) + "\n";
    // The game's seed comes from the process's source, the same on every run with --seed.
    uint32_t gameSeed = 0;
    for (const auto& j : runGame(dir, seed, begin + "gamelog\n"))
        if (j.contains("gamelog")) gameSeed = j["gamelog"]["seed"];
    // The game planned on the rules: the greedy bot's move on each board, and the undo with
    // the same move again. The undo draws new small gems, so the rest is planned after it.
    Zarnel::GameLog planned;
    planned.mode = mode;
    planned.seed = gameSeed;
    for (;;) {
        Zarnel::GameReplay replay(planned);
        while (!replay.finished()) replay.step();
        Zarnel::BotMove m;
        if (replay.gameOver() || !Zarnel::chooseGreedyMove(replay.model(), m)) break;
        planned.actions.push_back({m.from, m.to});
        if (planned.actions.size() == undoAfter) {
            planned.actions.push_back({-1, -1, true});
            planned.actions.push_back({m.from, m.to});
        }
    }
    std::string script = begin;
    for (const Zarnel::GameAction& a : planned.actions) {
        // The gem an undo brings back stays picked: the move again is a tap on its destination.
        if (a.undo)
            script += "key Ctrl+Z\nwait 3\n";
        else if (!script.ends_with("wait 3\n"))
            script += "tap-cell " + std::to_string(a.from) + "\n";
        if (!a.undo) script += "tap-cell " + std::to_string(a.to) + "\nwait 1.5\n";
    }
    script += "gamelog\n";
    for (const auto& j : runGame(dir, seed, script))
        if (j.contains("gamelog") && j["gamelog"].is_object()) return j["gamelog"].dump();
    return "";
}

// A whole game of the greedy bot (at most `moves` moves: a game cut short is still running).
inline std::string botGame(int mode, uint32_t seed, int moves = 100000) {
    return Zarnel::writeGameLog(Zarnel::playGreedyLog(mode, seed, moves));
}

// Today's daily game (UTC), played whole by the greedy bot.
inline std::string dailyGame(std::string* day = nullptr) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const int y = utc.tm_year + 1900, m = utc.tm_mon + 1, d = utc.tm_mday;
    Zarnel::GameLog log = Zarnel::playGreedyLog(2, Zarnel::dailySeed(y, m, d), 100000);
    log.daily = Zarnel::dailyName(y, m, d);
    if (day) *day = log.daily;
    return Zarnel::writeGameLog(log);
}

}  // namespace server::testing
