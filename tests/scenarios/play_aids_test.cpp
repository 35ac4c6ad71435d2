// The play aids through the scenario runner: every setting is stored and
// comes back after a quit and after a crash; the marked cells of a pick are
// exactly the cells a flood fill reaches; the move speeds keep the turn's
// sounds and order; less motion stills the idle clips; statistics count what
// a scripted game did and survive a crash, and a damaged record is kept aside;
// a whole guided first game is played with the keyboard alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "RunnerHarness.h"
#include "RunnerSession.h"
#include "game/persistence/SaveRecord.h"
#include "game/rules/Board.h"

using scenario::run;
using scenario::TempDir;

namespace {

const char* kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";

std::string resume(const Zarnel::SaveRecordData& data) {
    return std::string(kReturning) + "pref-string slot0 " + Zarnel::SaveRecord::write(data) +
           "\nstart\nwait 0.5\n";
}

// Row 4 holds colour 1 on 36..39 with one more on 49 (49 -> 40 completes it);
// a gem of colour 2 on 10 (10 -> 11 completes nothing); small gems on 0 and 80.
Zarnel::SaveRecordData lineGame(int mode = 1) {
    Zarnel::SaveRecordData data;
    for (int i : {36, 37, 38, 39, 49}) data.tableMaxtrix[i] = 1;
    data.tableMaxtrix[10] = 2;
    data.smallGems = {{0, 3}, {80, 4}};
    data.scoreTotal = 20;
    data.curGameMode = mode;
    return data;
}

nlohmann::json lastBoard(const scenario::Result& r) {
    auto all = r.all("board");
    return all.empty() ? nlohmann::json() : all.back();
}

TEST(PlayAids, EverySettingIsStoredAndComesBackAfterACrashAndAfterAQuit) {
    TempDir dir;
    auto first = run(dir.str(), std::string(kReturning) +
                                    "start\nboard\n"
                                    "setting colourBlind on\nsetting reachable off\n"
                                    "setting moveSpeed instant\nsetting reduceMotion on\ncrash\n");
    ASSERT_FALSE(first.anyError()) << first.raw;
    EXPECT_EQ(lastBoard(first)["settings"], (nlohmann::json{{"colourBlind", false},
                                                            {"reachable", true},
                                                            {"moveSpeed", "normal"},
                                                            {"reduceMotion", false}}))
        << "the defaults";
    auto second = run(dir.str(), "start\nboard\nsetting moveSpeed fast\nquit\n");
    ASSERT_FALSE(second.anyError()) << second.raw;
    EXPECT_EQ(lastBoard(second)["settings"], (nlohmann::json{{"colourBlind", true},
                                                             {"reachable", false},
                                                             {"moveSpeed", "instant"},
                                                             {"reduceMotion", true}}))
        << "every setting is stored at once, so a crash keeps it";
    auto third = run(dir.str(), "start\nboard\nsetting speed fast\nsetting reachable maybe\n",
                     {.exitStatus = 1});
    EXPECT_EQ(lastBoard(third)["settings"]["moveSpeed"], "fast");
    EXPECT_EQ(third.all("error").size(), 2u) << "unknown settings and values are errors";
}

// The empty cells connected to the picked gem's cell, found here on the board's codes.
std::vector<int> floodFill(const nlohmann::json& codes, int from) {
    std::set<int> seen = {from};
    std::deque<int> queue = {from};
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        const int c = cell % 9, r = cell / 9;
        const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] > 8 || n[1] < 0 || n[1] > 8) continue;
            const int i = n[1] * 9 + n[0];
            if (codes[i] != 0 || !seen.insert(i).second) continue;
            queue.push_back(i);
        }
    }
    seen.erase(from);
    return {seen.begin(), seen.end()};
}

