// The cache of rasterised texts stays within its count and its bytes, drops
// the least recently used first, never one the current frame draws, and
// frees the texture of every text it drops.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/gfx/TextureCache.h"

using namespace enginetest;

namespace {

// Ten pixels a character, ten high: 400 bytes a character.
struct BoxFont : engine::FontRasterizer {
    int measure(const std::string& s, const engine::FontStyle&) override {
        return 10 * int(s.size());
    }
    int lineHeight(const engine::FontStyle&) override { return 10; }
    engine::Bitmap render(const std::string& s, const engine::FontStyle&) override {
        return engine::Bitmap(10 * int(s.size()), 10);
    }
};

}  // namespace

TEST(TextCache, StaysWithinItsBoundsAndKeepsWhatTheFrameDraws) {
    TestPlatform platform;
    auto prefs = engine::makeMemoryPrefStore();
    RecordingRenderer out;
    BoxFont font;
    engine::Engine eng(
        {.renderer = &out, .fonts = &font, .prefs = prefs.get(), .platform = &platform});
    engine::TextureCache& cache = eng.textures();
    cache.setTextLimits({.bytes = 6000, .count = 6});  // a frame uses 4 texts, 5600 bytes
    const engine::FontStyle style;
    const engine::TextureId steady = cache.text("score", style).texture;  // 2000 bytes
    for (int frame = 1; frame <= 30; ++frame) {
        cache.setFrame(uint64_t(frame));
        cache.text("score", style);  // shown every frame
        for (int i = 0; i < 3; ++i) cache.text(std::to_string(frame * 10 + i), style);
        EXPECT_LE(cache.textCount(), 6u) << "frame " << frame;
        EXPECT_LE(cache.textBytes(), 6000u) << "frame " << frame;
        EXPECT_EQ(out.live.size(), cache.textCount()) << "a dropped text kept its texture";
    }
    EXPECT_EQ(cache.text("score", style).texture, steady) << "a text drawn every frame was dropped";

    // One frame that draws more than the bounds allow keeps all of it.
    cache.setFrame(100);
    for (int i = 0; i < 10; ++i) cache.text("line " + std::to_string(i), style);
    EXPECT_EQ(cache.textCount(), 10u);
    cache.setFrame(101);
    cache.text("next", style);
    EXPECT_LE(cache.textCount(), 6u) << "the next frame brings the cache back within its bounds";
}
