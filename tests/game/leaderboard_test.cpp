/*
 * Runs the local table of finished games, the leaderboard panel and the name panel together in a
 * headless engine. Games go in through LocalLeaderboard, Show() either asks for a name or fills
 * the rows, and the tests read the result back from the rows' text widgets. Time moves only
 * through frames() and seconds(), so each wait must be long enough for the loading or fade that
 * the next expectation depends on. Saved data passes through the fixture's memory store, which is
 * new for each test.
 */
#include <gtest/gtest.h>

#include "content/scenes/LeaderboardLayer.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"
#include "tests/game/ShellFixture.h"

namespace Zarnel::testing {
namespace {

// Nothing is built in SetUp, so a test can store games and a name before the panel exists.
class LeaderboardTest : public ShellTest {
protected:
    // Without a ResourceManager, text lookups answer with the id itself, so the wording expected
    // below, such as the mode name "Kid", needs one in the scene.
    void build() {
        eng->createObject("ResourceManager").addComponent<ResourceManager>();
        layer = scenes::buildLeaderboardLayer(canvas());
    }
    // SetUp leaves userData empty, so Load must run before the name is assigned. A stored display
    // name is enough for Show() to go straight to the rows.
    void named(const std::string& name) {
        GameData::Load(*prefs);
        GameData::userData->displayName = name;
        GameData::Save(*prefs);
    }
    // The pointer to member picks the column, and the texts come back in row order, top to bottom.
    std::vector<std::string> texts(engine::Text* UI_LeaderBoard_Unit::*field) const {
        std::vector<std::string> out;
        for (auto* row : layer.leaderboard->rows()) out.push_back((row->*field)->text());
        return out;
    }
    // Its pointers are usable only after build().
    scenes::LeaderboardLayer layer;
};

TEST_F(LeaderboardTest, LocalSourceGivesTheTwentyBestGamesOfTheModeBestFirst) {
    // Mode 1 gets the scores 0, 10 up to 240, and "Me" owns only the 70 from i == 7.
    for (int i = 0; i < 25; ++i)
        LocalLeaderboard::Record(*prefs, {i == 7 ? "Me" : "Other", 1, i * 10, ""});
    // Would lead the page if games of other modes were not left out.
    LocalLeaderboard::Record(*prefs, {"Me", 2, 100000, ""});
    LocalLeaderboard::Record(
        *prefs, {"Me", 1, 90, ""});  // ties with an older 90: the older one ranks first
    // Mode 1 now holds 26 games. The scores 240 down to 90 take ranks 1 to 16, the later 90 of
    // "Me" takes rank 17, and 80, 70 and 60 fill the page. "Me" therefore has two rows on it, and
    // the 90 must be the marked one.
    auto page = LocalLeaderboard::GetPage(*prefs, 1, "Me");
    ASSERT_EQ(page.entries.size(), 20u);
    for (size_t i = 0; i < page.entries.size(); ++i) {
        EXPECT_EQ(page.entries[i].rank, int64_t(i + 1));
        if (i > 0) {
            EXPECT_GE(page.entries[i - 1].data["Score"], page.entries[i].data["Score"])
                << "row " << i;
        }
        EXPECT_EQ(page.entries[i].data["Level"], 1) << "another mode's game leaked into the page";
    }
    EXPECT_EQ(page.entries[0].data["Score"], 240);
    // An assertion rather than an expectation, because the index is used to reach into the entries
    // below.
    ASSERT_GE(page.mainPlayerIndex, 0);
    EXPECT_EQ(page.entries[page.mainPlayerIndex].data["Score"], 90)
        << "the player's best row of the mode is marked";
    EXPECT_EQ(page.entries[page.mainPlayerIndex].userName, "Me");
    EXPECT_EQ(page.entries[page.mainPlayerIndex - 1].userName, "Other")
        << "the older of two equal scores ranks first";
}

TEST_F(LeaderboardTest, WithoutANameOnlyTheNamePanelOpens) {
    build();
    layer.leaderboard->Show();
    frames(2);
    EXPECT_FALSE(layer.leaderboard->gameObject().activeSelf());
    EXPECT_TRUE(layer.ui_inputName->gameObject().activeSelf());
    EXPECT_TRUE(layer.ui_inputName->inputField->isFocused()) << "typing goes to the name field";
    // rfind with position 0 matches only at the start, so the generated rest of the name may be
    // anything.
    EXPECT_EQ(layer.ui_inputName->inputField->text().rfind("Player", 0), 0u)
        << "pre-filled with a generated name";
}

TEST_F(LeaderboardTest, RowsOfTwoFinishedGamesAppearAndTheLoadingIndicatorFades) {
    // Pins the clock so the date column has a known value. The override is not part of the fixture
    // and must be lifted again before the test ends.
    engine::setNowOverride(engine::LocalDateTime{2026, 12, 24, 19, 30, 0, 0});
    named("Ana");
    // Two different boards stand for two games. Repeating the first board with the same mode and
    // score must not add a third row.
    BoardCodes first{}, second{};
    first.fill(1);
    second.fill(2);
    LocalLeaderboard::RecordFinishedGame(0, 320, first);
    LocalLeaderboard::RecordFinishedGame(0, 320,
                                         first);  // the same game ending again after a restart
    LocalLeaderboard::RecordFinishedGame(0, 1234, second);
    build();
    layer.leaderboard->Show();
    // Samples the panel while it is still loading; the next wait carries it past the fade.
    seconds(0.55);
    EXPECT_GT(layer.leaderboard->icon_load->factor(), 0) << "the indicator shows while rows load";
    seconds(1.5);
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_rank), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_name), (std::vector<std::string>{"Ana", "Ana"}));
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_score), (std::vector<std::string>{"1,234", "320"}));
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_level), (std::vector<std::string>{"Kid", "Kid"}))
        << "rows name the mode";
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_date),
              (std::vector<std::string>{"Dec\u00a024,\u00a02026", "Dec\u00a024,\u00a02026"}))
        << "and the day the game ended";
    engine::setNowOverride(std::nullopt);
    auto rows = layer.leaderboard->rows();
    // Both rows carry the player's name, but only the better one is marked and coloured green.
    EXPECT_TRUE(rows[0]->isMainPlayer());
    EXPECT_EQ(rows[0]->txt_name->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(rows[1]->isMainPlayer());
    EXPECT_EQ(layer.leaderboard->icon_load->factor(), 0)
        << "the indicator fades once the rows are in";
    EXPECT_FALSE(layer.leaderboard->go_empty->activeSelf());
    EXPECT_TRUE(layer.leaderboard->go_short->activeSelf())
        << "a short table ends with a friendly line instead of an empty card";
}

