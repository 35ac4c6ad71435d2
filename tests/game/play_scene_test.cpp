// The play scene driven like a player: resumed from crafted records, played
// with pointer presses, time advanced frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "game/board_view/BoardViewHost.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/PopupControl.h"
#include "game/shell/GameSettings.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/game/log_lines.h"

namespace Zarnel::testing {
namespace {

// The nine literals join into one string of 81 characters without line breaks, so a character's
// position is its cell index: row x 9 + column.
constexpr const char* kEmpty =
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........";

// A digit is the colour of the gem on that cell. Cell 40, for example, is row 4, column 4, the
// centre.
std::string pictureWith(std::initializer_list<std::pair<int, char>> cells) {
    std::string p(kEmpty);
    for (auto [index, c] : cells) p[index] = c;
    return p;
}

// Fields are counted from 0 and the field has to exist in the record. Fields 0 to 80 are the
// cells; the tests below also replace 82, the small gems, and 84, the mode. For the last field
// find() gives npos, and replace() then cuts to the end of the string.
std::string replaceField(std::string record, int field, const std::string& value) {
    size_t start = 0;
    for (int i = 0; i < field; ++i) start = record.find(',', start) + 1;
    size_t end = record.find(',', start);
    return record.replace(start, end - start, value);
}

TEST_F(PlaySceneTest, ResumesTheStoredGameWithItsModeBestAndUndoCount) {
    // The best score and the undo count are stored per mode and not in the record, so their keys
    // end in the mode the record names, here 2.
    prefs->setInt("best_2", 100);
    prefs->setInt("undoCount_2", 2);
    storeGame(craftRecord(pictureWith({{0, '1'}, {10, '2'}, {20, '3'}, {40, '4'}, {80, '5'}}),
                          {{70, 3}, {12, 2}}, 40, 2));
    startScene();
    // The shown score counts up to the loaded 40 over several frames, so its text is only compared
    // after this wait.
    seconds(0.5);

    EXPECT_EQ(ps().board.tableMaxtrix,
              boardFromPicture(pictureWith({{0, '1'}, {10, '2'}, {20, '3'}, {40, '4'}, {80, '5'}}))
                  .tableMaxtrix);
    std::vector<int> gems;
    for (auto& [i, g] : ps().GemDic) gems.push_back(i);
    EXPECT_EQ(gems, (std::vector<int>{0, 10, 20, 40, 80}));
    EXPECT_EQ(smallGemCells(), (std::vector<int>{12, 70}))
        << "small gems come back in board-index order";
    // A small gem's colour is kept in a table of its own; the board itself stays 0 on that cell,
    // which is why cells 12 and 70 are absent from the comparison above.
    EXPECT_EQ(ps().board.tableMaxtrixTmp[70], 3);
    EXPECT_EQ(ps().curGameMode, 2);
    EXPECT_EQ(ps().gemRandomRange, 6);
    EXPECT_EQ(ps().scoreTotal(), 40);
    EXPECT_EQ(ps().txtScore->text(), "40")
        << "the shown score should have counted up to the loaded one";
    EXPECT_EQ(ps().txtScoreBest->text(), "100");
    EXPECT_EQ(ps().undoCount(), 2);
    EXPECT_EQ(ps().txt_undo->text(), "2");
    EXPECT_FALSE(ps().btnUndo->interactable()) << "a restored game has nothing to undo";
    EXPECT_EQ(ps().txtGameMode->text(), ResourceManager::getText("Level_2"));
    // A cell under a gem takes no presses, so that they reach the gem, while the free cell beside
    // it does.
    EXPECT_FALSE(ps().getSlotByIndex(40)->btn->interactable());
    EXPECT_TRUE(ps().getSlotByIndex(41)->btn->interactable());
}

TEST_F(PlaySceneTest, CountsAtTheTopOfIntAreShownAsTheyAre) {
    // INT_MAX is 2,147,483,647, so this score is 2,147,483,640: the counter runs close to the top,
    // where a sum past it would overflow.
    storeGame(craftRecord(pictureWith({{0, '1'}}), {{12, 2}}, INT_MAX - 7, 1));
    prefs->setInt("undoCount_1", INT_MAX);
    startScene();
    seconds(1);
    EXPECT_EQ(ps().txtScore->text(), "2,147,483,640") << "a large score must never show negative";
    // One more than INT_MAX doesn't fit an int, so the count has to stay where it is rather than
    // be increased.
    static_cast<BoardViewHost&>(ps()).PlusUndo();
    EXPECT_EQ(ps().undoCount(), INT_MAX) << "a bonus star at the top of int must not wrap round";
    prefs->setInt("undoCount_1", -5);
    // Loading reads the undo count from the store again, which is how the negative value gets in.
    ASSERT_TRUE(ps().load(""));
    EXPECT_EQ(ps().undoCount(), 0) << "a stored negative count is no count";
}

TEST_F(PlaySceneTest, ABonusStarCountsForItsOwnGameOnly) {
    // A star still flying when its game is replaced once added an undo to the next game, which
    // then held one more than a new game is dealt (and than its log accounts for).
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "a new game while the star flies" : "the same game");
        // The fifth gem of colour 1 stands on 49, right under the gap at 40. The line brings five
        // points, and 95 + 5 = 100 is the hundred that earns a star.
        storeGame(craftRecord(pictureWith({{36, '1'}, {37, '1'}, {38, '1'}, {39, '1'}, {49, '1'}}),
                              {{0, 2}}, 95, 0));
        prefs->setInt("undoCount_0", 3);
        startScene();
        move(49, 40);
        // One cell takes half a second, so at this point the line has just been scored and the
        // star is still on its way.
        seconds(0.6);
        ASSERT_EQ(ps().scoreTotal(), 100) << "the line passes a hundred: a star rises";
        if (replaced) static_cast<GameSession&>(ps()).beginNewGame(0);
        seconds(4);
        // Four seconds are enough for the star to land. In the same game it adds one to the stored
        // 3; a new game is dealt 3 and has to stay there.
        EXPECT_EQ(ps().undoCount(), replaced ? 3 : 4);
    }
}

