/*
 * Keeps one text per mode in the preference store, the score and the log with a space between, and
 * gives back the log alone. offer and logOf both find the entry through keyOf and read it through
 * split, so a value split refuses counts as no game and the next offer replaces it.
 */
#include "game/persistence/BestGames.h"

#include <cstdlib>

#include "engine/prefs/PrefStore.h"
#include "game/persistence/GameStatistics.h"

namespace Zarnel {

namespace {
// The score and the log of a kept game, or false for anything else.
bool split(const std::string& value, long& score, std::string& log) {
    const size_t space = value.find(' ');
    if (space == std::string::npos || space == 0) return false;
    char* end = nullptr;
    score = std::strtol(value.c_str(), &end, 10);
    // The number must end exactly at the first space: "120 abc" gives 120 and "abc", "12x abc" is
    // refused.
    if (end != value.c_str() + space || score < 0) return false;
    log = value.substr(space + 1);
    return !log.empty();
}
}  // namespace

std::string BestGames::keyOf(int mode) {
    if (mode == GameStatistics::DAILY) return "bestGame_daily";
    if (mode < 0 || mode >= GameStatistics::MODES) return "";
    return "bestGame_" + std::to_string(mode);
}

void BestGames::offer(engine::PrefStore& prefs, int mode, int score, const std::string& log) {
    const std::string key = keyOf(mode);
    if (key.empty()) return;
    long kept = -1;
    std::string keptLog;
    // On equal scores the kept game stays.
    if (prefs.hasKey(key) && split(prefs.getString(key), kept, keptLog) && kept >= score) return;
    prefs.setString(key, std::to_string(score) + " " + log);
}

std::optional<std::string> BestGames::logOf(const engine::PrefStore& prefs, int mode) {
    const std::string key = keyOf(mode);
    long score = 0;
    std::string log;
    if (key.empty() || !prefs.hasKey(key) || !split(prefs.getString(key), score, log))
        return std::nullopt;
    return log;
}

}  // namespace Zarnel
