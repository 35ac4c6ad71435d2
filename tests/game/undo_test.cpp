// Taking the last move back on the real play scene: after a line, after a
// growth, during the removal delay, with no undo left, and by Ctrl+Z.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/localisation/ResourceManager.h"
#include "game/menus/MenuControl.h"
#include "game/menus/NotifyControl.h"
#include "game/online/AnalyticsEvents.h"
#include "tests/game/PlaySceneFixture.h"

namespace Zarnel::testing {
namespace {

// Builds a 9 by 9 picture in which cell i is character i and a dot is an empty cell. Indexes must
// be 0 to 80, as they are not checked.
std::string pictureWith(std::initializer_list<std::pair<int, char>> cells) {
    std::string p(81, '.');
    for (auto [index, c] : cells) p[index] = c;
    return p;
}

class UndoTest : public PlaySceneTest {
protected:
    // Goes through the button, so a button that is off swallows the press before it reaches the
    // scene.
    void pressUndo() {
        ps().btnUndo->click();
        frames(1);
    }
    bool hidden(GemControl* gem) { return !gem->gameObject().activeSelf(); }
    // Taking the events also empties the list, so each call counts only what was sent since the
    // last one.
    int undoEvents() {
        auto sent = analytics.take();
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [](const auto& e) { return e.name == "Undo"; }));
    }
};

// Row 4 of colour 1 waits for the gem on 49 (49 -> 40); small gems on 0 and 80.
const std::string kLineGame =
    craftRecord(pictureWith({{36, '1'}, {37, '1'}, {38, '1'}, {39, '1'}, {49, '1'}, {10, '2'}}),
                {{0, 3}, {80, 4}}, 20, 1);

TEST_F(UndoTest, AfterALineTheRemovedGemsComeBackAndTheMovedGemTravelsBackPicked) {
    storeGame(kLineGame);
    startScene();
    const auto before = storedGame();
    ASSERT_TRUE(before);
    GemControl* moved = gemAt(49);
    // Kept from before the move: the removed gems are hidden and not destroyed, so these pointers
    // can still be used after they leave the board.
    std::vector<GemControl*> line = {gemAt(36), gemAt(37), gemAt(38), gemAt(39)};
    move(49, 40);
    seconds(1.3);
    // Five gems in the line bring five points: 20 + 5 = 25.
    ASSERT_EQ(ps().scoreTotal(), 25);
    ASSERT_TRUE(std::all_of(line.begin(), line.end(), [&](GemControl* g) { return hidden(g); }));
    analytics.take();

    pressUndo();
    EXPECT_EQ(ps().undoCount(), 2);
    // The count in the scene and the stored one must fall together, or a restart would give the
    // undo back.
    EXPECT_EQ(prefs->getInt("undoCount_1", 0), 2);
    EXPECT_EQ(undoEvents(), 1);
    EXPECT_FALSE(ps().btnUndo->interactable()) << "nothing is left to undo";
    for (GemControl* g : line) {
        EXPECT_TRUE(g->gameObject().activeSelf());
        EXPECT_TRUE(g->anim->isPlaying("GEMUndoFromDisAppear"));
        // Checks both directions: the gem knows its cell and the board finds the gem on it.
        EXPECT_EQ(gemAt(g->curIndex), g);
    }
    EXPECT_EQ(gemAt(49), moved);
    EXPECT_EQ(ps().board.tableMaxtrix[40], 0);
    // The board codes are restored at once, while the gem itself is still on its way back.
    EXPECT_EQ(ps().board.tableMaxtrix[49], 1);
    EXPECT_EQ(smallGemCells(), (std::vector<int>{0, 80}))
        << "the small gems of before the move stay";
    EXPECT_EQ(ps().scoreTotal(), 20);
    EXPECT_EQ(ps().scoreBest(), 25) << "the best score is not lowered";
    auto after = storedGame();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->tableMaxtrix, before->tableMaxtrix)
        << "the stored game is the one before the move";
    EXPECT_EQ(after->smallGems.size(), before->smallGems.size());
    EXPECT_EQ(after->scoreTotal, before->scoreTotal);
    EXPECT_EQ(ps().curGemPick.get(), nullptr) << "picked again only on arrival";
    EXPECT_TRUE(moved->travelling());

    seconds(0.7);
    EXPECT_EQ(ps().curGemPick.get(), moved) << "the gem is picked again when it is back";
    EXPECT_EQ(moved->position(), ps().getPostionByIndex(49));
    EXPECT_EQ(ps().shownScore(), 20) << "the shown score counts back";

    // A second press right away does nothing: the button is off.
    pressUndo();
    // Calls the handler directly, past the disabled button. This is the one event counted below,
    // as the press through the button sent none.
    ps().onClickUndo();
    EXPECT_EQ(ps().undoCount(), 2);
    EXPECT_EQ(undoEvents(), 1) << "a refused press by code is still reported";
}