TEST_F(PlaySceneTest, AOneCellMoveChangesTheBoardOnlyAfterHalfASecond) {
    storeGame(craftRecord(pictureWith({{10, '1'}}), {{60, 2}}, 0, 1));
    startScene();
    tapCell(10);
    ASSERT_EQ(ps().curGemPick.get(), gemAt(10)) << "a press on a gem picks it";
    tapCell(11);
    // The destination is marked at once so it counts as taken, while the gem's colour stays on the
    // start cell. The gem is therefore on the board exactly once during the whole travel.
    EXPECT_EQ(ps().board.tableMaxtrix[11], CELL_RESERVED);
    EXPECT_EQ(ps().board.tableMaxtrix[10], 1) << "the start keeps the gem until it arrives";
    EXPECT_EQ(ps().movingCount(), 1);
    EXPECT_EQ(ps().curGemPick.get(), nullptr);

    // 0.4 s and then 0.55 s in total lie on both sides of the half second that a single cell
    // takes.
    seconds(0.4);
    EXPECT_EQ(ps().board.tableMaxtrix[11], CELL_RESERVED)
        << "the board changed before the travel ended";
    seconds(0.15);
    EXPECT_EQ(ps().board.tableMaxtrix[11], 1);
    EXPECT_EQ(ps().board.tableMaxtrix[10], 0);
    EXPECT_EQ(gemAt(11)->curIndex, 11);
    EXPECT_EQ(ps().movingCount(), 0);
    // The move made no line, so the turn goes on: the small gem becomes a full one and three
    // others are laid out for the next turn.
    EXPECT_EQ(ps().board.tableMaxtrix[60], 2) << "the small gem should have grown";
    EXPECT_EQ(ps().listGemSmall.size(), 3u) << "three new small gems for the next turn";
    EXPECT_TRUE(ps().btnUndo->interactable());
    EXPECT_EQ(ps().undoClass.indexFrom, 10);
    EXPECT_EQ(ps().undoClass.indexTo, 11);

    auto stored = storedGame();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tableMaxtrix, ps().board.tableMaxtrix)
        << "the record after the move should be the board";
    // The small gems are compared as well, since a record holding only the board would resume with
    // a different next turn.
    std::vector<int> storedSmall;
    for (auto& s : stored->smallGems) storedSmall.push_back(s.index);
    EXPECT_EQ(storedSmall, smallGemCells());
}

// Cells are the board before the move, cleared the cells it must empty. An initializer_list
// doesn't own its elements; they live on because the cases below are a static array initialised in
// place. Don't copy a case out of a temporary.
struct LineCase {
    const char* name;
    std::initializer_list<std::pair<int, char>> cells;
    int from, to;
    int points;
    std::vector<int> cleared;
};

// The parameter is an index into the table of cases inside the test, so a new case also needs its
// index in the instantiation below.
class LineClearing : public PlaySceneTest, public ::testing::WithParamInterface<int> {};

