// A phone turned (or a window resized) while the game runs: the screen is laid out again for the
// new shape, sideways with the board on the left as tall as the screen and the controls beside
// it, upright with the board across the screen, and what the player had on it stays: the board,
// the picked gem, the open panel and the keyboard's focus on it. A gem on its way is let arrive
// first; the new layout follows as it lands.
#include <gtest/gtest.h>

#include <string>

#include "RunnerHarness.h"
#include "RunnerSession.h"
#include "ScreenWalk.h"

using scenario::run;
using scenario::TempDir;

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
};

Box boxOf(const nlohmann::json& found) {
    const auto& r = found["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The board's side and where the play screen's controls lie, from a session.
struct PlayLayout {
    Box first, last, menu, undo, band;
    float side() const { return last.right() - first.x; }
};

PlayLayout playLayout(scenario::Session& game) {
    PlayLayout l;
    l.first = boxOf(game.send("find go_tableContainer/0"));
    l.last = boxOf(game.send("find go_tableContainer/80"));
    l.menu = boxOf(game.send("find btn_menu"));
    l.undo = boxOf(game.send("find btnUndo"));
    l.band = boxOf(game.send("find topContainer"));
    return l;
}

// The layout is the one made for the shape: sideways the board stands as tall as the screen with
// the band and the controls on its right; upright it spans the screen's width.
void expectLaidOutFor(const PlayLayout& l, int width, int height, const std::string& at) {
    if (width > height) {
        EXPECT_GE(l.side(), 0.9f * float(height)) << at << ": the board leaves the height unused";
        EXPECT_GE(l.menu.x, l.last.right()) << at << ": the menu button is not beside the board";
        EXPECT_GE(l.undo.x, l.last.right()) << at << ": undo is not beside the board";
        EXPECT_GE(l.band.x, l.last.right()) << at << ": the score is not beside the board";
    } else {
        EXPECT_GE(l.side(), 0.95f * float(width)) << at << ": the board leaves the width unused";
        EXPECT_LE(l.band.y + l.band.h, l.first.y + 0.5f)
            << at << ": the score is not above the board";
    }
    EXPECT_LE(l.last.right(), float(width) + 0.5f) << at << ": the board runs off the screen";
    EXPECT_LE(l.last.y + l.last.h, float(height) + 0.5f) << at << ": the board runs off the screen";
}

// A returning player's new game in Normal; its board.
nlohmann::json newGame(scenario::Session& game) {
    for (const char* line : {"pref-int isNewVersion 1", "pref-string Lang English",
                             "pref-int uVarrHandsome 1", "start", "new-game normal", "wait 1"})
        game.send(line);
    return game.send("board");
}

int firstGem(const nlohmann::json& board) {
    const auto& codes = board["board"];
    for (int i = 0; i < 81; ++i)
        if (codes[size_t(i)].get<int>() > 0) return i;
    return -1;
}

TEST(Turning, LaysThePlayScreenOutAgainAndKeepsThePickedGem) {
    for (const auto& [w, h] : {std::pair{390, 844}, std::pair{768, 1024}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        TempDir dir;
        scenario::Session game(dir.str(), 3, {w, h});
        const nlohmann::json before = newGame(game);
        const int gem = firstGem(before);
        ASSERT_GE(gem, 0) << before;
        game.send("tap-cell " + std::to_string(gem));
        game.send("wait 0.3");
        ASSERT_EQ(game.send("board")["picked"], gem);
        expectLaidOutFor(playLayout(game), w, h, shape + " at start");

        // Turned sideways, and back upright.
        for (const auto& [tw, th] : {std::pair{h, w}, std::pair{w, h}}) {
            const std::string at =
                shape + " turned to " + std::to_string(tw) + "x" + std::to_string(th);
            const nlohmann::json turned =
                game.send("resize " + std::to_string(tw) + " " + std::to_string(th));
            EXPECT_EQ(turned["laidOut"], true) << at << ": " << turned;
            game.send("wait 0.3");
            const nlohmann::json after = game.send("board");
            EXPECT_EQ(after["board"], before["board"]) << at << ": the board changed";
            EXPECT_EQ(after["small"], before["small"]) << at << ": the small gems changed";
            for (const char* member : {"score", "mode", "undoCount", "gameOver"})
                EXPECT_EQ(after[member], before[member]) << at << ": " << member << " changed";
            EXPECT_EQ(after["picked"], gem) << at << ": the picked gem was let go";
            EXPECT_EQ(after["menu"]["active"], before["menu"]["active"]) << at;
            expectLaidOutFor(playLayout(game), tw, th, at);
        }
        // Still playable: the picked gem's move goes on the new layout.
        EXPECT_EQ(game.send("events")["events"].size(), 2u)
            << "turning the screen was counted as a new session";
    }
}

TEST(Turning, WaitsForAGemOnItsWayAndLaysOutAsItLands) {
    TempDir dir;
    scenario::Session game(dir.str(), 3, {390, 844});
    const int gem = firstGem(newGame(game));
    ASSERT_GE(gem, 0);
    game.send("tap-cell " + std::to_string(gem));
    game.send("wait 0.3");
    const nlohmann::json reach = game.send("board")["reachable"];
    ASSERT_FALSE(reach.empty());
    const int target = reach.back().get<int>();
    game.send("tap-cell " + std::to_string(target));
    const nlohmann::json turned = game.send("resize 844 390");
    EXPECT_EQ(turned["laidOut"], false) << "the scene was built anew under a travelling gem";
    game.send("wait 2");
    const nlohmann::json after = game.send("board");
    EXPECT_EQ(after["moving"], 0);
    EXPECT_GT(after["board"][size_t(target)].get<int>(), 0) << "the gem did not arrive";
    expectLaidOutFor(playLayout(game), 844, 390, "after the travel");
}

// The game-over card of a game found over as it is resumed (recorded then, with "New best!"):
// turned, the card is laid out again with the final score at once, "New best!" still there, and
// the game is not recorded a second time.
TEST(Turning, KeepsTheGameOverCardAndRecordsTheGameOnce) {
    std::string full;
    for (int i = 0; i < 80; ++i) full += std::to_string(1 + (i % 9 + 2 * (i / 9)) % 5) + ",";
    TempDir dir;
    auto r = run(dir.str(),
                 scenario::returning("English") + "pref-string slot0 " + full +
                     "0,1,80 3,1234,2,09:04:10 AM,2026/12/24\nsize 390 844\nstart\nwait 4\n"
                     "board\nfind NewBest\nprefs\nsounds\nresize 844 390\nframes 1\nboard\n"
                     "find NewBest\nfind Menu_EndGame/Card\nwait 3\nprefs\nsounds\n",
                 {.screen = std::nullopt});
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto boards = r.all("board");
    const auto found = r.all("name");
    const auto prefs = r.all("prefs");
    ASSERT_EQ(boards.size(), 2u) << r.raw;
    ASSERT_EQ(boards[0]["gameOver"], 1) << "the fixture's game did not end as it was loaded";
    EXPECT_EQ(r.all("resize")[0]["laidOut"], true) << "the game-over card held the layout back";
    EXPECT_EQ(boards[1]["menu"]["active"], boards[0]["menu"]["active"]);
    EXPECT_EQ(boards[1]["menu"]["endGame"]["score"], "1,234")
        << "the score counts up again on the new layout";
    ASSERT_EQ(found.size(), 3u) << r.raw;
    EXPECT_EQ(found[1]["activeInHierarchy"], found[0]["activeInHierarchy"])
        << "New best! came or went with the turn";
    const Box card = boxOf(found[2]);
    EXPECT_LE(card.x + card.w, 844.5f) << "the card is not laid out for the new shape";
    EXPECT_LE(card.y + card.h, 390.5f) << "the card is not laid out for the new shape";
    for (const char* key : {"localLeaderboard", "bestGame_2", "onlineOutbox"})
        EXPECT_EQ(prefs[1]["prefs"].value(key, nlohmann::json()),
                  prefs[0]["prefs"].value(key, nlohmann::json()))
            << key << ": the game was recorded again as the screen was rebuilt";
    EXPECT_EQ(r.all("sounds")[1]["sounds"], nlohmann::json::array())
        << "the game-over sound played again on the turn";
}

// The guided first game turned at each of its steps: the hand and its caption come back at the
// step they were at, on the new layout, and the guided move ends as it does unturned.
TEST(Turning, ResumesTheGuidedGameAtItsStep) {
    const std::string first =
        "size 390 844\nstart\nwait 0.5\ntap Lang_English\nwait 0.5\n"
        "tap btn_0\nwait 2\n";
    const std::string step = "board\nfind TutorialCard/Caption\n";
    TempDir dir;
    auto r =
        run(dir.str(),
            first + step + "resize 844 390\nwait 1.5\n" + step + "cell 58\nfind tutorialHand\n" +
                "tap-cell 58\nwait 1.5\n" + step + "resize 390 844\nwait 1\n" + step +
                "cell 40\nfind tutorialHand\ntap-cell 40\nwait 1.5\nboard\n",
            {.screen = std::nullopt});
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto boards = r.all("board");
    const auto names = r.all("name");
    const auto cells = r.all("cell");
    ASSERT_EQ(boards.size(), 5u) << r.raw;
    ASSERT_EQ(names.size(), 6u) << r.raw;
    const struct {
        const char* when;
        size_t board, caption;
        int picked;
    } steps[] = {{"before the first turn", 0, 0, -1},
                 {"sideways, the hand on the gem", 1, 1, -1},
                 {"sideways, the gem picked", 2, 3, 58},
                 {"upright again, the gem picked", 3, 4, 58}};
    for (const auto& st : steps) {
        EXPECT_EQ(boards[st.board]["handWaits"], true) << st.when << ": the hand does not wait";
        EXPECT_EQ(boards[st.board]["picked"], st.picked) << st.when;
        EXPECT_EQ(names[st.caption]["text"], names[st.picked < 0 ? 0 : 3]["text"])
            << st.when << ": another caption";
    }
    EXPECT_EQ(names[0]["text"], "Tap this gem to pick it up.");
    EXPECT_EQ(names[3]["text"], "Now tap the empty cell to move it there.");
    // The hand stands on the cell of its step, on the new layout.
    for (const auto& [cell, hand] :
         {std::pair{cells[0], names[2]}, std::pair{cells[1], names[5]}}) {
        const Box at = boxOf(hand);
        EXPECT_NEAR(at.x + at.w / 2, cell["at"][0].get<float>(), at.w)
            << "the hand is not on cell " << cell["cell"];
    }
    EXPECT_EQ(boards[4]["score"], 19) << "the guided move was not made after the turns";
    EXPECT_EQ(boards[4]["handWaits"], false);
}

// Each panel open while the phone turns comes back open on the new layout, with the keyboard's
// focus on the same control: Return then presses what it would have pressed without the turn.
TEST(Turning, KeepsTheOpenPanelAndItsFocus) {
    const struct {
        const char* name;
        const char* open;
    } panels[] = {
        {"the main menu", "tap btn_menu\nwait 0.6\n"},
        {"settings", "tap btn_menu\nwait 0.6\ntap Settings\nwait 0.6\n"},
        {"statistics, on the Hard tab",
         "tap btn_menu\nwait 0.6\ntap Settings\nwait 0.6\ntap Statistics\nwait 0.6\n"
         "tap Tab_3\nwait 0.3\n"},
        {"the mode chooser", "tap btn_menu\nwait 0.6\ntap NewGame\nwait 0.6\n"},
        {"the save slots", "tap btn_menu\nwait 0.6\ntap Show_SaveGame\nwait 0.6\n"},
        {"more info", "tap btn_menu\nwait 0.6\ntap MoreInfo\nwait 0.6\n"},
        {"the language picker", "tap btn_menu\nwait 0.6\ntap Language\nwait 0.8\n"},
        {"the leaderboard",
         "tap LeaderBoard\nwait 0.8\ntap BtnContinue\nwait 1\n"
         "tap LeaderBoard\nwait 1.5\n"},
    };
    const std::string focused = "key Tab\nkey Tab\nframes 1\nmirror\nboard\n";
    const std::string turns =
        "resize 844 390\nwait 1\nmirror\nboard\n"
        "resize 390 844\nwait 1\nmirror\nboard\n";
    const std::string pressed = "key Return\nwait 1\nmirror\nboard\nprefs\n";
    const std::string turnedThenPressed = turns + pressed;
    for (const auto& p : panels) {
        std::string opened = scenario::returning("English");
        opened += "size 390 844\nstart\nnew-game normal\nwait 1\n";
        opened += p.open;
        opened += focused;
        TempDir dir, still;
        auto r = run(dir.str(), opened + turnedThenPressed, {.screen = std::nullopt});
        auto unturned = run(still.str(), opened + pressed, {.screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << p.name << "\n" << r.raw;
        ASSERT_FALSE(unturned.anyError()) << p.name << "\n" << unturned.raw;
        const auto mirrors = r.all("mirror");
        const auto boards = r.all("board");
        const auto resized = r.all("resize");
        ASSERT_EQ(mirrors.size(), 4u) << r.raw;
        const nlohmann::json& was = mirrors[0]["mirror"];
        ASSERT_NE(was["panel"], "") << p.name << ": the panel did not open\n" << r.raw;
        for (size_t i = 1; i < 3; ++i) {
            const nlohmann::json& now = mirrors[i]["mirror"];
            const std::string at = std::string(p.name) + (i == 1 ? " sideways" : " upright again");
            EXPECT_EQ(resized[i - 1]["laidOut"], true) << at;
            EXPECT_EQ(now["panel"], was["panel"]) << at << ": another panel is open";
            EXPECT_EQ(now["texts"], was["texts"]) << at << ": the panel shows other texts";
            EXPECT_EQ(boards[i]["menu"], boards[0]["menu"]) << at;
            EXPECT_EQ(boards[i]["leaderboard"]["open"], boards[0]["leaderboard"]["open"]) << at;
            EXPECT_EQ(boards[i]["board"], boards[0]["board"]) << at;
        }
        // Return on the focused control, after the turns and without them.
        const std::string at = std::string(p.name) + ", Return after the turns";
        EXPECT_EQ(mirrors[3]["mirror"]["panel"], unturned.all("mirror")[1]["mirror"]["panel"])
            << at;
        EXPECT_EQ(boards[3]["menu"], unturned.all("board")[1]["menu"]) << at;
        EXPECT_EQ(boards[3]["settings"], unturned.all("board")[1]["settings"]) << at;
        EXPECT_EQ(boards[3]["mode"], unturned.all("board")[1]["mode"]) << at;
    }
}

}  // namespace
