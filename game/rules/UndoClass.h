#pragma once
// The record of the last completed move, kept for the one-step undo: the gem
// that moved, from where to where along which cells, the small gems that grew
// after it, the gems its lines removed, and the score before it. Gems are
// named by the id the rules model gave them, with the cell and colour they had.
#include <functional>
#include <vector>

namespace Zarnel {

struct UndoGem {
    int gem = 0;   // id of the gem
    int cell = 0;  // board index it stood on
    int type = 0;  // its colour
    bool operator==(const UndoGem&) const = default;
};

struct UndoClass {
    // An undo is possible: set at the end of every move, cleared when an undo
    // starts. reset() leaves it alone.
    bool undoable = false;
    // The small gems that grew to full size after the last move, where they grew.
    std::vector<UndoGem> listJustGrow;
    // The gems removed by lines during the last move (the move's own line or
    // the growth's); their views are only hidden, so that an undo can bring them back.
    std::vector<UndoGem> listJustAnHang;
    // Board indices passed, without the start, ending at the destination.
    std::vector<int> pathMove;
    // The id and colour of the gem that was moved (0: none).
    int LastGemMove = 0;
    int LastGemType = 0;
    int indexFrom = 0;
    int indexTo = 0;
    // The moved gem itself completed a line, so nothing grew after the move.
    bool isAnHangWhenMove = false;
    // The score before the move.
    int scoreTotal = 0;

    // Empties the record of one move. With prepareForNextMove the removed gems
    // are handed to `discard` first: the previous move is final and their
    // views can go. Without it (the end of an undo, whose gems are back on the
    // board) nothing is discarded. undoable, indexFrom and indexTo keep their values.
    void reset(bool prepareForNextMove, const std::function<void(const UndoGem&)>& discard = {}) {
        listJustGrow.clear();
        if (prepareForNextMove && discard)
            for (const UndoGem& gem : listJustAnHang) discard(gem);
        listJustAnHang.clear();
        LastGemMove = 0;
        LastGemType = 0;
        pathMove.clear();
        scoreTotal = 0;
        isAnHangWhenMove = false;
    }
};

}  // namespace Zarnel