// The board and the score change at once on arrival, while the pictures vanish ring by ring, 0.1 s
// for each cell of distance from the moved gem. The test checks the rules first and then follows
// the pictures. In the cross, the row 36 to 40 and the column 4 to 40 share cell 40, so two lines
// of five clear nine cells.
TEST_P(LineClearing, ClearsRingByRingAndScores) {
    static const LineCase cases[] = {
        {"row of five",
         {{36, '1'}, {37, '1'}, {38, '1'}, {39, '1'}, {49, '1'}},
         49,
         40,
         5,
         {36, 37, 38, 39, 40}},
        {"cross of nine",
         {{36, '1'},
          {37, '1'},
          {38, '1'},
          {39, '1'},
          {4, '1'},
          {13, '1'},
          {22, '1'},
          {31, '1'},
          {49, '1'}},
         49,
         40,
         19,
         {4, 13, 22, 31, 36, 37, 38, 39, 40}},
    };
    const LineCase& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    storeGame(craftRecord(pictureWith(c.cells), {{0, 2}}, 0, 1));
    startScene();
    // Both gems are looked up before the move, because their cells are empty once the line is
    // cleared while the objects are still playing their clips.
    GemControl* moved = gemAt(c.from);
    GemControl* far = gemAt(36);
    move(c.from, c.to);
    seconds(0.5);
    // Two frames past the half second of travel make sure that the turn has gone on but that no
    // more than the first ring has started.
    frames(2);

    for (int cell : c.cleared) EXPECT_EQ(ps().board.tableMaxtrix[cell], 0) << "cell " << cell;
    EXPECT_EQ(ps().scoreTotal(), c.points);
    EXPECT_EQ(ps().undoClass.listJustAnHang.size(), c.cleared.size());
    EXPECT_TRUE(ps().undoClass.isAnHangWhenMove);
    EXPECT_EQ(smallGemCells(), (std::vector<int>{0}))
        << "a line brings no growth and no new small gems";
    EXPECT_TRUE(moved->anim->isPlaying("GEMdisappear")) << "the gem on the moved cell goes first";
    EXPECT_FALSE(far->anim->isPlaying("GEMdisappear")) << "a gem four rings away waits 0.4 s";
    EXPECT_TRUE(far->gameObject().activeSelf());
    // Cell 36 is four columns from 40, so its clip starts 4 x 0.1 s after the arrival.
    seconds(0.4);
    EXPECT_TRUE(far->anim->isPlaying("GEMdisappear"));
    EXPECT_EQ(ps().shownScore(), c.points) << "the counter should have reached the score";
    seconds(0.35);
    EXPECT_FALSE(far->gameObject().activeSelf()) << "a removed gem is hidden after its clip";
    EXPECT_FALSE(moved->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Lines, LineClearing, ::testing::Values(0, 1));

TEST_F(PlaySceneTest, ASmallGemUnderTheMovedGemGrowsOnAnotherCell) {
    storeGame(craftRecord(pictureWith({{10, '1'}}), {{11, 2}}, 0, 1));
    startScene();
    // The pointer is kept because the cell the gem will grow on isn't known in advance; everything
    // below asks the gem itself for its index.
    GemControl* small = ps().listGemSmall.front().get();
    move(10, 11);
    seconds(0.55);
    // The moved gem owns the cell. The small one must not overwrite it, nor may it be lost.
    EXPECT_EQ(ps().board.tableMaxtrix[11], 1);
    EXPECT_NE(small->curIndex, 11);
    ASSERT_TRUE(isValidIndex(small->curIndex));
    EXPECT_EQ(ps().board.tableMaxtrix[small->curIndex], 2);
    EXPECT_EQ(gemAt(small->curIndex), small);
    EXPECT_FALSE(small->isSmall);
    EXPECT_EQ(small->position(), ps().getPostionByIndex(small->curIndex))
        << "it jumps there without travel";
}

TEST_F(PlaySceneTest, AFullBoardAfterGrowthEndsTheGame) {
    // Five colours laid out so that no line exists anywhere; cell 80 holds only a small gem.
    std::string picture(81, '.');
    // Colour steps by 1 to the right, by 2 downwards and by 3 or 1 along the diagonals, modulo 5.
    // None of these is 0, so no two neighbours share a colour and no line can exist.
    for (int i = 0; i < 80; ++i) picture[i] = char('1' + (columnOf(i) + 2 * rowOf(i)) % 5);
    storeGame(craftRecord(picture, {{80, 3}}, 12, 1));
    startScene();
    EXPECT_EQ(ps().endGameCount, 1) << "a stored board without a free cell ends the game at load";
    // The game-over screen lies over the board now; the move is ordered by code.
    order(71, 80);
    // The gem of 71 goes one cell down onto the small gem of colour 3, which then has to grow on
    // 71, the only cell left. That puts two gems of colour 3 one above the other, far from a line
    // of five, so nothing is cleared and the board is full.
    seconds(0.55);
    EXPECT_EQ(ps().endGameCount, 2) << "no cell is left for the next turn";
    EXPECT_TRUE(std::none_of(ps().board.tableMaxtrix.begin(), ps().board.tableMaxtrix.end(),
                             [](int c) { return c == 0; }));
    // With no free cell there is no place for the next small gems, so the list has to be empty
    // instead of holding gems without a cell.
    EXPECT_TRUE(ps().listGemSmall.empty());
    auto stored = storedGame();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tableMaxtrix, ps().board.tableMaxtrix) << "the ended game is stored too";
    EXPECT_TRUE(stored->smallGems.empty());
}

