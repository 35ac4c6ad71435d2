// The daily game: the same board for everyone on a UTC date, a log that says
// so, statistics of its own, and the chooser showing it done with its score.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunnerHarness.h"

namespace scenario {
namespace {

const char* const kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";

TEST(DailyGame, IsTheDaysGameForEveryoneCountedApartAndShownDoneOnceFinished) {
    // Two players (other seeds, other data folders) on the same day get the same board; the
    // next day brings another.
    auto start = [](int seed, const char* now) {
        TempDir dir;
        return run(dir.str(), std::string(kReturning) + "start\nnew-game daily\nboard\ngamelog\n",
                   {.seed = seed, .args = {"--now", now}});
    };
    const Result a = start(1, "2027-01-02T23:59:00"), b = start(2, "2027-01-02T00:01:00"),
                 c = start(1, "2027-01-03T10:00:00");
    for (const Result* r : {&a, &b, &c}) ASSERT_FALSE(r->anyError()) << r->raw;
    EXPECT_EQ(a.first("newGame")["daily"], "2027-01-02");
    EXPECT_EQ(a.first("board")["board"], b.first("board")["board"]);
    EXPECT_EQ(a.first("board")["small"], b.first("board")["small"]);
    EXPECT_NE(a.first("board")["board"], c.first("board")["board"]);
    const nlohmann::json log = a.first("gamelog")["gamelog"];
    EXPECT_EQ(log["mode"], 2);
    EXPECT_EQ(log["daily"], "2027-01-02");
    EXPECT_EQ(log["seed"], 1480922334u) << "the documented seed of 2 January 2027";

    // Played to its end (random moves; autoplay then plays again), it is counted apart
    // and the chooser shows it done.
    TempDir dir;
    const Result r = run(dir.str(),
                         std::string(kReturning) +
                             "pref-int Unclock_1 1\nstart\nnew-game daily\nautoplay 120\n"
                             "stats\ntap btn_menu\nwait 0.6\ntap NewGame\nwait 0.6\n"
                             "find btn_daily\nfind btn_daily/Contents/State\n"
                             "tap btn_daily\nwait 0.5\nboard\n",
                         {.args = {"--now", "2027-01-02T10:00:00"}});
    ASSERT_FALSE(r.anyError()) << r.raw;
    ASSERT_GE(r.first("autoplay")["games"].get<int>(), 1) << "the daily game should have ended";
    const nlohmann::json stats = r.first("stats")["stats"];
    EXPECT_EQ(stats["daily"]["gamesStarted"], 1);
    EXPECT_EQ(stats["daily"]["gamesFinished"], 1);
    EXPECT_GT(stats["daily"]["moves"].get<int>(), 0);
    // "Play again" after the daily game starts normal games, one per game over; the daily
    // game itself is not among them.
    const int games = r.first("autoplay")["games"].get<int>();
    EXPECT_EQ(stats["2"]["gamesStarted"], games) << "a daily game is not counted as a normal one";
    EXPECT_EQ(stats["2"]["gamesFinished"], games - 1);
    const int score = stats["daily"]["lastScores"][0];
    const auto finds = r.all("name");
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ(finds[0]["interactable"], false) << "today's daily game is played once";
    EXPECT_EQ(finds[1]["text"], "Done: " + std::to_string(score));
    EXPECT_TRUE(r.all("board").back()["menu"]["active"].dump().find("Menu_NewGame") !=
                std::string::npos)
        << "a press on the played daily game starts nothing";
}

TEST(DailyGame, TheRunnerRefusesTodaysFinishedDailyGameAsTheChooserDoes) {
    // Once today's daily game is done the chooser shows "Done: SCORE" and starts nothing; the
    // runner once started it all over again. The next day's game is open.
    auto play = [](const char* now) {
        TempDir dir;
        return run(dir.str(),
                   std::string(kReturning) +
                       "pref-string dailyDone 2027-01-02 1234\nstart\nnew-game normal\n"
                       "new-game daily\ngamelog\nstats\n",
                   {.exitStatus = 1, .args = {"--now", now}});
    };
    const Result done = play("2027-01-02T18:00:00");
    ASSERT_NE(done.first("error"), nullptr) << done.raw;
    EXPECT_EQ(done.first("error")["error"],
              "new-game: today's daily game (2027-01-02) is done: 1234");
    EXPECT_EQ(done.all("newGame").size(), 1u) << "only the normal game began";
    EXPECT_FALSE(done.first("gamelog")["gamelog"].contains("daily")) << done.raw;
    EXPECT_EQ(done.first("stats")["stats"]["daily"]["gamesStarted"], 0);

    TempDir dir;
    const Result next = run(
        dir.str(),
        std::string(kReturning) + "pref-string dailyDone 2027-01-02 1234\nstart\nnew-game daily\n",
        {.args = {"--now", "2027-01-03T00:30:00"}});
    ASSERT_FALSE(next.anyError()) << next.raw;
    EXPECT_EQ(next.first("newGame")["daily"], "2027-01-03");
}

}  // namespace
}  // namespace scenario