TEST(PlayAids, TheMarkedCellsOfAPickAreTheCellsAFloodFillReaches) {
    // A wall down column 3 (two colours in turn, so no line) and a gem in the pocket it makes;
    // a small gem inside the pocket does not block.
    Zarnel::SaveRecordData data;
    for (int r = 0; r < 9; ++r) data.tableMaxtrix[r * 9 + 3] = 2 + r % 2;
    data.tableMaxtrix[20] = 1;
    data.tableMaxtrix[60] = 4;
    data.smallGems = {{11, 5}};
    data.curGameMode = 2;
    TempDir dir;
    auto r = run(dir.str(), resume(data) +
                                "tap-cell 20\nboard\n"
                                "tap-cell 20\nboard\n"
                                "tap-cell 60\nboard\n"
                                "setting reachable off\nboard\n"
                                "tap-cell 60\ntap-cell 20\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 5u);
    EXPECT_EQ(boards[0]["picked"], 20);
    EXPECT_EQ(boards[0]["reachable"], floodFill(boards[0]["board"], 20));
    EXPECT_EQ(boards[0]["reachable"].size(), 26u) << "the pocket of columns 0..2, less the gem";
    EXPECT_EQ(boards[1]["reachable"], nlohmann::json::array()) << "nothing picked, nothing marked";
    EXPECT_EQ(boards[2]["reachable"], floodFill(boards[2]["board"], 60));
    EXPECT_EQ(boards[3]["reachable"], nlohmann::json::array()) << "switched off while picked";
    EXPECT_EQ(boards[4]["picked"], 20);
    EXPECT_EQ(boards[4]["reachable"], nlohmann::json::array());
}

// The move from 49 to 40 that completes row 4, at a speed: the board `early` after
// the tap on the destination, `done` later, once everything has settled, and the
// sounds of it all.
struct SpeedRun {
    nlohmann::json early, done, settled, sounds;
};
std::optional<SpeedRun> moveAt(const char* speed, const std::string& early,
                               const std::string& done) {
    TempDir dir;
    auto r = run(dir.str(), resume(lineGame()) + "setting moveSpeed " + speed +
                                "\nsounds\ntap-cell 49\ntap-cell 40\n" + early + "board\n" + done +
                                "board\nwait 2\nboard\nsounds\n");
    EXPECT_FALSE(r.anyError()) << r.raw;
    auto boards = r.all("board");
    auto sounds = r.all("sounds");
    if (boards.size() != 3 || sounds.size() != 2) return std::nullopt;
    // The names: which channel a sound takes depends on what still plays then.
    nlohmann::json names = nlohmann::json::array();
    for (const auto& s : sounds[1]["sounds"]) names.push_back(s["name"]);
    return SpeedRun{boards[0], boards[1], boards[2], names};
}

TEST(PlayAids, EverySpeedPlaysTheSameTurnWithTheSameSoundsInTheSameOrder) {
    const struct {
        const char* speed;
        const char* early;  // still travelling after this
        const char* done;   // arrived after this more
    } cases[] = {
        {"normal", "wait 0.45\n", "wait 0.1\n"},
        {"fast", "wait 0.2\n", "wait 0.1\n"},
        {"instant", "", "frames 1\n"},
    };
    std::optional<SpeedRun> normal;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        const std::optional<SpeedRun> run = moveAt(c.speed, c.early, c.done);
        ASSERT_TRUE(run);
        const SpeedRun& r = *run;
        EXPECT_EQ(r.early["moving"], 1) << "the move must not end sooner than its travel";
        EXPECT_EQ(r.done["moving"], 0) << "the move must end when its travel does";
        EXPECT_EQ(r.done["score"], 25) << "the line is scored on arrival";
        if (!normal) {
            normal = r;
            ASSERT_GE(r.sounds.size(), 3u) << "a pick, a move and the line's sounds";
            continue;
        }
        EXPECT_EQ(r.sounds, normal->sounds);
        for (const char* key : {"board", "small", "score", "undoInteractable"})
            EXPECT_EQ(r.settled[key], normal->settled[key]) << key;
    }
}

