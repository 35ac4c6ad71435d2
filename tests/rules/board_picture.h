#pragma once
// Boards drawn as nine lines of nine characters, row 0 first:
//   '.' empty   '1'..'7' a gem of that colour   'x' a gem of colour 7
//   'r' reserved for a travelling gem (100)     's' a small gem of colour 1 on an empty cell
//   'S' the picked gem (colour 7)   'A'..'Z' other than S: named empty cells (cellNamed)
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/rules/Board.h"

namespace Zarnel::testing {

inline Board boardFromPicture(std::string_view picture) {
    Board board;
    int cell = 0;
    for (const char c : picture) {
        if (c == '\n' || c == ' ') continue;
        if (cell >= TOTALSLOT) throw std::invalid_argument("picture has more than 81 cells");
        if (c >= '1' && c <= '7') {
            board.tableMaxtrix[cell] = c - '0';
        } else if (c == 'x' || c == 'S') {
            board.tableMaxtrix[cell] = 7;
        } else if (c == 'r') {
            board.tableMaxtrix[cell] = CELL_RESERVED;
        } else if (c == 's') {
            board.tableMaxtrixTmp[cell] = 1;
        } else if (c != '.' && !(c >= 'A' && c <= 'Z')) {
            throw std::invalid_argument(std::string("unknown picture cell '") + c + "'");
        }
        ++cell;
    }
    if (cell != TOTALSLOT) throw std::invalid_argument("picture has fewer than 81 cells");
    return board;
}

// The board index of the one cell drawn with this letter.
inline int cellNamed(std::string_view picture, char name) {
    int cell = 0;
    for (const char c : picture) {
        if (c == '\n' || c == ' ') continue;
        if (c == name) return cell;
        ++cell;
    }
    throw std::invalid_argument(std::string("no cell named '") + name + "'");
}

}  // namespace Zarnel::testing
