/*
 * Answers the runner's commands that look into or act on the game, and hands back one JSON object
 * for each. runGameCommand tests the command word branch by branch: a branch that matches fills
 * out and returns Done, or fills error and returns Failed, and a word that matches none gives
 * NotMine. Branches that need no board come first; the rest share one block that first requires a
 * running PlayScene. State lives in the game's own singletons and preferences, so nothing is kept
 * here between calls. Frames and taps go through the RunnerDriver, so a command that must see its
 * effect steps a frame before it builds its reply.
 */
#include "app/GameCommands.h"

#include "app/ReplayFile.h"

#include "game/online/LeaderboardState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/art/Art.h"
#include "engine/scene/Engine.h"
#include "engine/util/Words.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/BoardCursor.h"
#include "game/core/PlayScene.h"
#include "game/core/ReplayControl.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ResourceManager.h"
#include "game/menus/MenuControl.h"
#include "game/menus/MenuState.h"
#include "game/menus/UI_Settings.h"
#include "game/online/AnalyticsEvents.h"
#include "game/online/OnlineService.h"
#include "game/persistence/DailyGame.h"
#include "game/persistence/GameStatistics.h"
#include "game/shell/GameSettings.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// Takes a mode by name in any letter case or by its digit; the position in the table is the mode
// number, so "Hard" and "3" both give 3. The match is on the whole string, so "03" or an empty
// string is refused, and mode is then left as it was. s is a copy, which lets it be lowered in
// place.
bool parseMode(std::string s, int& mode) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const names[] = {"kid", "relax", "normal", "hard"};
    for (int i = 0; i < 4; ++i)
        if (s == names[i] || s == std::to_string(i)) {
            mode = i;
            return true;
        }
    return false;
}

// A label that is a null pointer reads as an empty string, so boardJson can list each label
// without testing it.
std::string shown(const engine::Text* t) {
    return t ? t->text() : std::string();
}

// A missing cursor and a negative cell both become JSON null, so a script never has to tell -1
// from a real cell.
json cursorCell() {
    const Zarnel::BoardCursor* cursor = Zarnel::BoardCursor::instance;
    return cursor && cursor->cell() >= 0 ? json(cursor->cell()) : json(nullptr);
}

// Builds the snapshot that both board and replay send back. It only reads the scene, and the key
// order written here is the order in the output, since ordered_json keeps insertion order.
json boardJson(const Zarnel::PlayScene& ps) {
    json codes = json::array(), small = json::array(), smallGems = json::array(),
         gems = json::array();
    for (int c : ps.board.tableMaxtrix) codes.push_back(c);
    for (int c : ps.board.tableMaxtrixTmp) small.push_back(c);
    // Null entries are skipped, so smallGems can be shorter than listGemSmall and a position in it
    // need not match the position in the list.
    for (const auto& g : ps.listGemSmall)
        if (g) smallGems.push_back(g->curIndex);
    // Only the keys of entries that hold a gem are listed; a key whose pointer is null does not
    // appear.
    for (const auto& [index, g] : ps.GemDic)
        if (g) gems.push_back(index);
    // A plain pointer borrowed for this call; with no gem picked it is null and the reply says -1.
    const Zarnel::GemControl* picked = ps.curGemPick.get();
    return {{"board", codes},
            {"small", small},
            {"smallGems", smallGems},
            {"gems", gems},
            {"score", ps.scoreTotal()},
            {"shownScore", ps.shownScore()},
            {"best", ps.scoreBest()},
            {"mode", ps.curGameMode},
            {"colours", ps.gemRandomRange},
            {"undoCount", ps.undoCount()},
            {"undoInteractable", ps.btnUndo && ps.btnUndo->interactable()},
            {"picked", picked ? picked->curIndex : -1},
            {"moving", ps.movingCount()},
            {"handWaits", ps.handWaits()},
            {"gameOver", ps.endGameCount},
            {"settings",
             {{"colourBlind", Zarnel::GameSettings::colourBlind()},
              {"reachable", Zarnel::GameSettings::reachable()},
              {"moveSpeed", Zarnel::GameSettings::speedName(Zarnel::GameSettings::moveSpeed())},
              {"reduceMotion", Zarnel::GameSettings::reduceMotion()}}},
            {"theme",
             {{"chosen", Zarnel::GameSettings::themeName(Zarnel::GameSettings::theme())},
              {"drawn", Zarnel::art::dayTheme() ? "day" : "night"}}},
            {"reachable", ps.reachableShown()},
            {"cursor", cursorCell()},
            {"texts",
             {{"txtScore", shown(ps.txtScore)},
              {"txtScoreBest", shown(ps.txtScoreBest)},
              {"txtGameMode", shown(ps.txtGameMode)},
              {"txt_undo", shown(ps.txt_undo)}}}};
}