TEST_F(LeaderboardTest, GamesFinishedBeforeNamingTakeTheNameChosenLater) {
    // Recorded while no name exists, unlike Bo's game, which carries its own. The row must pick up
    // "Zed" when it is shown.
    BoardCodes board{};
    board.fill(3);
    LocalLeaderboard::RecordFinishedGame(0, 450, board);
    LocalLeaderboard::Record(*prefs, {"Bo", 0, 300, ""});
    build();
    layer.leaderboard->Show();
    frames(2);
    layer.ui_inputName->inputField->setText("Zed");
    layer.ui_inputName->OnClick_continue();
    seconds(0.5);
    // The first Show() only led to the name panel, so the board has to be opened again.
    layer.leaderboard->Show();
    seconds(2);
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_name), (std::vector<std::string>{"Zed", "Bo"}));
    ASSERT_FALSE(layer.leaderboard->rows().empty());
    EXPECT_TRUE(layer.leaderboard->rows()[0]->isMainPlayer());
}

TEST_F(LeaderboardTest, ReopeningDuringTheCloseShowsEveryRowOnce) {
    named("Ana");
    LocalLeaderboard::Record(*prefs, {"Ana", 0, 50, ""});
    LocalLeaderboard::Record(*prefs, {"Ana", 0, 70, ""});
    build();
    layer.leaderboard->Show();
    seconds(2);
    layer.leaderboard->OnClick_Back();
    // Lands inside the 0.5 s close, so the second Show() interrupts the fade.
    seconds(0.2);
    layer.leaderboard->Show();
    seconds(2);
    EXPECT_EQ(layer.leaderboard->rows().size(), 2u);
    // Checked besides rows(), because a correct list could still leave old row objects under the
    // container.
    EXPECT_EQ(layer.leaderboard->container->children().size(), 2u)
        << "old rows must be removed, not stacked";
    layer.leaderboard->OnClick_Back();
    // The two waits are 27 and 6 frames, which puts the checks at 0.45 s and 0.55 s, either side
    // of the end of the fade.
    seconds(0.45);
    EXPECT_TRUE(layer.leaderboard->gameObject().activeSelf()) << "the close fades for 0.5 s";
    seconds(0.1);
    EXPECT_FALSE(layer.leaderboard->gameObject().activeSelf());
    EXPECT_TRUE(layer.leaderboard->rows().empty());
}

