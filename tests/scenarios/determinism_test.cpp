// A game is a function of its seed, its mode and the player's moves: the same
// seeded moves played under every presentation setting, frame step and screen
// give the same log and the same boards, and the verifier replays that log to
// the same board on the rules alone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "RunnerHarness.h"
#include "RunnerSession.h"
#include "SeededPlayer.h"

namespace scenario {
namespace {

// Seeded games run through the runner, and their logs and boards are compared with other runs of
// the same moves and with the verifier's replay. Some tests drive a Session command by command,
// because later commands depend on earlier replies; others hand `run` a whole script. A log comes
// from "gamelog" and is judged by `verify`, whose board must equal the one "board" gave for the
// same moment. The saved state lives in the TempDir, so a second Session on the same directory
// picks up the first one's game, while a new TempDir starts with nothing.
const char* const kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";

// A normal game from seed 5 played for `count` moves: the moves, the log and the last board.
void playReference(const std::string& dir, int count, std::vector<Move>& moves, nlohmann::json& log,
                   nlohmann::json& board) {
    // The seed must equal the one the variants run with, or their logs could not match this one.
    Session game(dir, 5);
    startReturning(game);
    game.send("new-game normal");
    moves = playMoves(game, count);
    log = game.send("gamelog")["gamelog"];
    // The whole reply is kept, not just its cells, because the callers also compare "small" and
    // "score".
    board = game.send("board");
}

TEST(SameGame, EveryPresentationSettingStepAndScreenGivesTheSameBoards) {
    TempDir refDir;
    std::vector<Move> moves;
    nlohmann::json refLog, refBoard;
    playReference(refDir.str(), 20, moves, refLog, refBoard);
    // A shorter reference would still match its replays, so the full count is required before
    // anything is compared.
    ASSERT_EQ(moves.size(), 20u);
    // One action per move: no undo is made here, so 20 moves leave 20 entries.
    ASSERT_EQ(refLog["actions"].size(), 20u) << refLog.dump();
    ASSERT_GT(refBoard["score"].get<int>(), 0) << "the moves should have made a line";

    // Each row changes the presentation and leaves seed, mode and moves alone; "as played" is the
    // control, showing that a scripted replay matches the live session before any setting is
    // blamed.
    const struct {
        const char* name;
        // Either empty or whole lines ending in a newline, since the first tap is appended
        // straight after it.
        std::string before;  // after the new game, before the first move
        // Seconds in the runner's "wait" command, shorter where the move speed is raised.
        double wait;         // after each move
        std::vector<std::string> args;
        Screen screen;
    } variants[] = {
        {"as played", "", 2.5, {}, {270, 480}},
        {"sound off", "setting sound off\n", 2.5, {}, {270, 480}},
        {"fast moves", "setting moveSpeed fast\n", 1.5, {}, {270, 480}},
        {"instant travel", "setting moveSpeed instant\n", 1.0, {}, {270, 480}},
        {"less motion", "setting reduceMotion on\n", 2.5, {}, {270, 480}},
        {"colour-blind symbols", "setting colourBlind on\n", 2.5, {}, {270, 480}},
        {"no reachable marks", "setting reachable off\n", 2.5, {}, {270, 480}},
        {"battery saver, idle frames first",
         "pref-int isBatterySave 1\nframes 537\n",
         2.5,
         {},
         {270, 480}},
        {"long waits", "", 6.3, {}, {270, 480}},
        {"step 1/30 s", "", 2.5, {"--step", "0.0333333"}, {270, 480}},
        {"step 1/144 s", "", 2.5, {"--step", "0.0069444"}, {270, 480}},
        {"step 0.1 s", "", 2.5, {"--step", "0.1"}, {270, 480}},
        {"phone 1080 x 1920", "", 2.5, {}, {1080, 1920}},
        {"wide 1600 x 900", "", 2.5, {}, {1600, 900}},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        // A directory of its own for each variant, so no setting or saved game leaks from one row
        // into the next.
        TempDir dir;
        std::string script = std::string(kReturning) + "start\nnew-game normal\n" + v.before;
        // A move from 3 to 12 with a wait of 2.5 becomes "tap-cell 3", "tap-cell 12", "wait
        // 2.500000".
        for (const Move& m : moves)
            script += "tap-cell " + std::to_string(m.from) + "\ntap-cell " + std::to_string(m.to) +
                      "\nwait " + std::to_string(v.wait) + "\n";
        script += "gamelog\nboard\n";
        const Result r = run(dir.str(), script, {.seed = 5, .screen = v.screen, .args = v.args});
        ASSERT_FALSE(r.anyError()) << r.raw;
        // The whole log is compared, so a different seed, mode or action fails here even if the
        // boards happen to agree.
        EXPECT_EQ(r.first("gamelog")["gamelog"], refLog);
        const nlohmann::json board = r.all("board").back();
        EXPECT_EQ(board["board"], refBoard["board"]);
        EXPECT_EQ(board["small"], refBoard["small"]);
        EXPECT_EQ(board["score"], refBoard["score"]);
    }

    // The rules alone replay the log to the same board.
    const nlohmann::json verified = verify(refDir, refLog);
    // The log is checked once only, because each variant has already been shown to produce this
    // same log.
    EXPECT_EQ(verified["valid"], true) << verified.dump();
    EXPECT_EQ(verified["board"], refBoard["board"]);
    EXPECT_EQ(verified["score"], refBoard["score"]);
    EXPECT_EQ(verified["moves"], 20);
}

TEST(GameLogFlow, TheLogSurvivesUndoSlotsACrashAndResumesAndVerifies) {
    TempDir dir;
    // Counts log entries, undos included, so the totals below are moves plus undos.
    auto actions = [](const nlohmann::json& log) { return log["actions"].size(); };
    nlohmann::json inSlot, beforeCrash, boardBeforeCrash;
    {
        Session game(dir.str(), 5);
        startReturning(game);
        game.send("new-game normal");
        ASSERT_EQ(playMoves(game, 4).size(), 4u);
        // An undo is appended to the log and does not erase the move it takes back: after moves 0
        // to 3 it becomes entry 4, and two more moves make 4 + 1 + 2 = 7.
        game.send("key Ctrl+Z");
        game.send("wait 1");
        ASSERT_EQ(playMoves(game, 2).size(), 2u);
        // Taken just before saving, as this is what the slot must give back after the crash.
        inSlot = game.send("gamelog")["gamelog"];
        ASSERT_EQ(actions(inSlot), 7u) << inSlot.dump();
        EXPECT_EQ(inSlot["actions"][4], "undo");
        saveSlot1(game);
        game.send("key Escape");
        game.send("key Escape");
        game.send("wait 0.5");
        // Two moves after the save make the running game's log (9 entries) differ from the slot's
        // (7), so the two cannot be mistaken for each other later.
        ASSERT_EQ(playMoves(game, 2).size(), 2u);
        beforeCrash = game.send("gamelog")["gamelog"];
        boardBeforeCrash = game.send("board");
        ASSERT_EQ(actions(beforeCrash), 9u) << beforeCrash.dump();
        game.send("crash");
        game.close(0);
    }
    EXPECT_EQ(verify(dir, beforeCrash)["board"], boardBeforeCrash["board"]);
    {
        // Another seed than the first session's: the resumed log can equal the old one only if its
        // seed was restored from the directory, not taken from the new run.
        Session game(dir.str(), 6);
        // No new-game is sent, so the start itself has to bring the crashed game back.
        game.send("start");
        EXPECT_EQ(game.send("gamelog")["gamelog"], beforeCrash) << "whole after a crash";
        EXPECT_EQ(game.send("board")["board"], boardBeforeCrash["board"]);
        // The resumed game goes on with the same stream: its next move verifies.
        ASSERT_EQ(playMoves(game, 1).size(), 1u);
        const nlohmann::json resumed = game.send("gamelog")["gamelog"];
        const nlohmann::json v = verify(dir, resumed);
        EXPECT_EQ(v["valid"], true) << v.dump();
        EXPECT_EQ(v["board"], game.send("board")["board"]) << "the resumed game left its stream";

        // The running game now has 10 entries; loading must replace its log with the slot's 7, not
        // add to it.
        loadSlot1(game);
        EXPECT_EQ(game.send("gamelog")["gamelog"], inSlot) << "the slot keeps its game's log";
        ASSERT_EQ(playMoves(game, 1).size(), 1u);
        const nlohmann::json loaded = game.send("gamelog")["gamelog"];
        EXPECT_EQ(verify(dir, loaded)["board"], game.send("board")["board"]);

        game.send("new-game hard");
        const nlohmann::json fresh = game.send("gamelog")["gamelog"];
        EXPECT_EQ(fresh["mode"], 3);
        EXPECT_EQ(actions(fresh), 0u);
        // Compared with the slot's game, whose seed was fixed in the first session.
        EXPECT_NE(fresh["seed"], inSlot["seed"]) << "every new game draws its own seed";
    }
}

TEST(GameLogFlow, ALoadedGameKeepsItsOwnUndosSoItsLogVerifies) {
    // A game that has used its three undos, saved in a slot and loaded while another game of the
    // mode holds three: a load once handed it those three, and the log of the undos made with
    // them was refused by the verifier.
    TempDir dir;
    Session game(dir.str(), 5);
    startReturning(game);
    game.send("new-game normal");
    // Each pass makes a move and takes it back, spending one undo: the count goes from 3 to 0
    // while the log grows by two entries.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(playMoves(game, 1).size(), 1u);
        game.send("key Ctrl+Z");
        game.send("wait 1");
    }
    ASSERT_EQ(playMoves(game, 1).size(), 1u);
    // The rest relies on a count of 0, so this stops the test if the moves happened to earn an
    // undo.
    ASSERT_EQ(game.send("board")["undoCount"], 0) << "no bonus star in these few moves";
    saveSlot1(game);
    game.send("new-game normal");
    // The game being replaced must hold a different count from the saved one, or the check after
    // loading would prove nothing.
    EXPECT_EQ(game.send("board")["undoCount"], 3) << "a new game is dealt three";
    loadSlot1(game);
    EXPECT_EQ(game.send("board")["undoCount"], 0) << "the loaded game has the undos it had";
    ASSERT_EQ(playMoves(game, 1).size(), 1u);
    // Undo is pressed with none left; the verifier's total of 3 below shows that this press added
    // nothing to the log.
    game.send("key Ctrl+Z");
    game.send("wait 1");
    const nlohmann::json log = game.send("gamelog")["gamelog"];
    EXPECT_FALSE(log.contains("undos")) << "dealt the usual three: " << log.dump();
    const nlohmann::json v = verify(dir, log);
    EXPECT_EQ(v["valid"], true) << v.dump() << " for " << log.dump();
    EXPECT_EQ(v["undos"], 3);
}

TEST(GameLogFlow, ARecordStoredWithoutALogResumesAsBeforeWithoutOne) {
    TempDir dir;
    std::string record;
    // 81 cells, each followed by a comma: a 1 in cell 0, a 2 in cell 40 and the rest empty, which
    // leaves 41 to 44 open for the move below.
    for (int i = 0; i < 81; ++i) record += (i == 40 ? "2," : i == 0 ? "1," : "0,");
    record += "1,10 3,70,1,09:04:10 AM,2026/12/24";
    const Result r = run(dir.str(), std::string(kReturning) + "pref-string slot0 " + record +
                                        "\nstart\ngamelog\nboard\ntap-cell 40\ntap-cell 44\n"
                                        "wait 1.5\ngamelog\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto logs = r.all("gamelog");
    ASSERT_EQ(logs.size(), 2u);
    // A game without a log answers with JSON null, not with an empty log.
    EXPECT_EQ(logs[0]["gamelog"], nullptr);
    EXPECT_EQ(logs[1]["gamelog"], nullptr) << "it stays a game without a log";
    const auto boards = r.all("board");
    EXPECT_EQ(boards[0]["board"][40], 2);
    EXPECT_EQ(boards[0]["score"], 70);
    EXPECT_EQ(boards[1]["board"][44], 2) << "the game goes on";
}

}  // namespace
}  // namespace scenario
