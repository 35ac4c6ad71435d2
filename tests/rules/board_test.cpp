/*
 * Checks the board's index arithmetic, its notion of a free cell and the tables that map a game
 * mode to colours and names. Gems and small gems sit in two arrays over the same 81 cells, and a
 * cell is free only when both are empty there. Random draws use fixed seeds, so results repeat.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/rules/Board.h"
#include "game/rules/RandomSource.h"

namespace Zarnel {
namespace {

TEST(Board, IndexHelpers) {
    EXPECT_EQ(indexOf(0, 0), 0);
    EXPECT_EQ(indexOf(8, 8), 80);
    // Cells are numbered row by row: column 3, row 2 is 2 * 9 + 3 = 21.
    EXPECT_EQ(indexOf(3, 2), 21);
    EXPECT_EQ(columnOf(21), 3);
    EXPECT_EQ(rowOf(21), 2);
    EXPECT_FALSE(isOnBoard(-1, 0));
    EXPECT_FALSE(isOnBoard(0, 9));
}

TEST(Board, EveryFreeCellIsDrawnOnAnEmptyBoard) {
    const Board board;
    SeededRandom random(5);
    std::array<int, TOTALSLOT> hits{};
    // 16200 draws over 81 cells average 200 each, with a spread of about 14, so the limits of 100
    // and 300 leave wide room for chance.
    for (int i = 0; i < 81 * 200; ++i) {
        const int cell = board.getAEmptyIndex(false, random);
        ASSERT_TRUE(isValidIndex(cell));
        ++hits[cell];
    }
    for (int cell = 0; cell < TOTALSLOT; ++cell) {
        EXPECT_GT(hits[cell], 100) << "cell " << cell << " is drawn far too rarely";
        EXPECT_LT(hits[cell], 300) << "cell " << cell << " is drawn far too often";
    }
}

TEST(Board, SmallGemsAndReservedCellsAreNotFree) {
    Board board;
    board.tableMaxtrix.fill(2);
    board.tableMaxtrix[10] = CELL_EMPTY;
    board.tableMaxtrixTmp[10] = 4;
    board.tableMaxtrix[20] = CELL_EMPTY;
    board.tableMaxtrixTmp[20] = 1;
    board.tableMaxtrix[30] = CELL_RESERVED;
    SeededRandom random(1);
    EXPECT_EQ(board.getAEmptyIndex(false, random), -1);
    EXPECT_TRUE(board.checkEmpty(10)) << "a small gem alone leaves the cell empty";
    EXPECT_FALSE(board.checkEmptyOnMaxtrixTemp(10));
    EXPECT_FALSE(board.checkEmpty(30)) << "a reserved cell is not empty";

    board.tableMaxtrixTmp[20] = 0;
    // Cell 20 is now the only candidate, so the draw is certain whatever the seed.
    EXPECT_EQ(board.getAEmptyIndex(false, random), 20);
    EXPECT_EQ(board.freeCells().count, 1);
}

TEST(Board, GameModes) {
    // A known mode sets the number of colours to mode + 4 and ignores the second argument.
    EXPECT_EQ(gemRandomRangeForMode(3, 4), 7);
    EXPECT_EQ(gemRandomRangeForMode(0, 7), 4);
    EXPECT_EQ(gemRandomRangeForMode(5, 6), 6) << "an unknown mode keeps the colour count";
    EXPECT_EQ(nameTextIdOfMode(2), "Level_2");
    EXPECT_EQ(nameTextIdOfMode(4), "");
    EXPECT_EQ(nameTextIdOfMode(-1), "");
    EXPECT_EQ(GetGameType(-1, 1), "RELAX");
    EXPECT_EQ(GetGameType(3, 1), "HARD");
    EXPECT_EQ(GetGameType(0, 1), "KID");
    EXPECT_EQ(GetGameType(-2, 1), "");

    SeededRandom random(9);
    std::array<bool, 8> seen{};
    for (int i = 0; i < 500; ++i) {
        const int type = randomGemType(5, random);
        ASSERT_GE(type, 1);
        ASSERT_LE(type, 5);
        seen[type] = true;
    }
    // Both ends of the range must occur, so the upper bound 5 is included.
    EXPECT_TRUE(seen[1] && seen[5]);
}

}  // namespace
}  // namespace Zarnel
