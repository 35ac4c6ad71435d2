// Whole flows of the game with its menu layer through the scenario runner:
// the very first start through the guided game and an undo, and the save
// slots, the load panel and the game-over screen with its count-up.
#include <gtest/gtest.h>

#include "RunnerHarness.h"
#include "game/persistence/SaveRecord.h"

using scenario::run;
using scenario::TempDir;

namespace {

// Picks the replies to the script's `board` commands in script order, so an index into the result
// means "the n-th `board` line". Adding or removing a `board` line in a script shifts every index
// after it.
std::vector<nlohmann::json> boards(const scenario::Result& r) {
    return r.all("board");
}

// Compares whole panel names against the reply's list of active panels; a part of a name does not
// match.
bool active(const nlohmann::json& board, const std::string& panel) {
    for (const auto& p : board["menu"]["active"])
        if (p == panel) return true;
    return false;
}

// Builds the text of a stored game for a `pref-string slotN` line. The caller ends that line with
// its own newline, so the record has to stay on one line.
std::string record(const Zarnel::BoardCodes& codes,
                   std::vector<Zarnel::SaveRecordData::SmallGem> small, int score, int mode) {
    Zarnel::SaveRecordData data;
    data.tableMaxtrix = codes;
    data.smallGems = std::move(small);
    data.scoreTotal = score;
    data.curGameMode = mode;
    return Zarnel::SaveRecord::write(data);
}

}  // namespace

// No `pref-` lines come before `start` and the folder is new, which makes this a first start. The
// other two tests set preferences first to get past the language and mode questions.
TEST(MenuFlow, FirstStartChoosesALanguageAndAModePlaysTheGuidedMoveAndUndoesIt) {
    TempDir dir;
    auto r = run(dir.str(),
                 "start\nwait 0.5\nboard\nfind UI_Languages/Panel\n"
                 "tap Lang_English\nwait 0.5\nboard\nfind NewGame_btn_Back\n"
                 "tap btn_0\nwait 2\nboard\n"
                 "tap-cell 58\nwait 1\n"  // the hand lies on the cell and takes the press
                 "tap-cell 40\nwait 1.5\nboard\n"
                 "key Ctrl+Z\nwait 0.8\nboard\n"
                 "events\n"
                 "tap btn_menu\nwait 0.5\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = boards(r);
    // Fatal on purpose: the indexes below would read past the end if a reply were missing.
    ASSERT_EQ(b.size(), 6u) << r.raw;
    auto found = r.all("activeInHierarchy");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0]["activeInHierarchy"].get<bool>()) << "the first start asks the language";
    EXPECT_FALSE(active(b[0], "Menu_NewGame"))
        << "the mode chooser waits until the language is chosen, not peeking out behind it";
    EXPECT_TRUE(active(b[1], "Menu_NewGame")) << "then the first start opens the mode chooser";
    EXPECT_FALSE(found[1]["activeInHierarchy"].get<bool>()) << "the chooser has no way back";
    // Drops the board of the language screen, so the indexes move down by one: b[1] is now the
    // fresh guided game, b[2] the board after the move, b[3] after the undo and b[4] after the
    // menu button.
    b.erase(b.begin());
    EXPECT_TRUE(active(b[1], "tutorialHand"));
    EXPECT_FALSE(active(b[1], "Menu_NewGame"));
    EXPECT_EQ(b[1]["mode"], 0);
    EXPECT_EQ(b[2]["score"], 19) << "the guided move clears row 4 and the diagonal";
    EXPECT_EQ(b[2]["texts"]["txtScore"], "19");
    EXPECT_FALSE(active(b[2], "tutorialHand")) << "the hand is gone after the move";
    EXPECT_TRUE(b[2]["undoInteractable"].get<bool>());
    EXPECT_EQ(b[3]["score"], 0) << "Ctrl+Z takes the guided move back";
    EXPECT_EQ(b[3]["undoCount"], 2);
    EXPECT_EQ(b[3]["picked"], 58) << "the gem is back on its cell and picked";
    // b[1] was taken before cell 58 was tapped, so this compares the undone board with the one
    // before the whole move.
    EXPECT_EQ(b[3]["board"], b[1]["board"]);
    auto events = r.first("events")["events"];
    ASSERT_FALSE(events.empty());
    // The script asks for the events before it taps the menu button, so the undo is still the last
    // one.
    EXPECT_EQ(events.back()["name"], "Undo");
    EXPECT_TRUE(active(b[4], "ImageBlack")) << "the menu button opens the main menu";
}

