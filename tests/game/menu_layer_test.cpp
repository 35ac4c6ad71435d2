// The scene content of the menu layer and the leaderboard: every card fits
// the canvas and holds its widgets at every screen class, and the language
// picker offers the languages of the text table the scene loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/ui/RectTransform.h"
#include "tests/game/MenuLayerFixture.h"

namespace Zarnel::testing {
namespace {

// Checks the menu scene's geometry and the language picker's rows. worldBox turns each transform
// into a Box, eachDrawn walks a card's tree, and CardFitTest asks, once per screen, that the
// canvas holds each listed card and the card holds whatever is drawn inside it. PickerTest instead
// writes a small text table to a temporary folder and reads the picker back. Screen size and table
// folder must both be settled before startScene runs.
struct Box {
    engine::Vec2 min, max;
    // Touching edges count as inside, and each side gives way by the slack: a card spanning
    // 0..1080 holds a child at -0.4..1080.4 but not one that starts at -0.6.
    bool holds(const Box& o) const {
        constexpr float slack = 0.5f;  // canvas units, for rounding
        return o.min.x >= min.x - slack && o.min.y >= min.y - slack && o.max.x <= max.x + slack &&
               o.max.y <= max.y + slack;
    }
};

// Maps two opposite corners and sorts them again per axis, so a mirrored transform still yields
// min <= max. Two corners bound the rectangle under moves, scales and quarter turns, not under a
// slanted rotation.
Box worldBox(const engine::RectTransform& t) {
    const engine::Affine m = t.localToWorld();
    const engine::Vec2 a = m.apply(t.rectMin()), b = m.apply(t.rectMax());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::string describe(const Box& b) {
    return "(" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + ")..(" +
           std::to_string(b.max.x) + ", " + std::to_string(b.max.y) + ")";
}

// Every object below `root` that draws something, with its path from `root`.
void eachDrawn(engine::GameObject& root, const std::string& path,
               const std::function<void(engine::GameObject&, const std::string&)>& visit) {
    // The root itself is not visited. The walk goes on below children that draw nothing, and it
    // does not look at whether an object is active.
    for (auto& child : root.children()) {
        const std::string p = path + "/" + child->name();
        if (child->getComponent<engine::Graphic>()) visit(*child, p);
        eachDrawn(*child, p, visit);
    }
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
struct Screen {
    const char* name;
    int w, h;
};

class CardFitTest : public MenuLayerTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(CardFitTest, EveryCardFitsTheCanvasAndHoldsItsWidgets) {
    const char* cards[] = {
        "ImageBlack/MainMenu", "Menu_NewGame/Card",       "Menu_SaveGame/Card",
        "Menu_LoadGame/Card",  "Menu_MoreInfo/Card",      "Menu_EndGame/Card",
        "Menu_PopUp/Card",     "UI_Languages/Panel/Card", "UI_LeaderBoard/Bg/Card",
        "UI_InputName/Card",   "Menu_Settings/Card",      "Menu_Statistics/Card",
    };
    eng->setScreenSize(GetParam().w, GetParam().h);
    startScene(false);  // a first start: the picker makes its rows
    const Box canvas{{0, 0}, {eng->canvasWidth(), eng->canvasHeight()}};
    for (const char* path : cards) {
        engine::GameObject* card = obj(path);
        // A missing card ends this screen's run because the next line dereferences it; a box that
        // does not fit is only recorded, so the remaining cards are still measured.
        ASSERT_NE(card, nullptr) << path;
        const Box cardBox = worldBox(card->transform());
        EXPECT_TRUE(canvas.holds(cardBox))
            << path << " " << describe(cardBox) << " runs off the canvas " << describe(canvas);
        eachDrawn(*card, path, [&](engine::GameObject& o, const std::string& p) {
            const Box b = worldBox(o.transform());
            EXPECT_TRUE(cardBox.holds(b))
                << p << " " << describe(b) << " sticks out of its card " << describe(cardBox);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, CardFitTest,
    ::testing::Values(Screen{"Tall1to2", 1080, 2160}, Screen{"Phone9to16", 1080, 1920},
                      Screen{"Tablet10to16", 1200, 1920}, Screen{"Tablet3to4", 1080, 1440},
                      Screen{"Wide4to5", 1080, 1350}, Screen{"Square", 1080, 1080},
                      Screen{"Tablet4to3", 1024, 768}, Screen{"Phone19to9", 2532, 1170}),
    [](const auto& info) { return std::string(info.param.name); });

// A text table of three languages, the middle one without a name of its own.
struct OwnTextTable {
    enginetest::TempFolder tableFolder;
    OwnTextTable() {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before anyone reads it.
        std::ofstream(tableFolder.path() / "GameText.tsv")
            << "ID\tEnglish\tPirate\tKlingon\n"
               "lang_name\tEnglish\t\ttlhIngan Hol\n"
               "Lang_Title\tChoose your language\tPick yer tongue\tHol yIwIv\n";
    }
};

// Bases are built in the order listed, so the table exists before MenuLayerTest receives its
// folder, and the folder is removed only after the fixture is gone. A plain member would be built
// too late.
class PickerTest : private OwnTextTable, public MenuLayerTest {
protected:
    PickerTest() : MenuLayerTest(tableFolder.str()) {}
};

TEST_F(PickerTest, OffersTheLanguagesOfTheLoadedTableInColumnOrderEachInItsOwnName) {
    startScene(false);
    ASSERT_TRUE(shown("UI_Languages/Panel")) << "no stored language: the picker shows";
    engine::GameObject* card = obj("UI_Languages/Panel/Card");
    ASSERT_NE(card, nullptr);
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto& child : card->children())
        if (child->name().rfind("Lang_", 0) == 0)
            rows.emplace_back(child->name(),
                              child->getComponentInChildren<engine::Text>(true)->text());
    // Comparing whole vectors checks order and count as well as names. Pirate's lang_name cell is
    // empty, hence the column name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Lang_English", "English"}, {"Lang_Pirate", "Pirate"}, {"Lang_Klingon", "tlhIngan Hol"}};
    EXPECT_EQ(rows, expected) << "a language without a name of its own shows its column name";
    EXPECT_EQ(textOf("UI_Languages/Panel/Card/Title"), "Choose your language");
    click("Lang_Klingon");
    // The stored value is the column name, not the "tlhIngan Hol" shown on the row.
    EXPECT_EQ(prefs->getString("Lang"), "Klingon");
    EXPECT_EQ(textOf("UI_Languages/Panel/Card/Title"), "Hol yIwIv");
}

}  // namespace
}  // namespace Zarnel::testing
