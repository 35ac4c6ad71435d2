// The UI kit's rounded pictures are sliced: a small one stretched over a
// card must look like the whole card drawn at full size, through the real
// renderer, unscaled and scaled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl/SdlRenderer.h"
#include "content/art/Art.h"
#include "content/scenes/UiKit.h"
#include "engine/gfx/TextureCache.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"

namespace {

class NoPlatform : public engine::Platform {
public:
    double realTime() const override { return 0; }
    std::string dataFolder() const override { return "/tmp"; }
    bool openLink(const std::string&) override { return true; }
    void setTextInput(bool) override {}
    void requestQuit() override {}
    bool quitRequested() const override { return false; }
};

int maxDiff(const engine::Bitmap& a, const engine::Bitmap& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const engine::Rgba8 p = a.pixels[i], q = b.pixels[i];
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return worst;
}

}  // namespace

TEST(UiKitSlices, ASlicedCardLooksLikeTheWholeCard) {
    NoPlatform platform;
    auto prefs = engine::makeMemoryPrefStore();
    auto out = engine::sdl::makeOffscreenRenderer(540, 960);
    engine::Engine eng({.renderer = out.get(), .prefs = prefs.get(), .platform = &platform},
                       engine::CanvasConfig{1500});
    // Bright behind the dark card, so that a gap between parts would stand out.
    eng.clearColor = {1, 0.9f, 0.2f, 1};
    const engine::Color fill{0.12f, 0.14f, 0.30f, 0.97f}, border{0.55f, 0.62f, 1.0f, 0.65f};
    struct Case {
        const char* what;
        engine::Vec2 size;
        float radius;
        float scale;
        int tolerance;  // a seam or a misplaced part differs by far more
    };
    const Case cases[] = {
        {"a tall card", {1200, 2000}, 60, 1, 0},
        {"a pill with round ends", {700, 140}, 70, 1, 0},
        {"a square button", {160, 160}, 51, 1, 0},
        {"a box too low to slice upwards", {60, 40}, 12, 1, 0},
        // Scaled, each part is placed on whole pixels: an edge may move by half a pixel.
        {"a card popping in", {1200, 1500}, 60, 0.83f, 28},
    };
    const float k = eng.canvasScale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shoot = [&](engine::SpritePtr sprite) {
            engine::GameObject& o = eng.createObject("card");
            o.transform().anchorMin = o.transform().anchorMax = {0.5f, 0.5f};
            o.transform().sizeDelta = c.size;
            o.transform().localScale = {c.scale, c.scale};
            o.addComponent<engine::Image>().sprite = std::move(sprite);
            engine::Bitmap shot = eng.capture();
            eng.destroy(o);
            eng.step(1.0 / 60);
            return shot;
        };
        const int w = Zarnel::ui::px(c.size.x), h = Zarnel::ui::px(c.size.y);
        engine::Bitmap whole = shoot(eng.textures().makeSprite(
            Zarnel::art::roundedRect(w, h, c.radius * k, fill, border, std::max(1.f, 3 * k))));
        auto sliced = Zarnel::ui::roundedSprite("test", c.size, c.radius, fill, border, 3);
        EXPECT_LE(sliced->width * sliced->height, w * h) << "the picture kept is no larger";
        EXPECT_LE(maxDiff(whole, shoot(sliced)), c.tolerance);
    }
}
