#pragma once
// The best finished game of each mode, and of the daily games, kept with its
// log so that it can be watched again: "bestGame_0".."bestGame_3" and
// "bestGame_daily", each "SCORE LOG". A later game replaces it only with a
// higher score.
#include <optional>
#include <string>

namespace engine {
class PrefStore;
}

namespace Zarnel {

struct BestGames {
    // mode 0..3, or GameStatistics::DAILY; "" for any other.
    static std::string keyOf(int mode);
    // Keeps `log` as the mode's best game when `score` beats the kept one; the caller flushes.
    static void offer(engine::PrefStore& prefs, int mode, int score, const std::string& log);
    // The kept best game's log, or nothing.
    static std::optional<std::string> logOf(const engine::PrefStore& prefs, int mode);
};

}  // namespace Zarnel
