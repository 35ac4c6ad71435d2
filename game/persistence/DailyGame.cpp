/*
 * Derives the day's game from the UTC clock and keeps one date-and-score text that recordDone
 * overwrites and doneScore reads back.
 */
#include "game/persistence/DailyGame.h"

#include <cstdlib>

#include "engine/prefs/PrefStore.h"
#include "engine/util/DateTime.h"
#include "game/rules/GameLog.h"

namespace Zarnel {

DailyGame DailyGame::today() {
    // One clock reading serves both name and seed, so midnight cannot split them.
    const engine::LocalDateTime now = engine::utcNow();
    return {dailyName(now.year, now.month, now.day), dailySeed(now.year, now.month, now.day)};
}

std::optional<int> DailyGame::doneScore(const engine::PrefStore& prefs, const std::string& date) {
    const std::string done = prefs.getString(KEY_DONE, "");
    // The 2 stands for the space and at least one digit after the date.
    if (done.size() < date.size() + 2 || done.compare(0, date.size(), date) != 0 ||
        done[date.size()] != ' ')
        return std::nullopt;
    char* end = nullptr;
    const long score = std::strtol(done.c_str() + date.size() + 1, &end, 10);
    if (!end || *end != '\0' || score < 0 || score > 2147483647L) return std::nullopt;
    return static_cast<int>(score);
}

void DailyGame::recordDone(engine::PrefStore& prefs, const std::string& date, int score) {
    prefs.setString(KEY_DONE, date + " " + std::to_string(score));
}

}  // namespace Zarnel
