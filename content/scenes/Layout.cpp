/*
 * Turns the engine's current screen into numbers for content layout: the board's fit, and a
 * point's length in canvas units.
 */
#include "content/scenes/Layout.h"

#include "engine/scene/Engine.h"
#include "game/core/BoardLayout.h"

namespace Zarnel::layout {

ScreenFit fitScreen() {
    const BoardLayout board = BoardLayout::fitToScreen(engine::Engine::current());
    // Filled by position, so the order must stay that of ScreenFit's fields.
    return {board.GAPX,       board.GAPY,    board.HeightScrore,  board.offsetY,  board.scaleTop,
            board.boardScale, board.touch,   board.controlsBelow, board.topInset, board.beside,
            board.boardX,     board.columnX, board.columnWidth};
}

float points(float length) {
    const auto& eng = engine::Engine::current();
    return length * float(eng.platform().pixelsPerPoint() / eng.canvasScale());
}

}  // namespace Zarnel::layout
