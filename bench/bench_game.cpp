// Figures of the play scene: one headless frame with a full board, and whole
// games played by a bot that presses cells like a player at the fixed time
// step. The rules alone are measured in bench_logic.
//
// `bench_game --frames N` runs no benchmark: it builds the same full board and
// steps N frames in zg_measured_frames, so that callgrind can count the
// instructions of those frames alone (stable on a shared machine):
//   valgrind --tool=callgrind --collect-atstart=no \
//            --toggle-collect=zg_measured_frames bench_game --frames 600
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/headless/HeadlessPlatform.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/persistence/SaveRecord.h"
#include "game/rules/PathFinding.h"
#include "game/shell/SceneNames.h"

namespace {

using namespace Zarnel;

// The real play scene on a headless engine without a renderer.
struct HeadlessGame {
    engine::HeadlessPlatform platform{"/tmp"};
    engine::FileResourceLoader assets{ZG_ASSETS_DIR};
    std::unique_ptr<engine::PrefStore> prefs = engine::makeMemoryPrefStore();
    std::unique_ptr<engine::Engine> eng;

    explicit HeadlessGame(const std::string& record) {
        engine::log::setStderr(false);
        eng = std::make_unique<engine::Engine>(
            engine::EngineServices{
                .prefs = prefs.get(), .platform = &platform, .resources = &assets},
            kCanvas);
        eng->setScreenSize(1080, 1920);
        engine::random().seed(1);
        registerScenes();
        prefs->setInt(PlayScene::KEY_PLAYED, 1);
        prefs->setString("Lang",
                         "English");  // a returning player: no language picker over the board
        if (!record.empty()) prefs->setString(PlayScene::KEY_SAVE_DEFAULT, record);
        eng->loadSceneNow(kPlayScene);
        frames(30);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.advance(engine::HeadlessPlatform::kStep);
            eng->step(1.0 / 60);
        }
    }
    void tap(int index) {
        PlayScene& ps = *PlayScene::instance;
        engine::Vec2 s = eng->canvasToScreen(ps.getSlotByIndex(index)->transform().position());
        eng->pushEvent(engine::PointerDown{s.x, s.y, 0});
        frames(1);
        eng->pushEvent(engine::PointerUp{s.x, s.y, 0});
        frames(1);
    }
};

// A board full of gems, none of them in a line of five.
std::string fullBoard() {
    SaveRecordData data;
    for (int i = 0; i < TOTALSLOT; ++i) data.tableMaxtrix[i] = 1 + (columnOf(i) + 2 * rowOf(i)) % 5;
    data.curGameMode = 1;
    return SaveRecord::write(data);
}

void BM_HeadlessFrameFullBoard(benchmark::State& state) {
    HeadlessGame game(fullBoard());
    for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_HeadlessFrameFullBoard);

// Whole games: the bot picks a random gem and a random free cell it can
// reach, taps both, and waits for the turn to end, until the game is over.
void BM_GamesPerSecond(benchmark::State& state) {
    HeadlessGame game("");
    engine::Random bot(3);
    int64_t turns = 0;
    for (auto _ : state) {
        PlayScene& ps = *PlayScene::instance;
        // The game-over screen of the last game must not cover the new board.
        if (MenuControl* menu = MenuControl::instance) {
            menu->hideAll();
            if (menu->Menu_EndGame) menu->Menu_EndGame->gameObject().setActive(false);
            if (menu->ImageBlack) menu->ImageBlack->setActive(false);
        }
        ps.curGameMode = 1;
        ps.newGame();
        game.frames(25);
        const int ended = ps.endGameCount;
        std::vector<int> path;
        while (ps.endGameCount == ended) {
            int from = -1, to = -1;
            for (int tries = 0; tries < 500 && to < 0; ++tries) {
                int f = bot.range(0, TOTALSLOT), t = bot.range(0, TOTALSLOT);
                if (isGemType(ps.board.tableMaxtrix[f]) && ps.checkEmpty(t) && f != t &&
                    findThePath(ps.board, f, t, path)) {
                    from = f;
                    to = t;
                }
            }
            if (to < 0) break;  // nothing can move any more
            game.tap(from);
            game.tap(to);
            while (ps.movingCount() > 0) game.frames(1);
            game.frames(1);
            ++turns;
        }
    }
    state.counters["games/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns/game"] = double(turns) / double(state.iterations());
}
BENCHMARK(BM_GamesPerSecond)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

// Kept out of line under a plain name for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) void zg_measured_frames(void* game, int n) {
    static_cast<HeadlessGame*>(game)->frames(n);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--frames") {
        HeadlessGame game(fullBoard());
        zg_measured_frames(&game, std::max(1, std::atoi(argv[2])));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
