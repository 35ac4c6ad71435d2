// Fitting the canvas to an output: the configured width, the height from the
// aspect ratio, bars outside the aspect limits, and the mapping both ways.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/scene/Canvas.h"

namespace {

// One output size with the viewport and canvas height it must give. A config with the width alone
// leaves the aspect limits at their defaults.
struct FitCase {
    std::string name;
    engine::CanvasConfig config;
    int w, h;
    engine::RectF viewport;
    float height;  // canvas units
};

TEST(Canvas, FitsTheOutputWithinTheConfiguredAspectLimits) {
    const engine::CanvasConfig portrait{1500, 0.45f, 0.8f};
    // The height is the canvas width times the viewport's h / w, as in 1000 * 600 / 800 = 750. In
    // the last case 400 / 0.45 = 888.9 is rounded to 889 pixels first, so the height is 1500 * 889
    // / 400 = 3333.75, not the 3333.33 of the exact ratio.
    const FitCase cases[] = {
        {"no limits fill any shape", {1000}, 800, 600, {0, 0, 800, 600}, 750},
        {"no limits, tall", {1000}, 300, 1500, {0, 0, 300, 1500}, 5000},
        {"portrait inside the limits fills", portrait, 1080, 1920, {0, 0, 1080, 1920}, 2666.67f},
        {"wider than 4:5 gets side bars", portrait, 1600, 1000, {400, 0, 800, 1000}, 1875},
        {"taller than 1:2.2 gets bars above and below",
         portrait,
         400,
         1000,
         {0, 56, 400, 889},
         3333.75f},
    };
    for (const auto& c : cases) {
        engine::Canvas canvas(c.config);
        ASSERT_TRUE(canvas.setScreenSize(c.w, c.h)) << c.name;
        EXPECT_EQ(canvas.viewport(), c.viewport) << c.name;
        EXPECT_NEAR(canvas.height(), c.height, 0.01f) << c.name;
        EXPECT_FLOAT_EQ(canvas.width(), c.config.width) << c.name;
        // The viewport's top-left corner is the canvas's (0, height); its centre the canvas centre.
        engine::Vec2 corner = canvas.screenToCanvas({c.viewport.x, c.viewport.y});
        EXPECT_NEAR(corner.x, 0, 0.01f) << c.name;
        // Screen y grows downwards and canvas y upwards, so the top edge must map to the full
        // height, also when bars shift the viewport.
        EXPECT_NEAR(corner.y, canvas.height(), 0.01f) << c.name;
        engine::Vec2 centre = canvas.canvasToScreen({canvas.width() / 2, canvas.height() / 2});
        EXPECT_NEAR(centre.x, c.viewport.x + c.viewport.w / 2, 0.01f) << c.name;
        EXPECT_NEAR(centre.y, c.viewport.y + c.viewport.h / 2, 0.01f) << c.name;
    }
}

TEST(Canvas, IgnoresSizesWithoutArea) {
    engine::Canvas canvas({1500, 0.45f, 0.8f});
    ASSERT_TRUE(canvas.setScreenSize(540, 960));
    const engine::RectF before = canvas.viewport();
    // The pair of negative sizes has a positive product, so each side has to be checked by itself.
    for (auto [w, h] : {std::pair{0, 960}, std::pair{540, 0}, std::pair{-5, -5}})
        EXPECT_FALSE(canvas.setScreenSize(w, h)) << w << "x" << h;
    // The rejected calls must leave both the viewport and the stored screen size as the last good
    // call set them.
    EXPECT_EQ(canvas.viewport(), before) << "a minimised window must not reshape the canvas";
    EXPECT_EQ(canvas.screenWidth(), 540);
}

}  // namespace
