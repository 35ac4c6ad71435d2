// The software compositor's kept picture of what lies under a veil (the dimmed
// screen under a card): every frame must show the pixels drawing the whole list
// gives, and the kept picture must follow whatever changes under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/sdl/render/Compositor.h"

using namespace engine;
using namespace engine::sdl::render;

namespace {

// An odd seed gives an opaque picture, an even one an alpha rising from 60 at the left to 255 at
// the right, so both kinds of blending are covered. The width must be at least 2, because w - 1 is
// a divisor.
Bitmap gradient(int w, int h, int seed) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.at(x, y) = Rgba8{uint8_t(40 + x * 200 / w + seed), uint8_t(220 - y * 180 / h),
                               uint8_t((x * 7 + y * 13 + seed) % 256),
                               uint8_t(seed % 2 ? 255 : 60 + x * 195 / (w - 1))};
    return b;
}

DrawQuad quad(TextureId t, RectF r, Color c = Color::white()) {
    return DrawQuad{t, r, c, 0};
}

// A game-over screen on a w x h output: background, cells, gems, the two fills of the veil,
// the card and its score.
struct Screen {
    int w = 120, h = 160;
    Color veilColour{0.01f, 0.02f, 0.07f, 0.72f};
    // The order is relied on by the changes in the test below: 0 is the background, 1 to 36 are
    // cells and gems in turn (gems on even places), 37 and 38 the veil, 39 the card and 40 the
    // score.
    DrawList list() const {
        DrawList l{Color::rgb(0x101830), {quad(1, {0, 0, float(w), float(h)})}};
        // Six columns fill the width: at 120 a cell is 20 wide, and number 7 lies at x 20, y 30
        // with its gem inset by 2.
        const float cell = float(w) / 6;
        for (int i = 0; i < 18; ++i) {
            const RectF r{float(i % 6) * cell, 10 + float(i / 6) * cell, cell - 2, cell - 2};
            l.quads.push_back(quad(2, r, Color::rgb(0xC0C0D0)));
            l.quads.push_back(quad(3, {r.x + 2, r.y + 2, r.w - 4, r.h - 4},
                                   Color::rgb(0x4080FF - 0x200000 * uint32_t(i % 3))));
        }
        // The fills multiply: 0.28 of the picture passes the first and 0.7 of that the second, so
        // about a fifth still shows and errors under the veil stay visible.
        for (float a : {veilColour.a, 0.3f})
            l.quads.push_back(quad(0, {0, 0, float(w), float(h)},
                                   Color{veilColour.r, veilColour.g, veilColour.b, a}));
        l.quads.push_back(quad(4, {10, float(h) - 50, float(w) - 20, 40}));
        l.quads.push_back(quad(3, {30, float(h) - 40, 40, 14}, Color::rgb(0xFFD66B)));
        return l;
    }
};

struct Output {
    Compositor compositor;
    PixImage image;
    std::vector<IntRect> changed;
    Output(CompositorOptions options) : compositor(ChannelOrder::Argb, options) {}
    // The image lives on between frames, and intact says that it still holds the last one. A new
    // image holds nothing yet, so the flag is overruled whenever one is made.
    void draw(const DrawList& list, int w, int h, bool intact) {
        if (!image || widthOf(image.get()) != w || heightOf(image.get()) != h) {
            image = makeImage(pictureFormat(ChannelOrder::Argb, true), w, h);
            intact = false;
        }
        compositor.draw(list, image.get(), intact, changed);
    }
};

}  // namespace

