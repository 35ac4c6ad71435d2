// The game-over screen: "New best!" only for a score above the mode's best, the count-up done
// within 2 s, play again starting the same mode at once, and the load control only while a save
// slot holds a game.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

using scenario::run;
using scenario::TempDir;

namespace {

// A board with one free cell left: the game ends as soon as it is resumed.
std::string fullRecord(int score, int mode) {
    Zarnel::SaveRecordData data;
    for (int i = 0; i < 80; ++i) data.tableMaxtrix[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    data.smallGems = {{80, 3}};
    data.scoreTotal = score;
    data.curGameMode = mode;
    return Zarnel::SaveRecord::write(data);
}

bool active(const nlohmann::json& board, const std::string& panel) {
    for (const auto& p : board["menu"]["active"])
        if (p == panel) return true;
    return false;
}

}  // namespace

TEST(GameOver, ANewBestIsCelebratedAndPlayAgainStartsTheSameModeAtOnce) {
    struct Case {
        const char* name;
        int best;
        bool slot;
        bool newBest;
    } cases[] = {
        {"above the best, nothing saved", 9000, false, true},
        {"below the best, a game in slot 3", 20000, true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string script =
            "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
            "pref-int Unclock_1 1\npref-int Unclock_2 1\n"
            "pref-int best_2 " +
            std::to_string(c.best) + "\npref-string slot0 " + fullRecord(12345, 2) + "\n";
        if (c.slot) script += "pref-string slot3 " + fullRecord(640, 1) + "\n";
        script +=
            "start\nwait 2.05\nboard\nfind Menu_EndGame/NewBest\nfind Menu_EndGame/LoadGame\n"
            "tap btnYes\nwait 0.5\nboard\n";
        auto r = run(dir.str(), script);
        ASSERT_FALSE(r.anyError()) << c.name << "\n" << r.raw;
        auto b = r.all("board");
        ASSERT_EQ(b.size(), 2u) << r.raw;
        EXPECT_TRUE(active(b[0], "Menu_EndGame")) << c.name;
        EXPECT_EQ(b[0]["menu"]["endGame"]["score"], "12,345")
            << c.name << ": the count-up is done within 2 s";
        auto found = r.all("activeInHierarchy");
        ASSERT_EQ(found.size(), 2u) << r.raw;
        EXPECT_EQ(found[0]["activeInHierarchy"].get<bool>(), c.newBest) << c.name << ": New best!";
        EXPECT_EQ(found[1]["activeInHierarchy"].get<bool>(), c.slot)
            << c.name << ": load is offered only while a slot holds a game";
        EXPECT_EQ(b[1]["menu"]["active"], nlohmann::json::array())
            << c.name << ": play again goes straight to the board";
        EXPECT_EQ(b[1]["mode"], 2) << c.name << ": in the mode just played";
        EXPECT_EQ(b[1]["score"], 0) << c.name;
        int gems = 0;
        for (int code : b[1]["board"]) gems += code != 0;
        EXPECT_LT(gems, 10) << c.name << ": a fresh board";
    }
}

TEST(GameOver, TheRunnersNewGameClosesTheGameOverScreenAsPlayAgainDoes) {
    // The runner's new-game under the game-over screen once left that screen over the new game.
    for (const char* command : {"new-game relax", "new-game daily"}) {
        SCOPED_TRACE(command);
        TempDir dir;
        auto r = run(dir.str(),
                     "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
                     "pref-int Unclock_1 1\npref-string slot0 " +
                         fullRecord(500, 0) + "\nstart\nwait 2.05\nboard\n" + command +
                         "\nwait 1\nboard\n");
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto b = r.all("board");
        ASSERT_EQ(b.size(), 2u) << r.raw;
        EXPECT_TRUE(active(b[0], "Menu_EndGame")) << b[0]["menu"].dump();
        EXPECT_EQ(b[1]["menu"]["active"], nlohmann::json::array()) << "the new game is on show";
        EXPECT_EQ(b[1]["score"], 0);
    }
}
