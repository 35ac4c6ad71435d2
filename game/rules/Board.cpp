/*
 * Finds free cells, draws random cells and gem types, and looks up mode data with a fallback for
 * an index that is no mode.
 */
#include "game/rules/Board.h"

namespace Zarnel {

void Board::clear() {
    tableMaxtrix.fill(0);
    tableMaxtrixTmp.fill(0);
}

FreeCells Board::freeCells() const {
    FreeCells free;
    for (int i = 0; i < TOTALSLOT; ++i) {
        // A cell is free only when both tables leave it clear.
        if (tableMaxtrix[i] == CELL_EMPTY && tableMaxtrixTmp[i] == 0) free.cells[free.count++] = i;
    }
    return free;
}

int Board::getAEmptyIndex(bool /*forPrepare*/, RandomSource& random) const {
    const FreeCells free = freeCells();
    if (free.count == 0) return -1;
    return free.cells[random.range(0, free.count)];
}

int randomGemType(int gemRandomRange, RandomSource& random) {
    // The upper bound is left out of the draw, so a range of 5 gives types 1 to 5.
    return random.range(1, gemRandomRange + 1);
}

int gemRandomRangeForMode(int mode, int current) {
    return isGameMode(mode) ? gameModes[mode].gemRandomRange : current;
}

std::string nameTextIdOfMode(int mode) {
    return isGameMode(mode) ? gameModes[mode].nameTextId : "";
}

std::string GetGameType(int i, int curGameMode) {
    const int mode = i == -1 ? curGameMode : i;
    return isGameMode(mode) ? gameModes[mode].shortName : "";
}

}  // namespace Zarnel
