#pragma once
// Real game logs for the service's tests: finished games played by the
// headless game through taps on its cells, and games the rules' greedy bot
// plays from a seed.
#include <nlohmann/json.hpp>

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

// A whole game played in the headless game through taps on its cells, begun with the runner's
// `new-game MODE` (0..3, or daily for today's daily game): the moves are the greedy bot's for
// the game's seed; with `undoAfter` > 0 that move is taken back (Ctrl+Z) and made again. The
// runner's log of it at its end.
inline std::string headlessGame(const std::filesystem::path& folder, const std::string& mode,
                                int seed, size_t undoAfter = 0) {
    const auto dir = folder / ("game-" + std::to_string(seed));
    const std::string begin =
        "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
        "pref-int Unclock_1 1\npref-int Unclock_2 1\npref-int Unclock_3 1\nstart\nnew-game " +
        mode + "\n";
    // The game's seed comes from the process's source (the same on every run with --seed) or
    // from the day.
    Zarnel::GameLog planned;
    for (const auto& j : runGame(dir, seed, begin + "gamelog\n")) {
        if (!j.contains("gamelog") || !j["gamelog"].is_object()) continue;
        planned.mode = j["gamelog"]["mode"];
        planned.seed = j["gamelog"]["seed"];
        planned.daily = j["gamelog"].value("daily", "");
    }
    // The game planned on the rules: the greedy bot's move on each board, and the undo with
    // the same move again. The undo draws new small gems, so the rest is planned after it.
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

}  // namespace server::testing
