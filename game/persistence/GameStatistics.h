#pragma once
// The player's history per game mode: games started and finished, scores,
// lines and gems cleared, moves, undos, time played and the last final
// scores. It is one versioned JSON record in the preference store, read,
// changed and written back at the moment something is counted, so the store
// always holds the latest counts and the next flush (the play scene flushes
// after every move) keeps them. A record that cannot be read is refused with
// an error line, kept aside under a key of its own and replaced by empty
// counts, so nothing the player had is overwritten.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/TurnEvent.h"

namespace engine {
class PrefStore;
}

namespace Zarnel {

struct ModeStatistics {
    // How many final scores are kept, oldest first.
    static constexpr size_t LAST_SCORES = 50;

    int gamesStarted = 0;
    int gamesFinished = 0;
    int totalScore = 0;  // of the finished games
    int bestScore = 0;   // the best final score
    int linesCleared = 0;
    int gemsCleared = 0;
    int longestLine = 0;
    int moves = 0;
    int undos = 0;
    int secondsPlayed = 0;
    std::vector<int> lastScores;

    // The average final score, 0 before the first finished game.
    int averageScore() const;
    // What one completed move did (the rules model's events of it), and the
    // score once all of it was played: moves, gems and lines, and the end of
    // the game with its final score.
    void countTurn(const std::vector<TurnEvent>& events, int scoreAfter);
    void finishGame(int finalScore);
    bool operator==(const ModeStatistics&) const = default;
};

class GameStatistics {
public:
    static constexpr const char* KEY = "stats";
    static constexpr const char* KEY_DAMAGED = "stats_damaged";
    static constexpr int VERSION = 1;
    static constexpr int MODES = 4;
    // The daily games are counted apart from the modes, under this number (and "daily").
    static constexpr int DAILY = MODES;

    std::array<ModeStatistics, MODES> modes;
    ModeStatistics daily;

    std::string toJson() const;
    // The record in `text`, or nothing (and why) when it is not a record of
    // this version with every member a count of the right kind.
    static std::optional<GameStatistics> parse(const std::string& text, std::string* why = nullptr);

    // The stored record; empty counts when none is stored. A damaged record is
    // refused: logged, kept under KEY_DAMAGED (or KEY_DAMAGED_2, _3, ... when
    // that is taken), replaced by empty counts and flushed.
    static GameStatistics load(engine::PrefStore& prefs);
    // Writes the record under KEY; the caller flushes.
    void store(engine::PrefStore& prefs) const;

    // Load, change the counts of one mode (0..3, or DAILY; any other mode
    // changes nothing), store. The caller flushes.
    static void update(engine::PrefStore& prefs, int mode,
                       const std::function<void(ModeStatistics&)>& change);
    // Empties the counts of one mode, stores and flushes.
    static void reset(engine::PrefStore& prefs, int mode);
};

}  // namespace Zarnel
