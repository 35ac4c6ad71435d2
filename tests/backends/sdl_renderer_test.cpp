// The off-screen SDL renderer, checked by reading its pixels back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderer.h"

using namespace engine;
using engine::sdl::RendererOptions;
using engine::sdl::SdlRenderer;

namespace {

Bitmap solid(int w, int h, Rgba8 c) {
    return Bitmap(w, h, c);
}

// Colour and alpha vary over the texture, so blending and tinting both show.
Bitmap gradient(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.at(x, y) = Rgba8{uint8_t(40 + x * 200 / w), uint8_t(220 - y * 180 / h),
                               uint8_t((x * 7 + y * 13) % 256), uint8_t(x * 255 / (w - 1))};
    return b;
}

std::string str(Rgba8 p) {
    return fmt::format("({},{},{})", int(p.r), int(p.g), int(p.b));
}

int maxDiff(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

DrawQuad quad(TextureId t, RectF r, Color c = Color::white(), float rot = 0) {
    return DrawQuad{t, r, c, rot};
}

}  // namespace

struct PixelCase {
    const char* name;
    DrawQuad quad;  // texture 1 is a white 8x8 texture, 2 a 50%-transparent white one
    int x, y;
    Rgba8 expected;
};

TEST(SdlRenderer, DrawsQuadsAtTheirPixels) {
    const Color bg = Color::rgb(0x204060);
    const std::vector<PixelCase> cases = {
        {"opaque fill inside",
         quad(0, {10, 10, 20, 20}, Color::rgb(0xFF0000)),
         15,
         15,
         {255, 0, 0, 255}},
        {"opaque fill, last column inside",
         quad(0, {10, 10, 20, 20}, Color::rgb(0xFF0000)),
         29,
         29,
         {255, 0, 0, 255}},
        {"opaque fill, first column outside",
         quad(0, {10, 10, 20, 20}, Color::rgb(0xFF0000)),
         30,
         15,
         {32, 64, 96, 255}},
        {"half-transparent fill blends",
         quad(0, {0, 0, 64, 64}, Color::rgb(0xFFFFFF, 0.5f)),
         5,
         5,
         {143, 159, 175, 255}},
        {"texture tinted green",
         quad(1, {40, 40, 8, 8}, Color::rgb(0x00FF00)),
         44,
         44,
         {0, 255, 0, 255}},
        {"texture tinted, outside",
         quad(1, {40, 40, 8, 8}, Color::rgb(0x00FF00)),
         39,
         44,
         {32, 64, 96, 255}},
        {"texture scaled up",
         quad(1, {0, 0, 32, 32}, Color::rgb(0xFF00FF)),
         31,
         31,
         {255, 0, 255, 255}},
        {"texture alpha tint",
         quad(1, {0, 0, 8, 8}, Color::rgb(0xFFFFFF, 0.5f)),
         3,
         3,
         {143, 159, 175, 255}},
        {"transparent texels blend",
         quad(2, {0, 0, 8, 8}, Color::rgb(0xFFFFFF)),
         3,
         3,
         {143, 159, 175, 255}},
        {"zero alpha draws nothing",
         quad(1, {0, 0, 8, 8}, Color::rgb(0xFF0000, 0)),
         3,
         3,
         {32, 64, 96, 255}},
        {"unknown texture draws nothing", quad(99, {0, 0, 8, 8}), 3, 3, {32, 64, 96, 255}},
    };
    for (bool preTint : {true, false}) {
        for (const PixelCase& c : cases) {
            SdlRenderer r(64, 64, RendererOptions{preTint, false, false});
            ASSERT_EQ(r.createTexture(solid(8, 8, {255, 255, 255, 255})), 1u);
            ASSERT_EQ(r.createTexture(solid(8, 8, {255, 255, 255, 128})), 2u);
            r.draw(DrawList{bg, {c.quad}});
            Bitmap px = r.readPixels();
            ASSERT_EQ(px.width, 64);
            ASSERT_EQ(px.height, 64);
            Rgba8 got = px.at(c.x, c.y);
            EXPECT_LE(maxDiff(got, c.expected), 1)
                << c.name << (preTint ? " (pre-tinted)" : " (colour modulation)") << ": got "
                << str(got) << ", want " << str(c.expected);
            EXPECT_EQ(got.a, 255) << c.name << ": captures are opaque";
        }
    }
}

TEST(SdlRenderer, RotatesClockwiseAboutTheCentre) {
    SdlRenderer r(64, 64);
    TextureId bar = r.createTexture(solid(40, 6, {255, 255, 255, 255}));
    auto white = [](const Bitmap& px, int x, int y) { return px.at(x, y).r > 200; };

    r.draw(DrawList{{0, 0, 0, 1}, {quad(bar, {12, 29, 40, 6})}});
    Bitmap px = r.readPixels();
    EXPECT_TRUE(white(px, 16, 32)) << "unrotated bar is horizontal";
    EXPECT_FALSE(white(px, 32, 16));

    for (TextureId t : {bar, TextureId(0)}) {
        r.draw(DrawList{{0, 0, 0, 1}, {quad(t, {12, 29, 40, 6}, Color::white(), 90)}});
        px = r.readPixels();
        const char* what = t ? "texture" : "solid fill";
        EXPECT_TRUE(white(px, 32, 16)) << what << ": a quarter turn makes the bar vertical";
        EXPECT_TRUE(white(px, 32, 47)) << what;
        EXPECT_FALSE(white(px, 16, 32)) << what;
    }

    // Clockwise: the top-left texel ends at the top-right.
    Bitmap corner(20, 20, {0, 0, 0, 255});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) corner.at(x, y) = {255, 255, 255, 255};
    TextureId c = r.createTexture(corner);
    r.draw(DrawList{{0, 0, 0, 1}, {quad(c, {22, 22, 20, 20}, Color::white(), 90)}});
    px = r.readPixels();
    EXPECT_TRUE(white(px, 39, 24)) << "the top-left corner should turn to the top-right";
    EXPECT_FALSE(white(px, 24, 24));
    EXPECT_FALSE(white(px, 24, 39)) << "that would be an anticlockwise turn";
}

