// Frame cost of a full play screen at 1080 x 1920 on the off-screen software
// renderer, against a bare full-screen texture copy of the same size. The
// ratio printed at the end is the figure to watch (aim: at most 3x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/sdl/SdlFont.h"
#include "backends/sdl/SdlRenderer.h"

using namespace engine;
using engine::sdl::RendererOptions;
using engine::sdl::SdlRenderer;

namespace {

constexpr int kW = 1080, kH = 1920;

Bitmap gradientBackground() {
    Bitmap b(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            b.at(x, y) = Rgba8{uint8_t(12 + y * 30 / kH), uint8_t(18 + y * 20 / kH),
                               uint8_t(48 + y * 60 / kH + x % 3), 255};
    return b;
}

// A rounded square with soft edges, like a cell.
Bitmap roundedSquare(int size, Rgba8 c) {
    Bitmap b(size, size);
    float r = size * 0.18f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = std::max({r - x, x - (size - 1 - r), 0.0f}),
                  dy = std::max({r - y, y - (size - 1 - r), 0.0f});
            float d = std::sqrt(dx * dx + dy * dy) - r;
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            b.at(x, y) = Rgba8{c.r, c.g, c.b, uint8_t(c.a * a)};
        }
    return b;
}

// A shaded disc with a transparent surround, like a gem.
Bitmap sphere(int size, Rgba8 c) {
    Bitmap b(size, size);
    float rad = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - rad, dy = y + 0.5f - rad, d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(rad - d, 0.0f, 1.0f);
            float light = std::clamp(1.2f - std::sqrt((dx + rad * 0.4f) * (dx + rad * 0.4f) +
                                                      (dy + rad * 0.4f) * (dy + rad * 0.4f)) /
                                                size,
                                     0.3f, 1.0f);
            b.at(x, y) = Rgba8{uint8_t(c.r * light), uint8_t(c.g * light), uint8_t(c.b * light),
                               uint8_t(255 * a)};
        }
    return b;
}

struct PlayScreen {
    std::unique_ptr<SdlRenderer> renderer;
    DrawList list;
    size_t movingGem = 0;  // index of the quad that animates
};

PlayScreen makePlayScreen(RendererOptions options) {
    PlayScreen s;
    s.renderer = std::make_unique<SdlRenderer>(kW, kH, options);
    SdlRenderer& r = *s.renderer;
    FileResourceLoader assets{ZG_ASSETS_DIR};
    sdl::SdlFont fonts(assets);
    const int cell = 116, gap = 4, boardTop = 520, gemSize = 94;
    TextureId bg = r.createTexture(gradientBackground());
    TextureId cellTex = r.createTexture(roundedSquare(cell, {40, 52, 96, 255}));
    const Rgba8 colours[] = {{230, 60, 60, 255},  {60, 200, 90, 255},  {70, 120, 240, 255},
                             {240, 210, 60, 255}, {200, 80, 220, 255}, {60, 210, 220, 255},
                             {240, 140, 40, 255}};
    std::vector<TextureId> gems;
    for (Rgba8 c : colours) gems.push_back(r.createTexture(sphere(gemSize, c)));
    TextureId whiteGem = r.createTexture(sphere(gemSize, {255, 255, 255, 255}));

    auto& q = s.list.quads;
    s.list.clear = Color::rgb(0x0A1030);
    q.push_back({bg, {0, 0, kW, kH}, Color::white(), 0});
    q.push_back(
        {0, {20, boardTop - 20, kW - 40, 9 * (cell + gap) + 36}, Color::rgb(0x000010, 0.35f), 0});
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            q.push_back({cellTex,
                         {float(2 + col * (cell + gap)), float(boardTop + row * (cell + gap)),
                          float(cell), float(cell)},
                         Color::white(),
                         0});
    // 84 gems: 78 on the board with their own colours (the board is nearly
    // full), 6 white ones tinted (the picked gem's glow, the next-gem previews).
    for (int i = 0; i < 84; ++i) {
        int row = (i / 9) % 9, col = i % 9;
        float off = (cell - gemSize) * 0.5f;
        RectF dst{float(2 + col * (cell + gap)) + off, float(boardTop + row * (cell + gap)) + off,
                  float(gemSize), float(gemSize)};
        if (i >= 78) dst = {float(300 + (i - 78) * 80), 360, 60, 60};
        bool tinted = i >= 78;
        q.push_back({tinted ? whiteGem : gems[size_t(i) % gems.size()], dst,
                     tinted ? Color::rgb(0x40A0FF + uint32_t(i) * 0x1020, 1) : Color::white(), 0});
        if (i == 40) s.movingGem = q.size() - 1;
    }
    q.push_back({0, {0, 0, kW, 300}, Color::rgb(0x101840, 0.6f), 0});
    for (int i = 0; i < 30; ++i) {
        FontStyle style{i % 3 == 0 ? 44 : 28, i % 3 == 0, false};
        Bitmap text = fonts.render("Score " + std::to_string(1000 + i * 37) + " · Điểm", style);
        TextureId t = r.createTexture(text);
        q.push_back({t,
                     {float(40 + (i % 3) * 340), float(40 + (i / 3) * 44 + (i >= 15 ? 1400 : 0)),
                      float(text.width), float(text.height)},
                     Color::rgb(0xFFFFFF, 0.9f),
                     0});
    }
    return s;
}

