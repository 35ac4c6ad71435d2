/*
 * Checks the generated artwork by reading pixels back: sizes, opacity, colours, margins and how
 * the gem layers stack. One table of named generators feeds the tests that loop over pieces, and
 * the prefix of a name decides which checks a piece gets. The last test draws a whole screen's
 * worth of bitmaps and prints the time, then stops as skipped unless a preview folder is set. With
 * a folder it composes sheets with a small software blend and saves them as PNG files for judging
 * by eye.
 */
#include "content/art/Art.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backends/common/PngWriter.h"

namespace art = Zarnel::art;
using engine::Bitmap;

namespace {

// Pairs a generator with the name used in failure messages and preview file names. `make` takes
// the side of the square in pixels.
struct Named {
    std::string name;
    std::function<Bitmap(int)> make;
};

// Every square piece of art, by name.
std::vector<Named> squareArt() {
    // The "icon_" prefix matters: the tests below select icons by it, so a new icon needs it to
    // get the margin and colour checks. Generators that take a second argument are wrapped in a
    // lambda with that argument fixed.
    return {
        {"cell_normal", [](int s) { return art::cell(s, art::CellState::normal); }},
        {"cell_hover", [](int s) { return art::cell(s, art::CellState::hover); }},
        {"cell_pressed", [](int s) { return art::cell(s, art::CellState::pressed); }},
        {"gem1", [](int s) { return art::gem(s, 1); }},
        {"gem_shadow", art::gemShadow},
        {"gem_body", art::gemBody},
        {"gem_gloss", art::gemGloss},
        {"glow", art::glow},
        {"icon_undo", art::iconUndo},
        {"icon_menu", art::iconMenu},
        {"icon_trophy", art::iconTrophy},
        {"icon_speaker_on", art::iconSpeakerOn},
        {"icon_speaker_off", art::iconSpeakerOff},
        {"icon_battery", art::iconBattery},
        {"icon_star", art::iconStar},
        {"icon_hand", art::iconHand},
        {"icon_camera", art::iconCamera},
        {"icon_back", art::iconBack},
        {"icon_close", art::iconClose},
        {"icon_globe", art::iconGlobe},
        {"burst", [](int s) { return art::burst(s, art::gemBaseColour(3)); }},
        {"particle", art::particle},
    };
}

// Mean alpha as a fraction from 0 (all clear) to 1 (all opaque). The bitmap must have pixels, as
// an empty one would divide zero by zero.
float coverageOf(const Bitmap& b) {
    double sum = 0;
    for (auto& p : b.pixels) sum += p.a;
    return float(sum / (255.0 * double(b.pixels.size())));
}

// Source-over of a straight-alpha bitmap onto another, at (x, y).
void blit(Bitmap& dst, const Bitmap& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            int dx = x0 + x, dy = y0 + y;
            // Parts hanging over the edge are cut off, so callers may pass negative positions, as
            // the glows below do.
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const engine::Rgba8& s = src.at(x, y);
            engine::Rgba8& d = dst.at(dx, dy);
            float sa = s.a / 255.f, da = d.a / 255.f;
            // Alpha of the result: half-transparent over opaque gives 0.5 + 1 * 0.5 = 1.
            float oa = sa + da * (1 - sa);
            // Both pixels are fully clear, so there is no colour to mix and the division below
            // would be by zero.
            if (oa <= 0) continue;
            auto ch = [&](uint8_t sc, uint8_t dc) {
                // Weights each colour by its share of the result, then divides by the result's
                // alpha because colours are stored unmultiplied. For example 200 at alpha 128 over
                // an opaque 100 comes to about 150.2, and adding 0.5 before the cut to an integer
                // rounds it to 150.
                return uint8_t((sc * sa + dc * da * (1 - sa)) / oa + 0.5f);
            };
            d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), uint8_t(oa * 255.f + 0.5f)};
        }
    }
}

// Repeats each pixel as a k by k block without smoothing, so edges can be judged pixel by pixel.
// With k = 4, output columns 0 to 3 all read source column 0.
Bitmap upscale(const Bitmap& b, int k) {
    Bitmap out(b.width * k, b.height * k);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = b.at(x / k, y / k);
    return out;
}