TEST_F(PlaySceneTest, PressesOnATravellingGemWaitUntilItArrives) {
    storeGame(craftRecord(pictureWith({{0, '1'}}), {{70, 2}}, 0, 1));
    startScene();
    GemControl* gem = gemAt(0);
    move(0, 8);
    // Eight cells take 0.1 s x 7 + 0.5 s = 1.2 s, so 0.3 s falls in the middle of the travel.
    seconds(0.3);
    // The press goes to where the gem is drawn at this moment, not to a cell's centre.
    engine::Vec2 s = eng->canvasToScreen(gem->transform().position());
    eng->pushEvent(engine::PointerDown{s.x, s.y, 0});
    frames(1);
    eng->pushEvent(engine::PointerUp{s.x, s.y, 0});
    frames(1);
    EXPECT_EQ(ps().curGemPick.get(), nullptr)
        << "a travelling gem must not be picked for a second move";
    // Together with the 0.3 s above this passes the 1.2 s of the travel. The gem ending on 8 shows
    // that the press didn't disturb the move.
    seconds(1.0);
    EXPECT_EQ(ps().board.tableMaxtrix[8], 1);
    EXPECT_EQ(ps().board.tableMaxtrix[0], 0);
    tapCell(8);
    EXPECT_EQ(ps().curGemPick.get(), gem) << "once it has arrived it can be picked again";
}

TEST_F(PlaySceneTest, ACellChosenWhileAnotherGemTravelsIsOrderedWhenThatGemHasArrived) {
    // One move at a time reaches the rules, so the order of the moves never depends on the
    // length of a travel or on the frames; letting go of the pick meanwhile cancels the order.
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "the pick let go" : "the pick kept");
        storeGame(craftRecord(pictureWith({{0, '1'}, {80, '2'}}), {{70, 3}}, 0, 1));
        startScene();
        move(0, 8);
        // The first gem needs 1.2 s for its eight cells, so the second order is given well before
        // it arrives.
        seconds(0.2);
        move(80, 72);
        EXPECT_EQ(ps().movingCount(), 1) << "the second gem must wait for the first";
        EXPECT_EQ(ps().curGemPick.get(), gemAt(80)) << "it stays picked while it waits";
        // Pressing the picked gem releases it, and the order that waited for this pick goes with
        // it.
        if (letGo) tapCell(80);
        // At about 1.4 s the first gem has been there for 0.2 s and the second, if still ordered,
        // is under way for another second.
        seconds(1.2);
        std::vector<GameAction> expected = {{0, 8, false}};
        if (!letGo) {
            EXPECT_EQ(ps().movingCount(), 1) << "the waiting move starts on the arrival";
            expected.push_back({80, 72, false});
        }
        seconds(1.5);
        // The log must hold the moves in the order they were given, with no trace of the cancelled
        // one, since a game is replayed from it.
        EXPECT_EQ(ps().gameLog().actions, expected);
        EXPECT_EQ(ps().board.tableMaxtrix[72], letGo ? 0 : 2);
    }
}

TEST_F(PlaySceneTest, AStraightTravelMergesLegsAndTakesItsTime) {
    storeGame(craftRecord(pictureWith({{36, '1'}}), {{0, 2}}, 0, 1));
    startScene();
    GemControl* gem = gemAt(36);
    move(36, 41);
    // Cells in the same direction are joined into one leg of up to three: 36 to 39 first, at 0.1 s
    // a cell, which gives the 0.3 s below.
    EXPECT_EQ(gem->destinaton, ps().getPostionByIndex(39))
        << "the first leg runs three cells at once";
    EXPECT_NEAR(gem->duration, 0.3f, 1e-5);
    EXPECT_TRUE(gem->anim->isPlaying("GEMmoveHor"));
    // The whole travel takes 0.9 s; 0.8 s and 0.95 s lie just before and after it.
    seconds(0.8);
    EXPECT_EQ(ps().board.tableMaxtrix[41], CELL_RESERVED);
    seconds(0.15);
    EXPECT_EQ(ps().board.tableMaxtrix[41], 1) << "five cells take 0.1 s x 4 + 0.5 s";
    seconds(0.1);
    EXPECT_EQ(gem->position(), ps().getPostionByIndex(41))
        << "the last leg ends exactly on the cell";
}

