// Text rasterised with SDL_ttf and DejaVu Sans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/sdl/SdlFont.h"
#include "engine/util/Log.h"

using namespace engine;
using engine::sdl::FontFiles;
using engine::sdl::SdlFont;

namespace {

struct Ink {
    int covered = 0;  // pixels with alpha over half
    bool allWhite = true;
    // Any inked pixel replaces these start values. Without ink minX stays huge and maxX stays -1,
    // so the checks for ink near the left and right edges fail instead of passing by accident.
    int minX = 1 << 30, maxX = -1;
};

// The fonts the build ships beside its other assets.
FileResourceLoader& assets() {
    // Built on the first call and kept until the program ends, so it outlives the SdlFont objects
    // that the tests create from it.
    static FileResourceLoader loader(ZG_ASSETS_DIR);
    return loader;
}

Ink inkOf(const Bitmap& b) {
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            Rgba8 p = b.at(x, y);
            // Fully transparent pixels are skipped because their colour can't be seen. The margin
            // of five levels allows for rounding at the soft edges of glyphs.
            if (p.a > 0 && (p.r < 250 || p.g < 250 || p.b < 250)) ink.allWhite = false;
            if (p.a > 128) {
                ++ink.covered;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            }
        }
    return ink;
}

}  // namespace

TEST(SdlFont, RendersEveryScriptTheGameShows) {
    SdlFont fonts(assets());
    ASSERT_TRUE(fonts.available()) << "the build copies the DejaVu faces into assets/fonts";
    struct Case {
        std::string text;
        FontStyle style;
    };
    // Each style is pixel size, bold, italic. For the Cyrillic greeting at 32 pixels the line
    // height must lie between 32 and 64; its six letters take 12 bytes, so the width must exceed
    // 12 * 32 / 6 = 64.
    const std::vector<Case> cases = {
        {"Xin chào Việt Nam", {32, false, false}}, {"Привет", {32, false, false}},
        {"Điểm cao nhất", {48, true, false}},      {"Рекорд 12345", {24, true, true}},
        {"Zarnel Gems", {40, false, true}},
    };
    for (const Case& c : cases) {
        Bitmap b = fonts.render(c.text, c.style);
        ASSERT_FALSE(b.empty()) << c.text;
        int h = fonts.lineHeight(c.style);
        EXPECT_EQ(b.height, h) << c.text << ": the bitmap is one line high";
        EXPECT_GE(h, c.style.pixelSize) << c.text;
        EXPECT_LE(h, 2 * c.style.pixelSize) << c.text;
        EXPECT_NEAR(b.width, fonts.measure(c.text, c.style), 2)
            << c.text << ": measure and render should agree";
        // Roughly half an em or more per character (at most 2 bytes each here).
        EXPECT_GT(b.width, int(c.text.size()) * c.style.pixelSize / 6) << c.text;
        Ink ink = inkOf(b);
        EXPECT_GT(ink.covered, c.style.pixelSize) << c.text << ": glyphs should have ink";
        EXPECT_TRUE(ink.allWhite) << c.text << ": text is white, coloured by the tint";
        // In a bitmap 200 pixels wide, ink has to begin before column 25 and reach beyond column
        // 175, so text that is cut off or shifted fails.
        EXPECT_LT(ink.minX, b.width / 8) << c.text << ": ink should start near the left";
        EXPECT_GT(ink.maxX, b.width * 7 / 8) << c.text << ": ink should reach the right";
    }
}

TEST(SdlFont, StylesDiffer) {
    SdlFont fonts(assets());
    const std::string t = "Best 2048";
    Bitmap regular = fonts.render(t, {32, false, false});
    Bitmap bold = fonts.render(t, {32, true, false});
    Bitmap italic = fonts.render(t, {32, false, true});
    EXPECT_GT(inkOf(bold).covered, inkOf(regular).covered) << "bold should be heavier";
    EXPECT_NE(italic.pixels, regular.pixels) << "italic should be slanted";
    // Twice the pixel size should give about twice the width; asking for more than one and a half
    // times leaves room for rounding.
    EXPECT_GT(fonts.measure(t, {64, false, false}), fonts.measure(t, {32, false, false}) * 3 / 2);
    EXPECT_TRUE(fonts.render("", {32, false, false}).empty());
    EXPECT_EQ(fonts.measure("", {32, false, false}), 0);
}

TEST(SdlFont, MissingFacesDoNotBreakText) {
    std::vector<std::string> errors;
    // The callback holds a reference to errors, so it has to be removed before that vector goes
    // out of scope; the returned number is what removeCapture needs for this.
    int capture = log::addCapture([&](log::Level level, std::string_view line) {
        if (level == log::Level::Error) errors.emplace_back(line);
    });

    // Just the bold path is replaced; the other faces keep their default paths, so a regular face
    // is there to fall back to.
    FontFiles noBold;
    noBold.bold = "fonts/Missing-Bold.ttf";
    SdlFont fallback(assets(), noBold);
    Bitmap b = fallback.render("Điểm 42", {32, true, false});
    EXPECT_FALSE(b.empty()) << "a missing face falls back to the regular one";
    EXPECT_TRUE(errors.empty()) << "the fallback is not an error";

    // Missing files, and names that reach outside the assets, read nothing.
    SdlFont none(assets(), FontFiles{"fonts/a.ttf", "../b.ttf", "", "/usr/share/fonts/d.ttf"});
    // The three styles ask for different faces, and each goes through render, measure and
    // lineHeight: nine calls that together may log a single error.
    for (FontStyle s :
         {FontStyle{32, false, false}, FontStyle{32, true, true}, FontStyle{20, false, true}}) {
        EXPECT_TRUE(none.render("Привет", s).empty());
        EXPECT_EQ(none.measure("Привет", s), 0);
        EXPECT_GT(none.lineHeight(s), 0) << "layout still gets a line height";
    }
    EXPECT_FALSE(none.available());
    // The list was still empty after the fallback font, so this one error comes from the font
    // without any faces.
    EXPECT_EQ(errors.size(), 1u) << "one error for the missing fonts, not one per text";
    log::removeCapture(capture);
}