TEST(Art, EveryPieceHasTheRequestedSize) {
    for (auto& a : squareArt()) {
        // Size 1 is the smallest bitmap that is not empty, where margins and radii shrink below a
        // pixel.
        for (int s : {1, 40, 110}) {
            Bitmap b = a.make(s);
            EXPECT_EQ(b.width, s) << a.name;
            EXPECT_EQ(b.height, s) << a.name;
            EXPECT_EQ(b.pixels.size(), size_t(s) * size_t(s)) << a.name;
        }
        EXPECT_TRUE(a.make(0).empty()) << a.name << " should give an empty bitmap for size 0";
    }
    Bitmap bg = art::background(54, 96);
    EXPECT_EQ(bg.width, 54);
    EXPECT_EQ(bg.height, 96);
    Bitmap panel = art::roundedRect(300, 120, 24, {1, 1, 1, 1}, {0, 0, 0, 1}, 3);
    EXPECT_EQ(panel.width, 300);
    EXPECT_EQ(panel.height, 120);
}

TEST(Art, GemIsOpaqueInTheMiddleAndTransparentInTheCorners) {
    for (int size : {40, 110}) {
        // Index 0 is drawn as well; it shares its base colour with 8, as the next test checks.
        for (int colour = 0; colour <= 8; ++colour) {
            Bitmap g = art::gem(size, colour);
            int c = size / 2;
            EXPECT_EQ(g.at(c, c).a, 255) << "size " << size << " colour " << colour;
            for (auto [x, y] :
                 {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
                EXPECT_EQ(g.at(x, y).a, 0) << "corner " << x << "," << y << " of gem " << colour;
            // The sphere fills about 80% of the cell: its edge on the middle row
            // lies 8-12% in from the side.
            int left = 0;
            while (left < size && g.at(left, int(size * 0.47f)).a < 128) ++left;
            // `left` is the first column on that row at least half opaque. For size 110 the
            // tolerance accepts columns 8 to 14, for size 40 columns 3 to 5. If no pixel
            // qualified, `left` would equal the size and the ratio of 1 would fail.
            EXPECT_NEAR(left / float(size), 0.1f, 0.03f) << "size " << size;
        }
    }
}

TEST(Art, GemColoursAreClearlyDistinct) {
    EXPECT_EQ(art::gemBaseColour(0), art::gemBaseColour(8));
    std::vector<engine::Rgba8> centres;
    // Gem colours count from 1 but `centres` from 0, hence the + 1 in the message below.
    for (int i = 1; i <= art::gemColourCount; ++i) {
        Bitmap g = art::gem(110, i);
        centres.push_back(g.at(62, 62));  // lower right of the middle: the base colour shows
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        for (size_t j = i + 1; j < centres.size(); ++j) {
            const auto& a = centres[i];
            const auto& b = centres[j];
            // Sum of the channel differences, from 0 to 765. For instance (200, 40, 40) against
            // (40, 200, 40) gives 320.
            int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GT(d, 90) << "gems " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
}

TEST(Art, GemLayersShareTheFullGemsFootprint) {
    // Stacked and tinted at run time, the layers must sit exactly where gem() does.
    const int size = 64;
    // All four bitmaps have the same size, so one index means the same pixel in each.
    Bitmap g = art::gem(size, 2), body = art::gemBody(size), gloss = art::gemGloss(size);
    Bitmap shadow = art::gemShadow(size);
    for (size_t i = 0; i < g.pixels.size(); ++i) {
        const auto& b = body.pixels[i];
        EXPECT_TRUE(b.r == b.g && b.g == b.b) << "the body must be grey to take a tint";
        EXPECT_LE(gloss.pixels[i].a, b.a) << "gloss outside the sphere at " << i;
        // Alpha of the body laid over the shadow, in units of 0 to 255. A body of 51 over a shadow
        // of 100 gives 51 + 100 * 0.8 = 131; an opaque body hides the shadow altogether. The
        // tolerance of 2 leaves room for rounding in the separate layers.
        float stacked = b.a + shadow.pixels[i].a * (1.f - b.a / 255.f);
        ASSERT_NEAR(stacked, g.pixels[i].a, 2.f) << "pixel " << i;
    }
}

TEST(Art, BackgroundIsOpaqueAndRunsFromNavyToIndigo) {
    Bitmap bg = art::background(108, 192);
    // ASSERT ends the test at the first bad pixel instead of reporting up to 20736 of them.
    for (auto& p : bg.pixels) ASSERT_EQ(p.a, 255);
    const auto& top = bg.at(3, 0);
    // Row 191 is the last of 192, directly below the pixel taken from the top row.
    const auto& bottom = bg.at(3, 191);
    // The channels are widened to int before the addition, so + 20 cannot wrap around.
    EXPECT_GT(top.b, top.r + 20) << "the top of the sky should be navy";
    EXPECT_GT(bottom.r, top.r + 15) << "the bottom should lean towards indigo";
    EXPECT_LT(int(top.r) + top.g + top.b, 200) << "the sky should be dark";
}

TEST(Art, CellLightsUpOnHoverAndMoreOnPress) {
    const int s = 100;
    // Only the alpha at the centre is compared: the states must differ in how strongly the cell
    // shows there, whatever their colour.
    float normal = art::cell(s, art::CellState::normal).at(s / 2, s / 2).a;
    float hover = art::cell(s, art::CellState::hover).at(s / 2, s / 2).a;
    float pressed = art::cell(s, art::CellState::pressed).at(s / 2, s / 2).a;
    EXPECT_LT(normal, hover);
    EXPECT_LT(hover, pressed);
    EXPECT_EQ(art::cell(s, art::CellState::normal).at(0, 0).a, 0) << "rounded corners";
}

TEST(Art, RoundedRectHasBorderInsideAndRoundCorners) {
    const engine::Color fill = engine::Color::rgb(0x203060), border = engine::Color::rgb(0xFFFFFF);
    Bitmap b = art::roundedRect(200, 100, 30, fill, border, 6);
    EXPECT_EQ(b.at(0, 0).a, 0) << "corner should be cut by the radius";
    // The border is 6 wide, so row 2 lies inside it, and column 100 is far from the corners of
    // radius 30. A border drawn outside the shape would leave the fill colour here.
    EXPECT_EQ(b.at(100, 2), (engine::Rgba8{255, 255, 255, 255})) << "border along the top edge";
    EXPECT_EQ(b.at(100, 50), (engine::Rgba8{0x20, 0x30, 0x60, 255})) << "fill in the middle";
}

TEST(Art, IconsAreWhiteShapesWithClearMargins) {
    const int s = 96;
    for (auto& a : squareArt()) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with "icon_".
        if (a.name.rfind("icon_", 0) != 0) continue;
        Bitmap b = a.make(s);
        float cov = coverageOf(b);
        // Of the 9216 pixels, the limits allow the equivalent of about 553 to 5529 opaque ones.
        EXPECT_GT(cov, 0.06f) << a.name << " is nearly empty";
        EXPECT_LT(cov, 0.6f) << a.name << " fills its square";
        EXPECT_EQ(b.at(0, 0).a, 0) << a.name;
        EXPECT_EQ(b.at(s - 1, s - 1).a, 0) << a.name;
        // These two are exempt from the pure white rule; they get checks of their own after the
        // loop.
        if (a.name == "icon_star" || a.name == "icon_hand") continue;
        for (auto& p : b.pixels) {
            if (p.a > 0) {
                // Alpha is set to 0 on both sides so that only colour is compared. Soft edge
                // pixels may have any alpha, but their colour must stay white, or a tint would
                // show a dark fringe.
                ASSERT_EQ((engine::Rgba8{p.r, p.g, p.b, 0}), (engine::Rgba8{255, 255, 255, 0}))
                    << a.name << " should be pure white";
            }
        }
    }
    Bitmap hand = art::iconHand(s);
    // The tip constants are fractions of the side. The sample is taken 4 pixels below the tip,
    // inside the finger and not on its soft edge.
    EXPECT_GT(hand.at(int(art::handTipX * s), int(art::handTipY * s) + 4).a, 200)
        << "the fingertip constant should point at the finger";
    Bitmap star = art::iconStar(s);
    const auto& c = star.at(s / 2, s / 2);
    EXPECT_TRUE(c.a == 255 && c.r > 200 && c.g > 120 && c.b < 150) << "the star should be golden";
}

// Generates everything a 1080 x 1920 screen needs and prints the time taken;
// with ZG_ART_PREVIEW_DIR set, also writes each piece and a contact sheet.
TEST(Art, FullScreenSetAndPreview) {
    // Nine cells of 116 take 1044 of the 1080 pixels across.
    const int w = 1080, h = 1920, cellPx = 116, small = 44;
    // A steady clock, so a change of the system time cannot distort the measurement.
    auto t0 = std::chrono::steady_clock::now();
    std::vector<Bitmap> all;
    all.push_back(art::background(w, h));
    for (auto st : {art::CellState::normal, art::CellState::hover, art::CellState::pressed})
        all.push_back(art::cell(cellPx, st));
    for (int i = 1; i <= art::gemColourCount; ++i) {
        all.push_back(art::gem(cellPx, i));
        all.push_back(art::gem(small, i));
        all.push_back(art::burst(cellPx * 4, art::gemBaseColour(i)));
    }
    all.push_back(art::glow(cellPx * 3 / 2));
    all.push_back(art::particle(24));
    for (auto& a : squareArt())
        if (a.name.rfind("icon_", 0) == 0) all.push_back(a.make(120));
    all.push_back(art::roundedRect(960, 1300, 48, engine::Color::rgb(0x1B2352),
                                   engine::Color::rgb(0x5A68B8), 4));
    all.push_back(art::roundedRect(600, 150, 75, engine::Color::rgb(0x4C6FFF),
                                   engine::Color::rgb(0x8FA4FF), 3));
    all.push_back(art::roundedRect(1080, 220, 40, engine::Color::rgb(0x131A40, 0.8f),
                                   engine::Color::rgb(0xFFFFFF, 0.1f), 2));
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The time is printed and not checked, because it depends on the machine and the build.
    std::printf("[ art ] full 1080x1920 set: %zu bitmaps in %.1f ms\n", all.size(), ms);

    const char* dirEnv = std::getenv("ZG_ART_PREVIEW_DIR");
    // An empty value counts as unset. The bitmaps above have been generated by now, so even a
    // skipped run exercises them.
    if (!dirEnv || !*dirEnv) GTEST_SKIP() << "set ZG_ART_PREVIEW_DIR to write the previews";
    const std::filesystem::path dir(dirEnv);
    std::filesystem::create_directories(dir);
    // A failed write is reported by name and the remaining pieces are still written.
    auto save = [&](const std::string& name, const Bitmap& b) {
        EXPECT_TRUE(engine::writePng((dir / (name + ".png")).string(), b)) << name;
    };
    for (auto& a : squareArt()) save(a.name, a.make(a.name.rfind("icon_", 0) == 0 ? 120 : 110));
    for (int i = 0; i <= 8; ++i) save("gem" + std::to_string(i) + "_110", art::gem(110, i));

    // Contact sheet: the board look first, then small gems, icons, effects and a panel.
    Bitmap sheet = art::background(w, h);
    // Splits the spare width evenly: (1080 - 1044) / 2 = 18 pixels on each side.
    const int ox = (w - 9 * cellPx) / 2;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col) {
            int x = ox + col * cellPx, y = 60 + row * cellPx;
            auto st = row == 1 && col == 2   ? art::CellState::hover
                      : row == 1 && col == 4 ? art::CellState::pressed
                                             : art::CellState::normal;
            blit(sheet, art::cell(cellPx, st), x, y);
            // Running number of the cell, used below to vary the small gems.
            int k = row * 9 + col;
            // The top row shows the eight full-size gems and leaves its ninth cell empty.
            if (row == 0 && col < 8) {
                blit(sheet, art::gem(cellPx, col + 1), x, y);
            } else if (row == 1 && col == 6) {
                Bitmap gl = art::glow(cellPx * 3 / 2);
                // The glow is 174 wide on a cell of 116, so moving it by 116 / 4 = 29 centres it.
                // It is drawn before the gem so that it lies underneath.
                blit(sheet, gl, x - cellPx / 4, y - cellPx / 4);
                blit(sheet, art::gem(cellPx, 2), x, y);
            } else if (row == 2 || (row == 1 && col == 0)) {
                // Cycles through colours 1 to 8: the bottom row has k from 18 to 26, which gives
                // gems 3 to 8 and then 1 to 3.
                Bitmap sg = art::gem(small, k % 8 + 1);
                blit(sheet, sg, x + (cellPx - small) / 2, y + (cellPx - small) / 2);
            }
        }
    }
    int y = 60 + 3 * cellPx + 40;
    int x = 40;
    Bitmap button = art::roundedRect(130, 130, 34, engine::Color::rgb(0x2A3578),
                                     engine::Color::rgb(0x6F7FD0), 3);
    for (auto& a : squareArt()) {
        if (a.name.rfind("icon_", 0) != 0) continue;
        if (a.name == "icon_star" || a.name == "icon_hand") continue;
        blit(sheet, button, x, y);
        // A margin of (130 - 96) / 2 = 17 centres the icon on its button.
        blit(sheet, a.make(96), x + 17, y + 17);
        x += 150;
        // Seven buttons fit, the last at x = 940 and ending at 1070; the next would start at 1090,
        // so it moves to a new row.
        if (x + 130 > w) x = 40, y += 150;
    }
    // Steps past the unfinished row of buttons: 130 for the buttons and 40 of gap.
    y += 170;
    blit(sheet, art::iconStar(160), 40, y);
    blit(sheet, art::iconHand(160), 220, y);
    blit(sheet, art::iconStar(60), 400, y + 50);
    blit(sheet, art::iconHand(80), 480, y + 40);
    blit(sheet, art::burst(300, art::gemBaseColour(1)), 560, y - 60);
    // Sizes 12, 20, 28, 36 and 44; the last starts at 1024 and ends at 1068, within the sheet.
    for (int i = 0; i < 5; ++i) blit(sheet, art::particle(12 + i * 8), 880 + i * 36, y + 60);
    y += 260;
    Bitmap panel = art::roundedRect(900, 420, 48, engine::Color::rgb(0x1B2352, 0.96f),
                                    engine::Color::rgb(0x5A68B8, 0.8f), 4);
    // The x of 90 centres the panel, (1080 - 900) / 2, as 280 does for the button drawn on it.
    blit(sheet, panel, 90, y);
    Bitmap primary = art::roundedRect(520, 130, 65, engine::Color::rgb(0x4C6FFF),
                                      engine::Color::rgb(0x8FA4FF), 3);
    blit(sheet, primary, 280, y + 240);
    for (int i = 1; i <= 8; ++i) blit(sheet, art::gem(90, i), 90 + 20 + (i - 1) * 108, y + 60);
    save("contact_sheet", sheet);

    // Close-ups of the small gems and some icons at 4x, to judge edges.
    Bitmap zoom = art::background(8 * small + 10, small + 10);
    for (int i = 1; i <= 8; ++i) blit(zoom, art::gem(small, i), 5 + (i - 1) * small, 5);
    save("zoom_small_gems", upscale(zoom, 4));
    Bitmap zoomIcons = art::background(6 * 40 + 10, 50);
    int ix = 5;
    // These generators share one signature, so their plain pointers can sit in one list.
    for (auto* f : {art::iconUndo, art::iconTrophy, art::iconSpeakerOn, art::iconBattery,
                    art::iconCamera, art::iconStar}) {
        blit(zoomIcons, f(40), ix, 5);
        ix += 40;
    }
    save("zoom_icons", upscale(zoomIcons, 4));
    Bitmap board = art::background(4 * cellPx, 2 * cellPx);
    for (int i = 0; i < 8; ++i) {
        // Four cells to a row: i = 6 lands in column 2 of the second row.
        int bx = (i % 4) * cellPx, by = (i / 4) * cellPx;
        blit(board, art::cell(cellPx, i == 5 ? art::CellState::hover : art::CellState::normal), bx,
             by);
        // Drawn after its own cell and before its gem. The part above the image is cut off by
        // blit(), and the cell to the right, drawn next, covers what spills over there.
        if (i == 2) blit(board, art::glow(cellPx * 3 / 2), bx - cellPx / 4, by - cellPx / 4);
        // The last cell holds a small gem, and the hovered cell 5 stays empty.
        if (i == 7) {
            blit(board, art::gem(small, 3), bx + (cellPx - small) / 2, by + (cellPx - small) / 2);
        } else if (i != 5) {
            blit(board, art::gem(cellPx, i + 1), bx, by);
        }
    }
    save("zoom_board", upscale(board, 2));
    Bitmap fx = art::background(3 * 200, 200);
    blit(fx, art::iconStar(200), 0, 0);
    blit(fx, art::iconHand(200), 200, 0);
    blit(fx, art::burst(200, art::gemBaseColour(6)), 400, 0);
    save("zoom_fx", fx);
}

}  // namespace
