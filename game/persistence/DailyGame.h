#pragma once
// The daily game: one normal game a day, the same for every player on that
// UTC date, its seed a fixed function of the date (dailySeed). The last daily
// game finished is kept under "dailyDone" as "YYYY-MM-DD SCORE", so the mode
// chooser can show today's as done, with its score.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class PrefStore;
}

namespace Zarnel {

struct DailyGame {
    static constexpr const char* KEY_DONE = "dailyDone";

    std::string date;  // "YYYY-MM-DD", UTC
    uint32_t seed = 0;

    // Today's game, from the UTC clock.
    static DailyGame today();
    // The score of the daily game of `date` once it was finished, else nothing.
    static std::optional<int> doneScore(const engine::PrefStore& prefs, const std::string& date);
    // Remembers the finished daily game of `date`; the caller flushes.
    static void recordDone(engine::PrefStore& prefs, const std::string& date, int score);
};

}  // namespace Zarnel
