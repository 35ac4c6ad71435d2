// The rules model on its own: a turn's events in order, overlapping moves,
// the undo of every kind of move, the end of the game and the order of draws.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/GameModel.h"
#include "tests/rules/board_picture.h"

namespace Zarnel {
namespace {

using Kind = TurnEvent::Kind;

// Remembers every draw it was asked for.
class RecordingRandom final : public RandomSource {
public:
    int range(int min, int max) override {
        draws.emplace_back(min, max);
        return inner.range(min, max);
    }
    std::vector<std::pair<int, int>> draws;
    SeededRandom inner{11};
};

// A game of mode 1 on a picture; small gems as (cell, colour) in list order.
struct Game {
    RecordingRandom random;
    GameModel model{random};

    explicit Game(std::string_view picture, const std::vector<std::pair<int, int>>& smalls = {}) {
        model.initGamdeMode(1);
        const Board board = testing::boardFromPicture(picture);
        for (int i = 0; i < TOTALSLOT; ++i)
            if (board.tableMaxtrix[i] > 0) model.placeGem(i, board.tableMaxtrix[i]);
        for (auto [cell, type] : smalls) model.placeSmallGem(cell, type);
        random.draws.clear();
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const TurnEvent& e : model.events()) out.push_back(e.kind);
        return out;
    }
    int count(Kind kind) const {
        int n = 0;
        for (const TurnEvent& e : model.events()) n += e.kind == kind;
        return n;
    }
};

// The whole visible state, for comparing a board before a move with the board after its undo.
struct Snapshot {
    Board board;
    std::vector<std::pair<int, int>> smalls;
    int score;
    bool operator==(const Snapshot& o) const {
        return board.tableMaxtrix == o.board.tableMaxtrix &&
               board.tableMaxtrixTmp == o.board.tableMaxtrixTmp && smalls == o.smalls &&
               score == o.score;
    }
};
Snapshot snapshot(const GameModel& m) {
    Snapshot s{m.board(), {}, m.scoreTotal()};
    for (const auto& g : m.smallGems()) s.smalls.emplace_back(g.cell, g.type);
    return s;
}

constexpr const char* kRowOfFour =
    "........."
    "........."
    "........."
    "........."
    "1111....."
    "....1...."
    "........."
    "........."
    ".........";

TEST(GameModel, AMoveThatCompletesALineRemovesItRingByRingAndNothingGrows) {
    Game g(kRowOfFour, {{70, 2}});
    ASSERT_TRUE(g.model.orderMove(49, 40));
    EXPECT_EQ(g.model.board().tableMaxtrix[40], CELL_RESERVED);
    EXPECT_EQ(g.model.board().tableMaxtrix[49], 1) << "the start keeps the gem until it arrives";
    ASSERT_TRUE(g.model.completeMove(40));

    EXPECT_EQ(g.kinds(),
              (std::vector<Kind>{Kind::Moved, Kind::Removed, Kind::Removed, Kind::Removed,
                                 Kind::Removed, Kind::Removed, Kind::ScoreChanged}));
    std::vector<int> rings;
    for (const TurnEvent& e : g.model.events())
        if (e.kind == Kind::Removed) rings.push_back(e.ring);
    EXPECT_EQ(rings, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(g.model.events().back().newScore, 5);
    EXPECT_EQ(g.model.events().back().lines, 1);
    EXPECT_EQ(g.model.events().back().longestLine, 5);
    EXPECT_TRUE(g.random.draws.empty()) << "a line brings no growth and no new small gems";
    EXPECT_TRUE(g.model.undoClass().isAnHangWhenMove);
    EXPECT_EQ(g.model.undoClass().listJustAnHang.size(), 5u);
    EXPECT_EQ(g.model.board().tableMaxtrixTmp[70], 2) << "the small gem waits for the next turn";
}

TEST(GameModel, AMoveWithoutALineGrowsThePreparedGemsAndPreparesThreeMore) {
    // The moved gem lands on the small gem of cell 11, which grows on a random free cell.
    Game g(
        "1........"
        "........."
        "........."
        "........."
        "........."
        "........."
        "........."
        "........."
        ".........",
        {{60, 2}, {1, 3}});
    ASSERT_TRUE(g.model.playMove(0, 1));
    EXPECT_EQ(g.kinds(), (std::vector<Kind>{Kind::Moved, Kind::Grown, Kind::Grown, Kind::Prepared,
                                            Kind::Prepared, Kind::Prepared}));
    const TurnEvent& inPlace = g.model.events()[1];
    const TurnEvent& moved = g.model.events()[2];
    EXPECT_EQ(inPlace.to, 60);
    EXPECT_EQ(moved.cell, 1);
    EXPECT_NE(moved.to, 1) << "the moved gem stands on that cell";
    EXPECT_EQ(g.model.board().tableMaxtrix[moved.to], 3);
    // One draw for the relocated gem, then a cell and a colour three times (5 colours).
    ASSERT_EQ(g.random.draws.size(), 7u);
    EXPECT_EQ(g.random.draws[0], (std::pair{0, 79})) << "79 cells are free of gems and small gems";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.random.draws[1 + 2 * i].first, 0);
        EXPECT_EQ(g.random.draws[2 + 2 * i], (std::pair{1, 6}));
    }
    EXPECT_EQ(g.model.smallGems().size(), 3u);
}

