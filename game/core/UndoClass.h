#pragma once
// The record of the last completed move, kept for the one-step undo: the gem
// that moved, from where to where along which positions, the small gems that
// grew after it, the gems its lines removed, and the score before it.
//
// The record only holds references to gem views; it never creates or draws
// them. Destroying the views that a move removed is the caller's job, done
// through the hook given to reset(true). The record is written over the gem
// view type so that its rules can be exercised without a scene;
// PlayScene uses UndoClass.
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace Zarnel {

class GemControl;

template <class Gem>
class UndoRecord {
public:
    using GemRef = engine::Ref<Gem>;
    // Destroys one gem view's scene object (the object goes at the end of the frame).
    using DestroyGem = std::function<void(Gem&)>;

    // An undo is possible: set at the end of every move, cleared when an undo
    // starts. reset() leaves it alone.
    bool undoable = false;
    // The small gems that grew to full size after the last move.
    std::vector<GemRef> listJustGrow;
    // The gems removed by lines during the last move (the move's own line or the
    // growth's); only hidden, so that an undo can bring them back.
    std::vector<GemRef> listJustAnHang;
    // Anchored positions of the cells passed, without the start, ending at the destination.
    std::vector<engine::Vec2> pathMove;
    GemRef LastGemMove;
    int indexFrom = 0;
    int indexTo = 0;
    // The moved gem itself completed a line, so nothing grew after the move.
    bool isAnHangWhenMove = false;
    // The score before the move.
    int scoreTotal = 0;

    // Empties the record of one move. With prepareForNextMove the removed gems
    // that still exist are handed to destroyGem first, which makes the previous
    // move final; without it (the end of an undo, whose gems are back on the
    // board) nothing is destroyed. undoable, indexFrom and indexTo keep their values.
    void reset(bool prepareForNextMove, const DestroyGem& destroyGem = {}) {
        listJustGrow.clear();
        if (prepareForNextMove && destroyGem) {
            for (const GemRef& gem : listJustAnHang) {
                if (Gem* alive = gem.get()) destroyGem(*alive);
            }
        }
        listJustAnHang.clear();
        LastGemMove = GemRef{};
        pathMove.clear();
        scoreTotal = 0;
        isAnHangWhenMove = false;
    }
};

using UndoClass = UndoRecord<GemControl>;

}  // namespace Zarnel