TEST_F(PlaySceneTest, ATravelWithACornerAtEveryCellArrivesWhenTheTurnGoesOn) {
    // A staircase from cell 0 down to cell 80 is the only free way: 16 cells, 16 legs.
    std::string picture(81, '.');
    // Leaves free only the cells on the diagonal and the ones to their right, so the single way is
    // right, down, right, down. The filling colours are 2 to 5 and differ between neighbours in
    // every direction, so they form no line and can't be joined by the gem of colour 1.
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9, c = i % 9;
        if (c != r && c != r + 1) picture[i] = char('2' + (r + 2 * c) % 4);
    }
    picture[0] = '1';
    storeGame(craftRecord(picture, {}, 0, 2));
    startScene();
    GemControl* gem = gemAt(0);
    order(0, 80);
    ASSERT_EQ(ps().board.tableMaxtrix[80], CELL_RESERVED) << "the staircase should be a route";
    int frame = 0;
    // Ends when the reservation turns into a gem. The limit of 300 frames, five seconds at 60 a
    // second, lets a travel that never ends fail in the checks below.
    while (ps().board.tableMaxtrix[80] == CELL_RESERVED && frame < 300) {
        frames(1);
        ++frame;
    }
    // That is 2 s, or 120 frames, with a tolerance of one and a half. A delay of one frame at each
    // of the 16 corners would go well beyond it.
    EXPECT_NEAR(frame / 60.0, 0.1 * 15 + 0.5, 1.5 / 60) << "the turn waits 0.1 s x 15 + 0.5 s";
    const engine::Vec2 at = gem->position(), target = ps().getPostionByIndex(80);
    EXPECT_NEAR(at.x, target.x, 1.0f) << "the picture lags the board: legs start late";
    EXPECT_NEAR(at.y, target.y, 1.0f) << "the picture lags the board: legs start late";
}

TEST_F(PlaySceneTest, PressRulesOfCellsAndGems) {
    storeGame(craftRecord(pictureWith({{10, '1'}}), {{70, 2}}, 0, 1));
    startScene();
    // A gem counts a press that left it and came back.
    engine::Vec2 g = cellOnScreen(10), away = cellOnScreen(30);
    // All four events are queued before one frame runs, so the gem has to work out from their
    // order that the press left and returned.
    eng->pushEvent(engine::PointerDown{g.x, g.y, 0});
    eng->pushEvent(engine::PointerMove{away.x, away.y, 0});
    eng->pushEvent(engine::PointerMove{g.x, g.y, 0});
    eng->pushEvent(engine::PointerUp{g.x, g.y, 0});
    frames(1);
    ASSERT_EQ(ps().curGemPick.get(), gemAt(10));
    // A cell forgets a press that left it.
    engine::Vec2 c = cellOnScreen(12);
    eng->pushEvent(engine::PointerDown{c.x, c.y, 0});
    eng->pushEvent(engine::PointerMove{away.x, away.y, 0});
    eng->pushEvent(engine::PointerMove{c.x, c.y, 0});
    eng->pushEvent(engine::PointerUp{c.x, c.y, 0});
    frames(1);
    // A move writes CELL_RESERVED to its destination as soon as it is ordered, so 0 here shows
    // that none began.
    EXPECT_EQ(ps().board.tableMaxtrix[12], 0)
        << "a cell press that left the cell must not order a move";
    EXPECT_EQ(ps().curGemPick.get(), gemAt(10));
    tapCell(10);
    EXPECT_EQ(ps().curGemPick.get(), nullptr) << "pressing the picked gem releases it";
}

TEST_F(PlaySceneTest, ARefusedCellShakesThePickedGemUnlessMotionIsReduced) {
    // The gem on 0 is walled in by the gems on 1 and 9.
    storeGame(craftRecord(pictureWith({{0, '1'}, {1, '2'}, {9, '3'}}), {}, 0, 1));
    startScene();
    seconds(0.5);
    tapCell(0);
    // Cell 40 is free, so its press is accepted, but no route leads there: this is a refused move
    // and not a press that went nowhere.
    tapCell(40);
    GemControl* gem = gemAt(0);
    ASSERT_EQ(ps().curGemPick.get(), gem) << "a refused cell keeps the pick";
    EXPECT_TRUE(gem->shaking());
    frames(3);
    // The shake moves only the drawing offset. The gem's place on the board isn't touched, so it
    // can't drift through repeated refusals.
    EXPECT_NE(gem->transform().animOffset.x, 0.0f);
    seconds(0.4);
    EXPECT_FALSE(gem->shaking());
    EXPECT_EQ(gem->transform().animOffset.x, 0.0f) << "the shake ends where it began";

    // The gem is still picked, so the next press on 40 is refused for the same reason and only the
    // setting differs.
    GameSettings::setReduceMotion(true);
    tapCell(40);
    EXPECT_EQ(ps().curGemPick.get(), gem);
    EXPECT_FALSE(gem->shaking()) << "less motion: no shake";
}

