#pragma once
// The leaderboard source of this device: every finished game is recorded
// with the player's name, its mode, its score and the day it ended, in the
// preference store under "localLeaderboard" (a JSON array). Nothing goes over
// the network. A page is the best games of one mode, best first, ranked from
// 1, in the entry shape of a hosted leaderboard; "Level" is the mode number
// and "Date" the day ("yyyy/MM/dd") when known. Games finished before the
// player chose a name take that name once it is chosen.
#include <string>
#include <vector>

#include "game/online/LeaderboardEntry.h"
#include "game/rules/Board.h"

namespace engine {
class PrefStore;
}

namespace Zarnel {

class LocalLeaderboard {
public:
    static constexpr const char* KEY_LOCAL_BOARD = "localLeaderboard";
    // Rows shown on one page.
    static constexpr int ROWS_PER_PAGE = 20;
    // Games kept per mode; worse ones are dropped as better ones come in.
    static constexpr int KEEP_PER_MODE = 100;

    struct Game {
        std::string name;
        int mode = 0;
        int score = 0;
        std::string date;  // "yyyy/MM/dd"; empty for games recorded without one
    };

    static constexpr const char* KEY_LAST_GAME = "localLeaderboardLast";

    // Records a finished game under the profile's player name (empty while
    // none was chosen) and flushes the store, so that a crash keeps it. The
    // final board tells one game from another: a finished game that is
    // resumed and ends again at the next start is not recorded twice.
    static void RecordFinishedGame(int mode, int score, const BoardCodes& finalBoard);
    static void Record(engine::PrefStore& prefs, const Game& game);
    // Gives every game recorded without a name the player's chosen name, and flushes.
    static void NameUnnamedGames(engine::PrefStore& prefs, const std::string& name);

    struct Page {
        LeaderboardPage entries;
        int mainPlayerIndex = -1;  // the best row named like the player, -1 when none
    };
    // Games still without a name (the player has not chosen one) show as the player's.
    static Page GetPage(const engine::PrefStore& prefs, int mode, const std::string& playerName);

    // Every recorded game, in the order recorded. Stored text that is no list
    // reads as none; a game without a name, a mode 0..3 and a score 0..INT_MAX
    // is left out. Either is logged (one line) and reported in `damaged`.
    static std::vector<Game> load(const engine::PrefStore& prefs, bool* damaged = nullptr);
};

}  // namespace Zarnel
