// Cost of drawing the procedural art a 1080 x 1920 screen needs, all of it,
// as at start-up: the background, the cells, the gems of every colour at both
// sizes, the bursts, the glow, the icons and the panels (tools/ArtPieces.h).
#include <benchmark/benchmark.h>

#include "tools/ArtPieces.h"

namespace {

void BM_ArtFullScreenSet(benchmark::State& state) {
    size_t pieces = 0;
    for (auto _ : state) {
        auto all = Zarnel::artPieces::fullScreenSet();
        pieces = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_ArtFullScreenSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
