// The keyboard on the panels that lie over the board: Escape closes the
// topmost one and never opens the main menu under it; the name panel's field
// comes with its suggested name selected, so typing replaces it, Enter
// confirms and Escape or the close control cancel.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

#include <algorithm>
#include <cstdlib>

using scenario::run;
using scenario::TempDir;

namespace {

// Scripts key presses and pointer actions on panels and reads back what is open, what is stored
// and how it looks. The tests put kReturning first to get past the first-start questions, and add
// kNamed where the name panel must not appear. Answers to `find` are collected by their
// activeInHierarchy key and matched to the commands by position, as are repeated `board` answers.
// The last test needs two runs on one folder: the first finds a control, the second samples its
// pixels.
const std::string kReturning =
    "pref-int isNewVersion 1\npref-int uVarrHandsome 1\npref-string Lang English\n";
// With a name already entered, the LeaderBoard button opens the list instead of the name panel.
// The value is itself JSON inside a string preference.
const std::string kNamed = "pref-string saveData {\"displayName\":\"Ana\",\"isInputName\":true}\n";

// The tests use "ImageBlack" with it to tell whether the main menu is open.
bool active(const nlohmann::json& board, const std::string& panel) {
    for (const auto& p : board["menu"]["active"])
        if (p == panel) return true;
    return false;
}

// Gives "" when there is no answer, no stored profile or no name in the profile, so a cancelled
// panel passes whichever of these it leaves. The profile is JSON text within the JSON answer and
// needs a second parse.
std::string displayName(const scenario::Result& r) {
    auto prefs = r.first("prefs");
    if (prefs.is_null() || !prefs["prefs"].contains("saveData")) return "";
    auto profile = nlohmann::json::parse(prefs["prefs"]["saveData"].get<std::string>());
    return profile.value("displayName", "");
}

// One way of leaving the name panel, or of staying in it, with the state expected afterwards.
struct NamePanelCase {
    const char* what;
    std::string keys;  // after the panel opened
    bool panelOpen;
    // "Player" is matched as a prefix only, and "" means that no name was stored.
    std::string name;  // the stored display name afterwards
};

TEST(PanelKeys, TheNamePanelTypesOverItsSuggestionConfirmsWithEnterAndCancels) {
    // In the last case "Z" is refused, then "oe" makes the field "Zoe"; without a second Return
    // the panel stays open and nothing is stored.
    const NamePanelCase cases[] = {
        {"typing replaces the selected suggestion; Enter confirms", "type Zoe\nkey Return\n", false,
         "Zoe"},
        {"Enter with the suggestion confirms it as it is", "key Return\n", false, "Player"},
        {"Escape cancels: nothing is stored", "type Zoe\nkey Escape\n", false, ""},
        {"the close control cancels", "type Zoe\ntap UI_InputName/BtnClose\n", false, ""},
        {"a refused name keeps the panel and the field", "type Z\nkey Return\ntype oe\n", true, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto r = run(dir.str(), kReturning + "start\ntap LeaderBoard\nwait 0.5\n" + c.keys +
                                    "wait 0.5\nboard\nfind UI_InputName/Text\nprefs\n");
        ASSERT_FALSE(r.anyError()) << c.what << "\n" << r.raw;
        auto b = r.first("board");
        EXPECT_EQ(b["leaderboard"]["namePanel"].get<bool>(), c.panelOpen) << c.what;
        EXPECT_FALSE(active(b, "ImageBlack")) << c.what << ": the main menu must stay shut";
        const std::string name = displayName(r);
        // The suggestion begins with "Player" but may go on, so only its start is compared.
        if (c.name == "Player")
            EXPECT_EQ(name.rfind("Player", 0), 0u) << c.what << ": " << name;
        else
            EXPECT_EQ(name, c.name) << c.what;
        // The script asks for the field in each case, but its text is only judged where the panel
        // should still be open.
        if (c.panelOpen) {
            EXPECT_EQ(r.first("activeInHierarchy")["text"], "Zoe")
                << c.what << ": typing goes on after the refusal";
        }
    }
}

TEST(PanelKeys, TheNameFieldShowsACaretWhileTyping) {
    TempDir dir;
    auto r = run(dir.str(), kReturning +
                                "start\ntap LeaderBoard\nwait 0.5\nfind Selection\n"
                                "type Zo\nfind Selection\nfind Caret\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("activeInHierarchy");
    // The three answers are the selection before typing, the selection after it, and the caret.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(found[0]["activeInHierarchy"]) << "the suggestion is shown selected";
    EXPECT_FALSE(found[1]["activeInHierarchy"]) << "typing replaced the selection";
    EXPECT_TRUE(found[2]["activeInHierarchy"]) << "a caret stands after the typed text";
    // rect[0] is the left edge. The hidden selection still reports its rectangle, and the caret
    // must stand to the right of that start because two letters were typed.
    EXPECT_GT(found[2]["rect"][0].get<float>(), found[1]["rect"][0].get<float>());
}

TEST(PanelKeys, EscapeClosesTheLeaderboardAndNotTheMenuBehindIt) {
    TempDir dir;
    // kNamed makes the tap go straight to the list, so the Escape meets the leaderboard and not
    // the name panel.
    auto r = run(dir.str(), kReturning + kNamed +
                                "start\ntap LeaderBoard\nwait 1\nkey Escape\nwait 1\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = r.first("board");
    EXPECT_FALSE(b["leaderboard"]["open"].get<bool>()) << "Escape should close the leaderboard";
    EXPECT_FALSE(active(b, "ImageBlack")) << "and leave the board, not open the menu";
}

TEST(PanelKeys, EscapeOnTheGameOverScreenGoesToTheMenuWhoseResumeReturnsThere) {
    Zarnel::SaveRecordData full;
    // Fills all 81 cells, unlike a board with a gap for a small gem, and no touching cells match,
    // so the game is over as soon as slot0 is resumed.
    for (int i = 0; i < 81; ++i) full.tableMaxtrix[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    full.scoreTotal = 50;
    full.curGameMode = 1;
    TempDir dir;
    // The first Escape leaves the game-over screen for the menu, the second resumes from there.
    // The three seconds before the first snapshot let the score finish counting.
    auto r = run(dir.str(), kReturning + "pref-string slot0 " + Zarnel::SaveRecord::write(full) +
                                "\nstart\nwait 3\nboard\nkey Escape\nwait 0.5\nboard\n"
                                "key Escape\nwait 0.5\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = r.all("board");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_TRUE(active(b[0], "Menu_EndGame"));
    EXPECT_FALSE(active(b[1], "Menu_EndGame")) << "Escape closes the game-over screen";
    EXPECT_TRUE(active(b[1], "ImageBlack")) << "for the main menu";
    EXPECT_TRUE(active(b[2], "Menu_EndGame")) << "resuming a finished game shows its end again";
    // b[2] is taken half a second after resuming, so by then the score must already stand at its
    // final value.
    EXPECT_EQ(b[2]["menu"]["endGame"]["score"], b[0]["menu"]["endGame"]["score"]);
}

}  // namespace

namespace {

TEST(PanelKeys, TheMenuOffersTheLanguagePickerAgainWithAWayBack) {
    TempDir dir;
    // The picker is opened twice: once to leave it with Escape, once to choose German. The last
    // `find` reads a menu label, to show that the open menu changed its language without a
    // restart.
    auto r = run(dir.str(), kReturning +
                                "start\nnew-game relax\ntap btn_menu\nwait 0.5\n"
                                "tap Language\nwait 0.5\nfind UI_Languages/Panel\n"
                                "key Escape\nwait 0.5\nfind UI_Languages/Panel\nboard\n"
                                "tap Language\nwait 0.5\ntap Lang_German\nwait 0.5\n"
                                "find ImageBlack/Resume\nboard\nprefs\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("activeInHierarchy");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(found[0]["activeInHierarchy"]) << "the menu's language control opens the picker";
    EXPECT_FALSE(found[1]["activeInHierarchy"]) << "Escape closes it without a choice";
    auto b = r.all("board");
    EXPECT_TRUE(active(b[0], "ImageBlack")) << "and leaves the menu open";
    EXPECT_EQ(found[2]["text"], "Weiterspielen") << "a choice switches the menu at once";
    EXPECT_EQ(b[1]["texts"]["txtGameMode"], "Entspannt") << "and the band's mode name";
    // The choice must also be stored, or the next start would fall back to English.
    EXPECT_EQ(r.first("prefs")["prefs"]["Lang"], "German");
}

}  // namespace

namespace {

// The largest difference of one colour channel between two `pixel` answers.
int channelDifference(const nlohmann::json& a, const nlohmann::json& b) {
    int most = 0;
    // Stops after red, green and blue, leaving alpha out. The result is the largest single change
    // and not the sum: (200,100,50) against (210,130,50) gives 30.
    for (int i = 0; i < 3; ++i)
        most = std::max(most, std::abs(a["rgba"][i].get<int>() - b["rgba"][i].get<int>()));
    return most;
}

TEST(PanelKeys, HoverAndPressAreClearlyVisibleOnCellsAndButtons) {
    Zarnel::SaveRecordData data;
    // One gem in cell 0 and a small one in cell 80 leave cell 40, in the middle, free for the
    // first case.
    data.tableMaxtrix[0] = 1;
    data.smallGems = {{80, 2}};
    data.curGameMode = 1;
    struct Case {
        const char* what;
        const char* before;  // commands that bring the control on screen
        const char* object;  // whose rect gives the point to look at
        // With a rectangle starting at x = 100 and 200 wide, 0.06 gives x = 112, close to the left
        // edge and away from the middle of the control.
        float atX;           // the point: this share of the rect's width from its left
    };
    const Case cases[] = {
        {"a free cell", "", "go_tableContainer/40", 0.5f},
        {"a menu button", "tap btn_menu\nwait 0.5\n", "ImageBlack/NewGame", 0.06f},
        {"the corner button", "", "LeaderBoard", 0.12f},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The point depends on the layout, so it must be known before the second script can be
        // written. This run also plants the save, and the second run finds it again because both
        // use the same folder.
        auto found = run(dir.str(), kReturning + "size 540 960\npref-string slot0 " +
                                        Zarnel::SaveRecord::write(data) + "\nstart\n" + c.before +
                                        "find " + c.object + "\n");
        // Checked before use, since without a rectangle no point can be worked out.
        auto rect = found.first("rect")["rect"];
        ASSERT_TRUE(rect.is_array()) << c.what << "\n" << found.raw;
        const int x = int(rect[0].get<float>() + rect[2].get<float>() * c.atX);
        const int y = int(rect[1].get<float>() + rect[3].get<float>() * 0.5f);
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        // The point as it is, under the pointer, and pressed.
        std::string script = "size 540 960\nstart\n";
        script += c.before;
        // Each step ends in a command that takes the same point. The result is pixel, move, wait,
        // pixel, press, wait, pixel: three samples, with 0.3 seconds for each change of colour to
        // show.
        for (const char* step :
             {"pixel ", "move ", "wait 0.3\npixel ", "press ", "wait 0.3\npixel "}) {
            script += step;
            script += at;
            script += '\n';
        }
        auto r = run(dir.str(), script);
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto px = r.all("rgba");
        ASSERT_EQ(px.size(), 3u);
        EXPECT_GE(channelDifference(px[0], px[1]), 12) << c.what << ": hover is hard to see";
        // Press is measured against hover, not against rest, so the two states must also differ
        // from each other.
        EXPECT_GE(channelDifference(px[1], px[2]), 12) << c.what << ": press is hard to see";
    }
}

}  // namespace