TEST(MenuFlow, SlotsAreSavedAndLoadedAndTheGameOverScreenCountsUpToTheScore) {
    Zarnel::BoardCodes running{};
    // Cells count row by row, nine to a row: 36 to 39 are row 4, columns 0 to 3, and 49 is row 5,
    // column 4.
    for (int i : {36, 37, 38, 39, 49}) running[i] = 1;
    Zarnel::BoardCodes full{};
    // Fills 80 of the 81 cells with codes 1 to 5 so that no two neighbours match: one step right
    // adds 1, one down adds 2, and the diagonals add 3 or 1, modulo 5. Cells 0, 1, 9 and 10 get 1,
    // 2, 3 and 4, so no line can clear. Cell 80 stays 0, the one place left for the small gem in
    // slot2's record.
    for (int i = 0; i < 80; ++i) full[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    TempDir dir;
    // slot0 holds the game that `start` resumes, slot1 is left unset to be the empty slot, and
    // slot2 holds the full board. The waits matter as well: the fourth board is taken 0.3 s after
    // the load, while the fifth comes 3 s later, when the count-up has had time to finish.
    auto r = run(dir.str(),
                 "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
                 "pref-string slot0 " +
                     record(running, {{0, 3}}, 20, 1) +
                     "\n"
                     "pref-string slot2 " +
                     record(full, {{80, 3}}, 1234, 2) +
                     "\n"
                     "start\nwait 0.5\n"
                     "tap btn_menu\nwait 0.4\ntap Show_SaveGame\nwait 0.4\n"
                     "tap slot1\nwait 0.4\nboard\nfind slot1\n"  // an empty slot: saved at once
                     "tap slot1\nwait 0.4\nboard\n"              // a used one: asked first
                     "tap btnYes\nwait 0.5\nboard\n"
                     "key Escape\nwait 0.4\ntap LoadGame\nwait 0.4\n"
                     "tap slot2\nwait 0.4\ntap btnYes\nwait 0.3\nboard\n"  // a full board: the game
                                                                           // is over at once
                     "wait 3\nboard\n"
                     "tap LoadGame\nwait 0.4\nboard\n"  // from the game-over screen
                     "tap slot1\nwait 0.4\ntap btnYes\nwait 0.5\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto b = boards(r);
    ASSERT_EQ(b.size(), 7u) << r.raw;
    EXPECT_TRUE(active(b[0], "Menu_SaveGame"));
    EXPECT_EQ(b[0]["menu"]["dialog"], nullptr) << "an empty slot is saved without a question";
    // This text was read after the first tap on slot1 and before the second, so it shows the
    // result of the save made without a question.
    EXPECT_NE(r.first("find")["text"], "empty slot") << "the slot shows the saved game";
    EXPECT_TRUE(active(b[1], "Menu_PopUp")) << "a used slot asks first";
    EXPECT_FALSE(active(b[2], "Menu_PopUp"));

    EXPECT_TRUE(active(b[3], "Menu_EndGame")) << "a loaded full board ends the game";
    EXPECT_EQ(b[3]["mode"], 2);
    EXPECT_EQ(b[4]["menu"]["endGame"]["score"], "1,234")
        << "the count-up ends exactly on the score";
    EXPECT_TRUE(active(b[5], "Menu_LoadGame"));
    EXPECT_FALSE(active(b[5], "Menu_EndGame"));

    EXPECT_EQ(b[6]["menu"]["active"], nlohmann::json::array()) << "loading closes the menu layer";
    EXPECT_EQ(b[6]["mode"], 1);
    EXPECT_EQ(b[6]["score"], 20);
    // The running game went from slot0 into slot1, was replaced by the full board and came back,
    // so equal cells show that saving and loading changed nothing.
    EXPECT_EQ(b[6]["board"], nlohmann::json(running));
}

TEST(MenuFlow, TheQuestionBeforeAUsedSlotSaysWhichSlotAndWhenItWasSaved) {
    Zarnel::BoardCodes running{};
    running[40] = 2;
    Zarnel::SaveRecordData data;
    data.tableMaxtrix = running;
    data.scoreTotal = 640;
    data.curGameMode = 1;
    const std::string stamped = Zarnel::writeSaveRecord(data, "07:30:05 PM", "2026/12/24");
    const std::string unstamped = Zarnel::writeSaveRecord(data, "", "");
    struct Case {
        const char* lang;
        const char* panel;  // the menu's button to the panel
        std::string slot;
        const char* des;
    };
    const Case cases[] = {
        {"English", "Show_SaveGame", stamped,
         "Overwrite slot 2, saved Dec\u00a024,\u00a02026\u00a07:30\u00a0PM?"},
        {"English", "LoadGame", stamped,
         "Load slot 2, saved Dec\u00a024,\u00a02026\u00a07:30\u00a0PM?\nThe current game will be "
         "lost."},
        {"English", "Show_SaveGame", unstamped, "Overwrite slot 2?"},
        {"German", "Show_SaveGame", stamped,
         "Spielstand 2 vom 24.12.2026\u00a019:30 überschreiben?"},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so no language or slot carries over from the case before.
        TempDir dir;
        auto r = run(dir.str(),
                     "pref-int isNewVersion 1\npref-int uVarrHandsome 1\n"
                     "pref-string Lang " +
                         std::string(c.lang) + "\npref-string slot2 " + c.slot +
                         "\nstart\nnew-game relax\ntap btn_menu\nwait 0.5\ntap " + c.panel +
                         "\nwait 0.5\ntap slot2\nwait 0.5\nboard\n");
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto dialog = r.first("board")["menu"]["dialog"];
        // The dialog is null when no question is open, so this stops the test before the text is
        // read from it.
        ASSERT_TRUE(dialog.is_object()) << c.panel << ": a used slot asks first";
        EXPECT_EQ(dialog["des"], c.des) << c.lang << " " << c.panel;
    }
}
