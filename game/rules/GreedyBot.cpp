/*
 * Plays the game with a bot that looks one move ahead and judges a move by the lines the gem would
 * stand in. chooseGreedyMove labels the empty regions once, then scores each gem against the cells
 * its neighbouring regions reach. Two drivers repeat that choice until the game is over or no move
 * is left: one adds up scores and moves over many games, the other records a single seeded game,
 * up to a number of moves, with optional undos.
 */
#include "game/rules/GreedyBot.h"

#include <array>

namespace Zarnel {
namespace {

// The four lines through a cell, as one step of each direction pair.
constexpr std::array<Step, 4> kLines = {{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};

// Gems of colour `type` next to `to` along (dx, dy), treating `from` as empty.
int runLength(const BoardCodes& codes, int to, int from, int type, int dx, int dy) {
    int n = 0;
    int x = columnOf(to) + dx;
    int y = rowOf(to) + dy;
    while (isOnBoard(x, y)) {
        const int cell = indexOf(x, y);
        // The moving gem still has its code on `from`; without this stop a gem at column 3 shifted
        // to column 4 would count itself and give a run of 2 instead of 1.
        if (cell == from || codes[cell] != type) break;
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

// Regions of cells a gem can cross (code 0), numbered from 0; -1 elsewhere.
std::array<int, TOTALSLOT> passableRegions(const BoardCodes& codes) {
    std::array<int, TOTALSLOT> region;
    region.fill(-1);
    // A cell is labelled as it enters the queue, so it enters once and TOTALSLOT places are enough
    // for a region.
    std::array<int, TOTALSLOT> queue{};
    int regions = 0;
    for (int start = 0; start < TOTALSLOT; ++start) {
        if (codes[start] != CELL_EMPTY || region[start] >= 0) continue;
        int head = 0, tail = 0;
        queue[tail++] = start;
        region[start] = regions;
        while (head < tail) {
            const int cell = queue[head++];
            for (const Step s : directions) {
                const int x = columnOf(cell) + s.x, y = rowOf(cell) + s.y;
                if (!isOnBoard(x, y)) continue;
                const int next = indexOf(x, y);
                if (codes[next] != CELL_EMPTY || region[next] >= 0) continue;
                region[next] = regions;
                queue[tail++] = next;
            }
        }
        ++regions;
    }
    return region;
}

}  // namespace

bool chooseGreedyMove(const GameModel& model, BotMove& move) {
    const BoardCodes& codes = model.board().tableMaxtrix;
    const std::array<int, TOTALSLOT> region = passableRegions(codes);
    int bestLongest = -1;
    int bestTotal = -1;
    for (int from = 0; from < TOTALSLOT; ++from) {
        const int type = codes[from];
        if (!isGemType(type) || model.gemAt(from) == 0) continue;
        // The regions the gem can step into.
        std::array<int, 4> reach{-1, -1, -1, -1};
        // Cells with the same label are connected, so comparing labels replaces a path search for
        // each pair. A region listed twice does no harm.
        int reachCount = 0;
        for (const Step s : directions) {
            const int x = columnOf(from) + s.x, y = rowOf(from) + s.y;
            if (!isOnBoard(x, y)) continue;
            const int r = region[indexOf(x, y)];
            if (r >= 0) reach[reachCount++] = r;
        }
        if (reachCount == 0) continue;
        for (int to = 0; to < TOTALSLOT; ++to) {
            const int r = region[to];
            if (r < 0) continue;
            bool reachable = false;
            for (int i = 0; i < reachCount; ++i) reachable |= reach[i] == r;
            if (!reachable) continue;
            // Each line counts the gem itself, so runs of 3, 1, 1, 1 give longest 3 and total 6
            // and beat 2, 2, 2, 2 with total 8.
            int longest = 0;
            int total = 0;
            for (const Step line : kLines) {
                const int run = 1 + runLength(codes, to, from, type, line.x, line.y) +
                                runLength(codes, to, from, type, -line.x, -line.y);
                if (run > longest) longest = run;
                total += run;
            }
            // A completed line ranks by its length; short of five, the run
            // ranks first and the gems of the colour on all lines second.
            if (longest > bestLongest || (longest == bestLongest && total > bestTotal)) {
                // Equal ranks keep the earlier move in cell order, which makes the choice
                // repeatable for a given board.
                bestLongest = longest;
                bestTotal = total;
                move = {from, to};
            }
        }
    }
    return bestLongest >= 0;
}

BotGames playGreedyGames(int games, int mode, RandomSource& random) {
    BotGames result;
    GameModel model(random);
    for (int game = 0; game < games; ++game) {
        model.clearTable();
        model.setScoreTotal(0);
        // The mode comes before the first draw because it sets the colour range. The games share
        // one random source, and each goes on from where the last one left it.
        model.initGamdeMode(mode);
        model.random3Gem();
        bool over = !model.prepareAppearGem();
        BotMove move;
        while (!over && chooseGreedyMove(model, move)) {
            if (!model.playMove(move.from, move.to)) break;
            ++result.moves;
            for (const TurnEvent& e : model.events()) over |= e.kind == TurnEvent::Kind::GameOver;
        }
        result.score += model.scoreTotal();
        ++result.games;
    }
    return result;
}

GameLog playGreedyLog(int mode, uint32_t seed, int moves, int undoEvery) {
    GameLog log;
    log.mode = mode;
    log.seed = seed;
    GameModel model;
    startLoggedGame(model, log);
    bool over = false;
    int undosLeft = GAME_START_UNDOS;
    auto play = [&](const BotMove& move) {
        model.playMove(move.from, move.to);
        log.actions.push_back({move.from, move.to, false});
        for (const TurnEvent& e : model.events()) {
            over |= e.kind == TurnEvent::Kind::GameOver;
            if (e.kind == TurnEvent::Kind::ScoreChanged && e.undoBonus) ++undosLeft;
        }
    };
    BotMove move;
    // With undoEvery 5, ten moves give 14 actions if the game lasts: moves 5 and 10 each add an
    // undo and a repeat, which `made` does not count.
    for (int made = 1; made <= moves && !over && chooseGreedyMove(model, move); ++made) {
        play(move);
        if (undoEvery > 0 && made % undoEvery == 0 && !over && undosLeft > 0) {
            // The undo puts the gem and its route back, so the same move can be played again,
            // though the small gems after it are drawn anew.
            model.undoLastMove();
            log.actions.push_back({-1, -1, true});
            --undosLeft;
            play(move);
        }
    }
    return log;
}

}  // namespace Zarnel
