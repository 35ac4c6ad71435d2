// What the game says to a player who cannot see the screen: one announcement
// for each change a sighted player sees, in the current language, read through
// the runner's `announcements`; and the mirror a screen reader walks, whose
// cells and buttons play as the keyboard does.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

using scenario::run;
using scenario::TempDir;

namespace {

// Builds saved boards, resumes them in the scenario runner and compares the words the game reports
// with expected ones. The board builders return save records, which a helper turns into a script
// of stored preferences, a start and instant movement; tests append their taps and queries to it.
// Announcements are read before and after a change and just the second reading is judged, while
// the mirror is read as numbered snapshots. The last test fills a store through the runner and
// then starts the desktop program on the same folder, so those two steps depend on their order.
const std::string kReturning =
    "pref-int isNewVersion 1\npref-int uVarrHandsome 1\npref-string Lang English\n";

// Row 5 holds red on 36..39 and one more on 49 (49 -> 40 completes it); blue on 10
// (10 -> 11 completes nothing); yellow on 7 and 17 wall in cell 8; small gems on 0 and 80.
Zarnel::SaveRecordData lineGame(int score = 20) {
    Zarnel::SaveRecordData data;
    // Cells count from 0, nine to a row: 36..39 are columns 1 to 4 of row 5, and 49 is row 6,
    // column 5 (49 / 9 = 5, 49 % 9 = 4), right below the gap at 40.
    for (int i : {36, 37, 38, 39, 49}) data.tableMaxtrix[i] = 1;
    data.tableMaxtrix[10] = 2;
    data.tableMaxtrix[7] = data.tableMaxtrix[17] = 3;
    // Each pair is a cell and a colour code; the mirror test reads {0, 3} back as a yellow gem
    // that will grow at row 1, column 1.
    data.smallGems = {{0, 3}, {80, 4}};
    data.scoreTotal = score;
    data.curGameMode = 1;
    return data;
}

// 80 cells without any run: two moves fill the board.
Zarnel::SaveRecordData endingGame() {
    Zarnel::SaveRecordData data;
    // The colour steps by 1 along a row, by 2 down a column and by 3 or 1 on the diagonals, modulo
    // 5, so no two touching cells match and no move here starts beside a ready line. Cells 1, 9
    // and 10 get 2, 3 and 4.
    for (int i = 1; i < 80; ++i) data.tableMaxtrix[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    // Cells 0 and 80 start empty. Moving 1 to 0 lets the small gem fill 80, which leaves 1 as the
    // one gap; moving 2 to 1 then leads to the end of the game.
    data.smallGems = {{80, 3}};
    data.scoreTotal = 1234;
    data.curGameMode = 2;
    return data;
}

// Makes the script that resumes a record from slot0. The preferences must come before `start`,
// since the game resumes from what is stored by then; `prefs` goes in front for the same reason.
std::string resume(const Zarnel::SaveRecordData& data, const std::string& lang = "English",
                   const std::string& prefs = "") {
    return prefs + "pref-int isNewVersion 1\npref-int uVarrHandsome 1\npref-string Lang " + lang +
           "\npref-string slot0 " + Zarnel::SaveRecord::write(data) +
           "\nstart\nsetting moveSpeed instant\nwait 0.5\n";
}

// The colours and cells of new gems are not fixed by the saved board, so this pattern accepts any
// colour on any of the 81 cells.
const char* kGem = "(red|blue|yellow|green|violet) at row [1-9], column [1-9]";

struct SayCase {
    const char* what;
    std::string setup;  // up to the change; what it said is dropped
    std::string change;
    // One pattern per announcement the change makes, in order.
    std::vector<std::string> said;
};

TEST(Announce, EachChangeASightedPlayerSeesIsSaidOnceInOneLine) {
    const std::string line = resume(lineGame());
    // The red small gem on 40 grows into the red row when a move makes no line.
    Zarnel::SaveRecordData grownLine = lineGame();
    // With 49 cleared the board's only reds are 36..39, so the line can come only from the small
    // gem growing on 40.
    grownLine.tableMaxtrix[49] = 0;
    grownLine.smallGems.push_back({40, 1});
    // Each case starts from its own store. Filling 40 completes 36..40 for 5 points: 20 becomes
    // 25, and 995 becomes 1,000, which also brings up the unlocking dialog.
    const SayCase cases[] = {
        {"a pick names the gem and its cell",
         line,
         "tap-cell 49\n",
         {"Picked red gem at row 6, column 5"}},
        {"pressing the picked gem lets it go",
         line + "tap-cell 49\n",
         "tap-cell 49\n",
         {"Let go of red gem"}},
        {"a walled-in cell is not reachable",
         line + "tap-cell 10\n",
         "tap-cell 8\n",
         {"Not reachable"}},
        {"a line: the move, its length, its points and the score, in one announcement",
         line + "tap-cell 49\n",
         "tap-cell 40\nwait 0.5\n",
         {"Moved red gem to row 5, column 5\\. Line of 5: plus 5 points, score 25"}},
        {"a move without a line: the move and the next turn's three gems",
         line + "tap-cell 10\n",
         "tap-cell 11\nwait 0.5\n",
         {std::string("Moved blue gem to row 2, column 3\\. 3 new gems: ") + kGem + "; " + kGem +
          "; " + kGem}},
        {"gems that grow into a line: the new gems first, then the line they made",
         resume(grownLine) + "tap-cell 10\n",
         "tap-cell 11\nwait 0.5\n",
         {std::string("Moved blue gem to row 2, column 3\\. 3 new gems: ") + kGem + "; " + kGem +
          "; " + kGem + "\\. Line of 5: plus 5 points, score 25"}},
        {"an undo says where the gem went back and that it is picked again (at once, without "
         "travel)",
         line + "tap-cell 10\ntap-cell 11\nwait 0.5\n",
         "tap btnUndo\nwait 1\n",
         {"Undo: blue gem back at row 2, column 2\\. Picked blue gem at row 2, column 2"}},
        {"a banner is said as it shows",
         resume(lineGame(), "English", "pref-int undoCount_1 0\n") +
             "tap-cell 10\ntap-cell 11\nwait 0.5\n",
         "tap btnUndo\nwait 0.5\n",
         {"No undos left\\. Every 100 points earns a new one!"}},
        {"the dialog a line opens is said after the line, in the same announcement",
         resume(lineGame(995)) + "tap-cell 49\n",
         "tap-cell 40\nwait 0.5\n",
         {"Moved red gem to row 5, column 5\\. Line of 5: plus 5 points, score 1,000\\. "
          "Congratulations! You reached 1,000 points in Relax mode\\. Normal mode is now "
          "unlocked!"}},
        {"the end of the game with its score",
         resume(endingGame()) + "tap-cell 1\ntap-cell 0\nwait 0.5\ntap-cell 2\n",
         "tap-cell 1\nwait 0.5\n",
         {"Moved (red|blue|yellow|green|violet) gem to row 1, column 2\\. Game over, score 1,234"}},
        {"a new game names its mode", line, "new-game hard\n", {"New game: Hard"}},
        {"in another language",
         resume(lineGame(), "French") + "tap-cell 49\n",
         "tap-cell 40\nwait 0.5\n",
         {"Déplacée : gemme rouge en ligne 5, colonne 5\\. Ligne de 5 : plus 5 points, score "
          "25"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The first `announcements` takes away what the setup said, so the second holds just what
        // the change caused.
        auto r = run(dir.str(), c.setup + "announcements\n" + c.change + "announcements\n");
        ASSERT_FALSE(r.anyError()) << c.what << "\n" << r.raw;
        const auto all = r.all("announcements");
        ASSERT_EQ(all.size(), 2u) << c.what;
        const auto said = all[1]["announcements"];
        // The count must stop the test here, because the loop below indexes both lists together;
        // it also catches a change that is said twice or split in two.
        ASSERT_EQ(said.size(), c.said.size()) << c.what << ": " << said.dump();
        // `regex_match` needs the whole text to fit, so extra words before or after the expected
        // ones fail too.
        for (size_t i = 0; i < c.said.size(); ++i)
            EXPECT_TRUE(std::regex_match(said[i].get<std::string>(), std::regex(c.said[i])))
                << c.what << ": " << said[i] << " should read " << c.said[i];
    }
}

// Gives the i-th `mirror` output in script order, counted from 0. `at` throws when the script
// printed fewer, which fails the test instead of reading past the end.
nlohmann::json mirrorOf(const scenario::Result& r, size_t i) {
    return r.all("mirror").at(i)["mirror"];
}

// Six snapshots follow the script: at rest, gem picked, gem moved, menu open, focus moved, menu
// closed.
TEST(Announce, TheMirrorLabelsTheCellsAndPlaysAsTheKeyboardDoes) {
    TempDir dir;
    // Press the blue gem's cell and then the cell beside it through the mirror; open the menu by
    // its button and close it by its Resume.
    auto r = run(dir.str(), resume(lineGame()) +
                                "mirror\nmirror-act press-cell 10\nmirror\n"
                                "mirror-act press-cell 11\nwait 0.5\nmirror\nboard\n"
                                "mirror-act press-control 0\nwait 0.5\nmirror\n"
                                "mirror-act focus-control 1\nmirror\n"
                                "mirror-act press-control 0\nwait 0.5\nmirror\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto before = mirrorOf(r, 0);
    ASSERT_EQ(before["cells"].size(), 81u);
    EXPECT_EQ(before["cells"][36], "Row 5, column 1: red gem, triangle");
    EXPECT_EQ(before["cells"][0], "Row 1, column 1: empty, a yellow gem will grow here");
    EXPECT_EQ(before["cells"][1], "Row 1, column 2: empty");
    EXPECT_EQ(before["status"][0], (nlohmann::json{{"label", "Score"}, {"text", "20"}}));
    EXPECT_EQ(before["status"][2], (nlohmann::json{{"label", "Mode"}, {"text", "Relax"}}));
    EXPECT_EQ(before["panel"], "");
    // Controls are numbered within what is showing: 0 is Menu over the board and Resume inside the
    // menu, so the same `press-control 0` first opens the menu and later closes it.
    EXPECT_EQ(before["controls"][0]["name"], "Menu");

    const auto picked = mirrorOf(r, 1);
    EXPECT_EQ(picked["cursor"], 10) << "the cursor goes where the mirror pressed";
    EXPECT_EQ(picked["cells"][10], "Row 2, column 2: blue gem, dot, picked");
    EXPECT_EQ(picked["cells"][11], "Row 2, column 3: empty, reachable");
    EXPECT_EQ(picked["cells"][8], "Row 1, column 9: empty") << "walled in, so not reachable";
    EXPECT_EQ(r.first("board")["board"][11], 2) << "the second press moved the gem";
    EXPECT_EQ(mirrorOf(r, 2)["cells"][11], "Row 2, column 3: blue gem, dot");

    const auto menu = mirrorOf(r, 3);
    EXPECT_EQ(menu["panel"], "Menu");
    EXPECT_TRUE(menu["cells"].empty()) << "the board is covered";
    EXPECT_EQ(menu["controls"][0]["name"], "Resume");
    // Focus rests on control 1 when the script presses control 0, so the closed menu below also
    // shows that a press goes by its number and not by the focus.
    EXPECT_EQ(mirrorOf(r, 4)["focused"], 1) << "focusing a control moves the panel's focus";
    EXPECT_EQ(mirrorOf(r, 5)["panel"], "") << "Resume closed the menu";
}

TEST(Announce, EachSettingsOptionIsNamedWithItsRow) {
    // An option heard alone ("Off", "Day") says nothing of what it sets: each carries its row's
    // label, as "Sound: Off" does.
    TempDir dir;
    auto r = run(dir.str(),
                 resume(lineGame()) + "tap btn_menu\nwait 0.6\ntap Settings\nwait 0.6\nmirror\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto settings = mirrorOf(r, 0);
    // Checked first, as the names below mean something only if the Settings panel really opened.
    ASSERT_EQ(settings["panel"], "Settings");
    std::vector<std::string> names;
    for (const auto& c : settings["controls"]) names.push_back(c["name"]);
    for (const char* option : {"Theme: Auto", "Theme: Day", "Theme: Night", "Vibration: Off",
                               "Vibration: On", "Sound: On", "Move speed: Fast"})
        EXPECT_NE(std::find(names.begin(), names.end(), option), names.end())
            << option << " in " << settings["controls"].dump();
    // Covers options the list above leaves out: a name needs a "row: value" form unless it is one
    // of the two plain buttons.
    for (const std::string& n : names)
        EXPECT_TRUE(n.find(": ") != std::string::npos || n == "Statistics" || n == "Back")
            << n << " is named without its row";
}

}  // namespace

namespace {

TEST(Announce, TheDesktopPrintsTheAnnouncementsOneLineEachWithAnnounce) {
    TempDir dir;
    // A stored game whose board is full: the game says it is over as it resumes it.
    Zarnel::SaveRecordData full = endingGame();
    // These fill the last two gaps. Each matches one neighbour (cell 1 is also 2, cell 79 also 4),
    // a run of two, well short of the five in a line.
    full.tableMaxtrix[0] = 2;
    full.tableMaxtrix[80] = 4;
    full.smallGems.clear();
    // Cutting the script before `start` makes the runner store the preferences and the record
    // without resuming the game, so the desktop program is the one that finds it over.
    scenario::run(dir.str(), resume(full).substr(0, resume(full).find("start\n")));
    // The spawned program inherits these, so it needs neither a display nor a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string out, err;
    const int status = scenario::detail::spawnAndCollect(
        {ZG_GAME_EXE, "--data-dir", dir.str(), "--assets", ZG_ASSETS_DIR, "--quit-after-frames",
         "300", "--announce"},
        out, err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(scenario::sanitizerLines(err).empty()) << err;
    // The comparison is exact, so log output on stdout or a repeated announcement within the 300
    // frames would fail it.
    EXPECT_EQ(out, "Game over, score 1,234\n") << "one line each, and nothing else: " << err;
}

}  // namespace
