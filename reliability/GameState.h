#pragma once
// The game as the reliability programs see it: what the runner's `board`
// answer and the stored record say, compared cell by cell, and the moves a
// player could make on it.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/GameModel.h"
#include "game/rules/PathFinding.h"
#include "game/rules/SaveRecord.h"

namespace reliability {

struct GameState {
    Zarnel::BoardCodes board{};
    Zarnel::BoardCodes small{};
    int score = 0;
    int mode = 0;
    bool over = false;

    bool operator==(const GameState& o) const {
        return board == o.board && small == o.small && score == o.score && mode == o.mode;
    }
    bool empty() const {
        for (int i = 0; i < Zarnel::TOTALSLOT; ++i)
            if (board[i] || small[i]) return false;
        return true;
    }
    std::string describe() const {
        // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string.
        std::string out = "score ";
        out += std::to_string(score);
        out += " mode ";
        out += std::to_string(mode);
        out += ':';
        for (int i = 0; i < Zarnel::TOTALSLOT; ++i) {
            out += ' ';
            out += std::to_string(board[i]);
        }
        return out;
    }
};

// The state in a `board` answer, or nothing when the line is not one.
inline std::optional<GameState> fromBoardLine(const std::string& line) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("board") || !j["board"].is_array() ||
        j["board"].size() != Zarnel::TOTALSLOT || !j.contains("small"))
        return std::nullopt;
    GameState s;
    for (int i = 0; i < Zarnel::TOTALSLOT; ++i) {
        s.board[i] = j["board"][i].get<int>();
        s.small[i] = j["small"][i].get<int>();
    }
    s.score = j["score"].get<int>();
    s.mode = j["mode"].get<int>();
    s.over = j.value("gameOver", 0) > 0;
    return s;
}

inline GameState fromRecord(const Zarnel::SaveRecordData& r) {
    GameState s;
    const Zarnel::Board b = r.board();
    s.board = b.tableMaxtrix;
    s.small = b.tableMaxtrixTmp;
    s.score = r.scoreTotal;
    s.mode = r.curGameMode;
    return s;
}

struct Move {
    int from = -1, to = -1;
    int length = 0;  // cells travelled
};

// A random move a player could make: a gem to a free cell (without a small
// gem, so that the turn's growth draws nothing) along a free path.
inline std::optional<Move> pickMove(const GameState& s, std::mt19937& rng) {
    Zarnel::Board b;
    b.tableMaxtrix = s.board;
    b.tableMaxtrixTmp = s.small;
    std::vector<int> gems, free;
    for (int i = 0; i < Zarnel::TOTALSLOT; ++i) {
        if (Zarnel::isGemType(s.board[i])) gems.push_back(i);
        if (s.board[i] == 0 && s.small[i] == 0) free.push_back(i);
    }
    if (gems.empty() || free.empty()) return std::nullopt;
    for (int tries = 0; tries < 200; ++tries) {
        const int from = gems[rng() % gems.size()], to = free[rng() % free.size()];
        std::vector<int> path;
        if (Zarnel::findThePath(b, from, to, path))
            return Move{from, to, static_cast<int>(path.size())};
    }
    return std::nullopt;
}

// Whether `after` is what `move` makes of `before`: the same full-size gems
// and score as the rules give (they draw nothing for such a move), and at
// most three small gems, on free cells, where the rules drew new ones.
inline bool isTurnOf(const GameState& before, const Move& move, const GameState& after) {
    Zarnel::SeededRandom random(1);
    Zarnel::GameModel model(random);
    model.initGamdeMode(before.mode);
    for (int i = 0; i < Zarnel::TOTALSLOT; ++i)
        if (Zarnel::isGemType(before.board[i])) model.placeGem(i, before.board[i]);
    for (int i = 0; i < Zarnel::TOTALSLOT; ++i)
        if (before.small[i] > 0) model.placeSmallGem(i, before.small[i]);
    model.setScoreTotal(before.score);
    if (!model.playMove(move.from, move.to)) return false;
    if (after.board != model.board().tableMaxtrix || after.score != model.scoreTotal() ||
        after.mode != before.mode)
        return false;
    int smalls = 0;
    for (int i = 0; i < Zarnel::TOTALSLOT; ++i) {
        if (after.small[i] == 0) continue;
        ++smalls;
        if (!Zarnel::isGemType(after.small[i]) || after.board[i] != 0) return false;
    }
    return smalls <= 3;
}

}  // namespace reliability