TEST_F(UndoTest, AfterAGrowthTheNewSmallGemsGoAndTheGrownOnesShrinkWhereTheyGrew) {
    // 10 -> 11 makes nothing. The small gem on 11 must grow elsewhere; the one on
    // 49 completes row 4 with 36..39 when it grows, so it is cleared again.
    storeGame(craftRecord(pictureWith({{36, '1'}, {37, '1'}, {38, '1'}, {39, '1'}, {10, '2'}}),
                          {{11, 3}, {40, 1}, {80, 4}}, 0, 1));
    startScene();
    GemControl* onMoveCell = nullptr;
    GemControl* completesLine = nullptr;
    GemControl* plain = nullptr;
    // Finds the gems by cell, so the order of the list does not matter. The pointers are needed
    // later, when the gems have grown and left this list.
    for (const auto& g : ps().listGemSmall) {
        if (g->curIndex == 11) onMoveCell = g.get();
        if (g->curIndex == 40) completesLine = g.get();
        if (g->curIndex == 80) plain = g.get();
    }
    ASSERT_TRUE(onMoveCell && completesLine && plain);
    move(10, 11);
    seconds(0.6);
    const int elsewhere = onMoveCell->curIndex;
    ASSERT_NE(elsewhere, 11) << "the small gem under the moved gem grows on another cell";
    // Colour 1 growing on cell 40 joins 36 to 39 into a line of five, so the growth clears cells
    // that the undo must fill again.
    ASSERT_EQ(ps().board.tableMaxtrix[40], 0) << "the grown gem on 40 completed the row";
    // A copy of the references, because the undo puts the old gems back into the list. Each
    // reference reads empty once its gem is destroyed, which is checked at the end.
    std::vector<engine::Ref<GemControl>> fresh = ps().listGemSmall;
    ASSERT_EQ(fresh.size(), 3u);
    frames(10);

    pressUndo();
    for (auto& g : fresh) EXPECT_TRUE(g->anim->isPlaying("GEMUndoAppear"));
    EXPECT_EQ(ps().listGemSmall.size(), 3u);
    // Small gems have their colours in tableMaxtrixTmp and full ones in tableMaxtrix, so an undone
    // growth has to move the code from one table to the other.
    EXPECT_EQ(ps().board.tableMaxtrixTmp[elsewhere], 3)
        << "a gem that grew elsewhere is small there";
    EXPECT_EQ(ps().board.tableMaxtrixTmp[40], 1) << "the grown and cleared gem comes back small";
    EXPECT_EQ(ps().board.tableMaxtrixTmp[80], 4);
    // The small gem that started on cell 11 shrinks where it grew and does not return here.
    EXPECT_EQ(ps().board.tableMaxtrixTmp[11], 0);
    for (GemControl* g : {onMoveCell, completesLine, plain}) {
        EXPECT_TRUE(g->isSmall);
        EXPECT_TRUE(g->gameObject().activeSelf());
        EXPECT_EQ(gemAt(g->curIndex), nullptr) << "a small gem is not on the board";
    }
    for (int i : {36, 37, 38, 39})
        EXPECT_EQ(ps().board.tableMaxtrix[i], 1) << "cleared gem " << i << " is back";
    EXPECT_EQ(ps().board.tableMaxtrix[10], 2);
    EXPECT_EQ(ps().board.tableMaxtrix[11], 0);
    EXPECT_EQ(ps().board.tableMaxtrix[elsewhere], 0);
    EXPECT_EQ(ps().scoreTotal(), 0);

    // Just past the 0.4 s, so the references checked next should have run empty.
    seconds(0.45);
    for (auto& g : fresh)
        EXPECT_FALSE(g) << "the new small gems are destroyed 0.4 s after the undo";
    auto stored = storedGame();
    ASSERT_TRUE(stored);
    std::vector<int> storedSmall;
    for (auto& s : stored->smallGems) storedSmall.push_back(s.index);
    std::sort(storedSmall.begin(), storedSmall.end());
    // The saved game follows the board after the undo: it names the cell where the gem grew, not
    // 11. Both lists are sorted because that cell is not known beforehand.
    std::vector<int> expect = {40, 80, elsewhere};
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(storedSmall, expect);
}

