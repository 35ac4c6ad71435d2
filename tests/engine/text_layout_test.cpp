// How a text breaks into lines and fits its box, with a font whose every
// character is half an em wide, so each case can be worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeGroup.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Fixed-width font without glyphs: widths follow from the character count alone, so a test can
// turn pixels into characters by dividing by half the size.
class HalfEmFont : public engine::FontRasterizer {
public:
    // Counts characters rather than bytes, so "hâm" is as wide as "ham". Multiplying before
    // halving rounds once for the whole string: 3 characters at 7 pixels give 21 / 2 = 10, where
    // halving first would give 9.
    int measure(const std::string& utf8, const engine::FontStyle& style) override {
        return int(engine::utf8Length(utf8)) * style.pixelSize / 2;
    }
    int lineHeight(const engine::FontStyle& style) override { return style.pixelSize; }
    engine::Bitmap render(const std::string& utf8, const engine::FontStyle& style) override {
        return engine::Bitmap(measure(utf8, style), style.pixelSize, {255, 255, 255, 255});
    }
};

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = engine::makeMemoryPrefStore();
        // The engine gets plain pointers to the font, the store and the platform, so the fixture
        // has to keep all three alive as long as it.
        eng = std::make_unique<engine::Engine>(
            engine::EngineServices{.fonts = &font, .prefs = prefs.get(), .platform = &platform});
        eng->setScreenSize(1500, 3000);  // one pixel per canvas unit
    }
    // The lines of `t` laid out in a box of w x h pixels, trailing spaces dropped.
    std::vector<std::string> lines(engine::Text& t, float w, float h = 1000) {
        // The 1 passed to layout is the pixels per canvas unit, so a font size of 10 is 10 pixels
        // and a character takes 5.
        std::vector<std::string> out;
        for (const auto& line : t.layout(*eng, w, 1, h)) {
            std::string s;
            for (const auto& run : line.runs) s += run.text;
            out.push_back(s);
        }
        return out;
    }
    engine::Text& text(const std::string& value, float size = 10) {
        auto& t = eng->createObject("t").addComponent<engine::Text>();
        t.setText(value);
        t.fontSize = size;
        t.richText = false;
        return t;
    }

    HalfEmFont font;
    enginetest::TestPlatform platform;
    std::unique_ptr<engine::PrefStore> prefs;
    // Declared last so that it is destroyed first, while the services it points to still exist.
    std::unique_ptr<engine::Engine> eng;
};

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, WrappingKeepsCompanyForTheLastWordAndPunctuationWithItsWord) {
    struct Case {
        const char* what;
        const char* value;
        float width;  // pixels; a character is 5
        Lines expected;
    };
    // Widths divided by 5 give the characters that fit. At 70 pixels, 14 fit and "aaaa bbbb cccc"
    // would fill the line exactly, but "dddd" would then stand alone, so "cccc" goes down with it.
    // At 50 pixels the same move would leave "aaaa" alone, so it is not made. "Charger ?" needs 45
    // pixels and stays together in a box of 40: keeping the mark with its word wins over the
    // width. "saved 02-" would fit in 55, which is why the date shows that its hyphens are no
    // break points.
    const Case cases[] = {
        {"a lone last word takes the one before it down",
         "aaaa bbbb cccc dddd",
         70,
         {"aaaa bbbb", "cccc dddd"}},
        {"a line of two words keeps both", "aaaa bbbb cccc", 50, {"aaaa bbbb", "cccc"}},
        {"each paragraph on its own",
         "aaaa bbbb cccc dddd\naaaa bbbb cccc dddd",
         70,
         {"aaaa bbbb", "cccc dddd", "aaaa bbbb", "cccc dddd"}},
        {"a colon after a space never starts a line", "mot : suite", 25, {"mot :", "suite"}},
        {"nor does a question mark", "Charger ? Oui", 40, {"Charger ?", "Oui"}},
        {"a hyphenated word may break after its hyphen", "Фан-страница", 30, {"Фан-", "страница"}},
        {"a leading minus is no hyphen", "-12345", 20, {"-12345"}},
        {"nor is a hyphen between digits: a date stays whole",
         "saved 02-01-2027 09:21?",
         55,
         {"saved", "02-01-2027", "09:21?"}},
        {"a number grouped with no-break spaces stays whole",
         "score 12\u00a0345",
         30,
         {"score", "12\u00a0345"}},
    };
    for (const Case& c : cases) {
        engine::Text& t = text(c.value);
        EXPECT_EQ(lines(t, c.width), c.expected) << c.what;
    }
}