TEST_F(LeaderboardTest, EntriesOfAHostedPageRenderWithTheGamesFormats) {
    build();
    // Bypasses Show() and runs the row routine directly, so the page can hold values the local
    // source would not give. The panel is switched on by hand for that.
    layer.leaderboard->gameObject().setActive(true);
    LeaderboardPage page(3);
    page[0].rank = 1234;
    page[0].userName = "";
    page[0].country = "VN";
    page[0].data = {{"Level", 7}, {"Score", 1234567}};
    page[1].rank = 2;
    page[1].userName = "Bo";
    // The level may arrive as text or as a number; both forms must render.
    page[1].data = {{"Level", "12"}, {"Score", 5}};
    page[2].userName = "NoRank";  // a source without ranks still renders
    layer.leaderboard->startRoutine(layer.leaderboard->Handle_ShowEntry(page));
    seconds(0.2);
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_rank), (std::vector<std::string>{"1,234", "2", "-"}));
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_name),
              (std::vector<std::string>{"Unknown", "Bo", "NoRank"}));
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_nation), (std::vector<std::string>{"VN", "", ""}));
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_level), (std::vector<std::string>{"7", "12", "-"}))
        << "a level that names no mode shows as its number";
    EXPECT_EQ(texts(&UI_LeaderBoard_Unit::txt_score),
              (std::vector<std::string>{"1,234,567", "5", "-"}));
}

// The label becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct NameCase {
    const char* label;
    std::string typed;
    bool accepted;
};

class NamePanelTest : public LeaderboardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NamePanelTest, ConfirmKeepsNamesOfAtLeastTwoCharacters) {
    const NameCase& c = GetParam();
    build();
    UI_InputName& panel = *layer.ui_inputName;
    layer.leaderboard->Show();
    frames(2);
    panel.inputField->setText(c.typed);
    panel.OnClick_continue();
    seconds(0.5);
    // Dropping the object in memory makes Load read what was really stored.
    GameData::userData.reset();
    GameData::Load(*prefs);  // what a restart reads back
    if (c.accepted) {
        EXPECT_TRUE(notices.empty());
        // The name is kept exactly as typed: two blanks pass and are not trimmed.
        EXPECT_EQ(GameData::userData->displayName, c.typed);
        EXPECT_TRUE(GameData::userData->isInputName);
        EXPECT_FALSE(panel.gameObject().activeSelf()) << "the panel fades out and switches off";
        EXPECT_FALSE(layer.leaderboard->gameObject().activeSelf())
            << "the leaderboard waits for the next press";
    } else {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].text, "Your name needs at least 2 characters.");
        EXPECT_TRUE(notices[0].warning);
        EXPECT_EQ(GameData::userData->displayName, "");
        EXPECT_TRUE(panel.gameObject().activeSelf()) << "the panel stays open";
    }
}

// The length counts UTF-16 units. The accented letter is two bytes but one unit, so it is refused;
// the emoji is one character but two units, so it passes.
INSTANTIATE_TEST_SUITE_P(Names, NamePanelTest,
                         ::testing::Values(NameCase{"empty", "", false},
                                           NameCase{"one", "A", false},
                                           NameCase{"oneAccented", "\xC3\xA9", false},
                                           NameCase{"two", "Ab", true},
                                           NameCase{"twoBlanks", "  ", true},
                                           NameCase{"emojiIsTwoUnits", "\xF0\x9F\x98\x80", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace Zarnel::testing
