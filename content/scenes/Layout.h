#pragma once
// Geometry the layers of the scene content share, in canvas units (the canvas
// is 1500 units wide, its height follows the screen): the board fitting the
// play scene's controller makes, the corner buttons, and the cards' titles,
// styles and Back buttons.
#include <algorithm>

#include "content/scenes/UiKit.h"
#include "engine/scene/Engine.h"

namespace Zarnel::layout {

// On compact (short, wide) screens the controller draws the score band and the board at this
// scale.
inline constexpr float kCompactScale = 0.8f;

// The controller's fitting for the current screen, for sizing what it does not place itself.
struct ScreenFit {
    float gapx = 0, gapy = 0;  // the cell pitch
    float heightScrore = 0;    // the score band's height
    float offY = 0;
    bool compact = false;
    float board = 1;             // the board's scale
    float touch = 0;             // the side of a cell's touch area
    bool controlsBelow = false;  // menu and leaderboard under the board, beside undo
    float topInset = 0;          // the band and the board lie this much lower
    // Landscape: the board on the left, the band and the controls in a column on its right
    // (x of centres from the canvas's middle).
    bool beside = false;
    float boardX = 0, columnX = 0, columnWidth = 0;
    float boardScale() const { return board; }
};
ScreenFit fitScreen();

// The least side of a button a finger presses, in points (see points()).
inline constexpr float kLeastButtonPoints = 48;

// Canvas units for a length in points (CSS pixels on a page): what a finger or an eye needs
// does not grow with the canvas, which is always 1500 units wide.
float points(float length);

// The menu and leaderboard buttons in the top corners; the leaderboard's Back takes the menu
// button's place. Their touch areas reach kCornerHitExtra further.
inline constexpr float kCornerMargin = 40;
inline constexpr float kCornerHitExtra = 60;
inline constexpr float kCornerIconScale = 0.58f;
inline float cornerSize(bool compact) {
    return compact ? 104.0f : 132.0f;
}
inline float cornerY(bool compact) {
    return compact ? -62.0f : -110.0f;
}
// The x of a corner button's centre, -1 for the left corner, 1 for the right.
inline float cornerX(int side, float size) {
    return float(side) * (engine::Engine::current().canvasWidth() / 2 - kCornerMargin - size / 2);
}

// Cards: the title along the top, a small round control in the top right corner, Back at the
// foot.
inline constexpr float kTitleY = -110;
inline constexpr float kTitleHeight = 110;
inline constexpr float kTitleSize = 80;
inline constexpr float kCornerInset = 110;  // the corner control's centre from the top right
// The centre, from a card's top right, of a corner control of `side` meant at (-kCornerInset,
// y): moved inwards as far as a finger's size needs, so that it never sticks out of the card.
inline engine::Vec2 cornerControlAt(float side, float y) {
    const float room = side / 2 + 16;
    return {-std::max(kCornerInset, room), std::min(y, -room)};
}
inline constexpr engine::Vec2 kBackSize{520, 130};
inline constexpr float kBackY = 110;  // Back's centre above the card's foot

inline constexpr ui::CardStyle kMenuCard{"menuCard", 64,  ui::colors::panel, ui::colors::cardBorder,
                                         4,          true};

}  // namespace Zarnel::layout
