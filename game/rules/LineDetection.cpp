#include "game/rules/LineDetection.h"

#include <algorithm>
#include <cstdlib>

namespace Zarnel {
namespace {

// Scans one line of cells, from `start` by `stride` for `length` cells, and
// appends its run of five or more, if any, to `list` and its length to `runs`.
void scanLine(const BoardCodes& codes, int start, int stride, int length, std::vector<int>& list,
              std::vector<int>* runs) {
    std::array<int, NUMCOL> run{};
    int runSize = 0;
    int current = 0;
    for (int n = 0, i = start; n < length; ++n, i += stride) {
        const int code = codes[i];
        if (!isGemType(code)) {
            // An empty or reserved cell ends the run.
            if (runSize >= MIN_RUN) break;
            current = 0;
            runSize = 0;
        } else if (code != current) {
            if (runSize >= MIN_RUN) break;
            runSize = 0;
            current = code;
            run[runSize++] = i;
        } else {
            run[runSize++] = i;
        }
    }
    if (runSize < MIN_RUN) return;
    list.insert(list.end(), run.begin(), run.begin() + runSize);
    if (runs) runs->push_back(runSize);
}

bool scanAll(const Board& board, int index, std::vector<int>& list, std::vector<int>* runs) {
    list.clear();
    if (runs) runs->clear();
    if (!isValidIndex(index)) return false;
    const BoardCodes& codes = board.tableMaxtrix;
    const int row = rowOf(index);
    const int column = columnOf(index);

    scanLine(codes, indexOf(0, row), 1, NUMCOL, list, runs);
    scanLine(codes, indexOf(column, 0), NUMCOL, NUMROW, list, runs);

    // Main diagonal from its upper-left end, one row down and one column right.
    const int m = std::min(row, column);
    const int mainRow = row - m;
    const int mainColumn = column - m;
    const int mainLength = std::min(NUMROW - mainRow, NUMCOL - mainColumn);
    scanLine(codes, indexOf(mainColumn, mainRow), NUMCOL + 1, mainLength, list, runs);

    // Anti-diagonal from its lower-left end, one row up and one column right.
    const int antiRow = std::min(row + column, NUMROW - 1);
    const int antiColumn = row + column - antiRow;
    const int antiLength = std::min(antiRow + 1, NUMCOL - antiColumn);
    scanLine(codes, indexOf(antiColumn, antiRow), 1 - NUMCOL, antiLength, list, runs);

    return static_cast<int>(list.size()) >= MIN_RUN;
}

}  // namespace

bool checkAnHang(const Board& board, int index, std::vector<int>& list) {
    return scanAll(board, index, list, nullptr);
}

bool checkAnHang(const Board& board, int index, std::vector<int>& list,
                 std::vector<int>& runLengths) {
    return scanAll(board, index, list, &runLengths);
}

int pointsForGems(int n) {
    int points = 0;
    for (int k = 0; k < n; ++k) points += gemPoints(k);
    return points;
}

int ringOf(int index, int centre) {
    return std::max(std::abs(columnOf(index) - columnOf(centre)),
                    std::abs(rowOf(index) - rowOf(centre)));
}

bool planAnHang(const Board& board, int index, AnHangResult& result) {
    result.gems.clear();
    result.points = 0;
    result.removesCentre = false;
    if (!checkAnHang(board, index, result.list)) {
        result.list.clear();
        return false;
    }

    // A cell of the list that was already taken has no gem left to remove.
    std::array<bool, TOTALSLOT> taken{};
    for (const int cell : result.list) {
        if (taken[cell]) continue;
        taken[cell] = true;
        const int ring = ringOf(cell, index);
        result.points += gemPoints(static_cast<int>(result.gems.size()));
        result.gems.push_back({cell, ring, RING_DELAY * static_cast<float>(ring)});
        if (ring == 0) result.removesCentre = true;
    }
    return true;
}

void clearAnHang(Board& board, const AnHangResult& result) {
    for (const int cell : result.list) board.tableMaxtrix[cell] = CELL_EMPTY;
}

ScoreSteps scoreSteps(int oldScore, int newScore) {
    ScoreSteps steps;
    steps.releaseUndoBonus = oldScore / 100 < newScore / 100;
    steps.showLeaderboardMarker = oldScore / 250 < newScore / 250;
    return steps;
}

std::string unlockKeyFor(int scoreTotal, int curGameMode) {
    if (scoreTotal < UNLOCK_SCORE || curGameMode < GAME_MODE_0 || curGameMode > GAME_MODE_2)
        return "";
    return gameModes[curGameMode + 1].unlockKey;
}

}  // namespace Zarnel
