/*
 * Passes the current screen's width-to-height ratio to BoardLayout and returns its fitting in the
 * shared form.
 */
#include "content/scenes/Layout.h"

#include "engine/scene/Engine.h"
#include "game/core/BoardLayout.h"

namespace Zarnel::layout {

ScreenFit fitScreen() {
    const auto& eng = engine::Engine::current();
    const double aspect = double(eng.screenWidth()) / double(eng.screenHeight());
    const BoardLayout board = BoardLayout::fitToAspect(aspect);
    // Filled by position, so the order must follow ScreenFit's fields.
    return {board.GAPX, board.GAPY, board.HeightScrore, board.offsetY, board.scaleTop};
}

}  // namespace Zarnel::layout
