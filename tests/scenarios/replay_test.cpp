// Replays: a logged game played back on the board reaches the board the game
// reached, stores and counts nothing, and the running game comes back when
// the replay is left; the game-over screen and the statistics screen watch the
// game that ended and the mode's best game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunnerHarness.h"
#include "RunnerSession.h"
#include "SeededPlayer.h"

namespace scenario {
namespace {

bool active(const nlohmann::json& found) {
    return found.is_object() && found.value("activeInHierarchy", false);
}

TEST(Replay, AReplayedGameReachesItsBoardStoresNothingAndTheRunningGameComesBack) {
    TempDir dir;
    nlohmann::json log, played;
    {
        Session game(dir.str(), 5);
        startReturning(game);
        game.send("new-game normal");
        ASSERT_EQ(playMoves(game, 8).size(), 8u);
        game.send("key Ctrl+Z");
        game.send("wait 1");
        ASSERT_EQ(playMoves(game, 4).size(), 4u);
        log = game.send("gamelog")["gamelog"];
        played = game.send("board");
    }
    std::ofstream(dir.path() / "game.json") << log.dump();

    Session game(dir.str(), 9);
    game.send("start");
    game.send("new-game kid");
    ASSERT_EQ(playMoves(game, 2).size(), 2u);
    const nlohmann::json running = game.send("board");
    const nlohmann::json runningLog = game.send("gamelog")["gamelog"];
    const nlohmann::json prefsBefore = game.send("prefs");

    const nlohmann::json end = game.send("replay " + (dir.path() / "game.json").string());
    ASSERT_FALSE(end.contains("error")) << end.dump();
    EXPECT_EQ(end["actions"], log["actions"].size());
    EXPECT_EQ(end["board"], played["board"]);
    EXPECT_EQ(end["small"], played["small"]);
    EXPECT_EQ(end["score"], played["score"]);
    EXPECT_EQ(game.send("gamelog")["gamelog"], log) << "the replay makes the same actions";
    EXPECT_TRUE(active(game.send("find ReplayBar")));
    EXPECT_FALSE(active(game.send("find btnUndo"))) << "the bar takes the undo button's place";
    game.send("wait 1");
    EXPECT_EQ(game.send("prefs"), prefsBefore) << "a replay stores and counts nothing";

    game.send("tap btnReplayExit");
    game.send("wait 0.5");
    const nlohmann::json back = game.send("board");
    EXPECT_EQ(back["board"], running["board"]) << "the running game comes back";
    EXPECT_EQ(back["score"], running["score"]);
    EXPECT_EQ(game.send("gamelog")["gamelog"], runningLog);
    EXPECT_FALSE(active(game.send("find ReplayBar")));

    // The viewer's own pace: paused it stands, a step makes one action, faster is faster.
    game.send("watch " + log.dump());
    game.send("tap btnReplayPause");
    game.send("wait 3");
    EXPECT_EQ(game.send("gamelog")["gamelog"]["actions"].size(), 0u) << "paused, nothing moves";
    game.send("tap btnReplayStep");
    game.send("wait 2");
    EXPECT_EQ(game.send("gamelog")["gamelog"]["actions"].size(), 1u) << "a step is one action";
    game.send("tap btnReplayFaster");
    game.send("tap btnReplayFaster");
    EXPECT_EQ(game.send("find btnReplayFaster/Label")["text"], "x4");
    game.send("tap btnReplayPause");
    game.send("wait 30");
    EXPECT_EQ(game.send("gamelog")["gamelog"], log) << "played on to its end";
    EXPECT_EQ(game.send("find txtProgress")["text"], "Replay finished");

    // Saved into a slot, the replayed game is kept there with its log; the running game stays.
    saveSlot1(game);
    game.send("key Escape");
    game.send("key Escape");
    game.send("tap btnReplayExit");
    game.send("wait 0.5");
    EXPECT_EQ(game.send("gamelog")["gamelog"], runningLog);
    loadSlot1(game);
    EXPECT_EQ(game.send("gamelog")["gamelog"], log) << "the slot holds the replayed game";
    EXPECT_EQ(game.send("board")["board"], played["board"]);

    // A log the reader refuses starts nothing.
    std::ofstream(dir.path() / "bad.json") << R"({"version":1,"mode":9,"seed":1,"actions":[]})";
    const nlohmann::json bad = game.send("replay " + (dir.path() / "bad.json").string());
    EXPECT_EQ(bad["error"], "replay: unknown mode 9");
    game.close(1);
}

TEST(Replay, TheGameOverScreenWatchesTheGameAndStatisticsWatchTheBestGame) {
    TempDir dir;
    Session game(dir.str(), 3);
    startReturning(game);
    game.send("new-game normal");
    // Played to its end.
    for (int i = 0; i < 12 && game.send("board")["gameOver"] == 0; ++i) playMoves(game, 10);
    ASSERT_GT(game.send("board")["gameOver"].get<int>(), 0) << "the game should have ended";
    game.send("wait 4");
    const nlohmann::json log = game.send("gamelog")["gamelog"];
    const nlohmann::json over = game.send("board");

    game.send("tap btnWatchReplay");
    game.send("wait 0.5");
    EXPECT_TRUE(active(game.send("find ReplayBar")));
    EXPECT_FALSE(active(game.send("find Menu_EndGame")));
    game.send("tap btnReplayFaster");
    game.send("tap btnReplayFaster");
    game.send("wait 120");
    EXPECT_EQ(game.send("gamelog")["gamelog"], log);
    EXPECT_EQ(game.send("board")["board"], over["board"]);
    game.send("tap btnReplayExit");
    game.send("wait 1");
    EXPECT_TRUE(active(game.send("find Menu_EndGame"))) << "back to the ended game";

    // The statistics screen's best game of normal mode is this one ("Play again" starts the
    // next normal game at once).
    game.send("tap btnYes");
    game.send("wait 1");
    game.send("tap btn_menu");
    game.send("wait 0.6");
    game.send("tap Settings");
    game.send("wait 0.6");
    game.send("tap Statistics");
    game.send("wait 0.6");
    game.send("tap Tab_0");
    EXPECT_EQ(game.send("find btnWatchBest")["interactable"], false) << "no kid game ended";
    game.send("tap Tab_2");
    EXPECT_EQ(game.send("find btnWatchBest")["interactable"], true);
    game.send("tap btnWatchBest");
    game.send("wait 0.5");
    EXPECT_TRUE(active(game.send("find ReplayBar")));
    EXPECT_EQ(game.send("board")["menu"]["active"], nlohmann::json::array());
    game.send("tap btnReplayFaster");
    game.send("tap btnReplayFaster");
    game.send("wait 120");
    EXPECT_EQ(game.send("gamelog")["gamelog"], log);
}

}  // namespace
}  // namespace scenario
