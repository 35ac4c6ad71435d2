/*
 * Plays the greedy bot against the real GameModel and checks three things: equal seeds give equal
 * games, a line that can be completed is completed, and whole games keep the board in a legal
 * state. The bot only proposes a move; playMove carries it out and leaves the turn's events in the
 * model, where the last test reads them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/GreedyBot.h"
#include "tests/rules/board_picture.h"

namespace Zarnel {
namespace {

TEST(GreedyBot, TheSameSeedPlaysTheSameGames) {
    SeededRandom a(7), b(7), c(8);
    const BotGames first = playGreedyGames(5, 2, a);
    const BotGames again = playGreedyGames(5, 2, b);
    const BotGames other = playGreedyGames(5, 2, c);
    EXPECT_EQ(first.moves, again.moves);
    EXPECT_EQ(first.score, again.score);
    // Packs both results into one number, so the games count as different when either the moves or
    // the score differ.
    EXPECT_NE(first.moves * 100000 + first.score, other.moves * 100000 + other.score)
        << "another seed should give other games";
    EXPECT_EQ(first.games, 5);
}

TEST(GreedyBot, CompletesTheLineItCan) {
    SeededRandom random(1);
    GameModel model(random);
    const Board board = testing::boardFromPicture(
        "2........"
        "........."
        "........."
        "........."
        "1111....."
        "........."
        "....1...."
        "........."
        "........3");
    for (int i = 0; i < TOTALSLOT; ++i)
        if (board.tableMaxtrix[i]) model.placeGem(i, board.tableMaxtrix[i]);
    BotMove move;
    ASSERT_TRUE(chooseGreedyMove(model, move));
    // 58 is column 4, row 6, and 40 is column 4, row 4, the cell right after the four gems in
    // columns 0 to 3.
    EXPECT_EQ(move.from, 58);
    EXPECT_EQ(move.to, 40);
}

// Every move the bot picks is one a player could order, and after every turn
// the board holds only gem codes, no reservation, at most three small gems on
// free cells and no line of five.
TEST(GreedyBot, ItsGamesObeyTheRules) {
    SeededRandom random(3);
    GameModel model(random);
    std::vector<int> path, line;
    for (int game = 0; game < 3; ++game) {
        // One model serves all three games, so the table and score of the previous one must go
        // before the new mode is set and the first gems are drawn.
        model.clearTable();
        model.setScoreTotal(0);
        model.initGamdeMode(game);
        model.random3Gem();
        model.prepareAppearGem();
        BotMove move;
        int moves = 0;
        while (!model.isFull() && chooseGreedyMove(model, move)) {
            ASSERT_TRUE(isGemType(model.board().tableMaxtrix[move.from]));
            // The route has to be checked before playMove, which changes the board it depends on.
            ASSERT_TRUE(findThePath(model.board(), move.from, move.to, path))
                << move.from << " -> " << move.to << " has no route";
            const int before = model.scoreTotal();
            ASSERT_TRUE(model.playMove(move.from, move.to));
            ++moves;
            int removed = 0;
            for (const TurnEvent& e : model.events()) removed += e.kind == TurnEvent::Kind::Removed;
            // Five or more removed gems must bring at least the 5 points of the shortest line;
            // otherwise the score may only not fall.
            EXPECT_GE(model.scoreTotal() - before, removed >= 5 ? pointsForGems(5) : 0);
            const Board& b = model.board();
            for (int i = 0; i < TOTALSLOT; ++i) {
                ASSERT_TRUE(b.tableMaxtrix[i] == 0 || isGemType(b.tableMaxtrix[i])) << "cell " << i;
                ASSERT_LE(b.tableMaxtrix[i], game + 4) << "a colour outside the mode";
                // checkAnHang looks only along the lines through one cell, so asking for each cell
                // covers the whole board.
                ASSERT_FALSE(checkAnHang(b, i, line)) << "a line of five stayed at " << i;
            }
            ASSERT_LE(model.smallGems().size(), 3u);
            for (const auto& small : model.smallGems())
                ASSERT_EQ(b.tableMaxtrixTmp[small.cell], small.type);
            if (!model.events().empty() && model.events().back().kind == TurnEvent::Kind::GameOver)
                break;
        }
        // Without this, a game that ended at once would pass with hardly any turn checked.
        EXPECT_GT(moves, 10) << "game " << game << " ended too soon";
    }
}

}  // namespace
}  // namespace Zarnel
