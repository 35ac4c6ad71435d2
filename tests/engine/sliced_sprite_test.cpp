// Sliced sprites: the nine parts an Image draws for one, where they go on
// its rect, and how they shrink on a rect smaller than the corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/ui/Graphic.h"

using namespace enginetest;

namespace {

// Screen rects of the parts drawn, as "x y w h" by part index (top-left first).
struct Drawn {
    std::string at[9];
};

class SlicedSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        out.width = 1500;
        out.height = 3000;  // one pixel per canvas unit
        eng = std::make_unique<engine::Engine>(
            engine::EngineServices{.renderer = &out, .prefs = prefs.get(), .platform = &platform},
            engine::CanvasConfig{1500});
    }
    // Draws an Image of the sprite on a rect centred at (500, 500) and reports its parts.
    Drawn draw(const engine::SpritePtr& sprite, engine::Vec2 size) {
        engine::GameObject& o = eng->createObject("card");
        o.transform().anchorMin = o.transform().anchorMax = {0, 0};
        o.transform().anchoredPosition = {500, 500};
        o.transform().sizeDelta = size;
        o.addComponent<engine::Image>().sprite = sprite;
        eng->capture();
        Drawn d;
        for (const engine::DrawQuad& q : out.last.quads) {
            auto it = std::find(sprite->parts.begin(), sprite->parts.end(), q.texture);
            EXPECT_NE(it, sprite->parts.end()) << "a quad of something else than a part";
            if (it == sprite->parts.end()) continue;
            d.at[it - sprite->parts.begin()] =
                std::to_string(int(q.dst.x)) + " " + std::to_string(int(q.dst.y)) + " " +
                std::to_string(int(q.dst.w)) + " " + std::to_string(int(q.dst.h));
        }
        eng->destroy(o);
        eng->step(1.0 / 60);
        return d;
    }
    engine::SpritePtr sliced(int w, int h, engine::SpriteBorder border, float ppu) {
        return eng->textures().makeSlicedSprite(engine::Bitmap(w, h, {255, 255, 255, 255}), border,
                                                ppu);
    }

    TestPlatform platform;
    std::unique_ptr<engine::PrefStore> prefs = engine::makeMemoryPrefStore();
    RecordingRenderer out;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace

TEST_F(SlicedSpriteTest, CornersKeepTheirSizeAndEdgesAndCentreStretch) {
    // 9 x 9 pixels, corners of 4: on a 200 x 100 rect at 1 pixel per unit. On screen the
    // rect is x 400..600, y 2450..2550 (y grows downwards), so the top row comes first.
    Drawn d = draw(sliced(9, 9, {4, 4, 4, 4}, 1), {200, 100});
    const char* want[9] = {"400 2450 4 4",  "404 2450 192 4",  "596 2450 4 4",
                           "400 2454 4 92", "404 2454 192 92", "596 2454 4 92",
                           "400 2546 4 4",  "404 2546 192 4",  "596 2546 4 4"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.at[i], want[i]) << "part " << i;
}

TEST_F(SlicedSpriteTest, CornersScaleWithTheirDensityAndShrinkOnASmallRect) {
    struct Case {
        const char* what;
        engine::SpriteBorder border;
        float ppu;
        engine::Vec2 size;
        const char* topLeft;
        const char* centre;  // "" when it is not drawn
    };
    const Case cases[] = {
        {"two pixels a unit: corners of 2 units",
         {4, 4, 4, 4},
         2,
         {200, 100},
         "400 2450 2 2",
         "402 2452 196 96"},
        {"a rect smaller than its corners", {4, 4, 4, 4}, 1, {6, 4}, "497 2498 3 2", ""},
        {"uneven insets", {2, 4, 6, 1}, 1, {100, 100}, "450 2450 2 4", "452 2454 92 95"},
    };
    for (const Case& c : cases) {
        Drawn d = draw(sliced(9, 9, c.border, c.ppu), c.size);
        EXPECT_EQ(d.at[0], c.topLeft) << c.what;
        EXPECT_EQ(d.at[4], c.centre) << c.what;
    }
}

TEST_F(SlicedSpriteTest, ABorderThatLeavesNoCentreIsNotSlicedThatWay) {
    auto across = sliced(8, 9, {4, 4, 4, 4}, 1);  // 4 + 4 leave no centre column
    EXPECT_EQ(across->border, (engine::SpriteBorder{0, 4, 0, 4}));
    EXPECT_EQ(std::count(across->parts.begin(), across->parts.end(), 0u), 6)
        << "one column of three parts";
    auto whole = sliced(8, 8, {4, 4, 4, 4}, 1);
    EXPECT_FALSE(whole->sliced());
    EXPECT_NE(whole->texture, 0u) << "an unsliced sprite is one texture";
}
