// Cost of one findThePath and one checkAnHang call on a half-full board.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/util/Random.h"
#include "game/core/LineDetection.h"
#include "game/core/PathFinding.h"

namespace {

using namespace Zarnel;

// About 40 gems of five colours and three small gems, as in the middle of a game.
Board halfFullBoard(uint64_t seed) {
    engine::Random random(seed);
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
    engine::Random random(seed);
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

}  // namespace

BENCHMARK_MAIN();
