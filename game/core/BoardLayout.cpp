/*
 * Turns a screen's aspect ratio into the pitches, score band and origin of the board, and a cell
 * index into a position. The lookup reads only what the fitting stored, so it needs a fitted
 * layout.
 */
#include "game/core/BoardLayout.h"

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

engine::Vec2 BoardLayout::getPostionByIndex(int index) const {
    // Index 40 is column 4, row 4; with a pitch of 165 its x is -660 + 660 = 0.
    return {begin_x + GAPX * static_cast<float>(index % NUMCOL),
            begin_y - GAPY * static_cast<float>(index / NUMCOL) - 100};
}

}  // namespace Zarnel