TEST(PlayAids, ACellWhoseGemALineTookTakesThePressAtOnce) {
    // Row 4 goes ring by ring from cell 40; cell 36 is the last to vanish. Its cell is free
    // as soon as the line is made, and the picked gem on 10 may be sent there at once.
    TempDir dir;
    auto r = run(dir.str(), resume(lineGame()) +
                                "tap-cell 49\ntap-cell 40\nwait 0.55\n"
                                "tap-cell 10\ntap-cell 36\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    const auto board = lastBoard(r);
    EXPECT_EQ(board["picked"], -1) << "the press on cell 36 went to the leaving gem";
    EXPECT_EQ(board["moving"], 1);
}

// Ten screenshots 10 frames apart: whether any differs from the first.
bool boardMoves(bool lessMotion) {
    TempDir dir;
    std::string script =
        resume(lineGame()) + "setting reduceMotion " + (lessMotion ? "on" : "off") + "\nwait 1\n";
    auto shot = [&](int i) { return dir.path() / ("shot" + std::to_string(i) + ".png"); };
    for (int i = 0; i < 10; ++i) script += "screenshot " + shot(i).string() + "\nframes 10\n";
    auto r = run(dir.str(), script);
    EXPECT_FALSE(r.anyError()) << r.raw;
    auto read = [&](int i) {
        std::ifstream f(shot(i), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string first = read(0);
    for (int i = 1; i < 10; ++i)
        if (read(i) != first) return true;
    return false;
}

TEST(PlayAids, LessMotionStopsTheIdleClips) {
    EXPECT_TRUE(boardMoves(false)) << "a resting board plays an idle clip every 100 frames";
    EXPECT_FALSE(boardMoves(true)) << "with less motion a resting board must stand still";
}

// 80 cells of a pattern without any run, for a game that ends in two moves: cell 0
// is free, cell 80 holds only a small gem.
Zarnel::SaveRecordData endingGame() {
    Zarnel::SaveRecordData data;
    for (int i = 1; i < 80; ++i) data.tableMaxtrix[i] = 1 + (i % 9 + 2 * (i / 9)) % 5;
    data.smallGems = {{80, 3}};
    data.scoreTotal = 300;
    data.curGameMode = 2;
    return data;
}

TEST(PlayAids, StatisticsCountWhatAScriptedGameDidAndSurviveACrash) {
    TempDir dir;
    // A line of five, a move without a line, an undo; then the app crashes.
    auto first = run(dir.str(), resume(lineGame(2)) +
                                    "tap-cell 49\ntap-cell 40\nwait 1.5\n"
                                    "tap-cell 10\ntap-cell 11\nwait 1.5\n"
                                    "tap btnUndo\nwait 1\nboard\ncrash\n");
    ASSERT_FALSE(first.anyError()) << first.raw;
    EXPECT_EQ(lastBoard(first)["score"], 25) << "the crafted line should have scored";
    // Another stored game of the mode: two moves fill the board.
    auto second = run(dir.str(), "pref-string slot0 " + Zarnel::SaveRecord::write(endingGame()) +
                                     "\nstart\nwait 0.5\n"
                                     "tap-cell 1\ntap-cell 0\nwait 1\n"
                                     "tap-cell 2\ntap-cell 1\nwait 2\nboard\n"
                                     "new-game normal\nstats\ncrash\n");
    ASSERT_FALSE(second.anyError()) << second.raw;
    EXPECT_EQ(lastBoard(second)["gameOver"], 1) << "the crafted game should have ended";
    auto third = run(dir.str(), "start\nstats\n");
    ASSERT_FALSE(third.anyError()) << third.raw;

    nlohmann::json stats = third.first("stats")["stats"]["2"];
    EXPECT_EQ(stats, second.first("stats")["stats"]["2"]) << "the counts must survive a crash";
    // Counted by this script: the play time is the waits while the board could be played
    // (the first run's, and the second's up to the end of the game), less what a crash
    // took before a whole second was stored.
    const int seconds = stats["secondsPlayed"];
    stats.erase("secondsPlayed");
    EXPECT_EQ(stats, (nlohmann::json{{"gamesStarted", 1},
                                     {"gamesFinished", 1},
                                     {"totalScore", 300},
                                     {"bestScore", 300},
                                     {"linesCleared", 1},
                                     {"gemsCleared", 5},
                                     {"longestLine", 5},
                                     {"moves", 4},
                                     {"undos", 1},
                                     {"lastScores", {300}}}));
    EXPECT_GE(seconds, 5);
    EXPECT_LE(seconds, 8);
    for (const char* other : {"0", "1", "3"})
        EXPECT_EQ(third.first("stats")["stats"][other]["moves"], 0) << "mode " << other;
}

TEST(PlayAids, ADamagedStatisticsRecordIsRefusedAndKeptAside) {
    TempDir dir;
    const std::string damaged = R"({"version": 1, "modes": {"2": {"moves": "many"}}})";
    auto r = run(dir.str(), std::string(kReturning) + "pref-string stats " + damaged +
                                "\nstart\nprefs\nstats\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto prefs = r.first("prefs")["prefs"];
    EXPECT_EQ(prefs["stats_damaged"], damaged) << "the damaged record must be kept aside";
    EXPECT_EQ(r.first("stats")["stats"]["2"]["moves"], 0);
    EXPECT_NE(r.err.find("statistics are refused"), std::string::npos) << r.err;
}

TEST(PlayAids, TabWalksThroughTheOpenPanelsButtonsAndReturnPressesTheFocusedOne) {
    TempDir dir;
    auto r = run(dir.str(), resume(lineGame()) +
                                "key Escape\nfind KeyFocus\nkey Tab\nfind KeyFocus\n"
                                "key Shift+Tab\nkey Tab\nkey Return\nboard\n"
                                "key Escape\nkey Tab\nmove 1 1\nfind KeyFocus\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("name");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_FALSE(found[0]["activeInHierarchy"].get<bool>()) << "no focus before the first Tab";
    EXPECT_TRUE(found[1]["activeInHierarchy"].get<bool>());
    EXPECT_EQ(lastBoard(r)["menu"]["active"], nlohmann::json::array())
        << "the first button of the main menu (Resume) should have been pressed";
    EXPECT_FALSE(found[2]["activeInHierarchy"].get<bool>()) << "a pointer event hides the focus";
}

// Arrow keys from the cursor's cell to a cell.
std::vector<std::string> keysTo(int from, int to) {
    std::vector<std::string> keys;
    for (int c = from % 9; c != to % 9; c += c < to % 9 ? 1 : -1)
        keys.push_back(c < to % 9 ? "Right" : "Left");
    for (int r = from / 9; r != to / 9; r += r < to / 9 ? 1 : -1)
        keys.push_back(r < to / 9 ? "Down" : "Up");
    return keys;
}

int distance(int a, int b) {
    return std::abs(a % 9 - b % 9) + std::abs(a / 9 - b / 9);
}

TEST(PlayAids, TheKeyboardAlonePlaysAGuidedFirstGameToItsEnd) {
    TempDir dir;
    scenario::Session game(dir.str(), 3);
    game.send("start");
    game.send("wait 1");
    // The language picker and the mode chooser, by Tab and Return.
    game.send("key Tab");
    game.send("key Return");
    game.send("wait 1");
    game.send("key Tab");
    game.send("key Return");
    nlohmann::json state = game.send("board");
    ASSERT_EQ(state["mode"], 0) << "Tab and Return should have chosen the kid mode";
    ASSERT_TRUE(state["menu"]["active"].empty()) << state["menu"];
    EXPECT_EQ(state["cursor"], nullptr);

    // The guided move: the hand waits on 58, then on the centre cell.
    game.send("wait 2.5");
    EXPECT_EQ(game.send("key Down")["key"], "Down");
    EXPECT_EQ(game.send("board")["cursor"], 40) << "the first board key shows the cursor on 40";
    game.send("key Down");
    game.send("key Down");
    game.send("key Return");
    game.send("wait 1");
    EXPECT_EQ(game.send("board")["picked"], 58) << "Return on the hand's cell presses the hand";
    game.send("key Up");
    game.send("key Up");
    game.send("key Return");
    game.send("wait 2");
    state = game.send("board");
    EXPECT_EQ(state["score"], 19) << "the guided move clears row 4 and the diagonal";

    // The rest of the game: each move the gem nearest to the cursor that can go
    // somewhere, to the marked cell nearest to it.
    game.send("setting moveSpeed instant");
    int cursor = 40, moves = 0;
    auto go = [&](int cell) {
        for (const std::string& k : keysTo(cursor, cell)) game.send("key " + k);
        cursor = cell;
        game.send("key Return");
    };
    while (state["gameOver"] == 0 && moves < 400) {
        if (!state["menu"]["dialog"].is_null()) game.send("key Return");
        std::vector<int> gems = state["gems"];
        std::sort(gems.begin(), gems.end(),
                  [&](int a, int b) { return distance(cursor, a) < distance(cursor, b); });
        bool moved = false;
        for (int gem : gems) {
            go(gem);
            nlohmann::json picked = game.send("board");
            std::vector<int> marked = picked["reachable"];
            if (picked["picked"] != gem || marked.empty()) {
                game.send("key Escape");
                if (picked["picked"] != gem) game.send("key Escape");  // the menu it opened
                continue;
            }
            const int to = *std::min_element(marked.begin(), marked.end(), [&](int a, int b) {
                return distance(gem, a) < distance(gem, b);
            });
            go(to);
            game.send("frames 2");
            moved = true;
            ++moves;
            break;
        }
        ASSERT_TRUE(moved) << "no gem could move, yet the game went on";
        state = game.send("board");
    }
    EXPECT_EQ(state["gameOver"], 1) << "the game should have ended after " << moves << " moves";
    EXPECT_NE(state["menu"]["endGame"], nullptr);
    nlohmann::json stats = game.send("stats")["stats"]["0"];
    EXPECT_EQ(stats["gamesStarted"], 1);
    EXPECT_EQ(stats["gamesFinished"], 1);
    EXPECT_EQ(stats["moves"], moves + 1) << "every move by key, and the guided one";
    EXPECT_EQ(stats["lastScores"], nlohmann::json::array({state["score"]}));
    game.close();
}

}  // namespace
