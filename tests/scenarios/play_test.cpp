// Whole flows of the board game through the scenario runner: new games,
// moves, lines, and the resume of the running game after a clean quit and
// after a crash at every point of a turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"
#include "game/rules/Board.h"

using scenario::run;
using scenario::TempDir;

namespace {

// Gems of colour 1 on cells 36..39 and 49 (49 -> 40 completes row 4), a gem of
// colour 2 on cell 10 (10 -> 11 completes nothing), small gems on 0 and 80.
std::string craftedGame() {
    Zarnel::SaveRecordData data;
    for (int i : {36, 37, 38, 39, 49}) data.tableMaxtrix[i] = 1;
    data.tableMaxtrix[10] = 2;
    data.smallGems = {{0, 3}, {80, 4}};
    data.scoreTotal = 20;
    data.curGameMode = 1;
    return Zarnel::SaveRecord::write(data);
}

std::string resumeScript(const std::string& record) {
    // The gems pop in over a third of a second; they take presses once they are there.
    // A returning player: the intro has already had its first run (which empties the store).
    return "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome "
           "1\npref-string slot0 " +
           record + "\nstart\nwait 0.5\n";
}

nlohmann::json lastBoard(const scenario::Result& r) {
    auto all = r.all("board");
    return all.empty() ? nlohmann::json() : all.back();
}

}  // namespace

TEST(PlayFlow, ANewGameIsPlayedQuitAndResumedAsItWas) {
    TempDir dir;
    auto first = run(dir.str(),
                     "pref-int isNewVersion 1\n"
                     "pref-string Lang English\n"
                     "start\n"
                     "new-game kid\n"
                     "wait 2\n"
                     "tap-cell 58\n"  // the guiding hand lies on the cell and takes the press
                     "wait 1\n"
                     "tap-cell 40\n"
                     "wait 1.5\n"
                     "board\n"
                     "events\n"
                     "quit\n");
    ASSERT_FALSE(first.anyError()) << first.raw;
    auto before = lastBoard(first);
    EXPECT_EQ(before["score"], 19) << "the guided move clears row 4 and the diagonal: nine gems";
    EXPECT_EQ(before["mode"], 0);
    EXPECT_EQ(before["texts"]["txtScore"], "19");
    auto events = first.first("events")["events"];
    ASSERT_EQ(events.size(), 2u) << first.raw;
    EXPECT_EQ(events[0],
              (nlohmann::json{{"name", "StartGame"}, {"params", nlohmann::json::object()}}));
    EXPECT_EQ(events[1], (nlohmann::json{{"name", "StartGame"}, {"params", {{"mode", "Kid"}}}}));

    auto second = run(dir.str(), "start\nwait 0.5\nboard\nquit\n");
    ASSERT_FALSE(second.anyError()) << second.raw;
    auto after = lastBoard(second);
    for (const char* key : {"board", "small", "gems", "score", "shownScore", "mode", "undoCount"})
        EXPECT_EQ(after[key], before[key]) << key << " differs after the restart";
    auto sorted = [](nlohmann::json a) {
        std::sort(a.begin(), a.end());
        return a;
    };
    EXPECT_EQ(after["smallGems"], sorted(before["smallGems"]))
        << "small gems come back in board-index order";
    EXPECT_FALSE(after["undoInteractable"].get<bool>());

    std::ifstream analytics(dir.path() / "analytics.jsonl");
    std::string line;
    int lines = 0;
    while (std::getline(analytics, line)) ++lines;
    EXPECT_EQ(lines, 3) << "one line per event: two starts of the scene and one new game";
}

TEST(PlayFlow, AfterAQuitOrACrashAtAnyPointOfATurnTheLastStoredGameComesBack) {
    const struct {
        const char* name;
        const char* turn;
        bool moveCounts;  // the move had completed when the app went
        bool alsoQuit;    // a clean quit at this point too (a crash is tried everywhere)
    } points[] = {
        {"after the pick", "tap-cell 49\n", false, false},
        {"while the gem travels", "tap-cell 49\ntap-cell 40\nwait 0.2\n", false, true},
        {"while the line disappears", "tap-cell 49\ntap-cell 40\nwait 0.55\n", true, false},
        {"after the growth", "tap-cell 10\ntap-cell 11\nwait 0.6\n", true, true},
    };
    const std::string record = craftedGame();
    for (const char* end : {"crash\n", "quit\n"}) {
        for (const auto& p : points) {
            if (std::string(end) == "quit\n" && !p.alsoQuit) continue;
            SCOPED_TRACE(std::string(p.name) + ", then " + end);
            TempDir dir;
            auto first =
                run(dir.str(), resumeScript(record) + "board\n" + p.turn + "board\n" + end);
            ASSERT_FALSE(first.anyError()) << first.raw;
            auto boards = first.all("board");
            ASSERT_EQ(boards.size(), 2u);
            ASSERT_EQ(boards[0]["gems"].size(), 6u) << "the crafted game should have been resumed";
            auto expected = p.moveCounts ? boards[1] : boards[0];
            if (p.moveCounts)
                EXPECT_NE(boards[1]["board"], boards[0]["board"])
                    << "the move should have completed";
            else
                EXPECT_TRUE(boards[1]["picked"] != -1 || boards[1]["moving"] == 1)
                    << "a gem should be picked or on its way";

            auto second = run(dir.str(), "start\nboard\n");
            ASSERT_FALSE(second.anyError()) << second.raw;
            auto after = lastBoard(second);
            EXPECT_EQ(after["board"], expected["board"]);
            EXPECT_EQ(after["small"], expected["small"]);
            EXPECT_EQ(after["score"], expected["score"]);
            for (int code : after["board"]) EXPECT_NE(code, Zarnel::CELL_RESERVED);
        }
    }
}