// Pre-tinted copies must look like SDL's own per-draw colour modulation.
TEST(SdlRenderer, TintCacheMatchesColourModulation) {
    const std::vector<Color> tints = {Color::rgb(0xFF4010), Color::rgb(0x20C0FF, 0.6f),
                                      Color::rgb(0x808080), Color::rgb(0x000000),
                                      Color::rgb(0xFFFFFF, 0.3f)};
    SdlRenderer cached(96, 48, RendererOptions{true, false, false});
    SdlRenderer modulated(96, 48, RendererOptions{false, false, false});
    TextureId a = cached.createTexture(gradient(40, 40));
    TextureId b = modulated.createTexture(gradient(40, 40));
    ASSERT_EQ(a, b);
    for (const Color& tint : tints) {
        DrawList list{Color::rgb(0x3050A0),
                      {quad(0, {0, 0, 96, 24}, Color::rgb(0xE0E040)), quad(a, {4, 4, 40, 40}, tint),
                       quad(a, {50, 2, 40, 40}, tint)}};
        cached.draw(list);
        modulated.draw(list);
        Bitmap x = cached.readPixels(), y = modulated.readPixels();
        int worst = 0, wx = 0, wy = 0;
        for (int j = 0; j < x.height; ++j)
            for (int i = 0; i < x.width; ++i)
                if (int d = maxDiff(x.at(i, j), y.at(i, j)); d > worst) {
                    worst = d;
                    wx = i;
                    wy = j;
                }
        // SDL's blitters round blends slightly differently per path.
        EXPECT_LE(worst, 2) << "tint " << tint.r << "," << tint.g << "," << tint.b << "," << tint.a
                            << " differs at " << wx << "," << wy << ": " << str(x.at(wx, wy))
                            << " vs " << str(y.at(wx, wy));
    }
    EXPECT_GT(cached.variantCount(), 0u) << "tinted draws should come from cached copies";
    EXPECT_EQ(modulated.variantCount(), 0u);
}

