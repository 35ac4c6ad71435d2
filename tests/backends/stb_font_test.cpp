// The wasm runner's text (stb_truetype with the hinted metrics written at build
// time) measures every text of the game as SDL_ttf does, so layouts agree.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/common/StbFont.h"
#include "backends/sdl/SdlFont.h"

using namespace engine;

namespace {

// The faces from the build's assets, their metrics from where the build wrote them.
struct FaceAndMetrics : ResourceLoader {
    FileResourceLoader faces{ZG_ASSETS_DIR};
    FileResourceLoader metrics{ZG_FONT_METRICS_DIR};
    std::optional<Bytes> read(const std::string& name) override {
        return name.ends_with(".metrics") ? metrics.read(name) : faces.read(name);
    }
};

// Every cell of the text table in every language, and texts the game makes up.
std::vector<std::string> gameTexts() {
    std::vector<std::string> out = {"0", "12345", "9:59:59 PM", "2026/03/14", "Ёжик-Ωmega 7½"};
    std::ifstream table(std::string(ZG_SOURCE_DIR) + "/assets/GameText.tsv");
    std::string line;
    std::getline(table, line);  // the languages
    while (std::getline(table, line)) {
        std::istringstream cells(line);
        std::string cell;
        std::getline(cells, cell, '\t');  // the id
        while (std::getline(cells, cell, '\t'))
            if (!cell.empty()) out.push_back(cell);
    }
    return out;
}

}  // namespace

TEST(StbFont, MeasuresEveryGameTextAsSdlFont) {
    FaceAndMetrics loader;
    StbFont stb(loader);
    sdl::SdlFont native(loader);
    ASSERT_TRUE(native.available()) << "the build copies the DejaVu faces into assets/fonts";
    const std::vector<std::string> texts = gameTexts();
    ASSERT_GT(texts.size(), 500u);
    int differ = 0;
    std::string first;
    for (int size : {7, 13, 22, 30, 44, 61, 97, 150, 200})
        for (bool bold : {false, true})
            for (bool italic : {false, true}) {
                const FontStyle style{size, bold, italic};
                EXPECT_EQ(stb.lineHeight(style), native.lineHeight(style)) << size;
                for (const std::string& t : texts) {
                    const int a = stb.measure(t, style), b = native.measure(t, style);
                    if (a == b) continue;
                    if (differ++ == 0)
                        first = "\"" + t + "\" at " + std::to_string(size) + (bold ? " bold" : "") +
                                (italic ? " italic" : "") + ": " + std::to_string(a) + " against " +
                                std::to_string(b);
                }
            }
    EXPECT_EQ(differ, 0) << "first: " << first;
}

TEST(StbFont, DrawsWhiteGlyphsInTheMeasuredBox) {
    FaceAndMetrics loader;
    StbFont stb(loader);
    const FontStyle style{32, true, false};
    const Bitmap b = stb.render("Điểm Рекорд", style);
    ASSERT_EQ(b.width, stb.measure("Điểm Рекорд", style));
    ASSERT_EQ(b.height, stb.lineHeight(style));
    int inked = 0;
    for (const Rgba8& p : b.pixels) {
        EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255);
        inked += p.a > 128;
    }
    EXPECT_GT(inked, b.width * b.height / 10);
    EXPECT_TRUE(stb.render("", style).empty());
}
