#include "game/core/BoardLayout.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "game/rules/Board.h"

namespace Zarnel {

BoardLayout BoardLayout::fitToAspect(double aspect) {
    BoardLayout layout;
    layout.GAPX = 165;
    layout.GAPY = 165;
    const float a = static_cast<float>(aspect);
    // Narrower screens get taller cells; at the threshold this is 165 again.
    if (a < 0.6185259f) layout.GAPY = 102.05678f / a;
    struct Row {
        double min;
        bool strict;
        const char* label;
        float height;
        float off;
        bool scale;
    };
    static const Row rows[] = {
        {0.79, false, "4:5", 120, -90, true},  {0.74, false, "3:4", 120, -90, true},
        {0.66, false, "2:3", 350, -20, false}, {0.6249, false, "10:16", 350, -20, false},
        {0.59, false, "3:5", 350, -20, false}, {0.525, true, "9:16", 350, -20, false},
    };
    static const Row narrowest{0, false, "1:2", 350, -20, false};
    const Row* chosen = &narrowest;
    for (const Row& r : rows) {
        // The rows run from wide to narrow and the first match wins: 0.7 fails 0.79 and 0.74 and
        // becomes "2:3". Exactly 0.525 fails the strict row and stays "1:2".
        if (r.strict ? aspect > r.min : aspect >= r.min) {
            chosen = &r;
            break;
        }
    }
    layout.HeightScrore = chosen->height;
    layout.offsetY = chosen->off;
    layout.scaleTop = chosen->scale;
    layout.screenClass = chosen->label;
    // The nine columns are centred on x = 0.
    layout.begin_x = -4 * layout.GAPX;
    layout.begin_y = -layout.HeightScrore - layout.GAPY / 2;
    return layout;
}

BoardLayout BoardLayout::fitToScreen(double aspect, float canvasHeight, float unitsPerPoint) {
    BoardLayout layout = fitToAspect(aspect);
    if (aspect >= kBesideAspect) {
        // The board as tall as the canvas less its margins, as long as the column keeps its
        // width; no band above it (the column holds the band's boxes and the mode).
        const float width = canvasHeight * float(aspect);
        const float m = kBesideMargin;
        const float side = std::min(canvasHeight - 2 * m, width - kLeastColumn - 3 * m);
        layout.scaleTop = false;
        layout.beside = true;
        layout.screenClass = "landscape";
        layout.HeightScrore = 0;
        layout.offsetY = 0;
        layout.boardScale = side / (float(NUMCOL) * layout.GAPX);
        layout.boardX = -width / 2 + m + side / 2;
        layout.columnWidth = width - side - 3 * m;
        layout.columnX = width / 2 - m - layout.columnWidth / 2;
        // The band's gap (kBoardBelowBand, 100 at the board's scale) is part of the margin.
        layout.topInset = (canvasHeight - side) / 2 - 100 * layout.boardScale;
        layout.begin_x = layout.boardX / layout.boardScale - 4 * layout.GAPX;
        layout.begin_y = -layout.topInset / layout.boardScale - layout.GAPY / 2;
    } else if (!layout.scaleTop) {
        layout.GAPY = layout.GAPX;
        layout.controlsBelow = true;
        const float free = canvasHeight - (layout.HeightScrore + 100 + float(NUMROW) * layout.GAPY);
        layout.topInset = std::max(0.0f, free - kControlsRow) * kInsetShare;
        layout.offsetY -= layout.topInset;
        layout.begin_y = -layout.HeightScrore - layout.GAPY / 2 - layout.topInset;
    } else {
        // The band, the gap under it (100) and the rows, all drawn at the board's scale.
        const float whole = layout.HeightScrore + 100 + float(NUMROW) * layout.GAPY;
        layout.boardScale = std::clamp((canvasHeight - kControlsRoom) / whole, 0.8f, 1.0f);
    }
    // A touch area is measured on screen: the board's scale shrinks it.
    layout.touch = std::max(layout.GAPX, kLeastTouch * unitsPerPoint / layout.boardScale);
    return layout;
}

BoardLayout BoardLayout::fitToScreen(const engine::Engine& eng) {
    // The canvas's own shape: a letterboxed canvas is laid out for what it shows.
    const double aspect = double(eng.canvasWidth()) / double(eng.canvasHeight());
    return fitToScreen(aspect, eng.canvasHeight(),
                       float(eng.platform().pixelsPerPoint() / eng.canvasScale()));
}

engine::Vec2 BoardLayout::getPostionByIndex(int index) const {
    // Index 40 is column 4, row 4; with a pitch of 165 its x is -660 + 660 = 0.
    return {begin_x + GAPX * static_cast<float>(index % NUMCOL),
            begin_y - GAPY * static_cast<float>(index / NUMCOL) - 100};
}

}  // namespace Zarnel
