#pragma once
// Lines of five or more gems of one colour through a cell, and the pure side
// of removing them: which cells go, in which order and ring, after which
// delay, and for how many points. PlayScene applies the result to the gem
// views (animations, sounds, score), so the rules here never touch a view.
#include <string>
#include <vector>

#include "game/rules/Board.h"

namespace Zarnel {

// Runs shorter than this score nothing.
constexpr int MIN_RUN = 5;
// Seconds between two rings of disappearing gems around the given cell.
constexpr float RING_DELAY = 0.1f;

// Scans the row, the column, the main diagonal (upper left to lower right)
// and the anti-diagonal (lower left to upper right) through `index`, each from
// one end to the other, and appends every run of five or more to `list` in
// scan order. True when `list` holds five or more entries. `list` is emptied
// first; the given cell appears once for each line in which it has a run, and
// a run counts even when it misses the given cell. Small gems are not in
// `tableMaxtrix` and never form or extend a run; a reserved cell (100)
// interrupts a run and never forms one of its own.
bool checkAnHang(const Board& board, int index, std::vector<int>& list);
// The same, and the length of each run appended to `list`, in the same order.
bool checkAnHang(const Board& board, int index, std::vector<int>& list,
                 std::vector<int>& runLengths);

// Points of the k-th gem (from 0) removed by one call: 1 for the first five,
// then 2, 3, ...
inline constexpr int gemPoints(int k) {
    return 1 + (k > 4 ? k - 4 : 0);
}
// Points of n gems removed by one call: 5 -> 5, 6 -> 7, 9 -> 19.
int pointsForGems(int n);

// Ring of a cell around the centre: the larger of the column and row distances.
int ringOf(int index, int centre);

struct AnHangGem {
    int index;    // board index of the removed gem
    int ring;     // ring around the given cell, 0 for the given cell itself
    float delay;  // delayDestroy's wait: RING_DELAY * ring seconds
};

// The removal of one checkAnHang call, in the order the gems are taken off
// the board (the order of the found list, a repeated index only once).
struct AnHangResult {
    std::vector<int> list;        // the found list as checkAnHang gives it, repeats included
    std::vector<AnHangGem> gems;  // distinct cells in removal order
    int points = 0;               // points of all gems, assuming each cell holds a gem view
    bool removesCentre = false;   // the given cell's gem is removed: anchor and colour burst there
};

// Fills `result` for the cell; false (and an empty result) when no run was found.
// The board is not changed: clear each cell of `result.gems` when removing.
bool planAnHang(const Board& board, int index, AnHangResult& result);
// Sets the code of every removed cell to 0.
void clearAnHang(Board& board, const AnHangResult& result);

// The rewards when the score goes from oldScore to newScore by one removal.
struct ScoreSteps {
    bool releaseUndoBonus = false;       // a multiple of 100 was passed: one star, however many
    bool showLeaderboardMarker = false;  // a multiple of 250 was passed
};
ScoreSteps scoreSteps(int oldScore, int newScore);

// The preference key that reaching this score unlocks ("Unclock_1".."Unclock_3"),
// or "" when nothing can be unlocked: below 1000 points, or in mode 3. The caller
// opens the dialog only when the key still reads 0.
std::string unlockKeyFor(int scoreTotal, int curGameMode);
constexpr int UNLOCK_SCORE = 1000;

}  // namespace Zarnel
