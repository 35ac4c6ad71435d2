// The line-clearing rewards on the real play scene: the undo bonus star adds
// its undo only on arrival, its pool, and the bursts used in turn.
#include <gtest/gtest.h>

#include "game/board_view/BgEffect.h"
#include "game/board_view/UI_UndoBonus.h"
#include "game/board_view/UI_UndoBonusUnit.h"
#include "tests/game/MenuLayerFixture.h"

namespace Zarnel::testing {
namespace {

using EffectsTest = MenuLayerTest;

// Samples the undo count at 0.6 s, when it must be unchanged, then steps frame by frame until it
// rises. The limit of 600 frames makes a star that never arrives fail the test instead of hanging
// it.
TEST_F(EffectsTest, StarAddsItsUndoOnlyOnArrivalAtTheUndoButton) {
    startScene();
    UI_UndoBonus& bonus = *UI_UndoBonus::Instance();
    ASSERT_NE(bonus.targetFlyTo, nullptr);
    const int before = PlayScene::instance->undoCount();
    bonus.Create({750, 1300}, 1);
    seconds(0.6);
    EXPECT_EQ(PlayScene::instance->undoCount(), before)
        << "the count must not rise at the clearing";
    ASSERT_EQ(bonus.createdCount(), 1);
    int waited = 0;
    while (PlayScene::instance->undoCount() == before && waited < 600) frames(1), ++waited;
    EXPECT_EQ(PlayScene::instance->undoCount(), before + 1);
    EXPECT_GT(waited, 20) << "the star arrived implausibly fast";
    EXPECT_EQ(bonus.poolList.size(), 1u) << "the finished star goes back to the pool";
}

// The first two stars overlap in time, so each needs its own clone. After 5 s both are back in the
// pool, and later calls must leave createdCount at 2.
TEST_F(EffectsTest, StarsAreClonedOnlyWhenThePoolIsEmpty) {
    startScene();
    UI_UndoBonus& bonus = *UI_UndoBonus::Instance();
    bonus.Create({400, 1300}, 1);
    bonus.Create({900, 1300}, 1);
    frames(2);
    EXPECT_EQ(bonus.createdCount(), 2);
    seconds(5);
    ASSERT_EQ(bonus.poolList.size(), 2u);
    bonus.Create({400, 1300}, 0);
    bonus.Create({600, 1300}, 1);
    frames(2);
    EXPECT_EQ(bonus.createdCount(), 2) << "a pooled star must be reused";
    // front() leaves the star in the pool, so both pushes below return one that is already there.
    // The pool must not be empty at this point.
    UI_UndoBonusUnit* star = bonus.poolList.front();
    bonus.Push_back_Pool(star);
    bonus.Push_back_Pool(star);
    EXPECT_EQ(bonus.poolList.size(), 1u) << "a star returned twice is pooled once";
}

TEST_F(EffectsTest, BurstsAreUsedInTurnEachDrawnAboveTheEarlierOnes) {
    startScene();
    BgEffect& fx = *BgEffect::Instance();
    ASSERT_GE(fx.listAnimBg.size(), 4u);
    const int n = static_cast<int>(fx.listAnimBg.size());
    // Runs n + 1 times, so the last burst reuses unit 0 and must lift it above the others again.
    // That is also why the index ends at 1.
    for (int i = 0; i <= n; ++i) {
        BgEffectUnit* expected = fx.listAnimBg[i % n];
        fx.EffectAt({300.f + i * 10, 1200}, engine::Color{1, 0, 0, 1});
        // Later siblings are drawn over earlier ones, so the unit just used must hold the last
        // place under its parent.
        EXPECT_EQ(expected->rect->gameObject().siblingIndex(),
                  static_cast<int>(expected->rect->gameObject().parent()->children().size()) - 1)
            << "burst " << i % n << " should be drawn on top";
        EXPECT_EQ(expected->img->color, (engine::Color{1, 0, 0, 1}));
        EXPECT_TRUE(expected->anim->isPlaying("burst"));
    }
    EXPECT_EQ(fx.index, 1);
}

}  // namespace
}  // namespace Zarnel::testing
