// The game against a real zarnel-gems-server of the test's own (127.0.0.1, a
// free port, SQLite in a temporary folder): a name registers the player, a
// finished game is verified and ranked, the leaderboard shows the world, and
// a game finished while the service is down waits in the outbox until it is
// back.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunnerHarness.h"
#include "RunnerSession.h"
#include "tests/server/ServerProcess.h"

namespace {

using json = nlohmann::json;
using scenario::Session;
using scenario::TempDir;
using server::testing::ServerProcess;

std::string urlOf(const ServerProcess& s) {
    return "http://127.0.0.1:" + std::to_string(s.port());
}

int countIn(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A returning player's game on the service at `url`, in the kid mode.
void begin(Session& s, const std::string& url) {
    for (const char* line :
         {"pref-int isNewVersion 1", "pref-string Lang English", "pref-int uVarrHandsome 1"})
        s.send(line);
    s.send("pref-string serverUrl " + url);
    ASSERT_EQ(s.send("start")["scene"], "PlayScene");
    s.send("new-game kid");
}

// The leaderboard button without a name opens the name panel: the name is typed and confirmed.
void chooseName(Session& s, const std::string& name) {
    s.send("tap LeaderBoard");
    s.send("wait 0.5");
    ASSERT_TRUE(s.send("board")["leaderboard"]["namePanel"]) << "the name panel did not open";
    s.send("type " + name);
    s.send("key Return");
    s.send("wait 0.5");
}

// Moves by pointer until the board is full: a gem to the first cell it can reach, each turn
// waited out. The game-over screen stays up.
void playToGameOver(Session& s) {
    const int before = s.send("board")["gameOver"].get<int>();
    for (int turn = 0; turn < 200; ++turn) {
        json board = s.send("board");
        if (board["gameOver"].get<int>() > before) {
            ASSERT_FALSE(board["menu"]["endGame"].is_null()) << "the game-over screen is not up";
            return;
        }
        bool moved = false;
        for (int gem : board["gems"]) {
            s.send("tap-cell " + std::to_string(gem));
            const json reach = s.send("board")["reachable"];
            if (reach.empty()) continue;
            s.send("tap-cell " + std::to_string(reach[0].get<int>()));
            s.send("wait 1.5");
            moved = true;
            break;
        }
        ASSERT_TRUE(moved) << "no gem could move, yet the game is not over";
    }
    FAIL() << "the game did not end in 200 turns";
}

// Opens the leaderboard and waits for its rows.
json openLeaderboard(Session& s) {
    // Play again from the game-over screen: the same (kid) mode at once.
    s.send("tap btnYes");
    s.send("wait 1");
    EXPECT_TRUE(s.send("board")["menu"]["endGame"].is_null());
    s.send("tap LeaderBoard");
    s.send("wait 0.6");
    EXPECT_EQ(s.send("net-wait")["net"], "idle");
    s.send("wait 1.5");
    return s.send("leaderboard")["leaderboard"];
}

TEST(Online, PlayersSeeTheirVerifiedRanksAndEachOtherOnTheLeaderboard) {
    TempDir folder, first, second;
    ServerProcess service(folder.path(),
                          {"--db", "sqlite:" + (folder.path() / "b.sqlite").string()});
    ASSERT_TRUE(service.running()) << service.log();

    Session ana(first.str(), 3);
    begin(ana, urlOf(service));
    chooseName(ana, "Ana");
    EXPECT_EQ(ana.send("net-wait"), json({{"net", "idle"}, {"outbox", 0}}));
    const std::string stored = ana.send("prefs")["prefs"]["onlinePlayers"].get<std::string>();
    const json players = json::parse(stored);
    ASSERT_TRUE(players.contains(urlOf(service))) << stored;
    EXPECT_EQ(players[urlOf(service)]["token"], "(hidden)") << "the runner showed the token";
    EXPECT_EQ(players[urlOf(service)]["name"], "Ana");
    playToGameOver(ana);
    EXPECT_EQ(ana.send("net-wait"), json({{"net", "idle"}, {"outbox", 0}}));
    ana.send("frames 2");
    EXPECT_EQ(ana.send("find txtRank")["text"], "#1 of 1")
        << "the game-over screen shows the verified rank";

    // A second player on another device plays one game too.
    {
        Session bob(second.str(), 4);
        begin(bob, urlOf(service));
        chooseName(bob, "Bob");
        playToGameOver(bob);
        EXPECT_EQ(bob.send("net-wait")["outbox"], 0);
        EXPECT_EQ(bob.close(), 0);
    }

    const json shown = openLeaderboard(ana);
    EXPECT_EQ(shown["source"], "service");
    EXPECT_EQ(shown["board"], "0");
    ASSERT_EQ(shown["entries"].size(), 2u) << shown.dump();
    std::set<std::string> names;
    for (const auto& e : shown["entries"]) {
        names.insert(e["name"].get<std::string>());
        EXPECT_GT(e["score"].get<int>(), -1);
        EXPECT_EQ(e["level"], 0);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ana", "Bob"}));
    const json rows = ana.send("board")["leaderboard"]["rows"];
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    int marked = 0;
    for (const auto& row : rows)
        if (row["main"]) {
            ++marked;
            EXPECT_EQ(row["name"], "Ana") << "another player's row is marked as the player's";
        }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(ana.close(), 0);
    EXPECT_EQ(countIn(service.log(), "POST /v1/games 201"), 2) << service.log();
}

TEST(Online, AGameFinishedWhileTheServiceIsDownIsSentOnceWhenItIsBack) {
    TempDir folder, device;
    const int port = server::testing::freePort();
    const std::vector<std::string> args = {"--port", std::to_string(port), "--db",
                                           "sqlite:" + (folder.path() / "b.sqlite").string()};
    std::string url;
    {
        ServerProcess service(folder.path(), args);
        ASSERT_TRUE(service.running()) << service.log();
        url = urlOf(service);
        Session s(device.str(), 5);
        begin(s, url);
        chooseName(s, "Cam");
        EXPECT_EQ(s.send("net-wait")["outbox"], 0);
        service.stop();
        playToGameOver(s);
        EXPECT_EQ(s.send("net-wait"), json({{"net", "idle"}, {"outbox", 1}}))
            << "a game the service did not take waits in the outbox";
        EXPECT_EQ(s.send("find txtRank")["text"], "") << "a rank without a service";
        EXPECT_EQ(s.send("outbox"), json({{"outbox", 1}}));
        // A refused game goes too: one the verifier will not take, put beside it.
        json box = json::parse(s.send("prefs")["prefs"]["onlineOutbox"].get<std::string>());
        box.push_back({{"id", 99},
                       {"origin", url},
                       {"log", R"({"version":1,"mode":0,"seed":1,"actions":[[0,0]]})"}});
        s.send("pref-string onlineOutbox " + box.dump());
        EXPECT_EQ(s.close(), 0);
    }
    ServerProcess back(folder.path(), args);
    ASSERT_TRUE(back.running()) << back.log();
    Session s(device.str(), 5);
    begin(s, url);
    EXPECT_EQ(s.send("net-wait"), json({{"net", "idle"}, {"outbox", 0}}))
        << "the waiting games went at the next start";
    EXPECT_EQ(s.close(), 0);
    EXPECT_EQ(countIn(back.log(), "POST /v1/games 201"), 1) << back.log();
    EXPECT_EQ(countIn(back.log(), "POST /v1/games 422"), 1) << back.log();
    std::stringstream gameLog;
    gameLog << std::ifstream(device.path() / "zarnel-gems.log").rdbuf();
    EXPECT_NE(gameLog.str().find("refused a finished game (422)"), std::string::npos)
        << "a dropped game is logged";
    auto c = back.client();
    auto page = c.Get("/v1/leaderboards/0?top=10");
    ASSERT_TRUE(page);
    EXPECT_EQ(json::parse(page->body)["total"], 1) << page->body;
}

// The player keeps playing while the service is down: the waiting game is tried again in the
// background, a few times in ten minutes, and taken once the service is back, without a restart.
TEST(Online, AGameWaitingWhileTheServiceIsDownIsTakenInTheBackgroundAsThePlayerPlaysOn) {
    TempDir folder, device;
    const int port = server::testing::freePort();
    const std::vector<std::string> args = {"--port", std::to_string(port), "--db",
                                           "sqlite:" + (folder.path() / "b.sqlite").string()};
    auto service = std::make_unique<ServerProcess>(folder.path(), args);
    ASSERT_TRUE(service->running()) << service->log();
    const std::string url = urlOf(*service);
    Session s(device.str(), 6);
    begin(s, url);
    chooseName(s, "Dao");
    EXPECT_EQ(s.send("net-wait")["outbox"], 0);
    service->stop();
    playToGameOver(s);
    EXPECT_EQ(s.send("net-wait"), json({{"net", "idle"}, {"outbox", 1}}));

    const auto gameLog = [&device] {
        std::stringstream text;
        text << std::ifstream(device.path() / "zarnel-gems.log").rdbuf();
        return text.str();
    };
    const std::string waits = "a finished game waits, the service is out of reach";
    const int before = countIn(gameLog(), waits);
    s.send("tap btnYes");  // plays on
    s.send("wait 600");
    EXPECT_EQ(s.send("net-wait"), json({{"net", "idle"}, {"outbox", 1}}));
    const int tries = countIn(gameLog(), waits) - before;
    EXPECT_GE(tries, 3) << "the outbox was not tried again in the background";
    EXPECT_LE(tries, 6) << "too many tries in ten minutes: the pauses do not grow";

    ServerProcess back(folder.path(), args);
    ASSERT_TRUE(back.running()) << back.log();
    s.send("wait 300");  // the longest pause
    EXPECT_EQ(s.send("net-wait"), json({{"net", "idle"}, {"outbox", 0}}))
        << "the game was not taken once the service was back";
    EXPECT_EQ(s.close(), 0);
    EXPECT_EQ(countIn(back.log(), "POST /v1/games 201"), 1) << back.log();
}

}  // namespace
