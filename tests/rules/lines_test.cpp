/*
 * Checks how runs of five or more gems of one colour are found, turned into a removal plan and
 * scored. checkAnHang scans the row, the column and both diagonals through a given cell and lists
 * the cells of the runs it finds; planAnHang builds on such a list, dropping repeated cells and
 * adding rings, delays and points. Boards are drawn as text and shared by name through kLineCases.
 * A second, simpler scanner serves as a cross-check on random boards. The last tests cover the
 * score thresholds for bonuses and for opening modes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/LineDetection.h"
#include "game/rules/RandomSource.h"
#include "tests/rules/board_picture.h"

namespace Zarnel {
namespace {

using testing::boardFromPicture;

// The name is more than a label: pictureOf finds a board by it, so renaming a case means changing
// the tests that ask for it.
struct LineCase {
    const char* name;
    const char* picture;
    int column, row;            // the given cell
    std::vector<int> expected;  // the found list, as board indices; empty: nothing found
};

// Takes the column first, as the pictures are read across: at(2, 4) is 4 * 9 + 2 = 38.
constexpr int at(int column, int row) {
    return indexOf(column, row);
}

// The order of each expected list matters: row left to right, column top to bottom, main diagonal
// from the upper left, anti-diagonal from the lower left. A run counts when it lies anywhere on
// one of these lines, even if the given cell is empty or of another colour. Where two runs cross,
// the shared cell is listed once for each.
const LineCase kLineCases[] = {
    {"five in a row",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "..11111..\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     4,
     4,
     {at(2, 4), at(3, 4), at(4, 4), at(5, 4), at(6, 4)}},
    {"five in a column",
     ".........\n"
     "....2....\n"
     "....2....\n"
     "....2....\n"
     "....2....\n"
     "....2....\n"
     ".........\n"
     ".........\n"
     ".........",
     4,
     3,
     {at(4, 1), at(4, 2), at(4, 3), at(4, 4), at(4, 5)}},
    {"main diagonal, scanned from its upper-left end",
     ".........\n"
     ".3.......\n"
     "..3......\n"
     "...3.....\n"
     "....3....\n"
     ".....3...\n"
     ".........\n"
     ".........\n"
     ".........",
     3,
     3,
     {at(1, 1), at(2, 2), at(3, 3), at(4, 4), at(5, 5)}},
    {"anti-diagonal, scanned from its lower-left end upwards",
     ".........\n"
     ".........\n"
     "......4..\n"
     ".....4...\n"
     "....4....\n"
     "...4.....\n"
     "..4......\n"
     ".........\n"
     ".........",
     4,
     4,
     {at(2, 6), at(3, 5), at(4, 4), at(5, 3), at(6, 2)}},
    {"anti-diagonal of a corner-near cell",
     "....5....\n"
     "...5.....\n"
     "..5......\n"
     ".5.......\n"
     "5........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     0,
     4,
     {at(0, 4), at(1, 3), at(2, 2), at(3, 1), at(4, 0)}},
    {"a run of four scores nothing",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "..1111...\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     3,
     4,
     {}},
    {"a run broken by an empty cell",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".111.11..\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     2,
     4,
     {}},
    {"a run broken by a small gem's cell",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".111s11..\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     2,
     4,
     {}},
    {"a run broken by a reserved cell",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "1111r1111\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     2,
     4,
     {}},
    {"five reserved cells are no line",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "..rrrrr..\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     4,
     4,
     {}},
    {"a run broken by another colour",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "111121111\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     0,
     4,
     {}},
    {"a run of nine",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "666666666\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     8,
     4,
     {at(0, 4), at(1, 4), at(2, 4), at(3, 4), at(4, 4), at(5, 4), at(6, 4), at(7, 4), at(8, 4)}},
    {"a run after a shorter one of the same colour",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "11.111112\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     0,
     4,
     {at(3, 4), at(4, 4), at(5, 4), at(6, 4), at(7, 4)}},
    {"a run that misses the given cell counts",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "11111..2.\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     7,
     4,
     {at(0, 4), at(1, 4), at(2, 4), at(3, 4), at(4, 4)}},
    {"cross of nine: row then column, the given cell twice",
     ".........\n"
     ".........\n"
     "....1....\n"
     "....1....\n"
     "..11111..\n"
     "....1....\n"
     "....1....\n"
     ".........\n"
     ".........",
     4,
     4,
     {at(2, 4), at(3, 4), at(4, 4), at(5, 4), at(6, 4), at(4, 2), at(4, 3), at(4, 4), at(4, 5),
      at(4, 6)}},
};

const char* pictureOf(std::string_view name) {
    for (const LineCase& c : kLineCases) {
        if (name == c.name) return c.picture;
    }
    // Throws instead of returning null, so a misspelt name fails the test with a clear message.
    throw std::invalid_argument("no line case of that name");
}

TEST(CheckAnHang, FindsRunsInScanOrder) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        const Board board = boardFromPicture(c.picture);
        // Starts with leftovers to show that the call empties the list, also when it finds
        // nothing.
        std::vector<int> list = {1, 2, 3};
        const bool found = checkAnHang(board, at(c.column, c.row), list);
        EXPECT_EQ(found, !c.expected.empty());
        EXPECT_EQ(list, c.expected);
    }
}

TEST(CheckAnHang, RunLengthsSplitTheFoundListIntoItsRuns) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        const Board board = boardFromPicture(c.picture);
        // The 9 is a leftover as well: if it survived a case without runs, the sum of lengths
        // below would be 9 for an empty list.
        std::vector<int> list, runs = {9};
        checkAnHang(board, at(c.column, c.row), list, runs);
        EXPECT_EQ(list, c.expected) << "the overload must find the same list";
        int total = 0;
        for (int n : runs) {
            EXPECT_GE(n, MIN_RUN);
            total += n;
        }
        // The lengths must use up the list exactly, since a caller cuts it by them: with {5, 5},
        // entries 0 to 4 are the first run and 5 to 9 the second.
        EXPECT_EQ(total, static_cast<int>(list.size()));
    }
    const Board cross =
        boardFromPicture(pictureOf("cross of nine: row then column, the given cell twice"));
    std::vector<int> list, runs;
    checkAnHang(cross, at(4, 4), list, runs);
    EXPECT_EQ(runs, (std::vector<int>{5, 5}));
}

TEST(CheckAnHang, PointsGrowWithEveryGemBeyondFive) {
    // The sixth gem adds 2 points, the seventh 3, the eighth 4 and so on. Nine gems give 5 + 2 + 3
    // + 4 + 5 = 19, and thirteen give 25 + 7 + 8 + 9 = 49.
    const std::pair<int, int> table[] = {{5, 5},  {6, 7},   {7, 10}, {8, 14},
                                         {9, 19}, {10, 25}, {13, 49}};
    for (const auto& [gems, points] : table)
        EXPECT_EQ(pointsForGems(gems), points) << gems << " gems";
}

TEST(PlanAnHang, CrossOfNineRemovesNineGemsForNineteenPoints) {
    const Board board =
        boardFromPicture(pictureOf("cross of nine: row then column, the given cell twice"));
    AnHangResult result;
    ASSERT_TRUE(planAnHang(board, at(4, 4), result));
    EXPECT_EQ(result.list.size(), 10u) << "the moved gem is in the found list twice";
    EXPECT_EQ(result.gems.size(), 9u) << "the moved gem is removed once";
    // Points are counted from the nine distinct gems; the ten list entries would have given 25.
    EXPECT_EQ(result.points, 19);
    EXPECT_TRUE(result.removesCentre);
}

TEST(PlanAnHang, GemsGoRingByRingAroundTheGivenCell) {
    const char* picture =
        ".........\n"
        ".........\n"
        ".........\n"
        ".........\n"
        ".1111111.\n"
        ".........\n"
        ".........\n"
        ".........\n"
        ".........";
    const Board board = boardFromPicture(picture);
    AnHangResult result;
    ASSERT_TRUE(planAnHang(board, at(4, 4), result));
    std::vector<int> cells, rings;
    for (const AnHangGem& gem : result.gems) {
        cells.push_back(gem.index);
        rings.push_back(gem.ring);
        // The delay grows by 0.1 for each ring, so the given cell goes first and the two ends of
        // this row, at ring 3, go last with 0.3.
        EXPECT_FLOAT_EQ(gem.delay, 0.1f * static_cast<float>(gem.ring));
    }
    // The gems keep the order of the scan and are not sorted by ring; the ring and delay alone say
    // when each one goes.
    EXPECT_EQ(cells, (std::vector<int>{at(1, 4), at(2, 4), at(3, 4), at(4, 4), at(5, 4), at(6, 4),
                                       at(7, 4)}));
    EXPECT_EQ(rings, (std::vector<int>{3, 2, 1, 0, 1, 2, 3}));
    EXPECT_EQ(result.points, 10);

    // A diagonal cell's ring is the larger of its two distances.
    EXPECT_EQ(ringOf(at(6, 7), at(4, 4)), 3);

    // Works on a copy, because the plan holds only cell indices and clearing is a separate step
    // that changes the board handed to it.
    Board cleared = board;
    clearAnHang(cleared, result);
    for (const int cell : cells) EXPECT_EQ(cleared.tableMaxtrix[cell], CELL_EMPTY);
}

TEST(PlanAnHang, RunMissingTheGivenCellHasNoCentre) {
    const Board board = boardFromPicture(pictureOf("a run that misses the given cell counts"));
    AnHangResult result;
    ASSERT_TRUE(planAnHang(board, at(7, 4), result));
    // The given cell, column 7, holds colour 2, while the run fills columns 0 to 4, so the cell
    // itself is not among the removed gems.
    EXPECT_FALSE(result.removesCentre) << "no burst and the star starts at the zero position";
    EXPECT_EQ(result.points, 5);

    const Board empty;
    // The result still holds the previous plan here, so these checks show that a failed search
    // resets the list, the gems and the points.
    EXPECT_FALSE(planAnHang(empty, at(4, 4), result));
    EXPECT_TRUE(result.list.empty());
    EXPECT_TRUE(result.gems.empty());
    EXPECT_EQ(result.points, 0);
}

// Maximal runs of one colour, five or longer, found the slow way: walk each
// line from its end and cut it at every change of code.
std::vector<int> slowRuns(const Board& board, int index) {
    const int row = rowOf(index), column = columnOf(index);
    // The lines are filled in the order in which checkAnHang scans, because the test compares the
    // lists entry by entry and not as sets.
    std::vector<std::vector<int>> lines(4);
    for (int c = 0; c < 9; ++c) lines[0].push_back(at(c, row));
    for (int r = 0; r < 9; ++r) lines[1].push_back(at(column, r));
    for (int r = 0; r < 9; ++r) {
        // Column minus row is constant on this diagonal. For column 3, row 1 it is 2, so rows 0 to
        // 6 give columns 2 to 8, and rows 7 and 8 fall off the board.
        const int c = column - row + r;
        if (c >= 0 && c < 9) lines[2].push_back(at(c, r));
    }
    // Column plus row is constant here, and going up from row 8 starts the line at its lower-left
    // end. For column 0, row 4 the sum is 4: rows 8 to 5 give negative columns and are skipped,
    // then the line runs from (0, 4) to (4, 0).
    for (int r = 8; r >= 0; --r) {
        const int c = row + column - r;
        if (c >= 0 && c < 9) lines[3].push_back(at(c, r));
    }
    std::vector<int> out;
    for (const auto& line : lines) {
        size_t begin = 0;
        while (begin < line.size()) {
            size_t end = begin;
            // The cell at begin always matches its own code, so end moves at least one step and
            // the outer loop cannot stall.
            const int code = board.tableMaxtrix[line[begin]];
            while (end < line.size() && board.tableMaxtrix[line[end]] == code) ++end;
            // Empty and reserved cells form stretches of equal code too, but only codes 1 to 7 are
            // gems and can make a line.
            if (code >= 1 && code <= 7 && end - begin >= 5)
                out.insert(out.end(), line.begin() + begin, line.begin() + end);
            begin = end;
        }
    }
    return out;
}

TEST(CheckAnHang, AgreesWithASlowScanOnRandomBoards) {
    SeededRandom random(77);
    int withRuns = 0;
    // Shared by all rounds, so a run left over from an earlier board would show up as a mismatch.
    std::vector<int> list;
    for (int round = 0; round < 3000; ++round) {
        Board board;
        for (int i = 0; i < TOTALSLOT; ++i) {
            const int draw = random.range(0, 10);
            // Of ten equally likely draws, six give colour 1, two colour 2, one an empty cell and
            // one a reservation. The heavy share of colour 1 makes runs of five common, while the
            // rest breaks them in different ways.
            board.tableMaxtrix[i] = draw < 6 ? 1 : draw < 8 ? 2 : draw < 9 ? 0 : CELL_RESERVED;
        }
        const int index = random.range(0, TOTALSLOT);
        const bool found = checkAnHang(board, index, list);
        const std::vector<int> expected = slowRuns(board, index);
        ASSERT_EQ(list, expected) << "round " << round << ", cell " << index;
        ASSERT_EQ(found, !expected.empty());
        // Adds 1 for each board where something was found, since true converts to 1.
        withRuns += found;
    }
    EXPECT_GT(withRuns, 500) << "too few boards had a run to be a useful check";
}

TEST(ScoreSteps, StarAndMarkerAtTheirMultiples) {
    struct Case {
        int from, to;
        bool star, marker;
    };
    // A step counts when the score passes or lands on a multiple of 100 for the star or 250 for
    // the marker. The old score is excluded and the new one included: 95 to 100 earns the star,
    // but 100 to 199 does not earn it again, and starting at 0 earns nothing.
    const Case table[] = {
        {95, 100, true, false},  {190, 310, true, true},   {240, 249, false, false},
        {249, 254, false, true}, {100, 199, false, false}, {0, 5, false, false},
    };
    for (const Case& c : table) {
        const ScoreSteps steps = scoreSteps(c.from, c.to);
        EXPECT_EQ(steps.releaseUndoBonus, c.star) << c.from << " -> " << c.to;
        EXPECT_EQ(steps.showLeaderboardMarker, c.marker) << c.from << " -> " << c.to;
    }
}

TEST(UnlockKey, ThousandPointsOpensTheNextMode) {
    EXPECT_EQ(unlockKeyFor(999, 0), "");
    EXPECT_EQ(unlockKeyFor(1000, 0), "Unclock_1");
    // The key names the mode after the current one: 1005 points in mode 1 open 2. A much higher
    // score, such as 4000 in mode 2, still opens just the next mode.
    EXPECT_EQ(unlockKeyFor(1005, 1), "Unclock_2");
    EXPECT_EQ(unlockKeyFor(4000, 2), "Unclock_3");
    EXPECT_EQ(unlockKeyFor(1000, 3), "") << "the hardest mode unlocks nothing";
}

}  // namespace
}  // namespace Zarnel