TEST_F(UndoTest, DuringTheRemovalDelayTheDisappearanceIsCancelledForGood) {
    // 45 -> 36 completes row 4 from its left end: the gem on 44 is eight rings away (0.8 s).
    storeGame(craftRecord(pictureWith({{37, '1'},
                                       {38, '1'},
                                       {39, '1'},
                                       {40, '1'},
                                       {41, '1'},
                                       {42, '1'},
                                       {43, '1'},
                                       {44, '1'},
                                       {45, '1'},
                                       {0, '2'}}),
                          {{80, 3}}, 0, 1));
    startScene();
    GemControl* farthest = gemAt(44);
    move(45, 36);
    seconds(0.5);
    frames(3);
    // The board code is cleared at once but the animation waits for its delay. These two checks
    // make sure that the undo falls between them.
    ASSERT_EQ(ps().board.tableMaxtrix[44], 0);
    ASSERT_FALSE(farthest->anim->isPlaying("GEMdisappear"));

    pressUndo();
    EXPECT_EQ(ps().board.tableMaxtrix[44], 1);
    // Another move ends before the farthest gem's delay would have: it must stay.
    ps().onClickGem(gemAt(0));
    ps().onClickSlot(ps().getSlotByIndex(1));
    // Longer than the full delay of 0.8 s, so a disappearance that was still pending would have
    // hit the gem by now.
    seconds(1.2);
    EXPECT_TRUE(ps().undoClass.undoable) << "the second move should have completed";
    EXPECT_TRUE(farthest->gameObject().activeSelf());
    EXPECT_FALSE(farthest->anim->isPlaying("GEMdisappear"));
    EXPECT_EQ(gemAt(44), farthest);
}

TEST_F(UndoTest, WithNoUndoLeftOnlyTheBannerSpeaks) {
    // Written before the scene starts, so that the scene loads a count of 0.
    prefs->setInt("undoCount_1", 0);
    storeGame(kLineGame);
    startScene();
    move(49, 40);
    seconds(1.0);
    ASSERT_TRUE(ps().btnUndo->interactable()) << "the button is on after a move whatever the count";
    const BoardCodes board = ps().board.tableMaxtrix;
    analytics.take();
    pressUndo();
    ASSERT_NE(NotifyControl::instance, nullptr);
    EXPECT_TRUE(NotifyControl::instance->content->activeInHierarchy());
    EXPECT_EQ(NotifyControl::instance->txt->text(), ResourceManager::getText("des_undo"));
    EXPECT_EQ(ps().board.tableMaxtrix, board);
    EXPECT_EQ(ps().undoCount(), 0);
    // A refused undo uses nothing up: the recorded move can still be taken back. The press is
    // reported all the same.
    EXPECT_TRUE(ps().undoClass.undoable);
    EXPECT_EQ(undoEvents(), 1);
}

TEST_F(UndoTest, CtrlZPressesUndoOnlyWhenNothingCoversTheBoard) {
    storeGame(kLineGame);
    startScene();
    move(49, 40);
    seconds(1.0);
    // Three presses follow that differ in one condition at a time: Ctrl+Z under the menu, Z alone
    // on the free board, and Ctrl+Z on the free board. Only the last may undo.
    MenuControl::instance->showMainMenu();
    frames(1);
    eng->pushEvent(engine::KeyDown{"Z", engine::ModCtrl});
    frames(1);
    EXPECT_TRUE(ps().undoClass.undoable) << "the menu lies over the undo button";
    MenuControl::instance->onClick_Resume();
    // Gives the menu time to leave the board, so that only the missing Ctrl can explain why the
    // next press does nothing.
    seconds(0.5);
    eng->pushEvent(engine::KeyDown{"Z", engine::ModNone});
    frames(1);
    EXPECT_TRUE(ps().undoClass.undoable) << "a plain Z is no shortcut";
    eng->pushEvent(engine::KeyDown{"Z", engine::ModCtrl});
    frames(1);
    EXPECT_FALSE(ps().undoClass.undoable);
    // The moved gem's colour is back on its first cell, so the shortcut did a real undo and not
    // just a reset of the flag.
    EXPECT_EQ(ps().board.tableMaxtrix[49], 1);
}

}  // namespace
}  // namespace Zarnel::testing
