// The play screen at the shapes of phones and tablets held upright, and at the desktop window's
// 540 x 960: every control a finger can hit (44 x 44 points at least, a cell's touch area
// included), no text under 14 points (a badge's figure under 12), square cells, the board as
// wide as the screen, and on phones the controls used in play (menu, undo, leaderboard) in the
// bottom third, within the thumb's reach, while the top keeps the score and the mode. The
// runner's pixels are points here (a pixel ratio of 1), as the page's CSS pixels are.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RunnerHarness.h"

using scenario::run;
using scenario::TempDir;

namespace {

struct Shape {
    int width, height;
    bool phone;
    bool landscape = false;
    bool desktop = false;  // a window: its texts keep 12, as they were
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float centreY() const { return y + h / 2; }
};

Box boxOf(const nlohmann::json& found) {
    const auto& r = found["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The larger of a control and its enlarged touch area.
Box touchArea(const Box& own, const Box& zone) {
    return zone.w * zone.h > own.w * own.h ? zone : own;
}

}  // namespace

// Held upright the board spans the screen's width; held sideways it stands on the left as tall as
// the screen, with the band and the controls beside it.
void playScreenFitsFingersAndEyes(const Shape& s) {
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    TempDir dir;
    auto r = run(dir.str(),
                 "size " + std::to_string(s.width) + " " + std::to_string(s.height) +
                     "\npref-int isNewVersion 1\npref-string Lang English\n"
                     "pref-int uVarrHandsome 1\nstart\nnew-game normal\nwait 1\n"
                     "find btn_menu\nfind btn_menu/Button Hit Zone\n"
                     "find LeaderBoard\nfind LeaderBoard/Button Hit Zone\nfind btnUndo\n"
                     "find go_tableContainer/0\nfind go_tableContainer/0/Face\n"
                     "find go_tableContainer/80\nfind topContainer\ntexts\n",
                 {.screen = std::nullopt});
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("rect");
    ASSERT_EQ(found.size(), 9u) << r.raw;
    const Box menu = touchArea(boxOf(found[0]), boxOf(found[1]));
    const Box board = touchArea(boxOf(found[2]), boxOf(found[3]));
    const Box undo = boxOf(found[4]);
    const Box first = boxOf(found[5]), face = boxOf(found[6]), last = boxOf(found[7]);
    const Box band = boxOf(found[8]);

    const struct {
        const char* name;
        Box box;
    } controls[] = {{"the menu button", menu},
                    {"the leaderboard button", board},
                    {"the undo button", undo},
                    {"a cell", first}};
    for (const auto& c : controls) {
        EXPECT_GE(c.box.w, 44 - 0.05f) << at << ": " << c.name << " is too narrow to hit";
        EXPECT_GE(c.box.h, 44 - 0.05f) << at << ": " << c.name << " is too low to hit";
    }
    EXPECT_NEAR(face.w / face.h, 1, 0.02) << at << ": the cells are not square";
    const float side = last.x + last.w - first.x;
    if (s.landscape) {
        EXPECT_GE(side, std::min(s.width, s.height) * 0.9f)
            << at << ": the board leaves the screen's height unused";
        for (const auto& c : {controls[0], controls[1], controls[2]}) {
            EXPECT_GE(c.box.x, last.x + last.w) << at << ": " << c.name << " lies on the board";
        }
        EXPECT_GE(band.x, last.x + last.w) << at << ": the score lies on the board";
    } else {
        EXPECT_GE(side, s.width * 0.95f) << at << ": the board leaves the screen's width unused";
    }

    const nlohmann::json shown = r.first("texts")["texts"];
    for (const auto& t : shown) {
        const std::string name = t["name"];
        const float least = name == "UndoBadge/txt_undo" ? 12 : 14;
        EXPECT_GE(t["px"].get<float>(), least - 0.05f)
            << at << ": " << name << " '" << t["text"] << "' is too small to read";
    }

    if (!s.phone) return;
    for (const auto& c : {controls[0], controls[1], controls[2]})
        EXPECT_GE(c.box.centreY(), s.height * 2 / 3.0f)
            << at << ": " << c.name << " is out of the thumb's reach";
    EXPECT_LT(band.centreY(), s.height / 3.0f) << at << ": the score left the top";
}

class PhoneSizes : public ::testing::TestWithParam<Shape> {};

TEST_P(PhoneSizes, ThePlayScreenIsMadeForFingersAndEyes) {
    playScreenFitsFingersAndEyes(GetParam());
}

TEST_P(PhoneSizes, TheMainMenuIsMadeForFingersAndEyes) {
    const Shape s = GetParam();
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    const std::vector<std::string> controls = {
        "Resume",      "NewGame",     "LoadGame",  "Show_SaveGame", "MoreInfo",     "Settings",
        "SoundButton", "GoToFanPage", "RateForUs", "Language",      "UI_BtnBattery"};
    std::string script = "size " + std::to_string(s.width) + " " + std::to_string(s.height) +
                         "\npref-int isNewVersion 1\npref-string Lang English\n"
                         "pref-int uVarrHandsome 1\nstart\nnew-game normal\nwait 1\n"
                         "tap btn_menu\nwait 0.8\ntexts\n";
    for (const auto& name : controls) script += "find MainMenu/" + name + "\n";
    TempDir dir;
    auto r = run(dir.str(), script, {.screen = std::nullopt});
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("rect");
    ASSERT_EQ(found.size(), controls.size()) << r.raw;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Box b = boxOf(found[i]);
        EXPECT_GE(std::min(b.w, b.h), 44 - 0.05f)
            << at << ": " << controls[i] << " is " << b.w << " x " << b.h;
    }
    const nlohmann::json shown = r.first("texts")["texts"];
    for (const auto& t : shown) {
        const std::string name = t["name"];
        if (name.rfind("MainMenu", 0) != 0 && name.find("/Label") == std::string::npos &&
            name.find("Title") == std::string::npos)
            continue;  // the play screen behind the menu is measured on its own
        EXPECT_GE(t["px"].get<float>(), 14 - 0.05f)
            << at << ": " << name << " '" << t["text"] << "' is too small to read";
    }
}

// The other screens, each opened as a player opens it: its controls a finger's size, its own
// texts 14 points or more, and nothing drawn on it (the play screen behind included) under 12.
struct Screen {
    const char* name;
    std::string open;  // the steps from the start
    std::vector<std::string> controls;
    std::vector<std::string> ownTexts;  // the prefixes of the names of its own texts
};

const std::string kBoard =
    R"(pref-string localLeaderboard [{"name":"Ann","mode":2,"score":4321,"date":"2026/12/24"},)"
    R"({"name":"Bo","mode":2,"score":980,"date":"2026/11/03"}])";

const std::string kPlaying = "start\nnew-game normal\nwait 1\n";

// A stored game in Normal whose board is full: the game ends as it is loaded.
std::string fullBoard() {
    std::string record;
    for (int i = 0; i < 80; ++i) record += std::to_string(1 + (i % 9 + 2 * (i / 9)) % 5) + ",";
    return "pref-string slot0 " + record + "0,1,80 3,1234,2,09:04:10 AM,2026/12/24\n";
}

const std::vector<Screen> kScreens = {
    {"the name panel",
     kPlaying + "tap LeaderBoard\nwait 0.8\n",
     {"BtnContinue", "UI_InputName/Card/BtnClose", "InputField"},
     {"InputField/", "BtnContinue/", "txt_caption"}},
    {"the leaderboard",
     kPlaying + "tap LeaderBoard\nwait 0.8\ntap BtnContinue\nwait 1\ntap LeaderBoard\nwait 2\n",
     {"BtnBack"},
     {"Entry/", "Card/game_mode", "Title/", "scrollview/", "icon_load"}},
    {"the language picker from the menu",
     kPlaying + "tap btn_menu\nwait 0.6\ntap Language\nwait 0.6\n",
     {"Lang_English", "Lang_Russian", "BtnClose"},
     {"Lang_"}},
    {"the game-over card",
     fullBoard() + "start\nwait 4\n",
     {"btnYes", "btnNewGame", "btnShare"},
     {"Menu_EndGame/", "txt", "YourScore", "btnYes/", "btnNewGame/", "NewBest/"}},
};

TEST_P(PhoneSizes, EveryOtherScreenIsMadeForFingersAndEyes) {
    const Shape s = GetParam();
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    for (const Screen& screen : kScreens) {
        std::string script = "size " + std::to_string(s.width) + " " + std::to_string(s.height) +
                             "\npref-int isNewVersion 1\npref-string Lang English\n"
                             "pref-int uVarrHandsome 1\n" +
                             kBoard + "\n" + screen.open + "texts\n";
        for (const auto& name : screen.controls) script += "find " + name + "\n";
        TempDir dir;
        auto r = run(dir.str(), script, {.screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << at << ", " << screen.name << ":\n" << r.raw;
        auto found = r.all("rect");
        ASSERT_EQ(found.size(), screen.controls.size()) << r.raw;
        for (size_t i = 0; i < found.size(); ++i) {
            const Box b = boxOf(found[i]);
            EXPECT_GE(std::min(b.w, b.h), 44 - 0.05f)
                << at << ", " << screen.name << ": " << screen.controls[i] << " is " << b.w << " x "
                << b.h;
        }
        const nlohmann::json shown = r.first("texts")["texts"];
        for (const auto& t : shown) {
            const std::string name = t["name"];
            bool own = false;
            for (const auto& prefix : screen.ownTexts) own = own || name.rfind(prefix, 0) == 0;
            const float least = own ? 14 : 12;
            EXPECT_GE(t["px"].get<float>(), least - 0.05f)
                << at << ", " << screen.name << ": " << name << " '" << t["text"]
                << "' is too small to read";
        }
    }
}

// The game-over card leaves the final board in sight: it covers at most 30 % of it (a little
// on a phone held upright, nothing beside a board held sideways), with Load game shown too.
void gameOverLeavesTheBoardInSight(const Shape& s) {
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    TempDir dir;
    std::string slot = fullBoard();
    slot.replace(slot.find("slot0"), 5, "slot2");
    auto r = run(dir.str(),
                 "size " + std::to_string(s.width) + " " + std::to_string(s.height) +
                     "\npref-int isNewVersion 1\npref-string Lang English\n"
                     "pref-int uVarrHandsome 1\n" +
                     fullBoard() + slot +
                     "start\nwait 4\nfind Menu_EndGame/Card\nfind go_tableContainer/0\n"
                     "find go_tableContainer/80\nfind btnYes\nfind btnNewGame\nfind LoadGame\n",
                 {.screen = std::nullopt});
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("rect");
    ASSERT_EQ(found.size(), 6u) << r.raw;
    const Box card = boxOf(found[0]), first = boxOf(found[1]), last = boxOf(found[2]);
    const Box board{first.x, first.y, last.x + last.w - first.x, last.y + last.h - first.y};
    const float w =
        std::max(0.0f, std::min(card.x + card.w, board.x + board.w) - std::max(card.x, board.x));
    const float h =
        std::max(0.0f, std::min(card.y + card.h, board.y + board.h) - std::max(card.y, board.y));
    EXPECT_LE(w * h / (board.w * board.h), 0.30f)
        << at << ": the card covers " << 100 * w * h / (board.w * board.h) << " % of the board";
    for (size_t i = 3; i < found.size(); ++i) {
        const Box b = boxOf(found[i]);
        EXPECT_TRUE(found[i]["activeInHierarchy"].get<bool>()) << at << ": " << i;
        EXPECT_GE(std::min(b.w, b.h), 44 - 0.05f)
            << at << ": button " << i << " is " << b.w << " x " << b.h;
        EXPECT_GE(b.x, card.x - 0.5f) << at << ": button " << i << " sticks out of the card";
        EXPECT_LE(b.x + b.w, card.x + card.w + 0.5f)
            << at << ": button " << i << " sticks out of the card";
    }
}

TEST_P(PhoneSizes, TheGameOverCardLeavesTheBoardInSight) {
    gameOverLeavesTheBoardInSight(GetParam());
}

// Every screen, in every language, opened one after the other as a player opens them: its
// controls a finger's size, its labels and body 14 points or more on phones and tablets (12 in
// the desktop's window). The play screen behind a panel is measured on its own; the privacy line
// may take 12 where its paragraph needs the room.
struct Stop {
    const char* name;
    std::string steps;  // from the stop before
    std::vector<std::string> controls;
};

const std::vector<std::string> kLanguages = {"English", "French",     "German",
                                             "Spanish", "Vietnamese", "Russian"};

// The menus, one after the other, from a game in play.
const std::vector<Stop> kTour = {
    {"the name panel",
     "start\nnew-game normal\nwait 1\ntap LeaderBoard\nwait 0.8\n",
     {"BtnContinue", "UI_InputName/Card/BtnClose", "InputField"}},
    {"the leaderboard", "tap BtnContinue\nwait 1\ntap LeaderBoard\nwait 2\n", {"BtnBack"}},
    {"the main menu",
     "tap BtnBack\nwait 1\ntap btn_menu\nwait 0.8\n",
     {"Resume", "NewGame", "LoadGame", "Show_SaveGame", "MoreInfo", "Settings", "SoundButton",
      "GoToFanPage", "RateForUs", "Language", "UI_BtnBattery"}},
    {"the save slots",
     "tap Show_SaveGame\nwait 0.6\n",
     {"slot1", "slot2", "slot3", "slot4", "slot5", "Back"}},
    {"the load slots",
     "key Escape\nwait 0.6\ntap LoadGame\nwait 0.6\n",
     {"slot1", "slot2", "slot5", "LoadGame_btn_Back"}},
    {"the slot question", "tap slot2\nwait 0.6\n", {"btnNo", "btnYes"}},
    {"more info", "tap btnNo\nwait 0.6\nkey Escape\nwait 0.6\ntap MoreInfo\nwait 0.6\n", {"Back"}},
    {"the settings",
     "key Escape\nwait 0.6\ntap Settings\nwait 0.6\n",
     {"Opt_sound_off", "Language", "Opt_colourBlind_on", "Opt_moveSpeed_instant",
      "Opt_vibration_on", "Statistics", "Settings_btn_Back"}},
    {"the statistics",
     "tap Statistics\nwait 0.6\n",
     {"Tab_0", "Tab_3", "Statistics_btn_Back", "Reset"}},
    {"the mode chooser",
     "tap Statistics_btn_Back\nwait 0.6\ntap Settings_btn_Back\nwait 0.6\ntap NewGame\nwait 0.6\n",
     {"btn_0", "btn_2", "btn_3", "btn_daily", "NewGame_btn_Back"}},
    {"the language picker",
     "tap NewGame_btn_Back\nwait 0.6\ntap Language\nwait 0.6\n",
     {"Lang_English", "Lang_Russian", "BtnClose"}},
};

// The replay viewer, and the guided first game.
const std::vector<Stop> kReplay = {
    {"the replay bar",
     "start\nnew-game normal\nwait 1\n"
     R"(watch {"version":1,"mode":2,"seed":5,"actions":[]})"
     "\nwait 0.5\n",
     {"btnReplayPause", "btnReplayStep", "btnReplayFaster", "btnReplayExit"}},
};
const std::vector<Stop> kGuided = {
    {"the tutorial card",
     "start\nwait 0.5\ntap Lang_{lang}\nwait 0.5\ntap btn_0\nwait 2\n",
     {"BtnSkipTutorial"}},
};

// The texts of the play screen behind a panel, and the ones allowed 12 points.
bool behind(const std::string& name) {
    return name == "ScoreBox/txtScore" || name == "BestBox/txtScoreBest" ||
           name == "Canvas/txtGameMode" || name == "UndoBadge/txt_undo";
}

void walkScreens(const Shape& s, const std::string& lang, const std::string& before,
                 const std::vector<Stop>& tour) {
    const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
    {
        std::string script =
            "size " + std::to_string(s.width) + " " + std::to_string(s.height) + "\n" + before;
        for (const Stop& stop : tour) {
            std::string steps = stop.steps;
            if (const size_t at = steps.find("{lang}"); at != std::string::npos)
                steps.replace(at, 6, lang);
            script += steps + "texts\n";
            for (const auto& name : stop.controls) script += "find " + name + "\n";
        }
        TempDir dir;
        auto r = run(dir.str(), script, {.screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << shape << ", " << lang << ":\n" << r.raw;
        const auto shown = r.all("texts");
        const auto found = r.all("rect");
        ASSERT_EQ(shown.size(), tour.size()) << r.raw;
        size_t next = 0;
        for (size_t i = 0; i < tour.size(); ++i) {
            std::string at = shape;
            at.append(", ").append(lang).append(", ").append(tour[i].name);
            for (const auto& name : tour[i].controls) {
                ASSERT_LT(next, found.size()) << r.raw;
                const nlohmann::json& f = found[next++];
                const Box b = boxOf(f);
                EXPECT_TRUE(f["activeInHierarchy"].get<bool>()) << at << ": " << name << " hidden";
                EXPECT_GE(std::min(b.w, b.h), 44 - 0.05f)
                    << at << ": " << name << " is " << b.w << " x " << b.h;
            }
            // The counts' names on the statistics screen are one group: one size, kept at 90 %
            // of it at least ("Средний счёт" was once drawn smaller than its neighbours).
            std::set<float> countSizes;
            for (const auto& t : shown[i]["texts"]) {
                const std::string name = t["name"];
                if (name.find("/Label_Stats_") == std::string::npos) continue;
                countSizes.insert(t["px"].get<float>());
                EXPECT_GE(t["fit"].get<float>(), 0.9f - 0.005f)
                    << at << ": " << name << " '" << t["text"] << "' shrinks to " << t["fit"];
            }
            EXPECT_LE(countSizes.size(), 1u) << at << ": the counts' names differ in size";
            // A settings row's options keep one line (held sideways at 1024 x 768 "Tự động"
            // once wrapped alone), upright at 90 % of their size at least.
            for (const auto& t : shown[i]["texts"]) {
                const std::string name = t["name"];
                if (name.rfind("Opt_", 0) != 0) continue;
                if (!s.landscape) {
                    EXPECT_GE(t["fit"].get<float>(), 0.9f - 0.005f)
                        << at << ": " << name << " '" << t["text"] << "' shrinks to " << t["fit"];
                }
                EXPECT_EQ(t["lines"], 1) << at << ": " << name << " '" << t["text"] << "' wraps";
            }
            for (const auto& t : shown[i]["texts"]) {
                const std::string name = t["name"];
                if (behind(name)) continue;
                const float least = name == "Card/txt_privacy" || s.desktop ? 12 : 14;
                EXPECT_GE(t["px"].get<float>(), least - 0.05f)
                    << at << ": " << name << " '" << t["text"] << "' is too small to read";
            }
        }
    }
}

void everyScreenFitsFingersAndEyes(const Shape& s) {
    for (const std::string& lang : kLanguages) {
        const std::string returning = "pref-int isNewVersion 1\npref-string Lang " + lang +
                                      "\npref-int uVarrHandsome 1\npref-int Unclock_1 1\n";
        walkScreens(s, lang,
                    returning + kBoard + "\n" + fullBoard().replace(0, 17, "pref-string slot2"),
                    kTour);
        walkScreens(s, lang, returning, kReplay);
        walkScreens(s, lang, "", kGuided);
    }
}

TEST_P(PhoneSizes, EveryScreenInEveryLanguageIsMadeForFingersAndEyes) {
    everyScreenFitsFingersAndEyes(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhoneSizes,
                         ::testing::Values(Shape{360, 640, true}, Shape{375, 667, true},
                                           Shape{390, 844, true}, Shape{412, 915, true},
                                           Shape{430, 932, true}, Shape{768, 1024, false},
                                           Shape{540, 960, false, false, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Phones and a tablet on their side, and the desktop's window made wide.
class LandscapeSizes : public ::testing::TestWithParam<Shape> {};

TEST_P(LandscapeSizes, ThePlayScreenIsMadeForFingersAndEyes) {
    playScreenFitsFingersAndEyes(GetParam());
}

TEST_P(LandscapeSizes, TheGameOverCardLeavesTheBoardInSight) {
    gameOverLeavesTheBoardInSight(GetParam());
}

TEST_P(LandscapeSizes, EveryScreenInEveryLanguageIsMadeForFingersAndEyes) {
    everyScreenFitsFingersAndEyes(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandscapeSizes,
                         ::testing::Values(Shape{844, 390, true, true},
                                           Shape{1024, 768, true, true},
                                           Shape{960, 540, false, true, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
