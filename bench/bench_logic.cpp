// Cost of one findThePath, one reachableCells (the marks of a pick) and one
// checkAnHang call on a half-full board, of one whole turn of the rules model
// and the statistics it counts, and of whole games of the greedy bot.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/persistence/GameStatistics.h"
#include "game/rules/GameLog.h"
#include "game/rules/GreedyBot.h"
#include "game/rules/LineDetection.h"
#include "game/rules/PathFinding.h"

namespace {

using namespace Zarnel;

// About 40 gems of five colours and three small gems, as in the middle of a game.
Board halfFullBoard(uint64_t seed) {
    SeededRandom random(seed);
    Board board;
    for (int placed = 0; placed < 40;) {
        const int cell = random.range(0, TOTALSLOT);
        if (board.tableMaxtrix[cell] != CELL_EMPTY) continue;
        board.tableMaxtrix[cell] = random.range(1, 6);
        ++placed;
    }
    for (int placed = 0; placed < 3;) {
        const int cell = board.getAEmptyIndex(false, random);
        board.tableMaxtrixTmp[cell] = random.range(1, 6);
        ++placed;
    }
    return board;
}

// Moves a player could order: a gem's cell and an empty cell.
std::vector<std::pair<int, int>> moves(const Board& board, uint64_t seed) {
    SeededRandom random(seed);
    std::vector<std::pair<int, int>> out;
    while (out.size() < 256) {
        const int from = random.range(0, TOTALSLOT);
        const int to = random.range(0, TOTALSLOT);
        if (board.tableMaxtrix[from] != CELL_EMPTY && board.checkEmpty(to))
            out.emplace_back(from, to);
    }
    return out;
}

void BM_findThePath(benchmark::State& state) {
    const Board board = halfFullBoard(42);
    const auto orders = moves(board, 7);
    std::vector<int> path;
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const auto& [from, to] = orders[i++ & 255];
        found += findThePath(board, from, to, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_findThePath);

// The flood fill made once per pick for the marks of the reachable cells.
void BM_reachableCells(benchmark::State& state) {
    const Board board = halfFullBoard(42);
    const auto orders = moves(board, 7);
    size_t i = 0;
    int64_t cells = 0;
    for (auto _ : state) {
        const std::vector<int> marked = reachableCells(board, orders[i++ & 255].first);
        cells += static_cast<int64_t>(marked.size());
        benchmark::DoNotOptimize(marked.data());
    }
    state.counters["cells"] =
        benchmark::Counter(static_cast<double>(cells) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_reachableCells);

// Counting one turn into the statistics record in the store's memory, as after every
// move: read, count, write back (a full record, 50 scores in every mode).
void BM_StatisticsTurn(benchmark::State& state) {
    auto prefs = engine::makeMemoryPrefStore();
    GameStatistics full;
    for (ModeStatistics& m : full.modes) m.lastScores.assign(ModeStatistics::LAST_SCORES, 1234);
    full.store(*prefs);
    TurnEvent scored{TurnEvent::Kind::ScoreChanged};
    scored.lines = 1;
    scored.longestLine = 5;
    const std::vector<TurnEvent> turn = {TurnEvent{TurnEvent::Kind::Moved},
                                         TurnEvent{TurnEvent::Kind::Removed}, scored};
    for (auto _ : state)
        GameStatistics::update(*prefs, 2, [&](ModeStatistics& m) { m.countTurn(turn, 100); });
}
BENCHMARK(BM_StatisticsTurn);

void BM_checkAnHang(benchmark::State& state) {
    Board board = halfFullBoard(42);
    // One real line of five so that some calls find it.
    for (int column = 2; column < 7; ++column) board.tableMaxtrix[indexOf(column, 4)] = 3;
    std::vector<int> list;
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkAnHang(board, index, list));
        benchmark::DoNotOptimize(list.data());
        index = index == TOTALSLOT - 1 ? 0 : index + 1;
    }
}
BENCHMARK(BM_checkAnHang);

void BM_planAnHang(benchmark::State& state) {
    Board board = halfFullBoard(42);
    for (int column = 2; column < 7; ++column) board.tableMaxtrix[indexOf(column, 4)] = 3;
    AnHangResult result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(planAnHang(board, indexOf(4, 4), result));
        benchmark::DoNotOptimize(result.gems.data());
    }
}
BENCHMARK(BM_planAnHang);

