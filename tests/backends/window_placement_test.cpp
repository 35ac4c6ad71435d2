// Where the desktop window opens: on screen, portrait, remembered.
#include <gtest/gtest.h>

#include "backends/sdl/WindowPlacement.h"

using engine::sdl::parseWindowRect;
using engine::sdl::PlacementRequest;
using engine::sdl::placeWindow;
using engine::sdl::WindowRect;

namespace {

// A 1366 x 768 laptop with a 28-pixel panel along the bottom, and a second display to its right.
const std::vector<WindowRect> kLaptop = {{0, 0, 1366, 740}};
// The displays share the edge at x = 1366 and end at 1366 + 1280 = 2646, so a rect at x = 2000
// lies on the second one and a rect at x = 5000 on neither.
const std::vector<WindowRect> kTwo = {{0, 0, 1366, 740}, {1366, 0, 1280, 1024}};
const std::vector<WindowRect> kDesktop = {{0, 0, 1920, 1050}};

TEST(WindowPlacement, TheWindowOpensWhollyOnScreenPortraitAndWhereItWasLeft) {
    struct Case {
        const char* what;
        std::vector<WindowRect> displays;
        PlacementRequest request;
        WindowRect expected;
    };
    // The expected rects keep 32 pixels free above the window and shrink it in proportion. The
    // default 540 x 960 on the laptop gets the height 740 - 32 = 708, the width 708 * 540 / 960 =
    // 398 and x = (1366 - 398) / 2 = 484. On the tall display nothing shrinks, and y = 32 + (1050
    // - 32 - 960) / 2 = 61.
    const Case cases[] = {
        {"a laptop: the default fits the usable height below the title bar",
         kLaptop,
         {},
         {484, 32, 398, 708}},
        {"a tall display: the default size, centred", kDesktop, {}, {690, 61, 540, 960}},
        {"the remembered place on the second display",
         kTwo,
         {.remembered = {{2000, 100, 600, 900}}},
         {2000, 100, 600, 900}},
        {"remembered on a display that is gone: centred on the first, shrunk to fit",
         kTwo,
         {.remembered = {{5000, 5000, 600, 900}}},
         {447, 32, 472, 708}},
        {"remembered running off the bottom: moved up",
         kLaptop,
         {.remembered = {{100, 300, 400, 600}}},
         {100, 140, 400, 600}},
        {"remembered above the top: the title bar stays reachable",
         kLaptop,
         {.remembered = {{100, -20, 400, 600}}},
         {100, 32, 400, 600}},
        {"a size asked for beats the remembered one but still fits",
         kLaptop,
         {.remembered = {{100, 50, 400, 600}}, .requestedW = 1080, .requestedH = 1920},
         {100, 32, 398, 708}},
        {"no display known: the size as asked",
         {},
         {.remembered = std::nullopt, .requestedW = 600, .requestedH = 800},
         {0, 0, 600, 800}},
    };
    for (const Case& c : cases) EXPECT_EQ(placeWindow(c.displays, c.request), c.expected) << c.what;
}

TEST(WindowPlacement, TheRememberedRectReadsBackAndDamagedTextIsIgnored) {
    // A negative x must survive the round trip, since a display may lie left of the first one.
    const WindowRect r{-40, 12, 540, 960};
    EXPECT_EQ(parseWindowRect(engine::sdl::formatWindowRect(r)), r);
    // Too few or too many fields, letters, a zero width and a negative height must each yield no
    // rect at all, not a partly filled one.
    for (const char* bad : {"", "1,2,3", "a,b,c,d", "1,2,0,5", "1,2,3,4,5", "1,2,3,-4"})
        EXPECT_FALSE(parseWindowRect(bad)) << bad;
}

}  // namespace
