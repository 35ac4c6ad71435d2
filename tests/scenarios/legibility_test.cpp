// Every screen in every language at 540 x 960, the phone size of the
// desktop window: no text shrinks below 70 % of its size to fit, none
// overflows its box, and a row of buttons sharing one size keeps 90 % of it.
// A failure names the screen, the text and its size.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

using scenario::run;
using scenario::TempDir;

namespace {

constexpr float kLegible = 0.7f;
constexpr float kGroupLegible = 0.9f;

std::string record(const Zarnel::BoardCodes& codes, int score, int mode) {
    Zarnel::SaveRecordData data;
    data.tableMaxtrix = codes;
    data.smallGems = {{5, 2}};
    data.scoreTotal = score;
    data.curGameMode = mode;
    return Zarnel::writeSaveRecord(data, "09:04:10 AM", "2026/12/24");
}

std::string returning(const std::string& lang) {
    return "size 540 960\npref-int isNewVersion 1\npref-string Lang " + lang +
           "\npref-int uVarrHandsome 1\npref-int Unclock_1 1\npref-int Unclock_2 1\n"
           "pref-int best_2 2500\npref-string localLeaderboard "
           "[{\"name\":\"Ann\",\"mode\":2,\"score\":4321,\"date\":\"2026/12/24\"}]\n";
}

// The screens, each followed by `texts`; the names say which is which.
struct Flow {
    std::vector<std::string> screens;
    std::string script;
};

std::vector<Flow> flows(const std::string& lang) {
    Zarnel::BoardCodes running{};
    for (int i : {3, 12, 20, 30, 31, 40, 44, 58, 66}) running[i] = 1 + i % 5;
    Zarnel::BoardCodes full{};
    for (int i = 0; i < 80; ++i) full[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    const std::string clearName = "key Backspace\n";
    return {
        {{"picker", "chooser", "guide", "guide's last words"},
         "size 540 960\nstart\nwait 1\ntexts\ntap Lang_" + lang +
             "\nwait 0.8\ntexts\ntap btn_0\nwait 2\ntexts\ntap-cell 58\nwait 1.5\n"
             "tap-cell 40\nwait 1\ntexts\n"},
        {{"play", "name", "name refused", "leaderboard", "menu", "banner", "no store page",
          "languages", "save", "load", "dialog", "more info", "new game"},
         returning(lang) + "pref-string slot0 " + record(running, 1234, 2) +
             "\npref-string slot2 " + record(running, 640, 1) +
             "\nstart\nwait 1\ntexts\n"
             "tap LeaderBoard\nwait 0.8\ntexts\n" +
             clearName +
             "type A\nkey Return\nwait 0.5\ntexts\n"
             "type nn\nkey Return\nwait 1\ntap LeaderBoard\nwait 2\ntexts\n"
             "tap BtnBack\nwait 1\ntap btn_menu\nwait 0.6\ntexts\n"
             "tap UI_BtnBattery\nwait 0.6\ntexts\ntap UI_BtnBattery\nwait 4\n"
             "tap RateForUs\nwait 0.6\ntexts\nwait 3.5\n"
             "tap Language\nwait 0.6\ntexts\nkey Escape\nwait 0.6\n"
             "tap Show_SaveGame\nwait 0.6\ntexts\n"
             "key Escape\nwait 0.6\ntap LoadGame\nwait 0.6\ntexts\n"
             "tap slot2\nwait 0.6\ntexts\n"
             "tap btnNo\nwait 0.6\nkey Escape\nwait 0.6\n"
             "tap MoreInfo\nwait 0.6\ntexts\n"
             "key Escape\nwait 0.6\ntap NewGame\nwait 0.6\ntexts\n"},
        {{"settings", "statistics"},
         returning(lang) + "start\nwait 1\ntap btn_menu\nwait 0.6\ntap Settings\nwait 0.6\ntexts\n"
                           "tap Statistics\nwait 0.6\ntexts\n"},
        {{"game over"},
         returning(lang) + "pref-string slot0 " + record(full, 1234, 2) +
             "\nstart\nwait 4\ntexts\n"},
    };
}

class Legibility : public ::testing::TestWithParam<const char*> {};

TEST_P(Legibility, EveryTextOfEveryScreenFitsAtALegibleSize) {
    const std::string lang = GetParam();
    for (const Flow& flow : flows(lang)) {
        TempDir dir;
        auto r = run(dir.str(), flow.script, {.seed = 7, .screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto shown = r.all("texts");
        ASSERT_EQ(shown.size(), flow.screens.size()) << r.raw;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FALSE(shown[i]["texts"].empty()) << flow.screens[i] << ": nothing was drawn";
            // The options of one settings row ("Opt_<setting>_<value>/Label") share one size,
            // and so do the statistics' mode tabs ("Tab_<mode>/Label").
            // So do the main menu's sound switch, fan page and rating. A group keeps at least
            // kGroupLegible of its size: it is laid out for its longest words.
            std::map<std::string, std::set<float>> rowSizes;
            for (const auto& t : shown[i]["texts"]) {
                const std::string name = t["name"];
                std::string group;
                if (name.rfind("Opt_", 0) == 0)
                    group = "the options of " + name.substr(4, name.rfind('_') - 4);
                else if (name.rfind("Tab_", 0) == 0)
                    group = "the mode tabs";
                else if (name == "SoundButton/Label" || name == "GoToFanPage/Label" ||
                         name == "RateForUs/Label")
                    group = "the menu's small buttons";
                if (group.empty()) continue;
                rowSizes[group].insert(t["px"].get<float>());
                EXPECT_GE(t["fit"].get<float>(), kGroupLegible - 0.005f)
                    << flow.screens[i] << ": " << group << " shrink to " << t["fit"] << " ("
                    << t["text"] << ")";
                EXPECT_EQ(t["lines"], 1)
                    << flow.screens[i] << ": " << group << " wrap (" << t["text"] << ")";
            }
            for (const auto& [row, sizes] : rowSizes)
                EXPECT_EQ(sizes.size(), 1u)
                    << flow.screens[i] << ": " << row << " are drawn at different sizes";
            for (const auto& t : shown[i]["texts"]) {
                EXPECT_GE(t["fit"].get<float>(), kLegible - 0.005f)
                    << flow.screens[i] << ", " << t["name"] << " " << t["text"] << " shrank to "
                    << t["px"] << " px";
                EXPECT_TRUE(t["fitted"].get<bool>()) << flow.screens[i] << ", " << t["name"] << " "
                                                     << t["text"] << " overflows its box";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Legibility,
                         ::testing::Values("English", "French", "German", "Spanish", "Vietnamese",
                                           "Russian"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