TEST(GameModel, AGemTakenByAnotherMovesLineCancelsItsOwnMoveAndFreesItsCell) {
    // Gem A (cell 36, part of a row) is sent off; gem B completes that row first.
    Game g(
        "........."
        "........."
        "........."
        "........."
        "1111....."
        "....1...."
        "........."
        "........."
        ".........");
    ASSERT_TRUE(g.model.orderMove(36, 72));
    EXPECT_FALSE(g.model.orderMove(36, 73)) << "a gem under way cannot be ordered again";
    ASSERT_TRUE(g.model.orderMove(49, 40));
    ASSERT_TRUE(g.model.completeMove(40));
    const UndoClass record = g.model.undoClass();

    EXPECT_FALSE(g.model.completeMove(72));
    EXPECT_EQ(g.kinds(), (std::vector<Kind>{Kind::MoveCancelled}));
    EXPECT_EQ(g.model.board().tableMaxtrix[72], CELL_EMPTY) << "the reservation must be freed";
    EXPECT_EQ(g.model.undoClass().indexTo, record.indexTo) << "the record is the other move's";
    EXPECT_TRUE(g.model.pendingMoves().empty());
}

TEST(GameModel, UndoRestoresTheBoardOfBeforeTheMove) {
    struct Case {
        const char* name;
        std::string_view picture;
        std::vector<std::pair<int, int>> smalls;
        int from, to;
    };
    const Case cases[] = {
        {"a line of the move", kRowOfFour, {{70, 2}}, 49, 40},
        // The small gem on 40 completes the row when it grows.
        {"a line of a grown gem",
         "........."
         "........."
         "........."
         "........."
         "1111....."
         "........."
         "........."
         "........."
         "2........",
         {{40, 1}},
         72,
         73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.picture, c.smalls);
        g.model.setScoreTotal(95);
        const Snapshot before = snapshot(g.model);
        ASSERT_TRUE(g.model.playMove(c.from, c.to));
        ASSERT_TRUE(g.model.undoLastMove());
        EXPECT_TRUE(snapshot(g.model) == before);
        EXPECT_EQ(g.model.gemAt(c.from) != 0, true) << "the moved gem is back on its start";
        EXPECT_FALSE(g.model.undoLastMove()) << "only one move can be taken back";
    }
}

TEST(GameModel, UndoAfterAnyMoveOfARandomGameGivesBackTheBoardBeforeIt) {
    SeededRandom random(5);
    GameModel model(random);
    model.initGamdeMode(3);
    SeededRandom choice(9);
    int undone = 0;
    for (int turn = 0; turn < 40000 && undone < 150; ++turn) {
        if (turn == 0 || model.isFull()) {
            model.clearTable();
            model.setScoreTotal(0);
            model.random3Gem();
            model.prepareAppearGem();
        }
        const int from = choice.range(0, TOTALSLOT), to = choice.range(0, TOTALSLOT);
        if (model.gemAt(from) == 0 || !model.board().checkEmpty(to)) continue;
        Snapshot before = snapshot(model);
        // A small gem under a full-size gem (the moved one, or one that came
        // back there) grows elsewhere and stays small there after an undo.
        bool relocates = false;
        for (const auto& small : model.smallGems())
            relocates |= small.cell == to || !model.board().checkEmpty(small.cell);
        if (!model.playMove(from, to)) continue;
        if (choice.range(0, 3) == 0) {
            ASSERT_TRUE(model.undoLastMove());
            Snapshot after = snapshot(model);
            if (relocates) {
                after.board.tableMaxtrixTmp = before.board.tableMaxtrixTmp = {};
                after.smalls = before.smalls = {};
            }
            ASSERT_TRUE(after == before) << "turn " << turn << ": " << from << " -> " << to;
            ++undone;
        }
    }
    EXPECT_EQ(undone, 150) << "too few moves could be played";
}

TEST(GameModel, TheGameEndsWhenNoCellIsLeftForTheNextSmallGems) {
    // A full board without lines, but for cells 0 and 1 with a small gem each.
    // The gem from 9 lands on 0: the small gem of 0 grows on the freed cell 9,
    // the one of 1 in place, and no cell is left.
    std::string picture;
    for (int i = 0; i < TOTALSLOT; ++i) picture += char('1' + (rowOf(i) + 2 * columnOf(i)) % 5);
    picture[0] = picture[1] = '.';
    Game g(picture, {{0, 6}, {1, 7}});
    ASSERT_TRUE(g.model.playMove(9, 0));
    EXPECT_EQ(g.count(Kind::GameOver), 1);
    EXPECT_EQ(g.count(Kind::Prepared), 0);
    EXPECT_TRUE(g.model.isFull());
    EXPECT_EQ(g.model.board().tableMaxtrix[9], 6) << "the small gem of 0 should have moved to 9";
    EXPECT_EQ(g.model.gameOverBoard()[1], 7) << "the board of the end is the one after growth";
}

TEST(GameModel, AScoreAtTheTopOfIntStaysThereInsteadOfWrappingRound) {
    for (int start : {INT_MAX, INT_MAX - 3}) {
        Game g(kRowOfFour);
        g.model.setScoreTotal(start);
        ASSERT_TRUE(g.model.orderMove(49, 40));
        ASSERT_TRUE(g.model.completeMove(40));
        EXPECT_EQ(g.model.scoreTotal(), INT_MAX) << "from " << start;
        for (const TurnEvent& e : g.model.events())
            if (e.kind == Kind::ScoreChanged) {
                EXPECT_EQ(e.newScore, INT_MAX);
            }
    }
}

}  // namespace
}  // namespace Zarnel
