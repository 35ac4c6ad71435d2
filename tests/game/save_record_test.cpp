/*
 * Checks the text form of a saved game in both directions and the texts the reader turns down. A
 * record is one comma-separated line: 81 cells, the number of small gems, one "cell colour" pair
 * for each, the score, the mode, then an optional time and date. The board is built twice, as text
 * by cells() and as data by sampleRecord(), so the writer is compared with text it did not make.
 * Refusals must give no record and exactly one error line.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/persistence/SaveRecord.h"
#include "tests/game/log_lines.h"

namespace Zarnel {
namespace {

// 81 cell codes: 0 everywhere but a few gems.
std::string cells(int reservedAt = -1) {
    std::string out;
    for (int i = 0; i < TOTALSLOT; ++i) {
        // No comma after the last cell, so callers add the remaining fields with a leading comma.
        if (i > 0) out += ',';
        // The reserved cell is tested first and would win over a gem in the same place; the
        // default of -1 matches no cell.
        out += i == reservedAt ? "100" : i == 0 ? "3" : i == 80 ? "7" : i == 40 ? "5" : "0";
    }
    return out;
}

const engine::LocalDateTime kEvening{2026, 12, 20, 21, 41, 7, 0};

// The same board as cells(): 3, 5 and 7 in cells 0, 40 and 80. The small gem in cell 40 lies under
// a full-size one on purpose.
SaveRecordData sampleRecord() {
    SaveRecordData data;
    data.tableMaxtrix[0] = 3;
    data.tableMaxtrix[40] = 5;
    data.tableMaxtrix[80] = 7;
    data.smallGems = {{12, 4}, {40, 1}, {77, 2}};
    data.scoreTotal = 150;
    data.curGameMode = 2;
    return data;
}

TEST(SaveRecord, WritesTheFieldsInOrder) {
    const std::string text = SaveRecord::write(sampleRecord(), kEvening);
    // After the cells come the count 3, the three pairs, score 150 and mode 2. Hour 21 is written
    // as 09 PM.
    EXPECT_EQ(text, cells() + ",3,12 4,40 1,77 2,150,2,09:41:07 PM,2026/12/20");

    SaveRecordData none;
    none.scoreTotal = 7;
    none.curGameMode = 0;
    const std::string empty =
        SaveRecord::write(none, engine::LocalDateTime{2027, 1, 2, 0, 5, 9, 0});
    // The ending is cells 79 and 80, small-gem count 0, score 7 and mode 0. Hour 0 becomes 12 AM,
    // and one-digit months and days get a leading zero.
    EXPECT_TRUE(empty.ends_with(",0,0,0,7,0,12:05:09 AM,2027/01/02")) << empty;
}

TEST(SaveRecord, ReadsBackWhatItWrote) {
    const SaveRecordData data = sampleRecord();
    const auto read = SaveRecord::parse(SaveRecord::write(data, kEvening));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->tableMaxtrix, data.tableMaxtrix);
    EXPECT_EQ(read->smallGems, data.smallGems);
    EXPECT_EQ(read->scoreTotal, 150);
    EXPECT_EQ(read->curGameMode, 2);
    EXPECT_EQ(read->time, "09:41:07 PM");
    EXPECT_EQ(read->date, "2026/12/20");

    // board() spreads the list of small gems over a table of its own, so the pair "12 4" becomes
    // colour 4 in cell 12.
    const Board board = read->board();
    EXPECT_EQ(board.tableMaxtrixTmp[12], 4);
    EXPECT_EQ(board.tableMaxtrixTmp[40], 1) << "a small gem may share the cell of a full-size gem";
    EXPECT_EQ(board.tableMaxtrix[40], 5);
}

TEST(SaveRecord, ReadsTheShortForms) {
    // No small gems: the score is field 82 and the mode field 83; time and date may be missing.
    auto read = SaveRecord::parse(cells() + ",0,420,3");
    // 84 fields, numbered 0 to 83, make the shortest record that is accepted.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->smallGems.empty());
    EXPECT_EQ(read->scoreTotal, 420);
    EXPECT_EQ(read->curGameMode, 3);
    EXPECT_EQ(read->time, "");

    // A count below 1 means no small gems.
    read = SaveRecord::parse(cells() + ",-2,15,1,01:00:00 AM,2026/01/01");
    // A negative count moves nothing: the score is still taken from field 82.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->smallGems.empty());
    EXPECT_EQ(read->scoreTotal, 15);

    // More than three small gems are kept; fields after the date are ignored.
    read = SaveRecord::parse(cells() + ",4,1 1,2 2,3 3,4 4,9,0,t,d,extra");
    ASSERT_TRUE(read.has_value());
    // Four pairs fill fields 82 to 85, which moves the score to field 86 and the mode to 87. The
    // time "t" and date "d" are taken as plain text.
    EXPECT_EQ(read->smallGems.size(), 4u);
}

TEST(SaveRecord, ReservedCellIsReadAsEmpty) {
    // Written while a gem travelled to cell 30: its start cell 0 still holds the gem.
    const auto read = SaveRecord::parse(cells(30) + ",0,10,1,t,d");
    ASSERT_TRUE(read.has_value());
    // Code 100 is accepted here and turned into an empty cell. The gem is not lost, because it is
    // still in cell 0.
    EXPECT_EQ(read->tableMaxtrix[30], CELL_EMPTY);
    EXPECT_EQ(read->tableMaxtrix[0], 3);
}

TEST(SaveRecord, RefusesMalformedRecordsWithOneErrorLine) {
    // An otherwise empty board with one chosen code, so a refusal can be traced to that cell.
    auto withCell = [](int i, const std::string& code) {
        std::string out;
        for (int c = 0; c < TOTALSLOT; ++c)
            out += (c ? "," : "") + (c == i ? code : std::string("0"));
        return out;
    };
    const std::string ok = cells();
    struct Case {
        const char* name;
        std::string text;
    };
    // Several rows sit just past a limit: 83 fields where 84 are needed, colours 0 and 8 around 1
    // to 7, small-gem index 81 after the last cell 80, and mode 4 after 3. The last count is the
    // largest int, so adding a field offset to it in int would overflow.
    const Case table[] = {
        {"empty text", ""},
        {"83 fields", withCell(0, "0") + ",0,5"},
        {"small gems promised but missing", ok + ",3,12 4,40 1,150,2"},
        {"cell not an integer", withCell(5, "a") + ",0,0,0"},
        {"cell with a space", withCell(5, " 1") + ",0,0,0"},
        {"cell with a plus sign", withCell(5, "+1") + ",0,0,0"},
        {"cell empty", withCell(5, "") + ",0,0,0"},
        {"cell code 8", withCell(5, "8") + ",0,0,0"},
        {"cell code -1", withCell(5, "-1") + ",0,0,0"},
        {"cell code 99", withCell(5, "99") + ",0,0,0"},
        {"cell beyond int", withCell(5, "99999999999") + ",0,0,0"},
        {"count not an integer", ok + ",x,0,0"},
        {"small gem without space", ok + ",1,12,0,0"},
        {"small gem with two spaces", ok + ",1,12  4,0,0"},
        {"small gem colour not an integer", ok + ",1,12 x,0,0"},
        {"small gem index 81", ok + ",1,81 4,0,0"},
        {"small gem index -1", ok + ",1,-1 4,0,0"},
        {"small gem index 1000", ok + ",1,1000 4,0,0"},
        {"small gem colour 0", ok + ",1,12 0,0,0"},
        {"small gem colour 8", ok + ",1,12 8,0,0"},
        {"score not an integer", ok + ",0,1.5,0"},
        {"mode 4", ok + ",0,10,4"},
        {"mode -1", ok + ",0,10,-1"},
        {"mode not an integer", ok + ",0,10,x"},
        {"huge small-gem count", ok + ",2147483647,0,0"},
    };
    for (const Case& c : table) {
        // Made anew for each row, so the count of one belongs to that text alone.
        testing::ErrorLines errors;
        EXPECT_FALSE(SaveRecord::parse(c.text).has_value()) << c.name;
        EXPECT_EQ(errors.lines.size(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace Zarnel