// Redrawing only part of the frame (the cached layer, the changed regions)
// must never leave a stale pixel: each way must match drawing everything.
TEST(SdlRenderer, PartialRedrawsGiveTheSamePixelsAsDrawingEverything) {
    struct Way {
        const char* name;
        RendererOptions options;
    };
    const std::vector<Way> ways = {{"layer", {true, true, false}},
                                   {"changed regions", {true, false, true}},
                                   {"layer and changed regions", {true, true, true}}};
    struct Frame {
        const char* name;
        std::function<void(DrawList&)> change;
        bool destroyTextureOne = false;
    };
    const std::vector<Frame> frames = {
        {"first frame", [](DrawList&) {}},
        {"same list again", [](DrawList&) {}},
        {"last quad moves", [](DrawList& l) { l.quads.back().dst.x += 7; }},
        {"last quad moves again", [](DrawList& l) { l.quads.back().dst.x += 7.4f; }},
        {"a quad in the middle changes tint",
         [](DrawList& l) { l.quads[2].tint = Color::rgb(0x00FFFF); }},
        {"a quad under others moves", [](DrawList& l) { l.quads[1].dst.y += 3; }},
        {"a quad turns", [](DrawList& l) { l.quads[4].rotation = 30; }},
        {"it turns further", [](DrawList& l) { l.quads[4].rotation = 75; }},
        {"a translucent fill shrinks", [](DrawList& l) { l.quads[3].dst.h -= 11; }},
        {"a quad is appended",
         [](DrawList& l) {
             l.quads.push_back(quad(0, {60, 60, 10, 10}, Color::rgb(0xFFFF00)));
         }},
        {"a quad in the middle is removed",
         [](DrawList& l) { l.quads.erase(l.quads.begin() + 2); }},
        {"the background changes", [](DrawList& l) { l.quads[0].dst.w = 70; }},
        {"quads are removed", [](DrawList& l) { l.quads.resize(2); }},
        {"clear colour changes", [](DrawList& l) { l.clear = Color::rgb(0x600000); }},
        {"a texture on screen is destroyed", [](DrawList&) {}, true},
        {"unchanged after that", [](DrawList&) {}},
    };
    for (const Way& way : ways) {
        SdlRenderer partial(80, 80, way.options);
        SdlRenderer direct(80, 80, RendererOptions{true, false, false});
        std::vector<TextureId> ids;
        for (SdlRenderer* r : {&partial, &direct}) {
            ids = {r->createTexture(gradient(30, 30)),
                   r->createTexture(solid(10, 10, {200, 30, 30, 255})),
                   r->createTexture(solid(12, 12, {30, 200, 30, 160}))};
        }
        DrawList list{
            Color::rgb(0x101830),
            {quad(ids[0], {0, 0, 80, 80}), quad(ids[1], {10, 10, 10, 10}),
             quad(ids[1], {30, 10, 10, 10}), quad(0, {0, 40, 80, 40}, Color::rgb(0x000000, 0.4f)),
             quad(ids[2], {20, 50, 12, 12}), quad(ids[2], {50, 20, 8, 8}, Color::rgb(0xFF8080))}};
        for (const Frame& f : frames) {
            f.change(list);
            if (f.destroyTextureOne) {
                partial.destroyTexture(ids[1]);
                direct.destroyTexture(ids[1]);
            }
            partial.draw(list);
            direct.draw(list);
            Bitmap a = partial.readPixels(), b = direct.readPixels();
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            size_t bad = 0;
            for (size_t i = 0; i < a.pixels.size(); ++i) bad += a.pixels[i] == b.pixels[i] ? 0 : 1;
            EXPECT_EQ(bad, 0u) << way.name << ", " << f.name << ": the frame differs in " << bad
                               << " pixels";
        }
    }
}

TEST(SdlRenderer, ReportsItsOutputSize) {
    auto r = sdl::makeOffscreenRenderer(108, 192);
    EXPECT_EQ(r->outputWidth(), 108);
    EXPECT_EQ(r->outputHeight(), 192);
    EXPECT_EQ(r->createTexture(Bitmap{}), 0u) << "an empty bitmap makes no texture";
    r->draw(DrawList{Color::rgb(0x102030), {}});
    Bitmap px = r->readPixels();
    EXPECT_EQ(px.width, 108);
    EXPECT_EQ(px.height, 192);
    EXPECT_EQ(px.at(107, 191), (Rgba8{16, 32, 48, 255}));
}
