// Drawing costs of the real play screen at 1080 x 1920 on the off-screen
// software renderer, with the scene built by the game's own content: a board
// of gems with the next turn's small gems, the score band and its texts.
//
//   fullRedraw   a frame in which every gem changed (the board of another
//                game): nothing of the last frame is kept but the layer of the
//                unchanged background and cells; everything above is composited
//   fullRedrawNoLayer  the whole list composited, every quad, on a renderer
//                that keeps no layer and no damage
//   bareCopy     one opaque full-screen texture copied to the same kind of
//                output: the yardstick of the ratio
//   idleFrame    the window was exposed: the last frame drawn again
//   travelFrame  each frame's draw while a gem travels a long way across the
//                board (stretch clips on every leg) and lands (squash clip)
//   gameOverRedraw  the game-over screen (its card over the dimmed board) drawn
//                again in full, as when the window is uncovered, each time after
//                a frame changed it (the score counting up on the card, a gem's
//                idle wobble under the dim): the redraws a player's window makes
//   gameOverFirstFrame  the frame in which the card comes up over the final board:
//                the play screen of another game, then this game's (as a game
//                leaves the layer: the background and cells), then its game-over
//                screen, timed
//   gameOverNewBoard  as fullRedraw, on the game-over screen: the game-over
//                screens of two games in turn, so that everything under the card
//                changes. No player meets this frame (the board stays while the
//                card shows); it is kept to compare with earlier figures
//   gameOverFrames  the game-over screen's frames as a player meets them: the
//                card coming in and the score counting up, each changed frame timed
//   drawList     building the draw list of the full play screen from the scene
//                (engine::buildDrawList), nothing drawn
//   rendererMb   what the renderer holds for that screen: textures, kept
//                pictures, the layer and the output image
//
// With --json the figures are also printed as one JSON line; with --shots DIR
// the frames measured are written there as PNG files, to see what was drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/common/PngWriter.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/sdl/SdlFont.h"
#include "backends/sdl/SdlRenderer.h"
#include "content/art/Art.h"
#include "content/scenes/Scenes.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/persistence/SaveRecord.h"
#include "game/shell/SceneNames.h"

namespace {

using namespace engine;
using Zarnel::PlayScene;
using Zarnel::SaveRecordData;

constexpr int kW = 1080, kH = 1920;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The engine's renderer: draws on `main` (default options, as the runner
// has it) and times each draw; every texture is also made on `strict`, which
// keeps no layer and no damage, so the same lists can be drawn there in full.
class BenchRenderer : public Renderer {
public:
    BenchRenderer()
        : main(kW, kH),
          strict(kW, kH, sdl::RendererOptions{.layerCache = false, .damage = false}) {}

    TextureId createTexture(const Bitmap& b) override {
        TextureId id = main.createTexture(b);
        if (strict.createTexture(b) != id) std::fprintf(stderr, "texture ids differ\n");
        return id;
    }
    void destroyTexture(TextureId id) override {
        main.destroyTexture(id);
        strict.destroyTexture(id);
    }
    int outputWidth() const override { return main.outputWidth(); }
    int outputHeight() const override { return main.outputHeight(); }
    void draw(const DrawList& list) override {
        auto t0 = Clock::now();
        main.draw(list);
        double ms = msSince(t0);
        if (recording) drawMs.push_back(ms);
    }
    Bitmap readPixels() override { return main.readPixels(); }

    sdl::SdlRenderer main;
    sdl::SdlRenderer strict;
    bool recording = false;
    std::vector<double> drawMs;
};

// The play scene of a returning player whose running game is `record`.
struct PlayScreen {
    HeadlessPlatform platform{"/nonexistent-bench-data"};
    FileResourceLoader assets{ZG_ASSETS_DIR};
    std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
    BenchRenderer renderer;
    sdl::SdlFont fonts{assets};
    std::unique_ptr<Engine> eng;