// replay FILE: the log in FILE played back on the board to its end, then the board.
// watch LOG: the viewer starts on the log given on the line, paced by the viewer.
CommandResult replayCommand(Zarnel::PlayScene& ps, const std::string& cmd, const std::string& rest,
                            json& out, std::string& error, const RunnerDriver& driver) {
    Zarnel::GameLog log;
    std::string why;
    // Only readGameLog is given action to fill. For replay it stays -1, and the error text then
    // leaves out the action number.
    int action = -1;
    const bool read =
        cmd == "replay" ? readLogFile(rest, log, why) : Zarnel::readGameLog(rest, log, why, action);
    if (!read) {
        error = cmd + ": " + why + (action >= 0 ? " (action " + std::to_string(action) + ")" : "");
        return CommandResult::Failed;
    }
    // A log that parsed can still be turned down here, which is reported apart from a reading
    // error.
    if (!startReplay(log)) {
        error = cmd + ": the log cannot be replayed";
        return CommandResult::Failed;
    }
    // One frame runs after the start, before the viewer is looked up or the replay's progress is
    // read.
    driver.step(1);
    // watch ends here with just the number of actions in the log; the playback then goes on in
    // later frames.
    if (cmd == "watch") {
        out = {{"watch", log.actions.size()}};
        return CommandResult::Done;
    }
    // The runner paces it itself: each action once the board is at rest, at the travel speed.
    if (Zarnel::ReplayControl* viewer = Zarnel::ReplayControl::instance) viewer->setPaused(true);
    // 60 * 60 * 60 is 216000 frames, an hour at 60 frames a second. It bounds the loop, so a
    // replay that never comes to rest cannot hold the runner for good.
    constexpr int kMaxFrames = 60 * 60 * 60;
    int frames = 0;
    // Goes on while actions are left or the last one is still being carried out, so that the board
    // sent back is at rest and not in mid-move.
    while (frames < kMaxFrames && (ps.replayNext() < ps.replayLength() || ps.replayBusy())) {
        // The order of the tests matters: replayStep is called only when nothing is moving and an
        // action is left, so a false result means the rules refused that action. While the board
        // is busy the loop just steps frames.
        if (!ps.replayBusy() && ps.replayNext() < ps.replayLength() && !ps.replayStep()) {
            error = "replay: the rules refuse action " + std::to_string(ps.replayNext());
            return CommandResult::Failed;
        }
        driver.step(1);
        ++frames;
    }
    out = {{"replay", rest}, {"actions", ps.replayNext()}};
    // Adds the board's keys after replay and actions. boardJson uses neither of those names, so
    // update overwrites nothing.
    out.update(boardJson(ps));
    return CommandResult::Done;
}

}  // namespace

