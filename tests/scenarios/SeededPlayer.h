#pragma once
// A player for the scenario tests that plays whatever the board shows (the
// first gem that can go somewhere, to the marked cell with the most
// neighbours of its colour, so that lines form), and the verifier's answer
// for a log.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunnerHarness.h"
#include "RunnerSession.h"

namespace scenario {

struct Move {
    int from, to;
};

// Plays up to `count` moves, each chosen from what the board shows: the first gem that can go
// somewhere, to the marked cell with the most neighbours of its colour (so that lines form),
// each waited out, until no gem can move or a panel covers the board. Returns the moves made.
inline std::vector<Move> playMoves(Session& game, int count) {
    std::vector<Move> moves;
    for (int k = 0; k < count; ++k) {
        const nlohmann::json before = game.send("board");
        // The game-over screen (or any panel) lies over the board: the game is over.
        if (!before["menu"]["active"].empty()) break;
        bool moved = false;
        for (int gem : before["gems"]) {
            game.send("tap-cell " + std::to_string(gem));
            const nlohmann::json picked = game.send("board");
            const auto& marks = picked["reachable"];
            if (marks.empty()) {
                game.send("tap-cell " + std::to_string(gem));
                continue;
            }
            const auto& codes = picked["board"];
            const int colour = codes[size_t(gem)];
            int to = marks[size_t(k * 7) % marks.size()], best = 0;
            for (int cell : marks) {
                int same = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = cell % 9 + dx, y = cell / 9 + dy;
                        const int n = y * 9 + x;
                        if (x >= 0 && x < 9 && y >= 0 && y < 9 && n != gem &&
                            codes[size_t(n)] == colour)
                            ++same;
                    }
                if (same > best) best = same, to = cell;
            }
            game.send("tap-cell " + std::to_string(to));
            game.send("wait 2.5");
            moves.push_back({gem, to});
            moved = true;
            break;
        }
        if (!moved) break;
    }
    return moves;
}

inline void startReturning(Session& game) {
    game.send("pref-int isNewVersion 1");
    game.send("pref-string Lang English");
    game.send("pref-int uVarrHandsome 1");
    game.send("start");
}

// Saves the running game into slot 1 through the menu; the save panel stays open.
inline void saveSlot1(Session& game) {
    for (const char* line :
         {"tap btn_menu", "wait 0.4", "tap Show_SaveGame", "wait 0.4", "tap slot1", "wait 0.4"})
        game.send(line);
}

// Loads save slot 1 through the menu, as a player does (the question answered yes).
inline void loadSlot1(Session& game) {
    for (const char* line : {"tap btn_menu", "wait 0.4", "tap LoadGame", "wait 0.4", "tap slot1",
                             "wait 0.4", "tap btnYes", "wait 0.5"})
        game.send(line);
}

// The verifier's answer for a log.
inline nlohmann::json verify(const TempDir& dir, const nlohmann::json& log) {
    std::ofstream(dir.path() / "game.json") << log.dump();
    std::string out, err;
    detail::spawnAndCollect({ZG_GAME_EXE, "--verify", (dir.path() / "game.json").string()}, out,
                            err);
    try {
        return nlohmann::json::parse(out);
    } catch (...) {
        return {{"unparsed", out + err}};
    }
}

}  // namespace scenario