TEST_F(PlaySceneTest, AStoredReservationIsAnEmptyCell) {
    // Cell 11 reserved, as in a record written while the gem of cell 10 travelled there.
    storeGame(replaceField(craftRecord(pictureWith({{10, '1'}}), {{70, 2}}, 0, 1), 11, "100"));
    startScene();
    // Nothing travels after a load, so a reservation taken over from the record would block the
    // cell with no gem ever arriving to free it.
    EXPECT_EQ(ps().board.tableMaxtrix[11], 0);
    EXPECT_EQ(gemAt(11), nullptr);
    EXPECT_EQ(ps().board.tableMaxtrix[10], 1) << "the travelling gem is back on its start cell";
}

TEST_F(PlaySceneTest, AMalformedRecordIsRefusedAndChangesNothing) {
    const std::string good = craftRecord(pictureWith({{0, '1'}, {40, '2'}}), {{12, 2}}, 30, 1);
    // Apart from the first, each record is the good one with a single field changed, so the
    // refusal can only come from that field. Cells run from 0 to 80, which makes 81 the first
    // index outside; the modes used by the tests run from 0 to 3.
    const struct {
        const char* name;
        std::string record;
    } cases[] = {
        {"too few fields", "1,2,3"},
        {"not an integer", replaceField(good, 5, "x")},
        {"small gem outside the board", replaceField(good, 82, "81 2")},
        {"unknown cell code", replaceField(good, 0, "8")},
        {"mode 4", replaceField(good, 84, "4")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run by hand to give each case a fixture of its own. Without it a scene or a record from
        // the case before could hide what this one leaves.
        TearDown();
        SetUp();
        storeGame(c.record);
        // Has to exist before the scene starts, since the record is read during the start.
        ErrorLines errors;
        startScene();
        EXPECT_EQ(errors.lines.size(), 1u) << "one error line explains the refusal";
        // The good record has gems on 0 and 40, so an empty board also shows that the valid fields
        // before the bad one weren't applied.
        EXPECT_EQ(ps().board.tableMaxtrix, BoardCodes{})
            << "at start a refused record leaves an empty board";
        EXPECT_TRUE(ps().GemDic.empty());
        EXPECT_TRUE(ps().listGemSmall.empty());
    }
    // While a game runs, a malformed slot leaves it as it is.
    TearDown();
    SetUp();
    storeGame(good);
    startScene();
    prefs->setString("slot1", cases[2].record);
    // The record in the slot is right up to its small gems. load() therefore has to check
    // everything before it changes the first cell, or the running game would be left half
    // replaced.
    const BoardCodes before = ps().board.tableMaxtrix;
    EXPECT_FALSE(ps().load("slot1"));
    EXPECT_EQ(ps().board.tableMaxtrix, before);
    EXPECT_EQ(ps().GemDic.size(), 2u);
    EXPECT_EQ(ps().scoreTotal(), 30);
}

TEST_F(PlaySceneTest, ReachingAThousandUnlocksTheNextModeOnce) {
    // Five points for the line bring 995 to exactly 1,000, which shows that reaching the number is
    // enough.
    storeGame(craftRecord(pictureWith({{36, '1'}, {37, '1'}, {38, '1'}, {39, '1'}, {49, '1'}}),
                          {{0, 2}}, 995, 1));
    startScene();
    move(49, 40);
    seconds(0.6);
    EXPECT_EQ(ps().scoreTotal(), 1000);
    EXPECT_EQ(prefs->getInt("Unclock_2", 0), 1);
    EXPECT_EQ(prefs->getInt("best_1", 0), 1000);
    PopupControl* dialog = PopupControl::instance;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isShown()) << "the unlock opens its dialog";
    EXPECT_EQ(dialog->txtDes->text(),
              "You reached 1,000 points in Relax mode. Normal mode is now unlocked!");
    // The dialog has to be closed before the undo button is used; the wait covers its closing.
    dialog->onClick_OK();
    seconds(1.3);
    ASSERT_FALSE(dialog->isShown());

    // Taken back and played again: 1000 points a second time in this mode open nothing.
    ps().btnUndo->click();
    // The undo takes back the five points as well. The stored unlock stays, and that is what keeps
    // the dialog from opening again.
    seconds(0.7);
    ASSERT_EQ(ps().scoreTotal(), 995);
    // One press is enough, because after the undo the gem back on 49 is the picked one.
    tapCell(40);
    seconds(0.6);
    EXPECT_EQ(ps().scoreTotal(), 1000);
    EXPECT_FALSE(dialog->isShown()) << "the dialog comes once per mode";
}

