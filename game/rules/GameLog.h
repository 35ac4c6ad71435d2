#pragma once
// The log of one game: its mode, its game seed and the player's actions in
// order. A game is a pure function of these: the rules draw every gem from
// the one stream the seed starts, so replaying the actions on the rules alone
// gives the same boards and the same score on every machine. The log is what
// a verifier, a replay and the leaderboard service read.
//
// Its stored form is one compact JSON document with a fixed member order:
//   {"version":1,"mode":M,"seed":S,"actions":[[from,to],"undo",...]}
// followed by "daily":"YYYY-MM-DD" for a daily game and "tutorial":true for
// the guided first game (whose first board is the mode's fixed board, not
// drawn from the seed). "undos":N after the seed gives the undos the game
// began with when that is not the usual three (absent: three). The reader is strict and bounded: at
// most 4 MB and 100,000 actions; members it does not know (a "score", say) are skipped and never
// believed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/GameModel.h"

namespace Zarnel {

struct GameAction {
    int from = -1;
    int to = -1;
    bool undo = false;
    bool operator==(const GameAction&) const = default;
};

struct GameLog {
    int version = 1;
    int mode = 0;
    uint32_t seed = 0;
    int startUndos = 3;  // GAME_START_UNDOS
    std::vector<GameAction> actions;
    std::string daily;      // "" unless a daily game
    bool tutorial = false;  // the guided first game
    bool operator==(const GameLog&) const = default;
};

constexpr size_t GAME_LOG_MAX_BYTES = 4 * 1024 * 1024;
constexpr size_t GAME_LOG_MAX_ACTIONS = 100000;
constexpr int GAME_LOG_VERSION = 1;
// A new game's undos; each bonus star (a multiple of 100 passed) adds one.
constexpr int GAME_START_UNDOS = 3;
// The most undos a log may say its game began with. The play scene deals every game three and
// a game's count is its own from then on (a loaded game keeps the count its log gives it), so
// nothing a player did earlier can bring more into a game; a log claiming more is forged.
constexpr int GAME_MAX_START_UNDOS = GAME_START_UNDOS;

std::string writeGameLog(const GameLog& log);

// The log in `json`, or false with the reason in `error` (and the index of
// the offending action in `action`, -1 when the document itself is wrong).
bool readGameLog(std::string_view json, GameLog& log, std::string& error, int& action);

// Sets `model` to the first board of the log's game: the mode, the stream
// of its seed, the three start gems (or the guided game's fixed board) and
// the next turn's small gems. The play scene starts a game with the same calls.
void startLoggedGame(GameModel& model, const GameLog& log);

// A logged game played back one action at a time on the rules alone.
class GameReplay {
public:
    // With limitUndos an undo needs one of the game's undos left (the log's start count, one
    // more per bonus star); without, only something to undo (a game stored before its count was
    // its own may have used more).
    explicit GameReplay(GameLog log, bool limitUndos = true);

    // Applies the next action; false (with the reason in error()) when the
    // rules refuse it or nothing is left.
    bool step();
    bool finished() const { return next_ >= log_.actions.size(); }
    size_t nextAction() const { return next_; }
    const std::string& error() const { return error_; }

    const GameLog& log() const { return log_; }
    const GameModel& model() const { return model_; }
    int moves() const { return moves_; }
    int undos() const { return undos_; }
    int undosLeft() const { return undosLeft_; }
    bool gameOver() const { return gameOver_; }

private:
    void countEvents();

    GameLog log_;
    GameModel model_;
    size_t next_ = 0;
    int moves_ = 0;
    int undos_ = 0;
    int undosLeft_ = GAME_START_UNDOS;  // the log's startUndos once constructed
    bool gameOver_ = false;
    bool limitUndos_ = true;
    std::string error_;
};

struct Verification {
    bool valid = false;
    std::string error;
    int action = -1;  // index of the first bad action (or -1 for document errors)
    int score = 0;
    int moves = 0;
    int undos = 0;
    bool gameOver = false;
    BoardCodes board{};
};

// Reads and replays a log; never throws.
Verification verifyGameLog(std::string_view json);
// The verifier's one JSON line (without a newline):
//   {"valid":true,"score":N,"moves":K,"undos":U,"gameOver":B,"board":[81 codes]}
//   {"valid":false,"error":"...","action":I}
std::string verificationJson(const Verification& v);

// The daily game's seed for a UTC date: a fixed mixing function of the number
// YYYYMMDD (docs/game-log.md gives it), the same on every machine and offline.
uint32_t dailySeed(int year, int month, int day);
// "YYYY-MM-DD" for a date, and back; false for a text that is not a real date.
std::string dailyName(int year, int month, int day);
bool parseDailyName(std::string_view text, int& year, int& month, int& day);

}  // namespace Zarnel
