/*
 * Drives the intro, the leaderboard, the menus, the banners and the screenshots by scripts of
 * commands, and checks the JSON answers, the log and the files these leave behind. A test builds
 * one script, passes it to run() with a temporary folder, and picks answers by a key they contain,
 * in the order the commands were given. Stored values carry over between runs on the same TempDir,
 * so a later run often leaves out the returning player's preferences that an earlier one wrote.
 * Those preferences must come before "start", because a first start empties the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

using scenario::run;
using scenario::TempDir;

namespace {

// The screen of the tests that look at pixel sizes and distances.
const std::string kSmall = "size 540 960\n";
// A returning player: the intro's one-time wipe is behind them, a game was played and a
// language chosen.
const std::string kReturning =
    "pref-int isNewVersion 1\npref-int uVarrHandsome 1\npref-string Lang English\n";

// A stored game without a free cell: it ends as soon as it is resumed.
std::string fullBoard(int score, int shift) {
    Zarnel::SaveRecordData data;
    // Neighbours differ by 1 along a row, 2 down a column, and 3 or 1 along the diagonals, none a
    // multiple of 5, so no two touching cells share a colour and the board holds no line. With
    // shift 0, cell 10 (row 1, column 1) gets 1 + 3 % 5 = 4. The result is at least 1, so no cell
    // is left at 0, the free value.
    for (int i = 0; i < 81; ++i) data.tableMaxtrix[i] = 1 + (i % 9 + 2 * (i / 9) + shift) % 5;
    data.scoreTotal = score;
    data.curGameMode = 1;
    return Zarnel::SaveRecord::write(data);
}

// Takes the leaderboard part of the last "board" answer, not the cells of the game; a null value
// means that no answer had one.
nlohmann::json lastBoard(const scenario::Result& r) {
    auto all = r.all("leaderboard");
    return all.empty() ? nlohmann::json() : all.back()["leaderboard"];
}

// Reads the size straight from the PNG header: after the 8-byte signature and the 8 bytes of chunk
// length and type, the width stands at byte 16 and the height at byte 20.
std::pair<int, int> pngSize(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), 24);
    // A missing file or one shorter than 24 bytes fails the read and gives {0, 0}, which matches
    // no real screen size.
    if (!f || h[1] != 'P') return {0, 0};
    auto be = [&](int at) {
        // PNG stores numbers with the highest byte first, so 00 00 02 1C becomes 2 * 256 + 28 =
        // 540 whatever the byte order of the machine.
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

TEST(ShellRunner, TheIntroWipesTheStoreOnTheFirstStartOnly) {
    TempDir dir;
    // No isNewVersion is set here, which makes this a first start; isBatterySave is written
    // beforehand only to see it disappear.
    auto first = run(dir.str(), "pref-int isBatterySave 1\nstart\nprefs\nquit\n");
    EXPECT_EQ(first.first("scene")["scene"], "PlayScene") << first.raw;
    auto prefs = first.first("prefs")["prefs"];
    EXPECT_FALSE(prefs.contains("isBatterySave"))
        << "the very first start empties the store: " << first.raw;
    EXPECT_EQ(prefs["isNewVersion"], 1);
    // The same folder now holds isNewVersion from the first run, so a key written before this
    // start has to survive it.
    auto second = run(dir.str(), "pref-int best_1 640\nstart\nprefs\n");
    EXPECT_EQ(second.first("prefs")["prefs"]["best_1"], 640) << "a later start keeps every key";
}

TEST(ShellRunner, TheNamePanelComesFirstAndAcceptsTwoCharactersKeptAfterARestart) {
    TempDir dir;
    std::string clear;
    // Empties the field of up to 24 characters first, so that the "A" typed next is the whole
    // name.
    for (int i = 0; i < 24; ++i) clear += "key Backspace\n";
    // The Backspace after the refusal removes the "A", leaving "Bø" as the full name: two
    // characters, but three bytes in UTF-8, so the stored profile also shows that a non-ASCII
    // letter survives.
    auto r = run(dir.str(), kReturning + "start\ntap LeaderBoard\nwait 0.5\nboard\n" + clear +
                                "type A\ntap BtnContinue\nwait 0.2\nfind Notify\nboard\n"
                                "key Backspace\ntype Bø\ntap BtnContinue\nwait 0.5\nboard\nquit\n");
    auto boards = r.all("leaderboard");
    ASSERT_EQ(boards.size(), 3u) << r.raw;
    EXPECT_TRUE(boards[0]["leaderboard"]["namePanel"]) << "no name yet: the name panel opens";
    EXPECT_FALSE(boards[0]["leaderboard"]["open"]) << "and not the leaderboard";
    std::ifstream log(dir.path() / "zarnel-gems.log");
    std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("Warning: Your name needs at least 2 characters."), std::string::npos)
        << "the refusal goes to the banner as a warning";
    // The banner's text is compared only if the find command gave an answer; the log check above
    // holds the refusal either way.
    if (auto banner = r.first("activeInHierarchy"); !banner.is_null()) {
        EXPECT_EQ(banner["text"], "Your name needs at least 2 characters.") << r.raw;
    }
    EXPECT_TRUE(boards[1]["leaderboard"]["namePanel"]) << "a one-character name is refused";
    EXPECT_FALSE(boards[2]["leaderboard"]["namePanel"]) << "two characters are accepted";

    auto again = run(dir.str(), "start\ntap LeaderBoard\nwait 1.6\nboard\nprefs\n");
    EXPECT_TRUE(lastBoard(again)["open"])
        << "with a stored name the leaderboard opens: " << again.raw;
    // The profile is JSON kept as text inside one preference, and the searches below match its
    // exact spelling, without spaces around the colon.
    std::string profile = again.first("prefs")["prefs"]["saveData"];
    EXPECT_NE(profile.find("\"displayName\":\"Bø\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("\"isInputName\":true"), std::string::npos) << profile;
}

TEST(ShellRunner, TheLeaderboardShowsTheRowsOfTwoFinishedGames) {
    TempDir dir;
    const std::string named =
        "pref-string saveData {\"displayName\":\"Ana\",\"isInputName\":true}\n";
    // The lower score is finished first, so finding 340 above 120 later shows that rows are
    // ordered by score and not by the order of play. The shifts give the two games different
    // boards.
    for (auto [score, shift] : {std::pair{120, 0}, std::pair{340, 1}}) {
        auto r = run(dir.str(), kReturning + named + "pref-string slot0 " +
                                    fullBoard(score, shift) + "\nstart\nwait 0.5\nquit\n");
        // Stops at the first failed run, since the row count below needs both games recorded.
        ASSERT_EQ(r.status, 0) << r.raw;
    }
    auto r = run(dir.str(), "pref-string slot0 \nstart\ntap LeaderBoard\nwait 2\nboard\n");
    auto board = lastBoard(r);
    ASSERT_TRUE(board["open"]) << r.raw;
    ASSERT_EQ(board["rows"].size(), 2u) << r.raw;
    EXPECT_EQ(board["rows"][0]["rank"], "1");
    EXPECT_EQ(board["rows"][0]["name"], "Ana");
    EXPECT_EQ(board["rows"][0]["level"], "Relax") << "the mode by its name";
    EXPECT_EQ(board["rows"][0]["score"], "340");
    EXPECT_EQ(board["rows"][0]["main"], true);
    EXPECT_EQ(board["rows"][1]["score"], "120");
}

TEST(ShellRunner, TheLeaderboardTitleAndItsTrophyNeverOverlapAndTheModeIsTranslated) {
    struct Case {
        const char* lang;
        const char* mode;  // mode 1's name
    };
    // The title's width changes with the language, so the layout is tried in each of these; a gap
    // that fits one word may be too small for another.
    const Case cases[] = {{"English", "Relax"},       {"French", "Détente"},
                          {"German", "Entspannt"},    {"Spanish", "Relax"},
                          {"Vietnamese", "Thư giãn"}, {"Russian", "Спокойный"}};
    for (const auto& c : cases) {
        TempDir dir;
        auto r = run(
            dir.str(),
            std::string("pref-int isNewVersion 1\npref-int uVarrHandsome 1\npref-string Lang ") +
                c.lang +
                "\npref-string saveData {\"displayName\":\"Ana\",\"isInputName\":true}\n"
                "start\nnew-game relax\ntap LeaderBoard\nwait 1\n"
                "find UI_LeaderBoard/Title/Trophy\nfind UI_LeaderBoard/Title/Text\n"
                "find UI_LeaderBoard/game_mode\n");
        ASSERT_FALSE(r.anyError()) << r.raw;
        // Answers come in the order of the find commands: trophy, title, mode label.
        auto found = r.all("rect");
        ASSERT_EQ(found.size(), 3u);
        const auto& trophy = found[0]["rect"];
        ASSERT_TRUE(found[1].contains("textRect")) << r.raw;
        // The area of the drawn text is used here, not the rectangle of the object that holds it,
        // because the overlap that matters is with the letters.
        const auto& title = found[1]["textRect"];
        // Rectangles are x, y, width, height. A trophy at x 100 and 40 wide ends at 140, so the
        // title may start at 140 but not at 139.
        EXPECT_LE(trophy[0].get<float>() + trophy[2].get<float>(), title[0].get<float>())
            << c.lang << ": the trophy runs into the title";
        EXPECT_EQ(found[2]["text"], c.mode) << c.lang;
    }
}

TEST(ShellRunner, F12SavesAPngOfTheScreensPixelSize) {
    TempDir dir;
    auto r = run(dir.str(), kSmall + kReturning + "start\nkey F12\nframes 3\n");
    int found = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        std::string name = e.path().filename().string();
        // The suffix alone is 15 characters long, so a longer name must have something in front of
        // it.
        if (name.size() > 15 && name.ends_with("_screenshot.png")) {
            ++found;
            EXPECT_EQ(name.find(':'), std::string::npos)
                << name << ": a ':' is refused in file names on other systems";
            EXPECT_EQ(pngSize(e.path()), std::make_pair(540, 960)) << name;
        }
    }
    // Exactly one file is expected: none means the key did nothing, two that one press saved
    // twice.
    EXPECT_EQ(found, 1) << r.raw;
}

TEST(ShellRunner, APressJustOutsideTheLeaderboardButtonButInsideItsHitZonePressesIt) {
    TempDir dir;
    // A separate run finds the button first, because the tap's coordinates must be known when the
    // second script is built. Both runs set the same screen size; otherwise the measured position
    // would not apply.
    auto r = run(dir.str(), kSmall + kReturning + "start\nfind LeaderBoard\n");
    auto rect = r.first("activeInHierarchy")["rect"];
    ASSERT_TRUE(rect.is_array()) << r.raw;
    // Aims 8 pixels left of the button's edge at half its height: a button at x 450, y 20 and 40
    // high is tapped at 442, 40.
    float x = rect[0].get<float>() - 8, y = rect[1].get<float>() + rect[3].get<float>() / 2;
    auto tap = run(dir.str(), kSmall + "start\ntap " + std::to_string(x) + " " + std::to_string(y) +
                                  "\nwait 0.5\nboard\n");
    // No name is stored in this folder, so a press that reaches the button opens the name panel.
    EXPECT_TRUE(lastBoard(tap)["namePanel"])
        << "the press 8 px left of the button reached it: " << tap.raw;
}

}  // namespace

TEST(ShellRunner, TheBatterySaverSwitchesBetween60And30WithItsBanner) {
    TempDir dir;
    auto r = run(
        dir.str(),
        kReturning +
            "start\nnew-game relax\nwait 0.5\nboard\n"
            "tap btn_menu\nwait 0.5\ntap UI_BtnBattery\nwait 0.5\nboard\ntext Battery_saver_on\n"
            "wait 3\ntap UI_BtnBattery\nwait 0.5\nboard\ntext Battery_saver_off\nquit\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 3u);
    auto texts = r.all("text");
    EXPECT_EQ(boards[0]["frameRate"], 60);
    EXPECT_EQ(boards[1]["frameRate"], 30);
    // The expected wording is asked from the game by its text key, so the check does not depend on
    // a sentence copied into the test.
    EXPECT_EQ(boards[1]["menu"]["banner"]["text"], texts[0]["text"]);
    EXPECT_EQ(boards[2]["frameRate"], 60);
    EXPECT_EQ(boards[2]["menu"]["banner"]["text"], texts[1]["text"]);
    // This run has no "start": it only reads what the previous one left in the store.
    auto after = run(dir.str(), "prefs\n");
    EXPECT_EQ(after.first("prefs")["prefs"]["isBatterySave"], 0) << "the switch is stored";
}

TEST(ShellRunner, APlainBannerLetsATapOnTheTrophyBelowItThrough) {
    TempDir dir;
    // The battery switch is used just to raise a banner. The short waits after it matter: the menu
    // must be closed and the banner still up when the trophy is tapped.
    auto r = run(dir.str(), kReturning +
                                "start\nnew-game relax\nwait 0.5\n"
                                "tap btn_menu\nwait 0.5\ntap UI_BtnBattery\nwait 0.5\n"
                                "tap Resume\nwait 0.4\nboard\ntap LeaderBoard\nwait 0.5\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 2u);
    // Without a banner in the way, the tap on the trophy would succeed and prove nothing.
    ASSERT_FALSE(boards[0]["menu"]["banner"].is_null()) << "the banner should still be shown";
    EXPECT_TRUE(boards[1]["leaderboard"]["namePanel"])
        << "the tap on the trophy under the banner should open the name panel";
}

TEST(ShellRunner, TheBannerAndTheDialogAreDrawnAboveTheNamePanelAndTheLeaderboard) {
    TempDir dir;
    auto r = run(dir.str(), kReturning + "start\nnew-game relax\ntap LeaderBoard\nwait 0.5\n" +
                                "find UI_InputName\nfind UI_LeaderBoard\nfind Notify\n"
                                "find Menu_PopUp\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("drawOrder");
    ASSERT_EQ(found.size(), 4u) << r.raw;
    // Indexes follow the find commands: 0 and 1 are the name panel and the leaderboard, 2 and 3
    // the banner and the dialog. The four pairs are compared by draw order, where the higher
    // number lies on top.
    for (int panel : {0, 1})
        for (int message : {2, 3})
            EXPECT_GT(found[message]["drawOrder"], found[panel]["drawOrder"])
                << found[message]["name"] << " is drawn under " << found[panel]["name"];
}

TEST(ShellRunner, TheFrameRateReadoutKeepsClearOfTheControlsAndOutOfScreenshots) {
    TempDir dir;
    const auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    Zarnel::SaveRecordData still;  // an empty board: nothing moves between the two pictures
    still.curGameMode = 1;
    // The first picture must be taken before F3 turns the readout on, and the second after the
    // wait that lets it appear.
    auto r = run(dir.str(), kSmall + kReturning + "pref-string slot0 " +
                                Zarnel::SaveRecord::write(still) +
                                "\nstart\nwait 0.5\nscreenshot " + shot("without.png") +
                                "\nkey F3\nwait 1.2\nboard\nfind HUDFPS/guiTxt\nfind btn_menu\n"
                                "find LeaderBoard\nfind btnUndo\nscreenshot " +
                                shot("with.png") + "\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    ASSERT_FALSE(r.first("board")["fps"].is_null()) << "F3 shows the readout";
    auto found = r.all("rect");
    ASSERT_EQ(found.size(), 4u);
    ASSERT_TRUE(found[0].contains("textRect")) << "the readout should be drawn: " << r.raw;
    const auto& t = found[0]["textRect"];
    // Entry 0 is the readout itself, so the comparison starts with the first control.
    for (size_t i = 1; i < found.size(); ++i) {
        const auto& c = found[i]["rect"];
        // Two rectangles are apart if one ends before the other begins on either axis, so one true
        // test of the four is enough. Touching edges pass: a readout ending at 60 is clear of a
        // control starting at 60.
        const bool apart = t[0].get<float>() + t[2].get<float>() <= c[0].get<float>() ||
                           c[0].get<float>() + c[2].get<float>() <= t[0].get<float>() ||
                           t[1].get<float>() + t[3].get<float>() <= c[1].get<float>() ||
                           c[1].get<float>() + c[3].get<float>() <= t[1].get<float>();
        EXPECT_TRUE(apart) << "the readout lies over " << found[i]["name"];
    }
    auto bytes = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    // Two missing files would both read as empty and compare equal, so the picture must first be
    // shown to have content.
    EXPECT_FALSE(bytes(shot("with.png")).empty());
    // Comparing inside EXPECT_TRUE keeps the raw image bytes out of the failure message.
    EXPECT_TRUE(bytes(shot("with.png")) == bytes(shot("without.png")))
        << "the readout must not end up in a screenshot";
}

TEST(ShellRunner, AStoredBatterySaverHoldsFromTheStartNotFromTheFirstMenu) {
    TempDir dir;
    // The returning player's keys are needed here, because a first start would wipe isBatterySave
    // before it could take effect. The rate is read right after the start and again a second
    // later.
    auto r = run(dir.str(), kReturning + "pref-int isBatterySave 1\nstart\nboard\nwait 1\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    for (const auto& b : r.all("board"))
        EXPECT_EQ(b["frameRate"], 30) << "the menu was never opened, yet the saver is on";
}
