#pragma once
// A simple greedy player on the rules model: among every move it could order,
// it takes the one that completes the longest line; failing that, the one
// that gives the moved gem's colour the longest run through the destination,
// then the most gems of that colour on all four lines. Ties go to the lowest
// start cell, then the lowest destination, so the same board always gets the
// same move.
#include "game/rules/GameLog.h"
#include "game/rules/GameModel.h"

namespace Zarnel {

struct BotMove {
    int from = -1;
    int to = -1;
};

// False when no gem can reach any empty cell.
bool chooseGreedyMove(const GameModel& model, BotMove& move);

// The outcome of whole games played by the bot.
struct BotGames {
    int games = 0;
    long long moves = 0;
    long long score = 0;
};

// Plays `games` whole games of `mode` from a fresh board each, drawing from
// `random`; a game ends when no cell is left for the next small gems or no
// move is possible.
BotGames playGreedyGames(int games, int mode, RandomSource& random);

// The log of one game the bot plays from a seed: at most `moves` moves (fewer when the game
// ends), and after every `undoEvery`-th move an undo and the same move again while undos
// remain (0: no undos). Tests, benchmarks and fuzz seeds take real games from here.
GameLog playGreedyLog(int mode, uint32_t seed, int moves, int undoEvery = 0);

}  // namespace Zarnel
