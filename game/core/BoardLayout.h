#pragma once
// Where the score band and the 9 x 9 cells lie on the canvas for one shape of
// screen. The play scene fits one to the screen when it is created
// (doResolutionMagic) and keeps it; the cell and gem templates get it to size
// themselves, and every place of a cell comes from getPostionByIndex. All
// positions are anchored positions in canvas units, relative to the board
// containers' anchors; row 0 is the top row.
#include <string>

#include "engine/util/Math.h"

namespace Zarnel {

struct BoardLayout {
    float GAPX = 170;          // column pitch, and the width of a cell
    float GAPY = 170;          // row pitch, and the height of a cell
    float HeightScrore = 200;  // height of the score band above the board
    float offsetY = 0;         // extra vertical offset of the score band
    bool scaleTop = false;     // the wide classes draw the band (and the board) at 80 %
    float begin_x = 0;         // x of the centre of column 0
    float begin_y = 0;         // reference y of row 0; its centre lies 100 units below
    std::string screenClass;   // the class's label, "4:5" ... "1:2"; empty before a fitting

    // The fitting for a screen of this aspect ratio (width / height). The
    // classes are told apart in double precision, the taller cells of narrow
    // screens in single precision.
    static BoardLayout fitToAspect(double aspect);

    engine::Vec2 getPostionByIndex(int index) const;
};

}  // namespace Zarnel
