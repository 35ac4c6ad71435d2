/*
 * Draws pieces of the art at fixed sizes and reads pixels back, so a changed shape, colour or
 * margin shows up as a number out of range. There are no reference images: the checks state
 * properties, such as an opaque middle, a clear corner or a least distance between two colours.
 * The list from squareArt() drives the checks that hold for a whole family of pieces, and the
 * other tests call the drawing functions directly. The day theme is a shared switch, so the test
 * that turns it on must also turn it off.
 */
#include "content/art/Art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/ArtPieces.h"

namespace art = Zarnel::art;
using engine::Bitmap;

namespace {

using Zarnel::artPieces::squareArt;

// Mean alpha as a fraction from 0 (clear) to 1 (opaque), so an edge pixel of alpha 128 counts as
// about half a pixel. The bitmap must not be empty, as its pixel count is the divisor.
float coverageOf(const Bitmap& b) {
    double sum = 0;
    for (auto& p : b.pixels) sum += p.a;
    return float(sum / (255.0 * double(b.pixels.size())));
}

TEST(Art, EveryPieceHasTheRequestedSize) {
    for (auto& a : squareArt()) {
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
            // At size 110 this accepts an edge at pixel 8 to 14, at size 40 one at pixel 3 to 5. A
            // row with no solid pixel leaves left at size, which gives 1 and fails.
            EXPECT_NEAR(left / float(size), 0.1f, 0.03f) << "size " << size;
        }
    }
}