CommandResult runGameCommand(const std::string& cmd, const std::string& rest,
                             nlohmann::ordered_json& out, std::string& error,
                             const RunnerDriver& driver) {
    if (cmd == "text") {
        if (!Zarnel::ResourceManager::instance) {
            error = "text: no text table is loaded in this scene";
            return CommandResult::Failed;
        }
        out = {{"id", rest}, {"text", Zarnel::ResourceManager::getText(rest)}};
        return CommandResult::Done;
    }
    if (cmd == "set-lang") {
        if (rest.empty()) {
            error = "set-lang: needs NAME";
            return CommandResult::Failed;
        }
        // The reply reads the current language back from Languages after the change instead of
        // echoing the argument.
        Zarnel::Languages::setLang(rest);
        out = {{"lang", Zarnel::Languages::s_currentLang}};
        return CommandResult::Done;
    }
    if (cmd == "setting") {
        engine::Words args(rest);
        std::string name, value;
        // Exactly two words are accepted: "moveSpeed fast" passes, while a missing value or a
        // third word is refused before any setting is touched.
        if (!args.read(name, value) || args.more()) {
            error = "setting: needs NAME VALUE";
            return CommandResult::Failed;
        }
        // As the settings panel's option button does, when the panel is in the scene.
        Zarnel::UI_Settings* panel = Zarnel::UI_Settings::instance;
        // With a panel in the scene the choice goes through that instance; without one the static
        // apply is used. Both report an unknown name or value as false.
        const bool done =
            panel ? panel->choose(name, value) : Zarnel::UI_Settings::apply(name, value);
        if (!done) {
            error = "setting: unknown setting or value: " + rest +
                    " (colourBlind, reachable, reduceMotion or sound with on or off; moveSpeed "
                    "with normal, fast or instant; theme with auto, day or night)";
            return CommandResult::Failed;
        }
        driver.step(1);
        // The value is read back after the frame. The result of valueOf is dereferenced without a
        // test, which relies on it knowing each name that choose or apply has just accepted.
        out = {{"setting", name}, {"value", *Zarnel::UI_Settings::valueOf(name)}};
        return CommandResult::Done;
    }
    if (cmd == "outbox") {
        out = {{"outbox", Zarnel::OnlineService::outboxSize()}};
        return CommandResult::Done;
    }
    if (cmd == "leaderboard") {
        out = {{"leaderboard", Zarnel::leaderboardShown()}};
        return CommandResult::Done;
    }
    if (cmd == "stats") {
        // Loaded from the preference store on each call, so the figures are those stored at that
        // moment.
        const Zarnel::GameStatistics stats =
            Zarnel::GameStatistics::load(engine::Engine::current().prefs());
        json modes = json::object();
        // The loop includes DAILY itself. Lower numbers index the modes array and become the keys
        // "0", "1" and so on, while DAILY takes the separate daily record and must not be used as
        // an index into modes.
        for (int i = 0; i <= Zarnel::GameStatistics::DAILY; ++i) {
            const bool daily = i == Zarnel::GameStatistics::DAILY;
            const Zarnel::ModeStatistics& m = daily ? stats.daily : stats.modes[size_t(i)];
            modes[daily ? "daily" : std::to_string(i)] = {{"gamesStarted", m.gamesStarted},
                                                          {"gamesFinished", m.gamesFinished},
                                                          {"totalScore", m.totalScore},
                                                          {"bestScore", m.bestScore},
                                                          {"linesCleared", m.linesCleared},
                                                          {"gemsCleared", m.gemsCleared},
                                                          {"longestLine", m.longestLine},
                                                          {"moves", m.moves},
                                                          {"undos", m.undos},
                                                          {"secondsPlayed", m.secondsPlayed},
                                                          {"lastScores", m.lastScores}};
        }
        out = {{"stats", modes}};
        return CommandResult::Done;
    }
    // Each command handled inside this block must be named here. Those without a branch of their
    // own reach the cell code at the end, where anything but cell is carried out as a tap, so a
    // new name needs its branch before that point.
    if (cmd == "new-game" || cmd == "tap-cell" || cmd == "cell" || cmd == "board" ||
        cmd == "gamelog" || cmd == "replay" || cmd == "watch") {
        Zarnel::PlayScene* ps = Zarnel::PlayScene::instance;
        if (!ps) {
            error = cmd + ": the play scene is not running";
            return CommandResult::Failed;
        }
        if (cmd == "replay" || cmd == "watch")
            return replayCommand(*ps, cmd, rest, out, error, driver);
        if (cmd == "gamelog") {
            // The log is written as text and parsed again, so that it nests in the reply as JSON
            // instead of appearing as one quoted string. Without a log the value is null.
            out = {{"gamelog", ps->hasGameLog() ? json::parse(Zarnel::writeGameLog(ps->gameLog()))
                                                : json(nullptr)}};
            return CommandResult::Done;
        }
        if (cmd == "board") {
            // The keys added below are for board only; replay sends the plain snapshot.
            out = boardJson(*ps);
            out["leaderboard"] = Zarnel::leaderboardState();
            out["fps"] = Zarnel::fpsState();
            out["menu"] = Zarnel::menuState();
            out["frameRate"] = engine::Engine::current().clock().targetFrameRate;
            return CommandResult::Done;
        }
        // Tested ahead of the general new-game branch, because parseMode does not know "daily" and
        // would refuse it.
        if (cmd == "new-game" && rest == "daily") {
            // As the chooser's daily entry does: today's game by the UTC clock (or --now), and
            // only until it is finished.
            const Zarnel::DailyGame today = Zarnel::DailyGame::today();
            // A stored score for today's date means the game is finished, and the command fails
            // with that score in its message.
            if (const auto done = Zarnel::DailyGame::doneScore(engine::prefs(), today.date)) {
                error = "new-game: today's daily game (" + today.date +
                        ") is done: " + std::to_string(*done);
                return CommandResult::Failed;
            }
            if (Zarnel::MenuControl* menu = Zarnel::MenuControl::instance)
                menu->callback_newGame_Daily(true);
            else
                ps->newDailyGame();
            // The frame runs before the mode and date are read from the scene for the reply.
            driver.step(1);
            out = {{"newGame", ps->curGameMode},
                   {"mode", Zarnel::AnalyticsEvents::modeName(ps->curGameMode)},
                   {"daily", ps->dailyDate()}};
            return CommandResult::Done;
        }
        if (cmd == "new-game") {
            int mode = 0;
            if (!parseMode(rest, mode)) {
                error = "new-game: needs MODE (0..3, kid, relax, normal, hard or daily)";
                return CommandResult::Failed;
            }
            // As the mode chooser does: set the mode, begin, close the menu layer, report the new
            // game.
            if (Zarnel::MenuControl* menu = Zarnel::MenuControl::instance) {
                // parseMode has already limited mode to 0..3, so default stands for 3, hard.
                switch (mode) {
                    case 0:
                        menu->callback_newGame_ForKid(true);
                        break;
                    case 1:
                        menu->callback_newGame_Relax(true);
                        break;
                    case 2:
                        menu->callback_newGame_Normal(true);
                        break;
                    default:
                        menu->callback_newGame_Hard(true);
                        break;
                }
            } else {
                // newGame takes no argument, so the mode has to be in the scene before the call.
                ps->curGameMode = mode;
                ps->newGame();
                Zarnel::AnalyticsEvents::NewGame(Zarnel::AnalyticsEvents::modeName(mode));
            }
            driver.step(1);
            out = {{"newGame", mode}, {"mode", Zarnel::AnalyticsEvents::modeName(mode)}};
            return CommandResult::Done;
        }
        int index = -1;
        engine::Words args(rest);
        // A missing or unreadable number, a negative one and TOTALSLOT itself are all refused, so
        // getSlotByIndex sees only valid indices.
        if (!args.next(index) || index < 0 || index >= Zarnel::TOTALSLOT) {
            error = cmd + ": needs I in 0..80";
            return CommandResult::Failed;
        }
        Zarnel::SlotControl* slot = ps->getSlotByIndex(index);
        if (!slot) {
            error = cmd + ": the board has no cells yet";
            return CommandResult::Failed;
        }
        auto& eng = engine::Engine::current();
        // The slot's position is in canvas units, while driver.tap expects screen pixels.
        engine::Vec2 s = eng.canvasToScreen(slot->transform().position());
        // Two plain numbers make a JSON array, not an object. They are rounded to a tenth for the
        // reply: 123.456 becomes 1234.56, then 1235, then 123.5.
        json at = {std::round(s.x * 10) / 10, std::round(s.y * 10) / 10};
        if (cmd == "cell") {
            out = {{"cell", index}, {"at", at}};
            return CommandResult::Done;
        }
        // The tap uses the unrounded position; only the reply carries the rounded one.
        driver.tap(s.x, s.y);
        out = {{"tapCell", index}, {"at", at}};
        return CommandResult::Done;
    }
    return CommandResult::NotMine;
}

}  // namespace app
