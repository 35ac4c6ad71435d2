#pragma once
// What a call of the rules model did, as a list of events in the order it
// happened. The play scene plays them as views, clips, sounds and delays; the
// bot ignores them. Cells are board indices, gems the ids the model gave them.
#include <cstdint>

namespace Zarnel {

struct TurnEvent {
    enum class Kind : uint8_t {
        // A full-size gem appeared on `cell` with colour `type` (new game, tutorial, load).
        GemPlaced,
        // A small gem of colour `type` was prepared on `cell` for the next turn.
        Prepared,
        // The previous move became final: its removed gem `gem` can no longer come back.
        Discarded,
        // The moving gem `gem` arrived: its code went from `cell` to `to`.
        Moved,
        // The gem of a move left the board while it travelled; the reservation
        // of `to` was freed and the turn ends without anything else.
        MoveCancelled,
        // A line removed gem `gem` from `cell`; `ring` is its distance to the
        // line's given cell `to` (0 for that cell itself).
        Removed,
        // The score went from `oldScore` to `newScore`; `undoBonus` when a
        // multiple of 100 was passed, `leaderboardMarker` for a multiple of 250.
        // After a removal, `lines` runs were taken, the longest `longestLine`
        // gems long (both 0 after an undo).
        ScoreChanged,
        // 1000 points in mode `type - 1` unlock mode `type` (sent on every
        // line from then on; the store tells whether it is news).
        Unlocked,
        // Small gem `gem` grew. It was on `cell`; it now stands on `to` (the
        // same cell, or a random free one when the moved gem took its cell).
        // `to` is -1 when no cell was left: it stays visible off the board.
        Grown,
        // No cell is left for the next turn's small gems.
        GameOver,
        // An undo started: nothing is undoable any more.
        UndoStarted,
        // Undo: the small gem `gem` prepared after the move on `cell` goes.
        SmallTakenBack,
        // Undo: gem `gem` removed by a line comes back on `cell`.
        Restored,
        // Undo: gem `gem` that grew on `cell` is small again there.
        Shrunk,
        // Undo: the moved gem `gem` goes back from `to` to `cell` along the
        // path the model keeps in undonePath().
        MovedBack,
        // The undo is complete.
        UndoEnded,
    };

    Kind kind;
    int gem = 0;
    int cell = -1;
    int to = -1;
    int type = 0;
    int ring = 0;
    int oldScore = 0;
    int newScore = 0;
    bool undoBonus = false;
    bool leaderboardMarker = false;
    int lines = 0;
    int longestLine = 0;
};

}  // namespace Zarnel
