#pragma once
// Where the score band and the 9 x 9 cells lie on the canvas for one shape of
// screen. The play scene fits one to the screen when it is created
// (doResolutionMagic) and keeps it; the cell and gem templates get it to size
// themselves, and every place of a cell comes from getPostionByIndex. All
// positions are anchored positions in canvas units, relative to the board
// containers' anchors; row 0 is the top row.
#include <string>

#include "engine/util/Math.h"

namespace engine {
class Engine;
}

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
    // What the phone shapes need on top of the class (fitToScreen):
    float boardScale = 1;        // the scale the board and its gems are drawn at
    float touch = 170;           // the side of a cell's and a gem's touch area, at least the pitch
    bool controlsBelow = false;  // menu and leaderboard lie under the board with undo
    float topInset = 0;          // the band and the board lie this much lower, nearer the thumb
    // Landscape: the board stands on the left, as tall as the screen, and the band and the
    // controls used in play share a column on its right (x of centres from the canvas's middle).
    bool beside = false;
    float boardX = 0;       // the board's centre
    float columnX = 0;      // the column's centre
    float columnWidth = 0;  // the column's width

    // The fitting for a screen of this aspect ratio (width / height). The
    // classes are told apart in double precision, the taller cells of narrow
    // screens in single precision.
    static BoardLayout fitToAspect(double aspect);

    // The class of the aspect ratio, made for fingers: on the upright classes the cells are
    // square and the controls used in play move under the board, within the thumb's reach; on
    // the wide classes the board is drawn as large as the canvas's height leaves room for; and a
    // touch area is never under kLeastTouch points (unitsPerPoint: canvas units per point).
    static constexpr float kLeastTouch = 44;
    static constexpr float kControlsRoom = 300;  // canvas height kept under the wide classes' board
    // On tall upright screens the band and the board move down by kInsetShare of the height the
    // controls' row under them does not need (kControlsRow).
    static constexpr float kControlsRow = 500;
    static constexpr float kInsetShare = 0.4f;
    // Screens at least as wide as tall (kBesideAspect) get the landscape arrangement: the board
    // kBesideMargin from the canvas's edges, and at least kLeastColumn of width for the column.
    static constexpr double kBesideAspect = 1.0;
    static constexpr float kBesideMargin = 30;
    static constexpr float kLeastColumn = 380;
    static BoardLayout fitToScreen(double aspect, float canvasHeight, float unitsPerPoint);
    // The same for the engine's screen and its platform's pixels per point.
    static BoardLayout fitToScreen(const engine::Engine& engine);

    engine::Vec2 getPostionByIndex(int index) const;
};

}  // namespace Zarnel
