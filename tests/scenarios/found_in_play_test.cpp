// Faults found by playing the game as a new player would, each shown the way it was met.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "RunnerHarness.h"

using scenario::run;
using scenario::TempDir;

namespace {

// Each test runs a script in a fresh TempDir and inspects the screen through the replies to "find"
// and "board". `all(key)` gathers the replies holding that key in script order, so the indexes
// into `found` follow the order of the "find" lines, and the size asserts catch a script and its
// indexes drifting apart. Layout tests set their own shape with a "size" line and pass no screen
// to `run`, then compare rectangles. kReturning skips the first start's language and mode choice;
// tests about that first start leave it out.
const char* const kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";

}  // namespace

TEST(FoundInPlay, TheBandNamesNoModeBehindTheFirstStartsChooser) {
    // Only Kid can be chosen yet; the band once read "Relax" behind the chooser.
    TempDir dir;
    // kReturning is left out on purpose: its preferences would skip the chooser this test looks
    // behind. The first "board" is read with the chooser open, the second after Kid is tapped.
    auto r = run(dir.str(),
                 "start\nwait 0.5\ntap Lang_English\nwait 0.5\nboard\n"
                 "tap btn_0\nwait 0.5\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = r.all("board");
    ASSERT_EQ(b.size(), 2u) << r.raw;
    EXPECT_EQ(b[0]["texts"]["txtGameMode"], "") << "no game is running behind the chooser";
    EXPECT_EQ(b[1]["texts"]["txtGameMode"], "Kid") << "the chosen mode is named once it plays";
}

TEST(FoundInPlay, TheLanguagePickerFromTheSettingsCanBeClosed) {
    TempDir dir;
    // The two finds stand on either side of the tap on BtnClose, so the first reply shows the
    // picker open and the second shows it after closing.
    auto r = run(dir.str(), std::string(kReturning) +
                                "start\nnew-game normal\nwait 1\ntap btn_menu\nwait 0.6\n"
                                "tap Settings\nwait 0.6\ntap Language\nwait 0.6\n"
                                "find UI_Languages/BtnClose\ntap BtnClose\nwait 0.6\n"
                                "find UI_Languages/Panel\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("activeInHierarchy");
    ASSERT_EQ(found.size(), 2u) << r.raw;
    EXPECT_TRUE(found[0]["activeInHierarchy"].get<bool>())
        << "the picker opened from the settings offers its close control";
    // A "find" also answers for a hidden object, so closing shows as a false flag and not as a
    // missing reply.
    EXPECT_FALSE(found[1]["activeInHierarchy"].get<bool>()) << "and closes with it";
}

namespace {

// x and y are the left and top edges and y grows downward, so x + w is the right edge and y + h
// the bottom; the layout checks depend on this.
struct Rect {
    float x, y, w, h;
};

// Takes both "rect" and "textRect" replies, which share the order x, y, width, height.
Rect rectOf(const nlohmann::json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Ends with a newline so that the script can follow directly: 844 and 390 give "size 844 390".
std::string sizeLine(int w, int h) {
    return "size " + std::to_string(w) + " " + std::to_string(h) + "\n";
}

// Each shape is wider than it is tall, from the narrow 4:3 of 1024 x 768 to the long 844 x 390.
const std::pair<int, int> kSideways[] = {{844, 390}, {1024, 768}, {960, 540}};

}  // namespace

TEST(FoundInPlay, TheFirstStartsChooserCentresItsTitleHeldSideways) {
    // At the first start the chooser has no Back; its title once stayed where the hidden Back
    // left it room, off the card's centre.
    for (const auto& [w, h] : kSideways) {
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        TempDir dir;
        auto r = run(dir.str(),
                     sizeLine(w, h) +
                         "start\nwait 0.5\ntap Lang_English\nwait 0.8\n"
                         "find Menu_NewGame/Card\nfind Menu_NewGame/Card/Title\n"
                         // From a game the chooser has Back again, and the title keeps clear.
                         "tap btn_0\nwait 2\ntap BtnSkipTutorial\nwait 0.5\ntap btn_menu\n"
                         "wait 0.6\ntap NewGame\nwait 0.8\n"
                         "find Menu_NewGame/Card/Title\nfind NewGame_btn_Back\n",
                     {.screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << at << "\n" << r.raw;
        auto found = r.all("rect");
        // In order: the card and the title at the first start, then the title and Back once the
        // chooser is opened from a game.
        ASSERT_EQ(found.size(), 4u) << r.raw;
        // The title is measured by its text, not its box, since a centred box can still hold text
        // that sits off centre.
        const Rect card = rectOf(found[0]["rect"]), title = rectOf(found[1]["textRect"]);
        // Midpoints are compared with a tolerance of 2: a card at x 100, width 400, and a title at
        // x 210, width 180, both centre on 300.
        EXPECT_NEAR(title.x + title.w / 2, card.x + card.w / 2, 2) << at << ": off centre";
        const Rect beside = rectOf(found[2]["textRect"]), back = rectOf(found[3]["rect"]);
        // Back's rectangle means something only while it is shown, so this goes with the clearance
        // check after it.
        EXPECT_TRUE(found[3]["activeInHierarchy"].get<bool>()) << at;
        EXPECT_GE(beside.x, back.x + back.w) << at << ": the title runs into Back";
    }
}

TEST(FoundInPlay, ASavedRecordKeepsClearOfItsSlotsEdgesHeldSideways) {
    // Beside the board a record wraps to four lines in its narrow slot; it once reached the
    // slot's top and bottom edges.
    std::string record;
    // A 3 in cell 40 and 80 empty cells; the tail carries the score of 640 that the label is
    // checked for.
    for (int i = 0; i < 81; ++i) record += i == 40 ? "3," : "0,";
    record += "1,5 2,640,1,09:04:10 AM,2026/12/24";
    for (const auto& [w, h] : kSideways) {
        for (const char* lang : {"English", "German", "Russian"}) {
            const std::string at = std::to_string(w) + "x" + std::to_string(h) + ", " + lang;
            TempDir dir;
            // The record goes into slot2 and a new game is started over it, so the save screen is
            // opened from play with that slot already filled.
            auto r = run(dir.str(),
                         sizeLine(w, h) + "pref-int isNewVersion 1\npref-string Lang " + lang +
                             "\npref-int uVarrHandsome 1\npref-string slot2 " + record +
                             "\nstart\nnew-game normal\nwait 1\ntap btn_menu\nwait 0.6\n"
                             "tap Show_SaveGame\nwait 0.6\nfind slot2\nfind slot2/Label\n",
                         {.screen = std::nullopt});
            ASSERT_FALSE(r.anyError()) << at << "\n" << r.raw;
            auto found = r.all("rect");
            ASSERT_EQ(found.size(), 2u) << r.raw;
            const Rect slot = rectOf(found[0]["rect"]), text = rectOf(found[1]["textRect"]);
            // Makes sure the label shows the record; otherwise the margins would be measured on
            // some other text.
            ASSERT_NE(found[1]["text"].get<std::string>().find("640"), std::string::npos) << at;
            // Margins scale with the slot's height: one 100 high needs 6 above and below the text
            // and 20 at each side, the sides also taken from the height and not the width.
            EXPECT_GE(text.y - slot.y, slot.h * 0.06f) << at << ": the record reaches the top";
            EXPECT_GE(slot.y + slot.h - text.y - text.h, slot.h * 0.06f)
                << at << ": the record reaches the bottom";
            EXPECT_GE(text.x - slot.x, slot.h * 0.2f) << at << ": the record reaches the side";
            EXPECT_GE(slot.x + slot.w - text.x - text.w, slot.h * 0.2f)
                << at << ": the record reaches the side";
        }
    }
}

TEST(FoundInPlay, TheGameOverCardsModeFollowsTheLanguage) {
    std::string full;
    // Fills cells 0 to 79 with colours 1 to 5 so that no two neighbours match: a step right adds
    // 1, a step down 2, and the diagonals 3 or 1, all modulo 5. Row 0 starts 1, 2, 3 and row 1
    // starts 3, 4, 5. No line can form, and cell 80 stays the only free one, so the resumed game
    // is over at once.
    for (int i = 0; i < 80; ++i) full += std::to_string(1 + (i % 9 + 2 * (i / 9)) % 5) + ",";
    TempDir dir;
    auto r =
        run(dir.str(), std::string(kReturning) + "pref-string slot0 " + full +
                           "0,1,80 3,1234,2,09:04:10 AM,2026/12/24\nstart\nwait 4\n"
                           "find Menu_EndGame/Card/txtModeGame\nset-lang Russian\nwait 0.2\n"
                           "find Menu_EndGame/Card/txtModeGame\nfind Menu_EndGame/Card/txtTitle\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("text");
    ASSERT_EQ(found.size(), 3u) << r.raw;
    EXPECT_EQ(found[0]["text"], "Normal");
    // The language changes while the card is open, so the text already on it has to be rewritten,
    // not just chosen on opening.
    EXPECT_EQ(found[1]["text"], "Обычный") << "the card keeps the language it opened in";
}

TEST(FoundInPlay, NumbersInTheChoosersAndHelpsTextsAreGroupedInTheLanguagesWay) {
    // "Score 1000 points ..." once stood ungrouped in every language.
    const std::pair<const char*, const char*> groups[] = {
        {"English", "1,000"}, {"French", "1\u202f000"}, {"German", "1.000"},
        {"Spanish", "1.000"}, {"Vietnamese", "1.000"},  {"Russian", "1\u00a0000"}};
    // French and Russian group with no-break spaces, a narrow one (U+202F) and a full-width one
    // (U+00A0), so a plain space in the text would fail the search.
    for (const auto& [lang, thousand] : groups) {
        TempDir dir;
        auto r = run(dir.str(), std::string("pref-int isNewVersion 1\npref-string Lang ") + lang +
                                    "\npref-int uVarrHandsome 1\nstart\nnew-game normal\n"
                                    "wait 1\ntap btn_menu\nwait 0.6\ntap NewGame\nwait 0.6\n"
                                    "find Menu_NewGame/Card/Locked\nkey Escape\nwait 0.6\n"
                                    "tap MoreInfo\nwait 0.6\nfind Menu_MoreInfo/Card/Body\n");
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto found = r.all("text");
        ASSERT_EQ(found.size(), 2u) << r.raw;
        // The same two checks cover the chooser's locked text and the help's body.
        for (const auto& f : found) {
            const std::string text = f["text"];
            EXPECT_NE(text.find(thousand), std::string::npos) << lang << ": " << text;
            // Needed beside the search above, since a text could group one number and still leave
            // another as "1000".
            EXPECT_EQ(text.find("1000"), std::string::npos) << lang << ": " << text;
        }
    }
}

TEST(FoundInPlay, TheLeaderboardsBackStandsOnItsCardOnPhones) {
    // Back takes the menu button's place under the rows; it once straddled the card's left edge.
    for (const auto& [w, h] : {std::pair{360, 640}, std::pair{390, 844}, std::pair{430, 932}}) {
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        TempDir dir;
        // The leaderboard is opened, left through BtnContinue and opened again; the rectangles
        // come from the second opening, with one stored entry to show.
        auto r = run(dir.str(),
                     sizeLine(w, h) + kReturning +
                         "pref-string localLeaderboard "
                         R"([{"name":"Ann","mode":2,"score":4321,"date":"2026/12/24"}])"
                         "\nstart\nnew-game normal\nwait 1\ntap LeaderBoard\nwait 0.8\n"
                         "tap BtnContinue\nwait 1\ntap LeaderBoard\nwait 2\n"
                         "find UI_LeaderBoard/Bg/Card\nfind BtnBack\n",
                     {.screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << at << "\n" << r.raw;
        auto found = r.all("rect");
        ASSERT_EQ(found.size(), 2u) << r.raw;
        const Rect card = rectOf(found[0]["rect"]), back = rectOf(found[1]["rect"]);
        EXPECT_TRUE(found[1]["activeInHierarchy"].get<bool>()) << at;
        // Back has to start at least 4 units inside the card, so merely touching the edge fails.
        EXPECT_GE(back.x, card.x + 4) << at << ": Back straddles the card's left edge";
        EXPECT_LE(back.y + back.h, card.y + card.h) << at << ": Back hangs below the card";
    }
}

TEST(FoundInPlay, ThePickersCloseControlKeepsOffItsTitle) {
    // On a phone the close control grows to a finger's size; it once covered the title's end.
    const std::pair<int, int> shapes[] = {{360, 640}, {390, 844}, {768, 1024}, {844, 390}};
    // Four shapes in six languages make 24 runs, since the title's length changes with the
    // language and the control's size with the screen.
    for (const auto& [w, h] : shapes) {
        for (const char* lang :
             {"English", "French", "German", "Spanish", "Vietnamese", "Russian"}) {
            const std::string at = std::to_string(w) + "x" + std::to_string(h) + ", " + lang;
            TempDir dir;
            auto r = run(dir.str(),
                         sizeLine(w, h) + "pref-int isNewVersion 1\npref-string Lang " + lang +
                             "\npref-int uVarrHandsome 1\nstart\nnew-game normal\nwait 1\n"
                             "tap btn_menu\nwait 0.6\ntap Language\nwait 0.6\n"
                             "find UI_Languages/Panel/Card/Title\nfind UI_Languages/BtnClose\n",
                         {.screen = std::nullopt});
            ASSERT_FALSE(r.anyError()) << at << "\n" << r.raw;
            auto found = r.all("rect");
            ASSERT_EQ(found.size(), 2u) << r.raw;
            const Rect title = rectOf(found[0]["textRect"]), close = rectOf(found[1]["rect"]);
            // One clear side is enough: the title ends before the control starts, or one lies
            // wholly above the other. Touching edges count as apart, so a title from 20 to 220
            // passes with the control at 220. A control to the left of the title on the same line
            // is not accepted.
            const bool apart = title.x + title.w <= close.x || close.y + close.h <= title.y ||
                               title.y + title.h <= close.y;
            EXPECT_TRUE(apart) << at << ": the close control covers '" << found[0]["text"] << "'";
        }
    }
}
