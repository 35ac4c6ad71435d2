/*
 * Checks what resetting an undo record clears, what it keeps and which gems it destroys.
 * RecordedMove fills a record with pointers to its own fake gems, reset gets a callback that only
 * notes the gems it is given, and expectEmptied checks the outcome shared by both forms of reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/UndoClass.h"

namespace Zarnel {
namespace {

// Stands in for a gem view: alive until its token is dropped.
struct FakeGem {
    // Resetting the token makes the gem count as gone while its memory stays valid, so the test
    // can still compare its address.
    engine::AliveToken alive = std::make_shared<int>(0);
    const engine::AliveToken& aliveToken() const { return alive; }
};

using Record = UndoRecord<FakeGem>;

struct RecordedMove {
    // Declared before the record, so the gems outlive it. The record points into this same object,
    // which therefore must not be copied.
    FakeGem moved, grown, removed[5];
    Record record;

    RecordedMove() {
        record.undoable = true;
        record.LastGemMove = &moved;
        record.indexFrom = 10;
        record.indexTo = 14;
        record.pathMove = {{1, 2}, {3, 4}};
        record.isAnHangWhenMove = true;
        record.scoreTotal = 95;
        record.listJustGrow.push_back(&grown);
        for (FakeGem& gem : removed) record.listJustAnHang.push_back(&gem);
    }
};

void expectEmptied(const Record& record) {
    EXPECT_TRUE(record.listJustGrow.empty());
    EXPECT_TRUE(record.listJustAnHang.empty());
    EXPECT_TRUE(record.pathMove.empty());
    EXPECT_FALSE(record.LastGemMove);
    EXPECT_EQ(record.scoreTotal, 0);
    EXPECT_FALSE(record.isAnHangWhenMove);
    EXPECT_TRUE(record.undoable) << "reset must not touch undoable";
    EXPECT_EQ(record.indexFrom, 10) << "reset must not touch indexFrom";
    EXPECT_EQ(record.indexTo, 14) << "reset must not touch indexTo";
}

TEST(UndoClass, ResetForTheNextMoveDestroysTheRemovedGemsThatStillExist) {
    RecordedMove move;
    move.removed[2].alive.reset();  // already gone
    std::vector<FakeGem*> destroyed;
    move.record.reset(true, [&](FakeGem& gem) { destroyed.push_back(&gem); });
    // The order of removal is kept and only gem 2 is skipped. The moved and the grown gem are not
    // passed on either, since they are still in play.
    EXPECT_EQ(destroyed, (std::vector<FakeGem*>{&move.removed[0], &move.removed[1],
                                                &move.removed[3], &move.removed[4]}));
    expectEmptied(move.record);
}

TEST(UndoClass, ResetAfterAnUndoDestroysNothing) {
    RecordedMove move;
    int destroyed = 0;
    // Only the callback depends on the flag: the lists are emptied here as well.
    move.record.reset(false, [&](FakeGem&) { ++destroyed; });
    EXPECT_EQ(destroyed, 0);
    expectEmptied(move.record);
}

}  // namespace
}  // namespace Zarnel