TEST_F(PlaySceneTest, NewGamesLayTheGuidedBoardFirstAndRandomGemsAfterwards) {
    startScene();
    EXPECT_EQ(ps().board.tableMaxtrix, BoardCodes{}) << "the first start waits for a mode";
    ps().curGameMode = 0;
    ps().newGame();
    EXPECT_EQ(ps().board.tableMaxtrix, PlayScene::tutorialBoard(0));
    // This flag is what makes the second new game below random instead of guided.
    EXPECT_EQ(prefs->getInt("isTutorial", 0), 1);
    EXPECT_EQ(prefs->getInt(PlayScene::KEY_PLAYED, 0), 1);
    EXPECT_EQ(ps().listGemSmall.size(), 3u);
    ASSERT_TRUE(storedGame());

    ps().curGameMode = 3;
    ps().newGame();
    frames(2);
    // Counts full gems only. Small ones aren't in this table, so the result is 3 and not 6.
    int gems = static_cast<int>(std::count_if(ps().board.tableMaxtrix.begin(),
                                              ps().board.tableMaxtrix.end(),
                                              [](int c) { return c != 0; }));
    EXPECT_EQ(gems, 3) << "a later new game starts with three random gems";
    EXPECT_EQ(ps().GemDic.size(), 3u);
    EXPECT_EQ(ps().listGemSmall.size(), 3u);
    EXPECT_EQ(ps().gemRandomRange, 7);
    // The count belongs to the mode, so a new game in mode 3 deals its three undos and stores them
    // under that mode's key.
    EXPECT_EQ(ps().undoCount(), 3);
    EXPECT_EQ(prefs->getInt("undoCount_3", 0), 3);
    EXPECT_EQ(storedGame()->tableMaxtrix, ps().board.tableMaxtrix);
}

}  // namespace
}  // namespace Zarnel::testing

namespace Zarnel::testing {
namespace {

// Checks the fitting by itself, without a scene. In these rows GAPY is about 102.06 / aspect but
// not less than GAPX: 0.5 gives 204.11, while 0.62 would give 164.6 and stays at 165. The class is
// chosen separately, which is why 0.62 and 0.6 are both "3:5" with different gaps.
TEST(ScreenFitting, EveryAspectClassGetsItsPitchBandAndOffset) {
    const struct {
        double aspect;
        const char* label;
        float gapy, height, offY;
        bool scaleTop;
    } cases[] = {
        {1.25, "4:5", 165, 120, -90, true},           {0.8, "4:5", 165, 120, -90, true},
        {0.79, "4:5", 165, 120, -90, true},           {0.74, "3:4", 165, 120, -90, true},
        {2.0 / 3, "2:3", 165, 350, -20, false},       {0.625, "10:16", 165, 350, -20, false},
        {0.62, "3:5", 165, 350, -20, false},          {0.6, "3:5", 170.0946f, 350, -20, false},
        {0.5625, "9:16", 181.4343f, 350, -20, false}, {0.525, "1:2", 194.3939f, 350, -20, false},
        {0.5, "1:2", 204.1136f, 350, -20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        const BoardLayout fit = BoardLayout::fitToAspect(c.aspect);
        EXPECT_EQ(fit.screenClass, c.label);
        EXPECT_EQ(fit.GAPX, 165);
        EXPECT_NEAR(fit.GAPY, c.gapy, 0.01);
        EXPECT_EQ(fit.HeightScrore, c.height);
        EXPECT_EQ(fit.offsetY, c.offY);
        EXPECT_EQ(fit.scaleTop, c.scaleTop);
    }
    // The first and the last cell's centres follow from the fitting alone.
    const struct {
        double aspect;
        engine::Vec2 first, last;
    } corners[] = {
        {0.8, {-660, -302.5f}, {660, -1622.5f}},
        {2.0 / 3, {-660, -532.5f}, {660, -1852.5f}},
        {0.5625, {-660, -540.72f}, {660, -1992.19f}},
        {0.5, {-660, -552.06f}, {660, -2184.97f}},
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.aspect);
        const BoardLayout fit = BoardLayout::fitToAspect(c.aspect);
        // The first centre lies 100 + HeightScrore + GAPY / 2 below the top, for 0.5 that is 100 +
        // 350 + 102.06 = 552.06. The last is eight gaps further: 8 x 204.11 brings it to 2184.97.
        // Across, four gaps of 165 on each side of the middle give 660.
        for (auto [index, want] : {std::pair{0, c.first}, std::pair{80, c.last}}) {
            EXPECT_NEAR(fit.getPostionByIndex(index).x, want.x, 0.01) << "cell " << index;
            EXPECT_NEAR(fit.getPostionByIndex(index).y, want.y, 0.01) << "cell " << index;
        }
    }
}

TEST_F(PlaySceneTest, CellsArePlacedColumnByColumnAtTheirBoardPositions) {
    startScene();  // 540 x 960 is the 9:16 class
    EXPECT_EQ(ps().boardLayout().screenClass, "9:16");
    // Square cells of 165 on the upright classes; the band and the board lie 92.8 lower (0.4 of
    // the 732 the canvas of 2666.7 leaves under them, less the 500 of the controls' row).
    EXPECT_NEAR(ps().getPostionByIndex(0).x, -660, 0.01);
    EXPECT_NEAR(ps().getPostionByIndex(0).y, -625.17, 0.01);
    EXPECT_NEAR(ps().getPostionByIndex(80).x, 660, 0.01);
    // Eight rows of 165, not of the 181.43 that the fitting alone gives for this aspect: the scene
    // squares the cells afterwards. With that gap the first row would lie at -532.5 before it is
    // moved down.
    EXPECT_NEAR(ps().getPostionByIndex(80).y, -625.17 - 8 * 165, 0.01);
    EXPECT_EQ(ps().getPostionByIndex(40).x, 0) << "the centre cell is centred";
    const auto& cells = ps().go_tableContainer->children();
    ASSERT_EQ(cells.size(), 81u);
    // The second child is the cell below the first, index 9. The order of the children is
    // therefore not the order of the indices, and code that needs a cell by index has to use
    // getSlotByIndex().
    EXPECT_EQ(cells[1]->name(), "9") << "cells are created column by column";
    EXPECT_EQ(cells.back()->name(), "80");
    for (int i : {0, 9, 44, 80}) {
        SlotControl* slot = ps().getSlotByIndex(i);
        EXPECT_EQ(slot->index, i);
        EXPECT_EQ(slot->transform().anchoredPosition, ps().getPostionByIndex(i));
    }
}

}  // namespace
}  // namespace Zarnel::testing