TEST(CompositorVeil, KeptPictureUnderTheVeilFollowsEveryChange) {
    // One step of the sequence. The list is carried from step to step, so changes add up until one
    // of them builds the list afresh.
    struct Frame {
        const char* name;
        std::function<void(Screen&, DrawList&)> change;
        bool uncovered;  // drawn in full, as when the window is uncovered
        int kept;        // 1: drawn from the kept picture, 0: not, -1: either
        bool destroyGem = false;
    };
    auto wobble = [](DrawList& l) { l.quads[4].dst.y += 1.5f; };
    auto score = [](DrawList& l) { l.quads.back().dst.x += 3; };
    // The order matters: a veil that is new, recoloured or resized is first drawn without a kept
    // picture (0), and the next full redraw must use one (1).
    const std::vector<Frame> frames = {
        {"the card comes up", [](Screen&, DrawList&) {}, false, 0},
        {"the score counts up", [&](Screen&, DrawList& l) { score(l); }, false, -1},
        {"the window is uncovered", [](Screen&, DrawList&) {}, true, 1},
        {"the score counts up again", [&](Screen&, DrawList& l) { score(l); }, false, 1},
        {"a gem under the veil wobbles", [&](Screen&, DrawList& l) { wobble(l); }, false, 1},
        {"uncovered after the wobble", [](Screen&, DrawList&) {}, true, 1},
        {"the veil's colour changes (another theme)",
         [](Screen& s, DrawList& l) {
             // Building the list again also undoes the earlier moves of the score and the gem.
             s.veilColour = {0.2f, 0.2f, 0.25f, 0.5f};
             l = s.list();
         },
         false, 0},
        {"uncovered in the new colours", [](Screen&, DrawList&) {}, true, 1},
        {"a texture shown under the veil is destroyed", [](Screen&, DrawList&) {}, false, -1, true},
        {"uncovered after that", [](Screen&, DrawList&) {}, true, 1},
        {"the background under the veil changes",
         [](Screen&, DrawList& l) { l.quads[0].tint = Color::rgb(0xA0FFA0); }, false, -1},
        {"every gem changes under the veil",
         [](Screen&, DrawList& l) {
             for (size_t i = 2; i < 37; i += 2) l.quads[i].tint = Color::rgb(0xFF4040);
         },
         false, -1},
        {"uncovered once more", [](Screen&, DrawList&) {}, true, 1},
        {"the screen is laid out at another size",
         [](Screen& s, DrawList& l) {
             s.w = 150;
             s.h = 110;
             l = s.list();
         },
         true, 0},
        {"uncovered at that size", [](Screen&, DrawList&) {}, true, 1},
        {"the window shrinks and shows the same list", [](Screen& s, DrawList&) { s.w -= 10; },
         true, 0},
        {"uncovered at the smaller size", [](Screen&, DrawList&) {}, true, 1},
        {"the score counts up at that size", [&](Screen&, DrawList& l) { score(l); }, false, 1},
        {"the card and its veil go",
         [](Screen&, DrawList& l) { l.quads.resize(l.quads.size() - 4); }, false, 0},
    };
    Screen screen;
    DrawList list = screen.list();
    // The second output has both shortcuts switched off and draws the whole list each time, which
    // makes it the reference for the first.
    Output kept({}), direct({.layer = false, .damage = false});
    // The lists name textures by number, 1 to 5 in order of creation, so both outputs must create
    // the same ones in the same order.
    for (Output* o : {&kept, &direct}) {
        o->compositor.createTexture(gradient(64, 64, 0));
        o->compositor.createTexture(gradient(16, 16, 1));
        o->compositor.createTexture(gradient(12, 12, 2));
        o->compositor.createTexture(gradient(20, 10, 3));
        o->compositor.createTexture(gradient(12, 12, 4));  // the gems' texture after destroying
    }
    for (const Frame& f : frames) {
        f.change(screen, list);
        if (f.destroyGem) {
            for (Output* o : {&kept, &direct}) o->compositor.destroyTexture(3);
            // The gems and the score share texture 3, so both move to 5 before this frame is
            // drawn.
            for (DrawQuad& q : list.quads)
                if (q.texture == 3) q.texture = 5;
        }
        kept.draw(list, screen.w, screen.h, !f.uncovered);
        direct.draw(list, screen.w, screen.h, false);
        const Bitmap a = readOpaque(kept.image.get()), b = readOpaque(direct.image.get());
        ASSERT_EQ(a.pixels.size(), b.pixels.size()) << f.name;
        size_t bad = 0;
        // The pixels must be equal exactly: a rounding difference of 1 in a channel already counts
        // as bad.
        for (size_t i = 0; i < a.pixels.size(); ++i) bad += a.pixels[i] == b.pixels[i] ? 0 : 1;
        EXPECT_EQ(bad, 0u) << f.name << ": the frame differs in " << bad << " pixels";
        if (f.kept >= 0) {
            EXPECT_EQ(kept.compositor.veilInUse(), f.kept == 1) << f.name;
        }
    }
    // Without a veil the kept picture goes: only the layer is held.
    EXPECT_LE(kept.compositor.layerBytes(), size_t(screen.w) * size_t(screen.h) * 4) << "memory";
}

// A veil that fades in changes every frame: nothing is kept for it, so no frame pays for
// making a picture it will not use again.
TEST(CompositorVeil, FadingVeilKeepsNothing) {
    Screen screen;
    Output kept({});
    for (int seed = 0; seed < 4; ++seed) kept.compositor.createTexture(gradient(16, 16, seed));
    for (int step = 1; step <= 10; ++step) {
        screen.veilColour.a = 0.07f * float(step);
        // Steps 3, 6 and 9 ask for a full redraw, where a kept picture would be used if there were
        // one. The alpha differs from the step before even then.
        kept.draw(screen.list(), screen.w, screen.h, step % 3 != 0);
        EXPECT_FALSE(kept.compositor.veilInUse()) << "step " << step;
        EXPECT_LE(kept.compositor.layerBytes(), size_t(screen.w) * size_t(screen.h) * 4)
            << "step " << step;
    }
}
