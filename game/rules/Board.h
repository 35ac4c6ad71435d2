#pragma once
// The board of the play scene as plain data: the 81 codes of the full-size
// gems (`tableMaxtrix`) and of the next turn's small gems (`tableMaxtrixTmp`),
// the coordinate helpers, the free-cell queries and the game-mode table.
// The rules model owns one Board; path finding and line detection only read it.
#include <array>
#include <string>

#include "game/rules/RandomSource.h"

namespace Zarnel {

constexpr int NUMCOL = 9;
constexpr int NUMROW = 9;
constexpr int TOTALSLOT = NUMCOL * NUMROW;

constexpr int GAME_MODE_0 = 0;
constexpr int GAME_MODE_1 = 1;
constexpr int GAME_MODE_2 = 2;
constexpr int GAME_MODE_3 = 3;

// Cell codes of `tableMaxtrix`: 0 empty, 1..7 a gem of that colour type,
// 100 reserved for a gem that is travelling there.
constexpr int CELL_EMPTY = 0;
constexpr int CELL_RESERVED = 100;
constexpr int GEM_TYPE_MIN = 1;
constexpr int GEM_TYPE_MAX = 7;

inline constexpr bool isGemType(int code) {
    return code >= GEM_TYPE_MIN && code <= GEM_TYPE_MAX;
}

using BoardCodes = std::array<int, TOTALSLOT>;

// Board index = row * 9 + column; row 0 is the top row, column 0 the left edge.
inline constexpr int indexOf(int column, int row) {
    return row * NUMCOL + column;
}
inline constexpr int columnOf(int index) {
    return index % NUMCOL;
}
inline constexpr int rowOf(int index) {
    return index / NUMCOL;
}
inline constexpr bool isOnBoard(int column, int row) {
    return column >= 0 && column < NUMCOL && row >= 0 && row < NUMROW;
}
inline constexpr bool isValidIndex(int index) {
    return index >= 0 && index < TOTALSLOT;
}

// The four neighbours of a cell in the order every search uses:
// left, right, up (row above), down (row below).
struct Step {
    int x;  // column step
    int y;  // row step
};
inline constexpr std::array<Step, 4> directions = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// Board indices that are free in both arrays, in increasing order.
struct FreeCells {
    std::array<int, TOTALSLOT> cells{};
    int count = 0;
};

struct Board {
    BoardCodes tableMaxtrix{};
    BoardCodes tableMaxtrixTmp{};

    // Both arrays back to 81 zeros.
    void clear();

    // No full-size gem and no reservation; a small gem alone does not count.
    bool checkEmpty(int index) const { return tableMaxtrix[index] == CELL_EMPTY; }
    bool checkEmptyOnMaxtrixTemp(int index) const { return tableMaxtrixTmp[index] == 0; }

    // Cells empty in both arrays (no gem, no reservation, no small gem).
    FreeCells freeCells() const;
    // A uniformly drawn free cell, or -1 when none is left. `forPrepare` is
    // accepted and not used, as every caller passes false.
    int getAEmptyIndex(bool forPrepare, RandomSource& random) const;
};

// A new gem's colour type: uniform in 1..gemRandomRange.
int randomGemType(int gemRandomRange, RandomSource& random);

// Game modes 0..3 with 4..7 colour types.
struct GameModeInfo {
    int gemRandomRange;      // colour types in play
    const char* nameTextId;  // "Level_0".."Level_3", looked up in the text table
    const char* shortName;   // "KID", "RELAX", "NORMAL", "HARD"
    const char* unlockKey;   // "Unclock_1".."Unclock_3"; empty for mode 0 (always open)
};
inline constexpr std::array<GameModeInfo, 4> gameModes = {{
    {4, "Level_0", "KID", ""},
    {5, "Level_1", "RELAX", "Unclock_1"},
    {6, "Level_2", "NORMAL", "Unclock_2"},
    {7, "Level_3", "HARD", "Unclock_3"},
}};

inline constexpr bool isGameMode(int mode) {
    return mode >= GAME_MODE_0 && mode <= GAME_MODE_3;
}

// The colour count that initGamdeMode sets: mode + 4 for modes 0..3; any other
// mode leaves `current` unchanged.
int gemRandomRangeForMode(int mode, int current);
// The text id of a mode's display name, or "" for a mode outside 0..3.
std::string nameTextIdOfMode(int mode);
// The short type name; -1 means `curGameMode`. "" outside 0..3.
std::string GetGameType(int i, int curGameMode);

}  // namespace Zarnel