namespace Zarnel::testing {
namespace {

TEST_F(PlaySceneTest, CellsLeaveTheSameGapBetweenRowsAsBetweenColumns) {
    // The three sizes have aspects of 0.5625, 0.5 and 0.667. The first two are narrow enough for
    // the plain fitting to stretch the rows, the third isn't.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{540, 1080}, std::pair{600, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Set before the scene starts, because the cells are laid out for the screen size at that
        // time.
        eng->setScreenSize(w, h);
        startScene();
        auto face = [&](int index) -> engine::RectTransform& {
            return ps().getSlotByIndex(index)->image->transform();
        };
        const engine::RectTransform& a = face(0);
        const engine::Vec2 size = a.sizeDelta;
        // The distance between two neighbouring centres less the size of one face is the gap
        // between them. y grows upwards, so the lower row is subtracted from the upper one to get
        // a positive number.
        const float across = face(1).position().x - a.position().x - size.x;
        const float down = a.position().y - face(9).position().y - size.y;
        // Without this, faces that overlap equally in both directions would pass the comparison
        // below.
        EXPECT_GT(across, 0);
        EXPECT_NEAR(down, across, 0.5f) << "rows and columns should be as far apart";
    }
}

}  // namespace
}  // namespace Zarnel::testing

namespace Zarnel::testing {
namespace {

TEST_F(PlaySceneTest, APhoneBuzzesOnAPickALineAndARefusedMoveUnlessVibrationIsOff) {
    // Four of colour 1 in row 1 and a fifth below: it completes the row; cell 0 is walled in.
    struct Case {
        const char* name;
        bool device, off;
        std::vector<int> buzzes;
    } cases[] = {
        {"a phone",
         true,
         false,
         {PlayScene::BUZZ_PICK, PlayScene::BUZZ_ERROR, PlayScene::BUZZ_LINE}},
        {"a phone with vibration off", true, true, {}},
        {"a device without vibration", false, false, {}},
    };
    for (const Case& c : cases) {
        // The switches are set before the scene starts, and the list is emptied so that each case
        // sees only its own buzzes.
        platform.vibrates = c.device;
        platform.vibrations.clear();
        // With nothing stored the setting follows the device: on where it can vibrate, off where
        // it can't. The case with vibration off then stores its own value.
        prefs->deleteKey(GameSettings::KEY_VIBRATION);
        if (c.off) GameSettings::setVibration(false);
        EXPECT_EQ(GameSettings::vibration(), c.device && !c.off) << c.name;
        storeGame(craftRecord(
            pictureWith(
                {{1, '2'}, {9, '2'}, {10, '1'}, {11, '1'}, {12, '1'}, {13, '1'}, {23, '1'}}),
            {{60, 2}}, 0, 1));
        startScene();
        // Picks the gem below the row's open end, then presses cell 0, which 1 and 9 wall in. The
        // refusal keeps the pick, so the press on 14 moves the gem up and completes 10 to 14.
        tapCell(23);
        tapCell(0);
        tapCell(14);
        // Covers the half second of travel and the clearing; the buzz for the line comes only on
        // arrival.
        seconds(1.5);
        // The whole list is compared, so a buzz too many or in another order fails as well as a
        // missing one.
        EXPECT_EQ(platform.vibrations, c.buzzes) << c.name;
    }
}

}  // namespace
}  // namespace Zarnel::testing
