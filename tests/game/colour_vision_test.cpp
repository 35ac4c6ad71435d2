// The gem colours under simulated colour-vision deficiencies
// (tools/ColourVision.h): every pair of the seven colours of play stays apart
// (CIEDE2000 of at least 20 between the simulated colours), or it is one of
// the listed pairs whose symbols tell them apart. The distance is checked
// against the published test data of Sharma, Wu and Dalal (2005).
// tools/colour_table prints the table of docs/colour-vision.md.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/Art.h"
#include "tools/ColourVision.h"

namespace Zarnel {
namespace {

using namespace colourVision;

TEST(ColourVision, TheDistanceMatchesThePublishedTestData) {
    struct Case {
        Lab p, q;
        double expected;
    };
    // The second case has a grey on one side. In the third the hues are just over 180 apart, so a
    // sign slip in the wrap-around shows there. The expected values have four decimals, hence the
    // tolerance of 1e-4.
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) EXPECT_NEAR(ciede2000(c.p, c.q), c.expected, 1e-4);
}

// Checks the 21 pairs under each vision in both directions: an unlisted pair must reach kApart,
// and a listed one must fall short of it, so the list cannot go stale after a palette change.
TEST(ColourVision, EveryPairStaysApartOrItsSymbolsTellItApart) {
    for (const Vision& v : kVisions) {
        for (int a = 1; a <= 7; ++a) {
            for (int b = a + 1; b <= 7; ++b) {
                const double d = distance(v, a, b);
                const bool listed = reliesOnSymbols(v.name, a, b);
                SCOPED_TRACE(std::string(v.name) + ": " + kNames[a - 1] + " and " + kNames[b - 1] +
                             ", distance " + std::to_string(d));
                if (listed) {
                    EXPECT_LT(d, kApart) << "listed as relying on symbols, but apart: unlist it";
                    // Since a < b, a b of 4 or less means that both colours are among the first
                    // four. Listing 2, 5 is allowed, while 1, 4 would fail here.
                    EXPECT_GT(b, 4) << "the smallest mode's colours must stay apart by colour";
                } else {
                    EXPECT_GE(d, kApart) << "too close: change the palette, or list the pair";
                }
            }
        }
    }
}

TEST(ColourVision, EveryColourHasASymbolOfItsOwn) {
    constexpr int size = 96;
    std::vector<engine::Bitmap> symbols;
    for (int t = 1; t <= art::gemColourCount; ++t) symbols.push_back(art::gemSymbol(size, t));
    for (size_t i = 0; i < symbols.size(); ++i) {
        int covered = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) covered += symbols[i].at(x, y).a > 128;
        // Integer division makes the limit 9216 / 40 = 230, so at least 231 pixels must be more
        // than half opaque.
        EXPECT_GT(covered, size * size / 40) << "symbol " << i + 1 << " is too small to read";
        for (size_t j = i + 1; j < symbols.size(); ++j) {
            int differ = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    differ += (symbols[i].at(x, y).a > 128) != (symbols[j].at(x, y).a > 128);
            // The limit scales with the earlier symbol of the pair: if it covers 1000 pixels, at
            // least 251 must be covered in just one of the two.
            EXPECT_GT(differ, covered / 4)
                << "symbols " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
}

}  // namespace
}  // namespace Zarnel