TEST_F(TextLayoutTest, ALabelTooWideTakesASecondLineBeforeItShrinksAndNeverBelowItsFloor) {
    engine::Text& label = text("Trang người hâm mộ");  // 18 characters: 90 pixels at size 10
    label.wrap = false;
    label.bestFit = true;
    label.minFitScale = 0.7f;
    EXPECT_EQ(lines(label, 100, 30), (Lines{"Trang người hâm mộ"})) << "it fits: one line";
    EXPECT_FLOAT_EQ(label.fitScale(), 1);

    // Wrapping is still off; this allowance alone permits the break. "Trang người" takes 55 of the
    // 60 pixels, and two lines take 20 of the 30 in height.
    label.maxWrapLines = 2;
    EXPECT_EQ(lines(label, 60, 30), (Lines{"Trang người", "hâm mộ"}))
        << "two lines at full size before any shrinking";
    EXPECT_FLOAT_EQ(label.fitScale(), 1);
    EXPECT_TRUE(label.fitted());

    // Even at 0.7 this box is too small: two lines need 14 pixels of height, and one line needs 63
    // of width. Called only for its effect on fitScale().
    lines(label, 60, 12);
    EXPECT_LT(label.fitScale(), 1) << "two lines do not fit a box one line high: it shrinks";
    EXPECT_GE(label.fitScale(), 0.7f - 1e-4f) << "but never below its floor";

    engine::Text& word = text("Energiesparmodus");  // one word of 80 pixels
    word.wrap = false;
    word.bestFit = true;
    word.minFitScale = 0.7f;
    // One word offers no place to break, and at the floor it still needs 56 pixels of the 20 there
    // are.
    lines(word, 20, 30);
    EXPECT_NEAR(word.fitScale(), 0.7f, 1e-4f);
    EXPECT_FALSE(word.fitted()) << "at its floor it overflows rather than turning illegible";
}

TEST_F(TextLayoutTest, TheButtonsOfAGroupShareTheSizeOfTheLongestAndNeverGoBelowTheFloor) {
    engine::GameObject& row = eng->createObject("row");
    auto& group = row.addComponent<engine::TextSizeGroup>();
    group.floor = 0.7f;
    auto label = [&](const std::string& value) -> engine::Text& {
        engine::GameObject& o = eng->createObject(value, &row);
        o.transform().sizeDelta = {70, 20};
        auto& t = o.addComponent<engine::Text>();
        t.setText(value);
        t.fontSize = 10;
        t.wrap = false;
        t.bestFit = true;
        t.minFitScale = 0.7f;
        group.add(t);
        return t;
    };
    engine::Text& shortOne = label("OK");
    engine::Text& longer = label("Bewerte uns bald");  // 16 characters: 80 pixels at full size
    // Laid out as drawn: the boxes at the screen's pixels per canvas unit.
    const float s = eng->canvasScale();
    // A frame runs before the labels are laid out, here and again after the text changes below.
    // "OK" would fit at full size; the longer label needs about 70 / 80 = 0.875.
    eng->step(1.0 / 60);
    shortOne.layout(*eng, 70 * s, s, 20);
    longer.layout(*eng, 70 * s, s, 20);
    EXPECT_LT(longer.fitScale(), 1);
    EXPECT_FLOAT_EQ(shortOne.fitScale(), longer.fitScale()) << "one size for the whole row";

    longer.setText("Energiesparmodus und mehr");  // far too long even at the floor
    eng->step(1.0 / 60);
    // Only the short label is laid out again. Its own text has room to spare, so a scale of 0.7
    // can come only from the group.
    shortOne.layout(*eng, 70 * s, s, 20);
    EXPECT_NEAR(group.scale(), 0.7f, 1e-4f);
    EXPECT_NEAR(shortOne.fitScale(), 0.7f, 1e-4f) << "the row never shrinks past its floor";
}

TEST_F(TextLayoutTest, ParagraphsAreSetApartByTheirSpacing) {
    engine::Text& t = text("one\ntwo three");
    t.paragraphSpacing = 0.5f;
    // At 500 pixels neither paragraph wraps, so the two lines come from the newline alone. The gap
    // is 0.5 of a 10 pixel line.
    const auto& laid = t.layout(*eng, 500, 1, 1000);
    // Stops the test here on a wrong count, as the checks below index both lines.
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_FLOAT_EQ(laid[0].gapAbove, 0);
    EXPECT_FLOAT_EQ(laid[1].gapAbove, 5) << "half a line above the second paragraph";
}

}  // namespace