    explicit PlayScreen(const std::string& record) {
        log::setStderr(false);
        eng = std::make_unique<Engine>(EngineServices{.renderer = &renderer,
                                                      .fonts = &fonts,
                                                      .prefs = prefs.get(),
                                                      .platform = &platform,
                                                      .resources = &assets},
                                       Zarnel::kCanvas);
        eng->setScreenSize(kW, kH);
        Zarnel::registerScenes();
        load(record);
    }
    void load(const std::string& record) {
        engine::random().seed(1);
        prefs->setInt(PlayScene::KEY_PLAYED, 1);
        prefs->setString("Lang", "English");
        prefs->setString(PlayScene::KEY_SAVE_DEFAULT, record);
        eng->loadSceneNow(Zarnel::kPlayScene);
        frames(90);  // every appear clip has ended
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.advance(HeadlessPlatform::kStep);
            eng->step(HeadlessPlatform::kStep);
        }
    }
    PlayScene& ps() { return *PlayScene::instance; }
    void tapCell(int index) {
        Vec2 s = eng->canvasToScreen(ps().getSlotByIndex(index)->transform().position());
        eng->pushEvent(PointerDown{s.x, s.y, 0});
        frames(1);
        eng->pushEvent(PointerUp{s.x, s.y, 0});
        frames(1);
    }
};

// Five colours laid out so that no five in a line match; `shift` gives another game.
int colourAt(int row, int col, int shift) {
    return 1 + (col + 2 * row + shift) % 5;
}

// The board with `freeCells` empty and the next turn's small gems on `smallGems` (free too).
std::string record(const std::vector<int>& freeCells, const std::vector<int>& smallGems, int score,
                   int shift = 0) {
    SaveRecordData data;
    for (int i = 0; i < Zarnel::TOTALSLOT; ++i)
        data.tableMaxtrix[i] = colourAt(i / Zarnel::NUMCOL, i % Zarnel::NUMCOL, shift);
    for (int c : freeCells) data.tableMaxtrix[c] = 0;
    for (size_t i = 0; i < smallGems.size(); ++i)
        data.smallGems.push_back({smallGems[i], 1 + (int(i) * 2 + shift) % 5});
    data.scoreTotal = score;
    data.curGameMode = 3;
    return Zarnel::SaveRecord::write(data);
}

// 75 gems; six free cells, three of them with the next small gems.
std::string fullBoard(int shift = 0) {
    return record({12, 22, 40, 50, 58, 68}, {22, 50, 68}, 12345, shift);
}

// A corridor: row 4, then down column 8, then back along row 8. The gem at
// row 3, column 0 goes to row 8, column 0: 21 cells, every leg stretched.
constexpr int kTravelFrom = 27, kTravelTo = 72;
std::string corridorBoard() {
    std::vector<int> free;
    free.reserve(21);
    for (int c = 0; c < 9; ++c) free.push_back(36 + c);
    for (int r = 5; r < 8; ++r) free.push_back(r * 9 + 8);
    for (int c = 8; c >= 0; --c) free.push_back(72 + c);
    return record(free, {38, 62, 76}, 4321);
}

// One engine at a time: the screen is built once and loaded with the board each figure needs.
std::unique_ptr<PlayScreen> g_screen;
std::string g_loaded;
PlayScreen& screenWith(const std::string& board) {
    if (!g_screen)
        g_screen = std::make_unique<PlayScreen>(board);
    else if (g_loaded != board)
        g_screen->load(board);
    g_loaded = board;
    return *g_screen;
}
PlayScreen& fullScreen() {
    return screenWith(fullBoard());
}

std::vector<double> g_travelMs;  // every timed travel frame
std::string g_shots;

void shot(const char* name, sdl::SdlRenderer& r) {
    if (!g_shots.empty()) writePng(g_shots + "/" + name + ".png", r.readPixels());
}

// The lists of two games on the same layout: equal up to the first gem.
struct TwoGames {
    DrawList a, b;
};
const TwoGames& twoGames() {
    static TwoGames games = [] {
        TwoGames g;
        g.b = screenWith(fullBoard(1)).eng->lastDrawList();
        g.a = fullScreen().eng->lastDrawList();
        for (const DrawQuad& q : g.b.quads)
            if (q.texture &&
                std::none_of(g.a.quads.begin(), g.a.quads.end(),
                             [&](const DrawQuad& o) { return o.texture == q.texture; }))
                std::fprintf(stderr, "the second game draws a texture the first does not have\n");
        return g;
    }();
    return games;
}

