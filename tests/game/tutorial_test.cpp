// The guided first game on the real play scene: the first start opens the
// mode chooser without a way back, the hand shows the move in two taps while
// the board is blocked, and leaving the guided game stops the hand cleanly.
#include <gtest/gtest.h>

#include "game/menus/MenuControl.h"
#include "game/shell/GameSettings.h"
#include "tests/game/PlaySceneFixture.h"

namespace Zarnel::testing {
namespace {

// Adds shorthands for the guided game to the play scene fixture. The hand and the cells are
// compared by transform position, so a hand resting on a cell must match it exactly.
class TutorialTest : public PlaySceneTest {
protected:
    // Accepts null as not shown, and an object that is active itself under an inactive parent does
    // not count as shown either.
    bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    bool handShown() { return shown(ps().tutorialHand); }
    engine::Vec2 handAt() { return ps().tutorialHand->transform().position(); }
    engine::Vec2 cellAt(int index) { return ps().getSlotByIndex(index)->transform().position(); }
    // The first start with its chooser; the player picks Kid, the first mode.
    void firstStartInKid() {
        // The scene has to be started first: the menu is reached through its instance slot.
        startScene();
        MenuControl& menu = *MenuControl::instance;
        ASSERT_TRUE(shown(menu.Menu_NewGame)) << "the first start opens the mode chooser";
        ASSERT_FALSE(shown(&menu.NewGame_btn_Back->gameObject())) << "without a way back";
        menu.onClick_NewGame_ForKid();
        frames(1);
        ASSERT_TRUE(ps().isPlayingTutorial);
        ASSERT_FALSE(shown(menu.Menu_NewGame));
    }
};

TEST_F(TutorialTest, TheHandShowsTheMoveInTwoTapsAndTheLineIsClearedAndScored) {
    firstStartInKid();
    EXPECT_EQ(ps().board.tableMaxtrix, PlayScene::tutorialBoard(0));
    EXPECT_TRUE(shown(ps().preventClick));
    EXPECT_FALSE(handShown()) << "the hand waits a second";
    // Just past the one-second wait, so the hand is visible but has not tapped yet.
    seconds(1.05);
    ASSERT_TRUE(handShown());
    EXPECT_EQ(handAt(), cellAt(58));
    tapCell(58);  // before the hand taps: forgotten
    seconds(0.9);
    EXPECT_EQ(ps().curGemPick.get(), nullptr) << "a press on the hand before it taps is forgotten";

    tapCell(0);  // a gem elsewhere: the blocker takes the press
    EXPECT_EQ(ps().curGemPick.get(), nullptr) << "the blocker must stop presses on the board";
    // The same cell that was ignored before now accepts the press, because the hand has tapped in
    // the meantime.
    tapCell(58);
    ASSERT_EQ(ps().curGemPick.get(), gemAt(58)) << "the press on the hand picks the gem under it";
    // After 0.4 s of the 0.69 s slide the hand must be between the cells; after 0.8 s it must have
    // arrived.
    seconds(0.4);
    EXPECT_NE(handAt(), cellAt(58));
    EXPECT_NE(handAt(), cellAt(40)) << "the hand slides over 0.69 s";
    seconds(0.4);
    EXPECT_EQ(handAt(), cellAt(40));

    tapCell(40);
    EXPECT_FALSE(shown(ps().preventClick)) << "the board is free once the move is ordered";
    EXPECT_EQ(ps().movingCount(), 1);
    seconds(0.7);
    EXPECT_EQ(ps().scoreTotal(), 19) << "row 4 and the diagonal from cell 0: nine gems";
    // Row 4 is cells 36 to 40 here and the diagonal is 0, 10, 20, 30 and 40. Cell 40 belongs to
    // both, so two lines of five make nine gems.
    for (int i : {0, 10, 20, 30, 36, 37, 38, 39, 40})
        EXPECT_EQ(ps().board.tableMaxtrix[i], 0) << "cell " << i;
    EXPECT_TRUE(ps().btnUndo->interactable()) << "the guided move can be undone";
    EXPECT_TRUE(handShown()) << "the hand fades out for a second";
    // Together with the 0.7 s above this makes 1.2 s since the second tap, more than the fade
    // needs.
    seconds(0.5);
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(ps().tutorialRunning());
}

TEST_F(TutorialTest, WithLessMotionTheHandFadesOverToTheCentreInsteadOfSliding) {
    GameSettings::setReduceMotion(true);
    firstStartInKid();
    seconds(1.9);
    tapCell(58);
    ASSERT_EQ(ps().curGemPick.get(), gemAt(58));
    // Two frames are far too short for a slide, so a hand already on cell 40 has not travelled
    // there.
    frames(2);
    EXPECT_EQ(handAt(), cellAt(40)) << "the hand must not travel across the board";
    seconds(0.5);
    tapCell(40);
    EXPECT_EQ(ps().movingCount(), 1) << "the guided move goes on as before";
}

TEST_F(TutorialTest, LeavingTheGuidedGameStopsTheHandAndNeverPressesTheNewBoard) {
    const struct {
        const char* name;
        void (*leave)(PlayScene&);
    } ways[] = {
        {"a new game from the menu",
         [](PlayScene&) { MenuControl::instance->onClick_NewGame_ForKid(); }},
        {"a load from a slot", [](PlayScene& ps) { ps.loadGame("slot1"); }},
    };
    // Each way of leaving needs a first start of its own, so the fixture is torn down and set up
    // again by hand. The framework's final TearDown then closes the last pass.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TearDown();
        SetUp();
        SaveRecordData slot;
        // The saved board has a gem on cell 58, where the hand picks. A guided move left running
        // after the load would therefore find a gem to move.
        slot.tableMaxtrix[58] = 2;
        slot.curGameMode = 0;
        prefs->setString("slot1", SaveRecord::write(slot));
        prefs->flush();
        firstStartInKid();
        // Long enough for the hand to have tapped, so the game is left halfway, with the gem
        // picked and the second tap still to come.
        seconds(2.0);
        tapCell(58);
        ASSERT_EQ(ps().curGemPick.get(), gemAt(58));
        MenuControl::instance->showMainMenu();
        frames(1);
        way.leave(ps());
        frames(1);
        MenuControl::instance->onClick_Resume();
        frames(1);
        EXPECT_FALSE(handShown());
        EXPECT_FALSE(shown(ps().preventClick));
        EXPECT_FALSE(ps().tutorialRunning());
        EXPECT_FALSE(ps().isPlayingTutorial);
        // A copy taken after leaving, so the check does not depend on which board the new game
        // dealt.
        const BoardCodes board = ps().board.tableMaxtrix;
        tapCell(40);  // where the hand would have waited
        seconds(2);
        EXPECT_EQ(ps().board.tableMaxtrix, board) << "nothing may move on the new board";
        EXPECT_EQ(ps().movingCount(), 0);
    }
}

}  // namespace
}  // namespace Zarnel::testing