TEST(PlayFlow, TheBoardCommandReportsAMoveInProgress) {
    TempDir dir;
    auto r = run(dir.str(),
                 resumeScript(craftedGame()) +
                     "tap-cell 10\nboard\ntap-cell 11\nboard\nwait 0.6\nboard\ntap-cell 99\n",
                 {.exitStatus = 1});
    auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 3u) << r.raw;
    EXPECT_EQ(boards[0]["picked"], 10);
    EXPECT_EQ(boards[1]["picked"], -1);
    EXPECT_EQ(boards[1]["moving"], 1);
    EXPECT_EQ(boards[1]["board"][11], Zarnel::CELL_RESERVED);
    EXPECT_EQ(boards[2]["moving"], 0);
    EXPECT_EQ(boards[2]["board"][11], 2);
    EXPECT_EQ(boards[2]["smallGems"].size(), 3u);
    EXPECT_TRUE(boards[2]["undoInteractable"].get<bool>());
    EXPECT_EQ(boards[2]["texts"]["txtGameMode"], "Relax");
    EXPECT_EQ(r.all("error").size(), 1u) << "a cell outside 0..80 is an error";
}

TEST(PlayFlow, AutoplayPlaysMovesThroughTheBoardAndPastGameOvers) {
    TempDir dir;
    auto r = run(dir.str(),
                 "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
                 "start\nnew-game normal\nautoplay 80\nboard\nautoplay\n",
                 {.exitStatus = 1});
    auto played = r.first("autoplay");
    ASSERT_FALSE(played.is_null()) << r.raw;
    EXPECT_EQ(played["moves"], 80);
    EXPECT_GE(played["games"], 1) << "a random player loses a game of normal within 80 moves";
    auto board = r.first("board");
    EXPECT_GE(board["gameOver"], 1);
    EXPECT_EQ(board["moving"], 0) << "the last turn is waited out";
    EXPECT_EQ(r.all("error").size(), 1u) << "autoplay without a number of moves";
}

namespace {

// A kid game (four colours) that ends in two moves with a line: every cell is
// taken but 42 (free) and 76 (a small gem). 41 -> 42, 76 grows and the next
// small gem can only go to 41; then 40 -> 41, that small gem is pushed to the
// one free cell, 40, and the board is full. Four runs of four meet at 40, one
// of each colour, so whatever colour the small gem has, it completes a line
// there after the end of the game was decided.
std::string endsWithALine() {
    Zarnel::SaveRecordData data;
    for (int i = 0; i < 81; ++i) data.tableMaxtrix[i] = 1 + (i % 9 + 2 * (i / 9)) % 4;
    for (int i : {36, 37, 38, 39}) data.tableMaxtrix[i] = 1;
    for (int i : {4, 13, 22, 31}) data.tableMaxtrix[i] = 2;
    for (int i : {0, 10, 20, 30}) data.tableMaxtrix[i] = 3;
    for (int i : {8, 16, 24, 32}) data.tableMaxtrix[i] = 4;
    data.tableMaxtrix[40] = 3;
    data.tableMaxtrix[41] = 2;
    data.tableMaxtrix[42] = 0;
    data.tableMaxtrix[76] = 0;
    data.smallGems = {{76, 1}};
    data.scoreTotal = 100;
    data.curGameMode = 0;
    return Zarnel::SaveRecord::write(data);
}

}  // namespace

TEST(PlayFlow, TheLastLineOfAGameCountsOnTheGameOverScreenAndTheLeaderboard) {
    TempDir dir;
    auto r = run(dir.str(), resumeScript(endsWithALine()) +
                                "tap-cell 41\ntap-cell 42\nwait 1.5\nboard\n"
                                "tap-cell 40\ntap-cell 41\nwait 4\nboard\nprefs\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 2u) << r.raw;
    ASSERT_EQ(boards[0]["gameOver"], 0) << "the first move leaves one cell, with a small gem";
    const nlohmann::json& end = boards[1];
    ASSERT_EQ(end["gameOver"], 1) << "the second move fills the board";
    const int final = end["score"];
    ASSERT_GT(final, 100) << "the small gem pushed to 40 completes a line there";
    EXPECT_EQ(end["texts"]["txtScore"], std::to_string(final));
    EXPECT_EQ(end["best"], final);
    EXPECT_EQ(end["menu"]["endGame"]["score"], std::to_string(final))
        << "the game-over screen must count up to the score the game ended with";
    const auto board =
        nlohmann::json::parse(r.first("prefs")["prefs"]["localLeaderboard"].get<std::string>());
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board[0]["score"], final) << "the leaderboard must record the final score";
}
