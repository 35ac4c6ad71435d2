// Saves that do not reach the disk: the player is told in the same action,
// once until a save succeeds again; a slot that was not written keeps its
// label and sends no event; stored text that is refused is kept aside.
#include <gtest/gtest.h>

#include <climits>

#include "game/localisation/ResourceManager.h"
#include "game/menus/MenuControl.h"
#include "game/online/LocalLeaderboard.h"
#include "game/persistence/SaveSlotControl.h"
#include "game/persistence/SaveStatus.h"
#include "game/shell/GameSession.h"
#include "game/shell/ShowNotice.h"
#include "tests/game/MenuLayerFixture.h"
#include "tests/game/log_lines.h"

namespace Zarnel::testing {
namespace {

// The memory store, with flushes that fail while `failing` is set (as on a
// full disk: the writes stay pending).
class FlakyStore final : public engine::PrefStore {
public:
    // Takes over the real store. The fixture keeps a plain pointer to this wrapper to switch
    // failures on and off.
    explicit FlakyStore(std::unique_ptr<engine::PrefStore> inner) : inner_(std::move(inner)) {}
    bool failing = false;
    int flushes = 0;

    // Reads and writes go straight to the inner store even while `failing` is set, so a value set
    // during a failure can be read back at once and a later flush could still write it.
    int getInt(const std::string& k, int d) const override { return inner_->getInt(k, d); }
    std::string getString(const std::string& k, const std::string& d) const override {
        return inner_->getString(k, d);
    }
    void setInt(const std::string& k, int v) override { inner_->setInt(k, v); }
    void setString(const std::string& k, const std::string& v) override { inner_->setString(k, v); }
    bool hasKey(const std::string& k) const override { return inner_->hasKey(k); }
    void deleteKey(const std::string& k) override { inner_->deleteKey(k); }
    void deleteAll() override { inner_->deleteAll(); }
    bool flush() override {
        ++flushes;
        // The `&&` stops before the inner flush while failing, so pending writes stay pending; the
        // first flush after `failing` is cleared passes them on.
        return !failing && inner_->flush();
    }
    // Follows the same switch as flush(), so a test that sets `failing` before startScene() gives
    // the game a store that reports itself unwritable from the start.
    bool writable() const override { return !failing; }
    std::map<std::string, engine::PrefValue> all() const override { return inner_->all(); }

private:
    std::unique_ptr<engine::PrefStore> inner_;
};

class SaveFailureTest : public MenuLayerTest {
protected:
    void SetUp() override {
        MenuLayerTest::SetUp();
        // The same engine over a store whose flushes can fail.
        eng.reset();
        // The engine holds a plain pointer to the store, so it had to go before `prefs` is moved
        // from. `prefs` is null until the wrapper is put into it below.
        auto flaky = std::make_unique<FlakyStore>(std::move(prefs));
        store = flaky.get();
        prefs = std::move(flaky);
        // Built after `prefs` owns the wrapper, because prefs.get() is copied into the services
        // here and is not looked up again.
        eng = std::make_unique<engine::Engine>(engine::EngineServices{.audio = &audio,
                                                                      .prefs = prefs.get(),
                                                                      .platform = &platform,
                                                                      .analytics = &analytics,
                                                                      .resources = &assets},
                                               kCanvas);
        eng->setScreenSize(540, 960);
        // Counts a notice only if it is a warning and carries the save failure text, so other
        // banners cannot disturb the expected numbers.
        noticeSink = [this](const std::string& text, bool warning) {
            if (warning && text == ResourceManager::getText(SaveStatus::TEXT_ID)) ++warnings;
        };
    }
    void TearDown() override {
        // The sink captures this fixture. It is dropped before the base teardown, so a notice sent
        // while the engine closes is not counted here.
        noticeSink = nullptr;
        MenuLayerTest::TearDown();
    }
    FlakyStore* store = nullptr;
    int warnings = 0;
};

// Traces one failure (1 banner), two more (still 1), a success that arms the warning again, and a
// further failure (2).
TEST_F(SaveFailureTest, AFailedSaveIsToldOnceUntilASaveSucceedsAgain) {
    startScene();
    store->failing = true;
    EXPECT_FALSE(PlayScene::instance->saveGame(""));
    EXPECT_EQ(warnings, 1) << "the failed save must show the banner in the same action";
    EXPECT_FALSE(PlayScene::instance->saveGame(""));
    EXPECT_FALSE(PlayScene::instance->saveGame(""));
    EXPECT_EQ(warnings, 1) << "one banner, not one per move";
    store->failing = false;
    EXPECT_TRUE(PlayScene::instance->saveGame(""));
    store->failing = true;
    EXPECT_FALSE(PlayScene::instance->saveGame(""));
    EXPECT_EQ(warnings, 2) << "saving failed again after a success: tell the player again";
}

TEST_F(SaveFailureTest, AStoreThatCannotBeWrittenIsToldAtStart) {
    // Set before the scene starts: the test itself asks for no save, so the single warning has to
    // come from the start.
    store->failing = true;
    startScene();
    seconds(1);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(SaveStatus::warned());
}

TEST_F(SaveFailureTest, ASlotThatWasNotWrittenKeepsItsLabelAndSendsNoEvent) {
    startScene();
    PlayScene::instance->setScoreTotal(420);
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Show_SaveGame");
    frames(1);
    // Takes out the events sent while the menus opened, so that the check after the click sees
    // what the save itself sent.
    analytics.take();
    store->failing = true;
    ErrorLines errors;
    click("Menu_SaveGame/slot1");
    EXPECT_EQ(textOf("Menu_SaveGame/slot1"), "empty slot");
    EXPECT_TRUE(analytics.take().empty()) << "no SaveGame event for a save that did not happen";
    EXPECT_EQ(warnings, 1);
    // Unlike the repeated saveGame("") calls above, which share one banner, a second click on the
    // slot raises the count from 1 to 2.
    click("Menu_SaveGame/slot1");
    EXPECT_EQ(warnings, 2) << "a save the player asked for is answered every time it fails";
    bool named = false;
    // One line that names the slot is enough, whatever else was logged.
    for (const auto& line : errors.lines) named |= line.find("slot 1") != std::string::npos;
    EXPECT_TRUE(named) << "the log must say which slot was not written";

    store->failing = false;
    // This flush writes whatever the failed clicks left pending. Since setString reaches the inner
    // store even while failing, the slot's key has to be taken back by the save code to be absent
    // here.
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(prefs->hasKey("slot1")) << "the slot that failed must not be written later";
    click("Menu_SaveGame/slot1");
    EXPECT_NE(textOf("Menu_SaveGame/slot1"), "empty slot");
    // Two failed clicks and one good one give exactly one event.
    EXPECT_EQ(analytics.take().size(), 1u);
}

// ---- Stored text that cannot be read ----

TEST_F(SaveFailureTest, ARefusedRunningGameIsKeptAsideBeforeANewGameReplacesIt) {
    // Stored before the scene starts, so the game meets it when it reads the running game. Three
    // fields are far fewer than a record needs.
    prefs->setString(PlayScene::KEY_SAVE_DEFAULT, "1,2,damaged");
    startScene();
    GameSession::current()->beginNewGame(1);
    // The old text moves to a key of its own, while the next check shows that the running game's
    // key no longer holds it.
    EXPECT_EQ(prefs->getString("slot0.refused"), "1,2,damaged");
    EXPECT_NE(prefs->getString(PlayScene::KEY_SAVE_DEFAULT), "1,2,damaged");
}

TEST_F(SaveFailureTest, ADamagedSlotReadsAsDamagedCannotBeLoadedAndIsKeptWhenSavedOver) {
    prefs->setString("slot1", "not a game");
    startScene();
    MenuControl::instance->onClick_LoadGame();
    frames(1);
    // A damaged slot is shown, but its button is off, so the player cannot start a load from it.
    EXPECT_FALSE(obj("Menu_LoadGame/slot1")->getComponent<engine::Button>()->interactable());
    // Searched for rather than compared, because the label may hold more than the damage text.
    EXPECT_NE(textOf("Menu_LoadGame/slot1").find(ResourceManager::getText("slot_damaged")),
              std::string::npos);
    PlayScene::instance->setScoreTotal(60);
    // The button does not take clicks, so the save is asked of the component directly.
    obj("Menu_LoadGame/slot1")->getComponent<SaveSlotControl>()->saveSlot("slot1");
    EXPECT_EQ(prefs->getString("slot1.refused"), "not a game");
}

TEST_F(SaveFailureTest, StoredTextIsDrawnAsItStandsNeverAsTags) {
    std::string board;
    // 81 cells, with a trailing comma. The text added below then reads as small-gem count 0, score
    // 5, mode 1, time "<size=20000>W" and date "<b>x", so the tags sit in the two free-text
    // fields.
    for (int i = 0; i < 81; ++i) board += "0,";
    startScene();
    const std::string label = SaveSlotControl::labelOf(board + "0,5,1,<size=20000>W,<b>x");
    EXPECT_EQ(label.find("<size=20000>"), std::string::npos) << label;
    EXPECT_EQ(label.find("<b>x"), std::string::npos) << label;
    // Replacing the opening bracket alone is enough to stop a tag from being read; the closing one
    // stays as it is.
    EXPECT_EQ(engine::escapeRichText("<size=20000>W"), "<lt>size=20000>W");
}

TEST_F(SaveFailureTest, DamagedLeaderboardGamesAreLeftOutAndKept) {
    // Seven entries of which Ana's is the good one. The others have a mode as text, a score far
    // beyond int, a number as name, mode 9, a negative score, and a bare string in place of an
    // object.
    const std::string stored =
        R"([{"name":"Ana","mode":1,"score":300},{"name":"Bo","mode":"1","score":20},)"
        R"({"name":"Cy","mode":1,"score":1e300},{"name":7,"mode":1,"score":5},)"
        R"({"name":"Di","mode":9,"score":5},{"name":"Ed","mode":1,"score":-4},"x"])";
    prefs->setString(LocalLeaderboard::KEY_LOCAL_BOARD, stored);
    ErrorLines errors;
    bool damaged = false;
    const auto games = LocalLeaderboard::load(*prefs, &damaged);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name, "Ana");
    EXPECT_TRUE(damaged);
    // Six entries are dropped in one load, yet the log gets one line for the whole board.
    EXPECT_EQ(errors.lines.size(), 1u);
    // Recording a game rewrites the board, so the full stored text is kept aside first. The new
    // board holds Ana and Fay, which makes two.
    LocalLeaderboard::Record(*prefs, {"Fay", 1, 40, ""});
    EXPECT_EQ(prefs->getString("localLeaderboard.refused"), stored);
    EXPECT_EQ(LocalLeaderboard::load(*prefs).size(), 2u);
}

}  // namespace
}  // namespace Zarnel::testing