// Every frame the same list (a still screen redrawn, as after an expose).
void BM_PlayScreenStill(benchmark::State& state) {
    PlayScreen s = makePlayScreen({});
    for (auto _ : state) s.renderer->draw(s.list);
}
BENCHMARK(BM_PlayScreenStill)->Unit(benchmark::kMillisecond);

// One gem travels across the board (only the regions it leaves and enters are drawn).
void BM_PlayScreenOneGemMoving(benchmark::State& state) {
    PlayScreen s = makePlayScreen({});
    float x0 = s.list.quads[s.movingGem].dst.x;
    int frame = 0;
    for (auto _ : state) {
        s.list.quads[s.movingGem].dst.x = x0 + float(frame++ % 400);
        s.renderer->draw(s.list);
    }
}
BENCHMARK(BM_PlayScreenOneGemMoving)->Unit(benchmark::kMillisecond);

// The same with the layer alone: the unchanged start of the list comes from
// the layer, everything from the moving gem on is drawn.
void BM_PlayScreenOneGemMovingLayerOnly(benchmark::State& state) {
    PlayScreen s = makePlayScreen({true, true, false});
    float x0 = s.list.quads[s.movingGem].dst.x;
    int frame = 0;
    for (auto _ : state) {
        s.list.quads[s.movingGem].dst.x = x0 + float(frame++ % 400);
        s.renderer->draw(s.list);
    }
}
BENCHMARK(BM_PlayScreenOneGemMovingLayerOnly)->Unit(benchmark::kMillisecond);

// The whole list drawn every frame (no layer), tinted copies cached.
void BM_PlayScreenNoLayer(benchmark::State& state) {
    PlayScreen s = makePlayScreen({true, false, false});
    for (auto _ : state) s.renderer->draw(s.list);
}
BENCHMARK(BM_PlayScreenNoLayer)->Unit(benchmark::kMillisecond);

// Neither trick: per-draw colour modulation, everything drawn.
void BM_PlayScreenNaive(benchmark::State& state) {
    PlayScreen s = makePlayScreen({false, false, false});
    for (auto _ : state) s.renderer->draw(s.list);
}
BENCHMARK(BM_PlayScreenNaive)->Unit(benchmark::kMillisecond);

// The yardstick: one opaque full-screen texture copied.
void BM_BareFullScreenCopy(benchmark::State& state) {
    SdlRenderer r(kW, kH, RendererOptions{true, false, false});
    TextureId bg = r.createTexture(gradientBackground());
    DrawList list{Color::rgb(0), {DrawQuad{bg, {0, 0, kW, kH}, Color::white(), 0}}};
    for (auto _ : state) r.draw(list);
}
BENCHMARK(BM_BareFullScreenCopy)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration to print the ratios afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perFrame[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> perFrame;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto it = reporter.perFrame.find("BM_BareFullScreenCopy");
    if (it != reporter.perFrame.end() && it->second > 0) {
        for (const auto& [name, t] : reporter.perFrame)
            if (name != it->first)
                std::printf("%-28s %6.2fx the bare full-screen copy (target: at most 3x)\n",
                            name.c_str(), t / it->second);
    }
    benchmark::Shutdown();
    return 0;
}