// The greedy bot's games, recorded once: each game's seed and moves.
struct RecordedGame {
    uint64_t seed;
    std::vector<BotMove> moves;
};
std::vector<RecordedGame> recordGames(int count) {
    std::vector<RecordedGame> games;
    for (int g = 0; g < count; ++g) {
        RecordedGame game{static_cast<uint64_t>(100 + g), {}};
        SeededRandom random(game.seed);
        GameModel model(random);
        model.initGamdeMode(2);
        model.random3Gem();
        model.prepareAppearGem();
        BotMove move;
        while (!model.isFull() && chooseGreedyMove(model, move) &&
               model.playMove(move.from, move.to)) {
            game.moves.push_back(move);
            if (!model.events().empty() && model.events().back().kind == TurnEvent::Kind::GameOver)
                break;
        }
        games.push_back(std::move(game));
    }
    return games;
}

// One turn of the model as the game plays it: the move ordered (route
// included) and completed (lines, growth, the next small gems), replaying the
// bot's recorded games so that no choosing is timed.
void BM_ModelTurn(benchmark::State& state) {
    const std::vector<RecordedGame> games = recordGames(20);
    SeededRandom random(0);
    GameModel model(random);
    size_t game = games.size() - 1, move = games[game].moves.size();
    for (auto _ : state) {
        if (move == games[game].moves.size()) {
            state.PauseTiming();
            game = (game + 1) % games.size();
            move = 0;
            random.seed(games[game].seed);
            model.clearTable();
            model.setScoreTotal(0);
            model.initGamdeMode(2);
            model.random3Gem();
            model.prepareAppearGem();
            state.ResumeTiming();
        }
        const BotMove& m = games[game].moves[move++];
        benchmark::DoNotOptimize(model.playMove(m.from, m.to));
    }
}
BENCHMARK(BM_ModelTurn);

// The bot's choice of a move on the board of a running game.
void BM_GreedyChoice(benchmark::State& state) {
    const std::vector<RecordedGame> games = recordGames(1);
    SeededRandom random(games[0].seed);
    GameModel model(random);
    model.initGamdeMode(2);
    model.random3Gem();
    model.prepareAppearGem();
    for (size_t i = 0; i < games[0].moves.size() / 2; ++i)
        model.playMove(games[0].moves[i].from, games[0].moves[i].to);
    BotMove move;
    for (auto _ : state) benchmark::DoNotOptimize(chooseGreedyMove(model, move));
}
BENCHMARK(BM_GreedyChoice);

// Whole games of the greedy bot on the rules alone.
void BM_BotGames(benchmark::State& state) {
    SeededRandom random(1);
    int64_t moves = 0;
    for (auto _ : state) moves += playGreedyGames(1, 2, random).moves;
    state.counters["games/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves/game"] = double(moves) / double(state.iterations());
}
BENCHMARK(BM_BotGames)->Unit(benchmark::kMillisecond);

// The verifier on a 200-move game: reading the log and replaying it on the rules, per game
// and per move (the leaderboard service runs it on every submitted game).
void BM_VerifyGame200(benchmark::State& state) {
    // The greedy bot's games are short (about 50 moves in normal mode); its kid game from seed
    // 247 lasts 307 moves, of which the first 200 are taken.
    const GameLog log = playGreedyLog(0, 247, 200);
    if (log.actions.size() != 200) {
        state.SkipWithError("the bot's game from seed 247 should last 200 moves");
        return;
    }
    const std::string json = writeGameLog(log);
    for (auto _ : state) {
        const Verification v = verifyGameLog(json);
        if (!v.valid) state.SkipWithError(v.error.c_str());
        benchmark::DoNotOptimize(v.score);
    }
    state.counters["moves"] = double(log.actions.size());
}
BENCHMARK(BM_VerifyGame200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