void BM_FullRedraw(benchmark::State& state) {
    const TwoGames& games = twoGames();
    PlayScreen& s = fullScreen();
    size_t frame = 0;
    for (auto _ : state) s.renderer.main.draw(++frame % 2 ? games.b : games.a);
    state.counters["quads"] = double(games.a.quads.size());
    s.renderer.main.draw(games.a);
    shot("full-redraw", s.renderer.main);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// A board with one free cell, where the next small gem lies: over at once.
std::string overBoard(int shift) {
    return record({80}, {80}, 1234, shift);
}

// The game-over screen drawn again in full, as when the window is uncovered, while it changes
// (the score counting up on the card, a gem's idle wobble under the dim): each iteration plays
// the screen's frames until one changes what it shows, then times the redraw. The last redraw
// is checked against the whole list drawn by a renderer that keeps nothing.
void BM_GameOverRedraw(benchmark::State& state) {
    PlayScreen& s = screenWith(overBoard(0));
    int still = 0;
    for (auto _ : state) {
        DrawList last = s.eng->lastDrawList();
        do {
            s.frames(1);
            if (++still > 600) {
                s.load(overBoard(0));
                still = 0;
            }
        } while (s.eng->lastDrawList() == last);
        auto t0 = Clock::now();
        s.renderer.main.redraw();
        state.SetIterationTime(msSince(t0) / 1000);
    }
    state.counters["quads"] = double(s.eng->lastDrawList().quads.size());
    s.renderer.strict.draw(s.eng->lastDrawList());
    Bitmap kept = s.renderer.main.readPixels(), whole = s.renderer.strict.readPixels();
    if (kept.pixels != whole.pixels)
        std::fprintf(stderr, "the game-over redraw differs from drawing the whole list\n");
    shot("game-over", s.renderer.main);
    g_loaded.clear();  // the next figure loads its own board
}
BENCHMARK(BM_GameOverRedraw)->Unit(benchmark::kMillisecond)->UseManualTime();

// The game-over screens of two games, the card come in and counted up.
const TwoGames& gameOvers() {
    static TwoGames games = [] {
        TwoGames g;
        for (int shift : {1, 0}) {
            PlayScreen& s = screenWith(overBoard(shift));
            s.frames(300);
            (shift ? g.b : g.a) = s.eng->lastDrawList();
        }
        return g;
    }();
    return games;
}

void BM_GameOverNewBoard(benchmark::State& state) {
    const TwoGames& games = gameOvers();
    PlayScreen& s = *g_screen;
    size_t frame = 0;
    for (auto _ : state) s.renderer.main.draw(++frame % 2 ? games.b : games.a);
    state.counters["quads"] = double(games.a.quads.size());
    s.renderer.main.draw(games.a);
    shot("game-over-new-board", s.renderer.main);
    g_loaded.clear();
}
BENCHMARK(BM_GameOverNewBoard)->Unit(benchmark::kMillisecond);

void BM_GameOverFirstFrame(benchmark::State& state) {
    const TwoGames& over = gameOvers();
    // The play screens under the cards: everything before the dimming backdrop over the output.
    auto play = [](DrawList list) {
        auto veil = std::find_if(list.quads.begin(), list.quads.end(), [](const DrawQuad& q) {
            return q.texture == 0 && q.dst.w >= kW && q.dst.h >= kH && q.tint.a < 1;
        });
        list.quads.erase(veil, list.quads.end());
        return list;
    };
    const DrawList playA = play(over.a), playB = play(over.b);
    PlayScreen& s = *g_screen;
    for (auto _ : state) {
        s.renderer.main.draw(playB);
        s.renderer.main.draw(playA);
        auto t0 = Clock::now();
        s.renderer.main.draw(over.a);
        state.SetIterationTime(msSince(t0) / 1000);
    }
    g_loaded.clear();
}
BENCHMARK(BM_GameOverFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// What a player's frames cost on the game-over screen: one iteration loads a
// board that is over at once and times every frame whose list differs from the
// one before (the card coming in, the score counting up under it) for five
// seconds. The redraw above draws the screens of two games in turn, so that
// everything under the card changes; here only what the player sees move does.
std::vector<double> g_overMs;
void BM_GameOverFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PlayScreen& s = screenWith(overBoard(0));
        s.load(overBoard(0));
        state.ResumeTiming();
        DrawList last = s.eng->lastDrawList();
        for (int i = 0; i < 300; ++i) {
            s.renderer.drawMs.clear();
            s.renderer.recording = true;
            s.frames(1);
            s.renderer.recording = false;
            const DrawList& now = s.eng->lastDrawList();
            if (now == last) continue;
            last = now;
            g_overMs.insert(g_overMs.end(), s.renderer.drawMs.begin(), s.renderer.drawMs.end());
        }
    }
    std::vector<double> sorted = g_overMs;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = double(sorted.size());
    state.counters["p50_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.empty() ? 0 : sorted.back();
    g_loaded.clear();  // the next figure loads its own board
}
BENCHMARK(BM_GameOverFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawList(benchmark::State& state) {
    PlayScreen& s = fullScreen();
    for (auto _ : state) s.eng->layoutNow();
    state.counters["quads"] = double(s.eng->lastDrawList().quads.size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawNoLayer(benchmark::State& state) {
    PlayScreen& s = fullScreen();
    const DrawList& list = s.eng->lastDrawList();
    for (auto _ : state) s.renderer.strict.draw(list);
    shot("full-redraw-no-layer", s.renderer.strict);
}
BENCHMARK(BM_FullRedrawNoLayer)->Unit(benchmark::kMillisecond);

// The background alone: one opaque surface over the whole output.
void BM_BareCopy(benchmark::State& state) {
    sdl::SdlRenderer r(kW, kH, sdl::RendererOptions{.layerCache = false, .damage = false});
    TextureId bg = r.createTexture(Zarnel::art::background(kW, kH));
    DrawList list{Color::rgb(0), {DrawQuad{bg, {0, 0, kW, kH}, Color::white(), 0}}};
    for (auto _ : state) r.draw(list);
}
BENCHMARK(BM_BareCopy)->Unit(benchmark::kMillisecond);

// An expose: the renderer draws its last frame again.
void BM_IdleFrame(benchmark::State& state) {
    PlayScreen& s = fullScreen();
    for (auto _ : state) s.renderer.main.redraw();
    state.counters["rendererMB"] = double(s.renderer.main.memoryBytes()) / (1 << 20);
    shot("expose", s.renderer.main);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

// One iteration is one whole travel on a freshly loaded board: the gem is
// picked, the far cell tapped, and every drawn frame timed until it has landed.
void BM_TravelFrames(benchmark::State& state) {
    PlayScreen& s = screenWith(corridorBoard());
    std::vector<double>& all = g_travelMs;
    for (auto _ : state) {
        state.PauseTiming();
        s.load(corridorBoard());
        s.tapCell(kTravelFrom);
        s.frames(30);
        state.ResumeTiming();
        s.renderer.drawMs.clear();
        s.renderer.recording = true;
        s.tapCell(kTravelTo);
        s.frames(20);
        if (all.empty()) shot("travel", s.renderer.main);
        while (s.ps().movingCount() > 0) s.frames(1);
        s.frames(int(s.ps().gemMoveDurationEnd * 60) + 2);
        s.renderer.recording = false;
        all.insert(all.end(), s.renderer.drawMs.begin(), s.renderer.drawMs.end());
    }
    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted.empty() ? 0.0
                              : sorted[std::min(sorted.size() - 1, size_t(q * sorted.size()))];
    };
    state.counters["frames"] = double(sorted.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = sorted.empty() ? 0 : sorted.back();
}
BENCHMARK(BM_TravelFrames)->Unit(benchmark::kMillisecond)->Iterations(6);

// Keeps each benchmark's time per iteration (the median when repeated).
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !ms.count(name))
                ms[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                ms[name] = run.GetAdjustedRealTime();
            // Counters of the runs themselves, or of the median when repeated (not of the
            // spread's aggregates, which come last).
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                for (const auto& [k, c] : run.counters) {
                    std::string key = name;
                    key.append(".").append(k);
                    counters[key] = c.value;
                }
        }
    }
    std::map<std::string, double> ms;
    std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            json = true;
        else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc)
            g_shots = argv[++i];
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto fig = [&](const char* name) {
        auto it = reporter.ms.find(name);
        return it == reporter.ms.end() ? 0.0 : it->second;
    };
    double full = fig("BM_FullRedraw"), bare = fig("BM_BareCopy"), idle = fig("BM_IdleFrame");
    double fullNoLayer = fig("BM_FullRedrawNoLayer");
    double over = fig("BM_GameOverRedraw"), drawListUs = fig("BM_DrawList");
    double newBoard = fig("BM_GameOverNewBoard"), firstFrame = fig("BM_GameOverFirstFrame");
    double rendererMb = reporter.counters["BM_IdleFrame.rendererMB"];
    std::sort(g_travelMs.begin(), g_travelMs.end());
    auto q = [&](double f) {
        return g_travelMs.empty()
                   ? 0.0
                   : g_travelMs[std::min(g_travelMs.size() - 1, size_t(f * g_travelMs.size()))];
    };
    double p50 = q(0.5), p90 = q(0.9), mx = g_travelMs.empty() ? 0.0 : g_travelMs.back();
    std::sort(g_overMs.begin(), g_overMs.end());
    double overP50 = g_overMs.empty() ? 0.0 : g_overMs[g_overMs.size() / 2];
    double overMax = g_overMs.empty() ? 0.0 : g_overMs.back();
    double ratio = bare > 0 ? full / bare : 0;
    std::printf(
        "full redraw %.3f ms = %.2fx a bare copy (%.3f ms; target at most 3x)\n"
        "full redraw without the layer %.3f ms = %.2fx\n"
        "travel frames: p50 %.3f ms, p90 %.3f ms, max %.3f ms over %zu frames (targets: p90 "
        "at most 0.5 ms, none over 4 ms)\n"
        "idle (expose) frame %.3f ms\n"
        "the renderer holds %.1f MB (textures, kept pictures, layer, output)\n"
        "game-over screen redrawn in full (window uncovered) %.3f ms = %.2fx a bare copy (target "
        "at most 3x)\n"
        "game-over screen with all under its card changed (not met by a player) %.3f ms = %.2fx\n"
        "game-over card coming up over the final board %.3f ms = %.2fx\n"
        "game-over screen as a player meets it (card coming in, score counting up): "
        "p50 %.3f ms = %.2fx a bare copy, max %.3f ms over %zu changed frames\n"
        "the play screen's draw list built in %.2f us (target at most 50)\n",
        full, ratio, bare, fullNoLayer, bare > 0 ? fullNoLayer / bare : 0, p50, p90, mx,
        g_travelMs.size(), idle, rendererMb, over, bare > 0 ? over / bare : 0, newBoard,
        bare > 0 ? newBoard / bare : 0, firstFrame, bare > 0 ? firstFrame / bare : 0, overP50,
        bare > 0 ? overP50 / bare : 0, overMax, g_overMs.size(), drawListUs);
    if (json)
        std::printf(
            "{\"fullRedrawMs\": %.4f, \"bareCopyMs\": %.4f, \"fullRedrawRatio\": %.3f, "
            "\"travelFrameP50Ms\": %.4f, \"travelFrameP90Ms\": %.4f, \"travelFrameMaxMs\": %.4f, "
            "\"idleFrameMs\": %.4f, \"fullRedrawNoLayerMs\": %.4f, \"rendererMb\": %.1f, "
            "\"gameOverRedrawMs\": %.4f, \"gameOverRedrawRatio\": %.3f, \"drawListUs\": %.3f, "
            "\"gameOverFrameP50Ms\": %.4f, \"gameOverFrameRatio\": %.3f, "
            "\"gameOverFrameMaxMs\": %.4f, \"gameOverNewBoardMs\": %.4f, "
            "\"gameOverNewBoardRatio\": %.3f, \"gameOverFirstFrameMs\": %.4f, "
            "\"gameOverFirstFrameRatio\": %.3f}\n",
            full, bare, ratio, p50, p90, mx, idle, fullNoLayer, rendererMb, over,
            bare > 0 ? over / bare : 0, drawListUs, overP50, bare > 0 ? overP50 / bare : 0, overMax,
            newBoard, bare > 0 ? newBoard / bare : 0, firstFrame, bare > 0 ? firstFrame / bare : 0);
    g_screen.reset();
    benchmark::Shutdown();
    return 0;
}