TEST(Art, GemColoursAreClearlyDistinct) {
    EXPECT_EQ(art::gemBaseColour(0), art::gemBaseColour(8));
    std::vector<engine::Rgba8> centres;
    for (int i = 1; i <= art::gemColourCount; ++i) {
        Bitmap g = art::gem(110, i);
        centres.push_back(g.at(62, 62));  // lower right of the middle: the base colour shows
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        for (size_t j = i + 1; j < centres.size(); ++j) {
            const auto& a = centres[i];
            const auto& b = centres[j];
            // The distance adds up the three channel differences: 0, 60 and 35 make 95 and pass,
            // while 0, 60 and 30 make exactly 90 and fail.
            int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GT(d, 90) << "gems " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
}

// The day drawing: a light sky, the gems still apart from each other, and each one's rim standing
// 3:1 against the white tile it lies on, the lightest (yellow, cyan) included.
TEST(Art, ByDayTheGemsStayApartAndStandOutOfTheTiles) {
    // The destructor restores the dark drawing however the test ends; the test of the navy sky
    // depends on it.
    struct Day {
        Day() { art::setDayTheme(true); }
        ~Day() { art::setDayTheme(false); }
    } day;
    // Relative luminance of an sRGB colour, 0 for black to 1 for white. Alpha is ignored, so
    // translucent pixels have to go through over() first.
    auto luminance = [](engine::Rgba8 c) {
        auto lin = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    auto over = [](engine::Rgba8 top, engine::Rgba8 under) {
        const float a = top.a / 255.f;
        auto mix = [a](int t, int u) { return uint8_t(std::lround(t * a + u * (1 - a))); };
        return engine::Rgba8{mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
    };
    Bitmap bg = art::background(108, 192);
    EXPECT_GT(int(bg.at(3, 0).r) + bg.at(3, 0).g + bg.at(3, 0).b, 3 * 190) << "the sky is light";
    const int size = 110, row = int(size * 0.47f);
    const engine::Rgba8 tile =
        over(art::cell(size, art::CellState::normal).at(size / 2, size / 2), bg.at(54, 96));
    std::vector<engine::Rgba8> centres;
    for (int i = 1; i <= art::gemColourCount; ++i) {
        Bitmap g = art::gem(size, i);
        centres.push_back(g.at(62, 62));
        // Starts at the luminance of white, the highest there is, and falls to that of the darkest
        // pixel in the left quarter of the row, which is where the rim is crossed.
        double rim = 1;
        for (int x = 0; x < size / 4; ++x) {
            const engine::Rgba8 p = over(g.at(x, row), tile);
            rim = std::min(rim, luminance(p));
        }
        // The tile is the lighter side of the ratio. With a tile at 0.85 the rim may reach 0.25 at
        // most: 0.90 / 0.30 = 3.
        EXPECT_GE((luminance(tile) + 0.05) / (rim + 0.05), 3.0) << "gem " << i << "'s rim";
    }
    for (size_t i = 0; i < centres.size(); ++i)
        for (size_t j = i + 1; j < centres.size(); ++j) {
            const auto& a = centres[i];
            const auto& b = centres[j];
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 90)
                << "gems " << i + 1 << " and " << j + 1 << " look alike by day";
        }
}

TEST(Art, GemLayersShareTheFullGemsFootprint) {
    // Stacked and tinted at run time, the layers must sit exactly where gem() does.
    const int size = 64;
    Bitmap g = art::gem(size, 2), body = art::gemBody(size), gloss = art::gemGloss(size);
    Bitmap shadow = art::gemShadow(size);
    for (size_t i = 0; i < g.pixels.size(); ++i) {
        const auto& b = body.pixels[i];
        EXPECT_TRUE(b.r == b.g && b.g == b.b) << "the body must be grey to take a tint";
        EXPECT_LE(gloss.pixels[i].a, b.a) << "gloss outside the sphere at " << i;
        // Alpha of the body laid over the shadow: a body of 128 on a shadow of 60 gives 128 + 60 *
        // 0.498, about 158. The tolerance of 2 leaves room for rounding in the separate layers.
        float stacked = b.a + shadow.pixels[i].a * (1.f - b.a / 255.f);
        ASSERT_NEAR(stacked, g.pixels[i].a, 2.f) << "pixel " << i;
    }
}

TEST(Art, BackgroundIsOpaqueAndRunsFromNavyToIndigo) {
    Bitmap bg = art::background(108, 192);
    for (auto& p : bg.pixels) ASSERT_EQ(p.a, 255);
    const auto& top = bg.at(3, 0);
    const auto& bottom = bg.at(3, 191);
    EXPECT_GT(top.b, top.r + 20) << "the top of the sky should be navy";
    EXPECT_GT(bottom.r, top.r + 15) << "the bottom should lean towards indigo";
    EXPECT_LT(int(top.r) + top.g + top.b, 200) << "the sky should be dark";
}

TEST(Art, CellLightsUpOnHoverAndMoreOnPress) {
    const int s = 100;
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
    // Row 2 lies within the 6 pixel border, and column 100 is well clear of the corner radius of
    // 30, so the colour must be exact, with no blending.
    EXPECT_EQ(b.at(100, 2), (engine::Rgba8{255, 255, 255, 255})) << "border along the top edge";
    EXPECT_EQ(b.at(100, 50), (engine::Rgba8{0x20, 0x30, 0x60, 255})) << "fill in the middle";
}

TEST(Art, IconsAreWhiteShapesWithClearMargins) {
    const int s = 96;
    for (auto& a : squareArt()) {
        if (a.name.rfind("icon_", 0) != 0) continue;
        Bitmap b = a.make(s);
        float cov = coverageOf(b);
        EXPECT_GT(cov, 0.06f) << a.name << " is nearly empty";
        EXPECT_LT(cov, 0.6f) << a.name << " fills its square";
        EXPECT_EQ(b.at(0, 0).a, 0) << a.name;
        EXPECT_EQ(b.at(s - 1, s - 1).a, 0) << a.name;
        if (a.name == "icon_star" || a.name == "icon_hand") continue;
        for (auto& p : b.pixels) {
            if (p.a > 0) {
                // Alpha is set to 0 on both sides so that only the colour is compared; soft edges
                // may have any alpha but must still be white.
                ASSERT_EQ((engine::Rgba8{p.r, p.g, p.b, 0}), (engine::Rgba8{255, 255, 255, 0}))
                    << a.name << " should be pure white";
            }
        }
    }
    Bitmap hand = art::iconHand(s);
    // The tip is stored as fractions of the icon's size. Four pixels further down the sample
    // should be inside the finger, past its soft edge.
    EXPECT_GT(hand.at(int(art::handTipX * s), int(art::handTipY * s) + 4).a, 200)
        << "the fingertip constant should point at the finger";
    Bitmap star = art::iconStar(s);
    const auto& c = star.at(s / 2, s / 2);
    EXPECT_TRUE(c.a == 255 && c.r > 200 && c.g > 120 && c.b < 150) << "the star should be golden";
}

}  // namespace
