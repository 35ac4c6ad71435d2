// A full page of the leaderboard on the shapes a player meets: every row
// stays above Back, which takes the menu button's place under the board on
// upright screens, and every text of a row stays inside its box.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunnerHarness.h"

using scenario::run;
using scenario::TempDir;

namespace {

// Twenty finished games in Normal, the page the local leaderboard shows.
std::string fullPage() {
    nlohmann::json games = nlohmann::json::array();
    for (int i = 0; i < 20; ++i)
        games.push_back({{"name", "Player " + std::to_string(i + 1)},
                         {"mode", 2},
                         {"score", 9000000 - i * 1111},
                         {"date", "2026/12/24"}});
    return "pref-string localLeaderboard " + games.dump() + "\n";
}

TEST(LeaderboardRows, AFullPageStaysAboveBackAndInsideItsBoxes) {
    const struct {
        int width, height;
    } shapes[] = {{540, 960}, {390, 844}, {360, 640}, {768, 1024}, {1080, 1920}};
    for (const auto& s : shapes) {
        const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
        TempDir dir;
        auto r = run(dir.str(),
                     "size " + std::to_string(s.width) + " " + std::to_string(s.height) +
                         "\npref-int isNewVersion 1\npref-string Lang English\n"
                         "pref-int uVarrHandsome 1\n" +
                         fullPage() +
                         "start\nnew-game normal\nwait 1\ntap LeaderBoard\nwait 0.8\n"
                         "tap BtnContinue\nwait 1\ntap LeaderBoard\nwait 3\n"
                         "texts\nfind BtnBack\n",
                     {.screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << at << ":\n" << r.raw;
        const auto found = r.all("rect");
        ASSERT_FALSE(found.empty()) << r.raw;
        const auto& back = found.back()["rect"];
        const float backTop = back[1].get<float>();
        const float backRight = back[0].get<float>() + back[2].get<float>();
        int texts = 0;
        const nlohmann::json shown = r.first("texts")["texts"];
        for (const auto& t : shown) {
            const std::string name = t["name"];
            if (name.rfind("Entry/", 0) != 0 || t["text"] == "") continue;
            ++texts;
            EXPECT_TRUE(t["fitted"]) << at << ": " << name << " '" << t["text"] << "' overflows";
            const auto& rect = t["rect"];
            const bool besideBack = rect[0].get<float>() < backRight;
            EXPECT_FALSE(besideBack && rect[1].get<float>() + rect[3].get<float>() > backTop)
                << at << ": " << name << " '" << t["text"] << "' lies under Back";
        }
        EXPECT_GE(texts, 20 * 3) << at << ": the rows were not all there";
    }
}

}  // namespace
