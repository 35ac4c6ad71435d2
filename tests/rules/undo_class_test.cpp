/*
 * Fills an UndoClass with a move that removed five gems, resets it in both ways and checks what is
 * left. The flag given to reset decides whether the callback receives the removed gems; the lists
 * and the score are emptied either way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/UndoClass.h"

namespace Zarnel {
namespace {

UndoClass recordedMove() {
    UndoClass record;
    record.undoable = true;
    record.LastGemMove = 1;
    record.LastGemType = 3;
    record.indexFrom = 10;
    record.indexTo = 14;
    record.pathMove = {11, 12, 13, 14};
    record.isAnHangWhenMove = true;
    record.scoreTotal = 95;
    record.listJustGrow.push_back({2, 30, 4});
    // The gem values 10 to 14 are all different, so the tests can tell the order in which they are
    // discarded.
    for (int i = 0; i < 5; ++i) record.listJustAnHang.push_back({10 + i, 36 + i, 1});
    return record;
}

void expectEmptied(const UndoClass& record) {
    EXPECT_TRUE(record.listJustGrow.empty());
    EXPECT_TRUE(record.listJustAnHang.empty());
    EXPECT_TRUE(record.pathMove.empty());
    EXPECT_EQ(record.LastGemMove, 0);
    EXPECT_EQ(record.scoreTotal, 0);
    EXPECT_FALSE(record.isAnHangWhenMove);
    EXPECT_TRUE(record.undoable) << "reset must not touch undoable";
    EXPECT_EQ(record.indexFrom, 10) << "reset must not touch indexFrom";
    EXPECT_EQ(record.indexTo, 14) << "reset must not touch indexTo";
}

TEST(UndoClass, ResetForTheNextMoveDiscardsTheRemovedGemsInOrder) {
    UndoClass record = recordedMove();
    std::vector<int> discarded;
    // Gem 2 in listJustGrow must not reach the callback: it grew in this move and was not removed.
    record.reset(true, [&](const UndoGem& gem) { discarded.push_back(gem.gem); });
    EXPECT_EQ(discarded, (std::vector<int>{10, 11, 12, 13, 14}));
    expectEmptied(record);
}

TEST(UndoClass, ResetAfterAnUndoDiscardsNothing) {
    UndoClass record = recordedMove();
    int discarded = 0;
    record.reset(false, [&](const UndoGem&) { ++discarded; });
    EXPECT_EQ(discarded, 0);
    expectEmptied(record);
}

}  // namespace
}  // namespace Zarnel
