// The off-screen SDL renderer, checked by reading its pixels back.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/render/PictureCache.h"
#include "engine/gfx/Damage.h"

using namespace engine;
using engine::sdl::RendererOptions;
using engine::sdl::SdlRenderer;

namespace {

// Alpha is straight, not premultiplied: {255, 255, 255, 128} means white at half strength.
Bitmap solid(int w, int h, Rgba8 c) {
    return Bitmap(w, h, c);
}

// Colour and alpha vary over the texture, so blending and tinting both show.
Bitmap gradient(int w, int h) {
    // Needs a width of at least 2, because alpha divides by w - 1. It runs from 0 in the first
    // column to 255 in the last, so one texture holds clear, translucent and opaque texels.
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

// The largest difference in a single colour channel. Alpha is left out, so a caller that cares
// about it has to check it separately. The channels are promoted to int before the subtraction, so
// it cannot wrap.
int maxDiff(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Texture 0 stands for a solid fill in the tint colour, and the rotation is in degrees, clockwise.
DrawQuad quad(TextureId t, RectF r, Color c = Color::white(), float rot = 0) {
    return DrawQuad{t, r, c, rot};
}

}  // namespace

// One quad drawn alone on the background, and the colour wanted at a single pixel. Textures are
// named by the ids the test gets from creating them in a fixed order.
struct PixelCase {
    const char* name;
    DrawQuad quad;  // texture 1 is a white 8x8 texture, 2 a 50%-transparent white one
    int x, y;
    Rgba8 expected;
};

TEST(SdlRenderer, DrawsQuadsAtTheirPixels) {
    const Color bg = Color::rgb(0x204060);
    // A rectangle at 10 with size 20 covers pixels 10 to 29, hence the checks at 29 and 30.
    // Half-strength white over 0x204060 = (32, 64, 96) gives 32 * 0.5 + 127.5 = 143.5 in red, and
    // in the same way 159.5 and 175.5.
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
    // Tints can be applied ahead of time to a kept copy or by SDL at each draw, and the same table
    // has to hold for both.
    for (bool preTint : {true, false}) {
        for (const PixelCase& c : cases) {
            // A new renderer for each case keeps pictures and regions of an earlier case out of
            // the result. It also restarts the ids, which the cases rely on being 1 and 2.
            SdlRenderer r(64, 64, RendererOptions{preTint, false, false});
            ASSERT_EQ(r.createTexture(solid(8, 8, {255, 255, 255, 255})), 1u);
            ASSERT_EQ(r.createTexture(solid(8, 8, {255, 255, 255, 128})), 2u);
            r.draw(DrawList{bg, {c.quad}});
            Bitmap px = r.readPixels();
            ASSERT_EQ(px.width, 64);
            ASSERT_EQ(px.height, 64);
            Rgba8 got = px.at(c.x, c.y);
            // One step of tolerance, since exact halves such as 143.5 may round either way.
            EXPECT_LE(maxDiff(got, c.expected), 1)
                << c.name << (preTint ? " (pre-tinted)" : " (colour modulation)") << ": got "
                << str(got) << ", want " << str(c.expected);
            EXPECT_EQ(got.a, 255) << c.name << ": captures are opaque";
        }
    }
}

// The bar covers x 12 to 51 and y 29 to 34, so its centre is (32, 32). After a quarter turn it
// covers x 29 to 34 and y 12 to 51: (32, 16) and (32, 47) become white and (16, 32) turns black.
TEST(SdlRenderer, RotatesClockwiseAboutTheCentre) {
    SdlRenderer r(64, 64);
    TextureId bar = r.createTexture(solid(40, 6, {255, 255, 255, 255}));
    // A threshold instead of an exact match, because turning a picture may soften its edges.
    auto white = [](const Bitmap& px, int x, int y) { return px.at(x, y).r > 200; };

    r.draw(DrawList{{0, 0, 0, 1}, {quad(bar, {12, 29, 40, 6})}});
    Bitmap px = r.readPixels();
    EXPECT_TRUE(white(px, 16, 32)) << "unrotated bar is horizontal";
    EXPECT_FALSE(white(px, 32, 16));

    // Solid fills are turned as well as textures, so the same checks run with texture id 0.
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
    // The bar looks the same after a turn either way, so direction needs a picture with one marked
    // corner.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) corner.at(x, y) = {255, 255, 255, 255};
    TextureId c = r.createTexture(corner);
    // The quad covers 22 to 41 each way, with the white patch at 22 to 26. Turned clockwise, the
    // patch lands at x 37 to 41 and y 22 to 26, which contains (39, 24).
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
    // The two renderers differ only in the first option, so a difference in their pixels comes
    // from the way of tinting.
    SdlRenderer cached(96, 48, RendererOptions{true, false, false});
    SdlRenderer modulated(96, 48, RendererOptions{false, false, false});
    TextureId a = cached.createTexture(gradient(40, 40));
    TextureId b = modulated.createTexture(gradient(40, 40));
    // Equal ids let one draw list serve both renderers.
    ASSERT_EQ(a, b);
    for (const Color& tint : tints) {
        // The yellow band fills the upper 24 rows, so both tinted gradients are blended over two
        // backgrounds: the band, and the clear colour below it.
        DrawList list{Color::rgb(0x3050A0),
                      {quad(0, {0, 0, 96, 24}, Color::rgb(0xE0E040)), quad(a, {4, 4, 40, 40}, tint),
                       quad(a, {50, 2, 40, 40}, tint)}};
        cached.draw(list);
        modulated.draw(list);
        Bitmap x = cached.readPixels(), y = modulated.readPixels();
        int worst = 0, wx = 0, wy = 0;
        // Keeps the place of the worst pixel as well as its difference, so that a failure can name
        // the spot and both colours.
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
    // Without this check the comparison would also pass if the cached renderer had made no copies
    // and tinted both times in the same way.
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
    // One step of a sequence. Each change works on the list the step before left behind, so the
    // indexes in a step depend on the steps above it, and moving or adding one can shift them.
    struct Frame {
        const char* name;
        std::function<void(DrawList&)> change;
        bool destroyTextureOne = false;
    };
    // The list starts with six quads. Appending makes seven, the removal six, the insertion eight,
    // the next removal seven, and resize leaves two. The second of those still uses ids[1], so
    // destroying that texture changes what is on screen.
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
        {"quads are inserted in the middle",
         [](DrawList& l) {
             // The insertion moves every quad from index 2 on by two places without changing it. A
             // comparison strictly by index would take them all for changed; the pixels have to
             // come out right however the lists are matched.
             l.quads.insert(l.quads.begin() + 2,
                            {quad(0, {5, 5, 6, 6}, Color::rgb(0x00FF00)),
                             quad(0, {60, 30, 9, 9}, Color::rgb(0xFF00FF, 0.5f))});
         }},
        {"one goes while another moves",
         [](DrawList& l) {
             // Index 3 holds the half-transparent fill inserted in the step before. The last quad
             // is the yellow fill appended earlier, so a removal and a move fall into one frame.
             l.quads.erase(l.quads.begin() + 3);
             l.quads.back().dst.y += 5;
         }},
        {"the background changes", [](DrawList& l) { l.quads[0].dst.w = 70; }},
        {"quads are removed", [](DrawList& l) { l.quads.resize(2); }},
        {"clear colour changes", [](DrawList& l) { l.clear = Color::rgb(0x600000); }},
        {"a texture on screen is destroyed", [](DrawList&) {}, true},
        {"unchanged after that", [](DrawList&) {}},
    };
    for (const Way& way : ways) {
        SdlRenderer partial(80, 80, way.options);
        // Keeps neither a layer nor changed regions, so it draws the whole list every time.
        // Pre-tinting stays on as in the other renderer, or the rounding of tints would break the
        // exact comparison.
        SdlRenderer direct(80, 80, RendererOptions{true, false, false});
        std::vector<TextureId> ids;
        // Both renderers start empty and create the same textures in the same order, so they hand
        // out the same ids. The ids kept from the second pass are therefore valid in the first
        // renderer too.
        for (SdlRenderer* r : {&partial, &direct}) {
            ids = {r->createTexture(gradient(30, 30)),
                   r->createTexture(solid(10, 10, {200, 30, 30, 255})),
                   r->createTexture(solid(12, 12, {30, 200, 30, 160}))};
        }
        // The quads overlap, some of them translucent, so redrawing a region has to blend all the
        // quads that touch it again, in list order.
        DrawList list{
            Color::rgb(0x101830),
            {quad(ids[0], {0, 0, 80, 80}), quad(ids[1], {10, 10, 10, 10}),
             quad(ids[1], {30, 10, 10, 10}), quad(0, {0, 40, 80, 40}, Color::rgb(0x000000, 0.4f)),
             quad(ids[2], {20, 50, 12, 12}), quad(ids[2], {50, 20, 8, 8}, Color::rgb(0xFF8080))}};
        // The renderers live through all the frames, because a stale pixel can only come from
        // something kept from an earlier one.
        for (const Frame& f : frames) {
            f.change(list);
            if (f.destroyTextureOne) {
                // Destroyed in both, so that the quads still naming this id are treated alike on
                // both sides.
                partial.destroyTexture(ids[1]);
                direct.destroyTexture(ids[1]);
            }
            partial.draw(list);
            direct.draw(list);
            Bitmap a = partial.readPixels(), b = direct.readPixels();
            // An assertion, since the loop below reads both pictures by the index of the first.
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            size_t bad = 0;
            // No tolerance here: both sides should run the same blends, so a single differing
            // pixel is a failure.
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
    // The 0 returned is also the id of a solid fill, so no real texture can ever have it.
    EXPECT_EQ(r->createTexture(Bitmap{}), 0u) << "an empty bitmap makes no texture";
    r->draw(DrawList{Color::rgb(0x102030), {}});
    Bitmap px = r->readPixels();
    EXPECT_EQ(px.width, 108);
    EXPECT_EQ(px.height, 192);
    // The last pixel of the output. With no quads in the list it must hold the clear colour,
    // 0x102030 = (16, 32, 48), up to the far corner.
    EXPECT_EQ(px.at(107, 191), (Rgba8{16, 32, 48, 255}));
}

namespace {

// A texture with a one-pixel red border around white.
Bitmap bordered(int size) {
    // Each pass of the loop paints one pixel on each of the four sides; the corners are painted
    // twice, in the same red.
    Bitmap b(size, size, {255, 255, 255, 255});
    for (int i = 0; i < size; ++i)
        b.at(i, 0) = b.at(i, size - 1) = b.at(0, i) = b.at(size - 1, i) = {255, 0, 0, 255};
    return b;
}

// The texel at (0, 0) is black, and neighbours across and down always differ.
Bitmap checker(int size) {
    Bitmap b(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            b.at(x, y) = (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255};
    return b;
}

}  // namespace

// Blending is premultiplied: a transparent texel's colour never shows, and a
// tint's colour and alpha multiply what the texture has.
TEST(SdlRenderer, BlendsPremultipliedAtEdgesAndUnderTints) {
    struct Case {
        const char* name;
        Color clear;
        DrawQuad quad;  // 1: transparent red | white (2 x 1), 2: white, 3: 50% white,
                        // 4: white with a red border (10 x 10)
        int x, y;
        Rgba8 expected;
        int tolerance;
    };
    // The clear colour of most cases is (32, 64, 96), the background that the expected blends are
    // worked out from.
    const Color black = Color::rgb(0), blue = Color::rgb(0x204060);
    // In the first case the texel centres lie at x = 10 and x = 30, so the centre of pixel 20, at
    // 20.5, takes 0.525 of the white texel: 0.525 * 255 = 134 in every channel. For the two
    // alphas, 0.5 * 128 / 255 is about 0.25, so green becomes 64 * 0.75 + 255 * 0.25 = 112. The
    // bordered picture drawn 11 wide at 20 ends at pixel 30, and drawn 9 wide at pixel 28; with a
    // tolerance of 0 its border may be neither blurred nor lost.
    const std::vector<Case> cases = {
        {"stretched: the transparent texel's red does not bleed",
         black,
         quad(1, {0, 0, 40, 20}),
         20,
         10,
         {134, 134, 134, 255},
         3},
        {"turned: the same",
         black,
         quad(1, {0, 0, 40, 20}, Color::white(), 90),
         20,
         10,
         {128, 128, 128, 255},
         4},
        {"colour tint with alpha",
         blue,
         quad(2, {0, 0, 8, 8}, Color::rgb(0xFF0000, 0.5f)),
         3,
         3,
         {144, 32, 48, 255},
         2},
        {"tint alpha times texel alpha",
         blue,
         quad(3, {0, 0, 8, 8}, Color::rgb(0x00FF00, 0.5f)),
         3,
         3,
         {24, 112, 72, 255},
         2},
        {"a pixel wider: the right edge stays",
         blue,
         quad(4, {20, 20, 11, 11}),
         30,
         25,
         {255, 0, 0, 255},
         0},
        {"a pixel wider: the left edge stays",
         blue,
         quad(4, {20, 20, 11, 11}),
         20,
         25,
         {255, 0, 0, 255},
         0},
        {"a pixel wider: inside stays white",
         blue,
         quad(4, {20, 20, 11, 11}),
         29,
         29,
         {255, 255, 255, 255},
         0},
        {"a pixel narrower: the bottom edge stays",
         blue,
         quad(4, {20, 20, 9, 9}),
         24,
         28,
         {255, 0, 0, 255},
         0},
        {"a pixel narrower: nothing past it",
         blue,
         quad(4, {20, 20, 9, 9}),
         24,
         29,
         {32, 64, 96, 255},
         0},
        {"an opaque fill past the top left corner",
         blue,
         quad(0, {-10, -10, 30, 30}, Color::rgb(0xFF0000)),
         0,
         0,
         {255, 0, 0, 255},
         0},
        {"an opaque fill past the bottom right corner",
         blue,
         quad(0, {40, 40, 30, 30}, Color::rgb(0xFF0000)),
         47,
         47,
         {255, 0, 0, 255},
         0},
        {"a texture past the edges",
         blue,
         quad(2, {-4, 40, 60, 12}),
         47,
         47,
         {255, 255, 255, 255},
         0},
    };
    for (bool keep : {true, false}) {
        // One renderer serves all the cases of a pass, so pictures kept for one case are still
        // around when the next is drawn.
        SdlRenderer r(48, 48, RendererOptions{keep, false, false});
        Bitmap edge(2, 1);
        // Red with alpha 0. Interpolating colour and alpha separately would let this red show
        // between the two texels; multiplying the colour by its alpha first makes it zero.
        edge.at(0, 0) = {255, 0, 0, 0};
        edge.at(1, 0) = {255, 255, 255, 255};
        // The cases name their textures by number, so the order of creation has to give 1 to 4.
        ASSERT_EQ(r.createTexture(edge), 1u);
        ASSERT_EQ(r.createTexture(solid(8, 8, {255, 255, 255, 255})), 2u);
        ASSERT_EQ(r.createTexture(solid(8, 8, {255, 255, 255, 128})), 3u);
        ASSERT_EQ(r.createTexture(bordered(10)), 4u);
        for (const Case& c : cases) {
            r.draw(DrawList{c.clear, {c.quad}});
            Rgba8 got = r.readPixels().at(c.x, c.y);
            EXPECT_LE(maxDiff(got, c.expected), c.tolerance)
                << c.name << (keep ? "" : " (nothing kept)") << ": got " << str(got) << ", want "
                << str(c.expected);
        }
    }
}

// A quad drawn at a third of its size takes every texel into account: a
// fine checkerboard comes out grey, not as a pattern of black and white.
TEST(SdlRenderer, DrawsMuchSmallerWithoutAliasing) {
    SdlRenderer r(32, 32);
    // At 63 texels over 21 pixels, each pixel covers 3 x 3 texels, of which four or five are
    // white. A true average is thus about 113 or 142, and the limits of 90 and 165 leave room for
    // the filter's weights.
    TextureId t = r.createTexture(checker(63));
    r.draw(DrawList{Color::rgb(0), {quad(t, {4, 4, 21, 21})}});
    Bitmap px = r.readPixels();
    int lo = 255, hi = 0;
    // The quad covers pixels 4 to 24. Staying two pixels inside keeps its edges, which may mix
    // with the black background, out of the measurement.
    for (int y = 6; y < 23; ++y)
        for (int x = 6; x < 23; ++x) {
            lo = std::min<int>(lo, px.at(x, y).g);
            hi = std::max<int>(hi, px.at(x, y).g);
        }
    EXPECT_GE(lo, 90) << "dark pixels: texels were skipped instead of averaged";
    EXPECT_LE(hi, 165) << "bright pixels: texels were skipped instead of averaged";
}

// Everything a turned quad changes lies inside the bounds the damage
// regions use, or a moving turned quad would leave pixels behind.
TEST(SdlRenderer, TurnedQuadsStayInsideTheirDamageBounds) {
    // Quarter turns, slanted angles, a negative one and one just short of a full turn, each
    // applied to thin, square and tall rectangles, some at fractional positions.
    const std::vector<float> angles = {7, 30, 45, 90, 135, 200, -60, 359.5f};
    const std::vector<RectF> rects = {{20.3f, 40.7f, 50, 3},
                                      {30, 30, 25, 25},
                                      {41.5f, 12, 7, 61},
                                      {70, 75, 50, 9}};  // past the edges
    // Layer and changed regions are off, so the drawing is not itself cut to the bounds being
    // tested.
    SdlRenderer r(96, 96, RendererOptions{true, false, false});
    TextureId white = r.createTexture(solid(16, 16, {255, 255, 255, 255}));
    for (TextureId t : {white, TextureId(0)})
        for (const RectF& rect : rects)
            for (float angle : angles) {
                DrawQuad q = quad(t, rect, Color::white(), angle);
                r.draw(DrawList{Color::rgb(0), {q}});
                Bitmap px = r.readPixels();
                // The bounds are half open: x runs from b.x up to but not including b.x + b.w, and
                // y likewise.
                const IntRect b = quadBounds(q);
                int outside = 0, inside = 0;
                for (int y = 0; y < px.height; ++y)
                    for (int x = 0; x < px.width; ++x) {
                        // White on black: a red value above zero marks a touched pixel, so even
                        // the faintest smoothed edge has to lie inside the bounds.
                        if (px.at(x, y).r == 0) continue;
                        bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
                        (in ? inside : outside)++;
                    }
                // A quad that drew nothing would have no pixel outside its bounds either and would
                // pass unnoticed.
                EXPECT_GT(inside, 0) << "nothing drawn";
                EXPECT_EQ(outside, 0) << (t ? "texture" : "fill") << " at " << rect.x << ","
                                      << rect.y << " " << rect.w << "x" << rect.h << " turned "
                                      << angle << ": pixels outside the damage bounds";
            }
}

// Quads stacked on one rectangle (a gem's shadow, body and gloss) are blended
// as one merged picture; redrawing regions must give exactly the pixels of
// drawing everything, also while they change and when the kept pictures are
// evicted all the time by a tiny budget.
TEST(SdlRenderer, StacksAndEvictedPicturesRedrawExactly) {
    // Each way brings its own reference. The two option sets agree in whether pictures are kept
    // and in the budget, and differ only in the partial redrawing, so exact equality can be asked
    // for.
    struct Way {
        const char* name;
        RendererOptions partial, whole;
    };
    const std::vector<Way> ways = {
        {"changed regions", {true, true, true}, {true, false, false}},
        {"layer", {true, true, false}, {true, false, false}},
        {"changed regions, pictures evicted", {true, true, true, 1, 1}, {true, false, false, 1, 1}},
        {"nothing kept", {false, true, true}, {false, false, false}},
    };
    struct Frame {
        const char* name;
        std::function<void(DrawList&)> change;
        bool destroyShadow = false;
    };
    // Quads 1 to 3 form the first stack, 4 and 5 the second, and 6 is the label. The steps add up
    // as they go: the stack that fades is already moved, recoloured, stretched and turned.
    const std::vector<Frame> frames = {
        {"first frame", [](DrawList&) {}},
        {"a stack moves a pixel",
         [](DrawList& l) {
             // All three quads move together, so they still share one rectangle and remain a
             // stack.
             for (int i = 1; i <= 3; ++i) l.quads[size_t(i)].dst.x += 1;
         }},
        {"its body changes colour", [](DrawList& l) { l.quads[2].tint = Color::rgb(0x30FF60); }},
        {"it stretches",
         [](DrawList& l) {
             // From 30 x 30 to 34 x 22, so the stack is stretched one way and squeezed the other.
             for (int i = 1; i <= 3; ++i) l.quads[size_t(i)].dst = {8, 12, 34, 22};
         }},
        {"it turns",
         [](DrawList& l) {
             for (int i = 1; i <= 3; ++i) l.quads[size_t(i)].rotation = 20;
         }},
        {"it fades",
         [](DrawList& l) {
             for (int i = 1; i <= 3; ++i) l.quads[size_t(i)].tint.a = 0.5f;
         }},
        {"its gloss leaves it", [](DrawList& l) { l.quads[3].dst.y += 9; }},
        {"the other stack shrinks far",
         [](DrawList& l) {
             // From 30 pixels to 9, less than a third of the size, which brings in the drawing of
             // much smaller pictures.
             for (int i = 4; i <= 5; ++i) l.quads[size_t(i)].dst = {50, 50, 9, 9};
         }},
        {"a tinted label changes colour",
         [](DrawList& l) { l.quads.back().tint = Color::rgb(0xFFE080, 0.8f); }},
        {"the shadow's texture is destroyed", [](DrawList&) {}, true},
        {"unchanged after that", [](DrawList&) {}},
    };
    for (const Way& way : ways) {
        SdlRenderer partial(80, 80, way.partial);
        SdlRenderer whole(80, 80, way.whole);
        std::vector<TextureId> ids;
        for (SdlRenderer* r : {&partial, &whole})
            ids = {r->createTexture(gradient(40, 40)), r->createTexture(gradient(30, 30)),
                   r->createTexture(solid(30, 30, {240, 240, 240, 200})),
                   r->createTexture(solid(30, 30, {255, 255, 255, 90})),
                   r->createTexture(gradient(24, 8))};
        DrawList list{
            Color::rgb(0x101830),
            {quad(0, {0, 0, 80, 80}, Color::rgb(0x203050)), quad(ids[1], {10, 10, 30, 30}),
             quad(ids[2], {10, 10, 30, 30}, Color::rgb(0xE04040)), quad(ids[3], {10, 10, 30, 30}),
             quad(ids[1], {40, 40, 30, 30}), quad(ids[2], {40, 40, 30, 30}, Color::rgb(0x4040E0)),
             quad(ids[4], {4, 66, 24, 8}, Color::rgb(0xFFFFFF, 0.9f))}};
        for (const Frame& f : frames) {
            f.change(list);
            if (f.destroyShadow) {
                // Quad 1 and quad 4 both show this texture, so each stack loses its lowest layer
                // at once.
                partial.destroyTexture(ids[1]);
                whole.destroyTexture(ids[1]);
            }
            partial.draw(list);
            whole.draw(list);
            Bitmap a = partial.readPixels(), b = whole.readPixels();
            size_t bad = 0;
            // Counts every pixel that differs at all. Merged stacks are rounded in their own way,
            // but both renderers merge alike, so no tolerance is needed.
            for (size_t i = 0; i < a.pixels.size(); ++i) bad += a.pixels[i] == b.pixels[i] ? 0 : 1;
            EXPECT_EQ(bad, 0u) << way.name << ", " << f.name << ": the frame differs in " << bad
                               << " pixels";
        }
    }
}

// A merged stack looks like its quads drawn one over the other, in every
// colour it is drawn in; a fading stack is drawn layer by layer.
TEST(SdlRenderer, MergedStacksLookLikeTheirLayers) {
    struct Case {
        const char* name;
        RectF at;
        Color body;
        float alpha;
    };
    // The cases run on the same two renderers, so the second one checks that a picture merged in
    // the first colour is not used again for another.
    const std::vector<Case> cases = {
        {"at its size", {10, 10, 40, 40}, Color::rgb(0xE0A020), 1},
        {"in another colour", {10, 10, 40, 40}, Color::rgb(0x20A0E0), 1},
        {"stretched", {8, 12, 47, 33}, Color::rgb(0x20A0E0), 1},
        {"fading", {10, 10, 40, 40}, Color::rgb(0x20A0E0), 0.5f},
    };
    SdlRenderer merged(64, 64);
    // Only merging is switched off; the other options keep their defaults, as in the renderer it
    // is compared with.
    SdlRenderer layered(64, 64, RendererOptions{.mergeStacks = false});
    std::vector<TextureId> ids;
    for (SdlRenderer* r : {&merged, &layered})
        ids = {r->createTexture(solid(40, 40, {0, 0, 0, 70})), r->createTexture(gradient(40, 40)),
               r->createTexture(solid(40, 40, {255, 255, 255, 40}))};
    for (const Case& c : cases) {
        // The alpha goes to all three layers alike, as when a whole gem fades.
        Color white = Color::white().withAlpha(c.alpha), body = c.body.withAlpha(c.alpha);
        DrawList list{
            Color::rgb(0x3050A0),
            {quad(ids[0], c.at, white), quad(ids[1], c.at, body), quad(ids[2], c.at, white)}};
        merged.draw(list);
        layered.draw(list);
        Bitmap a = merged.readPixels(), b = layered.readPixels();
        int worst = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            worst = std::max(worst, maxDiff(a.pixels[i], b.pixels[i]));
        // Merging blends the layers with each other before the background, which rounds at other
        // points than drawing them one by one. That is worth a few steps out of 255.
        EXPECT_LE(worst, 3) << c.name << ": the merged stack differs from its layers";
    }
    // Merged pictures count as variants too. Without this check the test would also pass if no
    // stack had been merged at all.
    EXPECT_GT(merged.variantCount(), layered.variantCount()) << "stacks should be merged";
}

// Kept pictures are bounded by count and bytes, least recently used first,
// and what the screen no longer shows goes at the next sweep.
TEST(PictureCache, KeepsWithinItsBoundsAndDropsWhatIsNotShown) {
    using sdl::render::PictureCache;
    using sdl::render::PictureKey;
    // A key for a picture made from a single texture; the other fields keep their defaults.
    auto key = [](TextureId id) {
        PictureKey k;
        k.ids[0] = id;
        k.layers = 1;
        return k;
    };
    auto picture = [] { return sdl::render::makeImage(PIXMAN_a8r8g8b8, 16, 16); };  // 1 KiB
    // The limits are bytes, then count. 4096 bytes would hold four of these pictures, so here the
    // count of 3 is reached first.
    PictureCache cache({4096, 3});
    for (TextureId id = 1; id <= 3; ++id) cache.add(key(id), picture());
    // A lookup counts as a use. Picture 1 becomes the newest and picture 2 the oldest, so adding a
    // fourth pushes out 2.
    cache.find(key(1));
    cache.add(key(4), picture());
    EXPECT_EQ(cache.count(), 3u) << "the count bound";
    EXPECT_EQ(cache.find(key(2)), nullptr) << "the least recently used goes first";
    EXPECT_NE(cache.find(key(1)), nullptr);

    // Lower limits take effect at once: 2048 bytes hold two pictures of 1024. By last use the
    // order is now 3, 4, 1, so picture 3 goes.
    cache.setLimits({2048, 10});
    EXPECT_EQ(cache.count(), 2u) << "the byte bound";
    EXPECT_LE(cache.bytes(), 2048u);

    cache.sweep();  // everything kept was used since the last sweep
    EXPECT_EQ(cache.count(), 2u);
    // Each sweep starts a new round of marks. Picture 1 is marked again by touch, while 4 is not
    // and goes at the second sweep.
    cache.touch(key(1));
    cache.sweep();
    EXPECT_NE(cache.find(key(1)), nullptr) << "touched: still on screen";
    EXPECT_EQ(cache.count(), 1u) << "neither used nor touched: dropped";

    // A stack of two layers, with texture 1 as the second. Dropping texture 1 must look through
    // all the layers of a key, not just the first, and so removes both pictures left in the cache.
    PictureKey stack = key(7);
    stack.ids[1] = 1;
    stack.layers = 2;
    cache.add(stack, picture());
    cache.dropTexture(1);
    EXPECT_EQ(cache.count(), 0u) << "pictures made from a destroyed texture go with it";
    // The byte total has to come down with every removal, or the cache would later drop pictures
    // for room it already has.
    EXPECT_EQ(cache.bytes(), 0u);
}

// In software the window's own surface is the output; SDL makes a new one
// when the window changes size, and drawing must follow it.
TEST(SdlRenderer, DrawsIntoTheWindowSurfaceAcrossResizes) {
    sdl::SdlWindow window;
    // Made once, before the window changes size, so the renderer has to notice each new surface by
    // itself.
    auto renderer = sdl::makeWindowRenderer(window.handle());
    ASSERT_TRUE(renderer->software()) << "the tests run on SDL's dummy video driver";
    TextureId t = renderer->createTexture(solid(10, 10, {255, 255, 255, 255}));
    DrawList list{Color::rgb(0x000020), {quad(t, {100, 100, 50, 50}, Color::rgb(0x00FF00))}};
    // The sizes go up and down, and the smallest still holds the quad, which ends near pixel 150.
    // Width and height are asked for before the next draw, so they have to follow the window
    // without one.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{600, 800}, std::pair{300, 200}}) {
        SDL_SetWindowSize(window.handle(), w, h);
        EXPECT_EQ(renderer->outputWidth(), w);
        EXPECT_EQ(renderer->outputHeight(), h);
        renderer->draw(list);
        // The shift adds up over the sizes: the quad starts at 100, and its left edge is at 101,
        // 102 and 103 after the second draw of each round. Pixel 100 must therefore show the clear
        // colour again, while 125 stays covered.
        list.quads[0].dst.x += 1;  // and a changed region on the new surface
        renderer->draw(list);
        Bitmap px = renderer->readPixels();
        ASSERT_EQ(px.width, w);
        ASSERT_EQ(px.height, h);
        EXPECT_EQ(px.at(125, 125), (Rgba8{0, 255, 0, 255})) << w << "x" << h;
        EXPECT_EQ(px.at(100, 125), (Rgba8{0, 0, 32, 255})) << w << "x" << h << ": moved away";
        // The far corner shows that the whole of the new surface was cleared, not just the area of
        // the old one.
        EXPECT_EQ(px.at(w - 1, h - 1), (Rgba8{0, 0, 32, 255})) << w << "x" << h;
    }
}

// Small changes redraw small regions: a quad shown or hidden in the middle of
// the list does not count every quad after it as changed, and a texture that
// no quad shows can be destroyed without redrawing anything.
TEST(SdlRenderer, SmallChangesRedrawLittle) {
    struct Case {
        const char* name;
        std::function<void(DrawList&, SdlRenderer&)> change;
        size_t atMost;  // pixels drawn again
    };
    // The limits leave a margin around what changes. An 8 x 8 fill may cost 12 * 12 pixels. A 10 x
    // 10 square moved by 4 spans 14 x 10, and with one pixel on each side 16 * 12. The translucent
    // half is 100 wide and may cost one more column, 101 * 200.
    const std::vector<Case> cases = {
        {"nothing changes", [](DrawList&, SdlRenderer&) {}, 0},
        {"a quad appears in the middle",
         [](DrawList& l, SdlRenderer&) {
             l.quads.insert(l.quads.begin() + 5, quad(0, {2, 2, 8, 8}, Color::rgb(0xFF0000)));
         },
         12 * 12},
        {"it goes again", [](DrawList& l, SdlRenderer&) { l.quads.erase(l.quads.begin() + 5); },
         12 * 12},
        {"three appear together and one at the end moves",
         [](DrawList& l, SdlRenderer&) {
             // All three go in at the same index and the same place, so together they may cost no
             // more than one of them. Their spot at (150, 150) is clear of the grid, whose last
             // row ends above it.
             for (int i = 0; i < 3; ++i)
                 l.quads.insert(l.quads.begin() + 3,
                                quad(0, {150, 150, 8, 8}, Color::rgb(0xFF0000)));
             l.quads.back().dst.x += 4;
         },
         12 * 12 + 16 * 12},
        {"half the output is covered and uncovered",
         [](DrawList& l, SdlRenderer&) {
             l.quads.push_back(quad(0, {0, 0, 100, 200}, Color{0.1f, 0.2f, 0.3f, 0.5f}));
         },
         101 * 200},
        {"it goes again", [](DrawList& l, SdlRenderer&) { l.quads.pop_back(); }, 101 * 200},
        {"a texture no quad shows is destroyed",
         [](DrawList&, SdlRenderer& r) { r.destroyTexture(2); }, 0},
        {"a shown texture is destroyed", [](DrawList&, SdlRenderer& r) { r.destroyTexture(1); },
         2 * 12 * 12},
    };
    SdlRenderer r(200, 200);
    // The cases destroy textures by number: this one gets id 1 and the next id 2, which no quad in
    // the list uses.
    TextureId shown = r.createTexture(solid(10, 10, {255, 255, 255, 255}));
    r.createTexture(solid(10, 10, {0, 0, 255, 255}));
    DrawList list{Color::rgb(0x101830), {quad(0, {0, 0, 200, 200}, Color::rgb(0x203040))}};
    // A grid of six columns and five rows, 30 pixels apart. Quad 7 is the only one with a texture
    // and sits at (35, 35), so destroying its texture should touch that square alone.
    for (int i = 0; i < 30; ++i)
        list.quads.push_back(quad(i == 7 ? shown : 0,
                                  {float(i % 6) * 30 + 5, float(i / 6) * 30 + 5, 10, 10},
                                  Color::rgb(0x80C0FF)));
    // The first draw has to fill the whole output. Pixels are counted only after a second draw,
    // when there is a previous frame to compare with.
    r.draw(list);
    r.draw(list);
    // The changes add up on one list and one renderer; each case that says a quad goes again
    // undoes the case before it.
    for (const Case& c : cases) {
        c.change(list, r);
        r.draw(list);
        EXPECT_LE(r.redrawnPixels(), c.atMost) << c.name;
    }
}

// A sliced panel's middle is one colour stretched over the panel; drawn as a
// fill of that colour it must blend exactly as the picture would at full size.
TEST(SdlRenderer, StretchedOneColourPictureBlendsLikeItsFullSizeCopy) {
    // One colour nearly opaque, one fully opaque and one almost invisible. With an alpha of 3 the
    // colour's share is so small that a different rounding soon shows.
    for (Rgba8 c : {Rgba8{30, 36, 77, 247}, Rgba8{200, 120, 10, 255}, Rgba8{90, 250, 140, 3}}) {
        SdlRenderer stretched(160, 120), full(160, 120);
        // Both renderers get the same three textures, so the ids agree: 1 is the background, 2 the
        // single texel and 3 the full-size copy.
        for (SdlRenderer* r : {&stretched, &full}) {
            r->createTexture(gradient(160, 120));
            r->createTexture(solid(1, 1, c));
            r->createTexture(solid(121, 91, c));
        }
        // The size is exactly that of texture 3, so that copy is not scaled. The fractional corner
        // makes both ways settle on whole pixels, and they have to choose the same ones.
        const RectF box{17.4f, 11.6f, 121, 91};
        // The gradient behind the box gives the blend many different colours to work on, where a
        // plain background would test only one.
        stretched.draw({Color::rgb(0), {quad(1, {0, 0, 160, 120}), quad(2, box)}});
        full.draw({Color::rgb(0), {quad(1, {0, 0, 160, 120}), quad(3, box)}});
        Bitmap a = stretched.readPixels(), b = full.readPixels();
        int differing = 0;
        // Adds one for each pixel whose colour differs at all, so not even a single rounding step
        // is accepted.
        for (size_t i = 0; i < a.pixels.size(); ++i)
            differing += maxDiff(a.pixels[i], b.pixels[i]) > 0;
        EXPECT_EQ(differing, 0) << str(c);
    }
}
