#pragma once
// Geometry, colours and timings of the play screen, in canvas units and
// seconds. Sizes given as fractions are of the cell pitch or of the element
// named beside them. Values in pairs are for the regular and the compact
// screens.
#include "content/scenes/Layout.h"

namespace Zarnel::scenes::play {

using engine::Color;
using engine::Vec2;

// The board: the controller places the first row this far below the score band.
inline constexpr float kBoardBelowBand = 100;

// A gem's body and a cell's face, of the pitch; their invisible hit areas cover the whole pitch.
inline constexpr float kGemBody = 0.92f;
inline constexpr float kCellFace = 0.93f;
inline constexpr Color kGemPressed{0.86f, 0.86f, 0.9f, 1};
inline constexpr Color kCellDisabled{0.9f, 0.9f, 0.95f, 1};
// The flash of a cell the picked gem cannot reach (fractions of the face).
inline constexpr float kRefusedRadius = 0.22f, kRefusedBorderWidth = 0.06f;
inline constexpr ui::ThemeColour kRefusedFill{{0.95f, 0.25f, 0.30f, 0.35f},
                                              {0.92f, 0.16f, 0.22f, 0.3f}};
inline constexpr ui::ThemeColour kRefusedBorder{{1.0f, 0.45f, 0.45f, 0.95f},
                                                {0.80f, 0.10f, 0.14f, 0.95f}};
inline constexpr float kRefusedFade = 0.5f;
// The glow under the picked gem.
inline constexpr float kGlow = 1.55f;
// The keyboard's cell cursor: a bright rounded frame of the cell's size (fractions of it).
inline constexpr float kCursorRadius = 0.22f;
inline constexpr float kCursorWidth = 0.06f;
inline constexpr ui::ThemeColour kCursorColour{{1.0f, 0.86f, 0.45f, 0.95f},
                                               {0.80f, 0.45f, 0.0f, 1}};
// The keyboard's focus ring round a panel's button.
inline constexpr float kFocusWidth = 8;
inline constexpr float kFocusMargin = 10;
inline constexpr ui::ThemeColour kFocusColour{{1.0f, 0.86f, 0.45f, 0.95f}, {0.80f, 0.45f, 0.0f, 1}};

// The score band's boxes: score on the left, best on the right.
inline constexpr Vec2 kBox{470, 118}, kBoxCompact{400, 90};
inline constexpr float kBoxY = -92, kBoxYCompact = 110;
inline constexpr float kBoxX = 430, kBoxXCompact = 420;
inline constexpr float kBoxRadius = 0.42f;  // of the box's height
// The score's star as it is drawn at night; by day deepened to amber, so it reads on the white box.
inline constexpr ui::ThemeColour kStarTint{Color::white(), {0.80f, 0.50f, 0.10f, 1}};
inline constexpr ui::ThemeColour kBoxFill{{0.10f, 0.12f, 0.28f, 0.92f}, {1.0f, 1.0f, 1.0f, 0.9f}};
inline constexpr ui::ThemeColour kBoxBorder{{0.45f, 0.52f, 0.85f, 0.45f},
                                            {0.45f, 0.52f, 0.74f, 0.7f}};
inline constexpr float kBoxIcon = 0.62f, kBoxIconX = 0.55f;  // of the box's height
inline constexpr float kBoxNumberX = 0.3f, kBoxNumberInset = 1.4f, kBoxFont = 0.52f;
// The mode name between the boxes; on compact screens it shrinks to the gap between them,
// less kModeGapMargin.
inline constexpr float kModeWidth = 760;
inline constexpr float kModeGapMargin = 20;
inline constexpr float kModeFont = 66, kModeFontCompact = 54;

// Landscape: the column beside the board holds the mode name on top, the score and best boxes
// under it, and menu, undo and leaderboard in one row at its foot (kColumnButton at most, and
// never under kLeastButton points).
inline constexpr float kColumnModeH = 120;
inline constexpr float kColumnGap = 24;
inline constexpr float kColumnButton = 170;
inline constexpr float kColumnButtonGap = 60;  // the corner buttons' hit zones meet undo's edge

// The new-record marker on the leaderboard button's corner.
inline constexpr float kMarker = 30;
inline constexpr Vec2 kMarkerPos{-14, -14};
inline constexpr Color kMarkerFill{1.0f, 0.36f, 0.42f, 1};
inline constexpr Color kMarkerBorder{1, 1, 1, 0.9f};

// The undo button, centred under the board: half the free height, within bounds, and never
// under kLeastButton points (the corner buttons neither).
inline constexpr float kLeastButton = layout::kLeastButtonPoints;
inline constexpr float kCornerGrowth = 1.25f;
inline constexpr float kUndoShare = 0.5f, kUndoMostShare = 0.85f;
inline constexpr float kUndoMin = 120, kUndoMax = 170;
inline constexpr float kUndoRadius = 0.34f;  // fractions of the undo button's size
inline constexpr float kUndoIcon = 0.56f;
inline constexpr float kUndoBadge = 0.42f;
inline constexpr float kLeastBadge = 22;        // points: its figure stays 12 points or more
inline constexpr float kUndoBadgeInset = 0.2f;  // of the badge's size
inline constexpr float kUndoCountFont = 0.58f;  // of the badge's size
// The count never under 12 CSS px on a phone 360 px wide (1500 canvas units across), on a badge
// that holds two digits of it.
inline constexpr float kUndoCountMin = 50;
inline constexpr float kUndoBadgeMin = kUndoCountMin / 0.62f;
inline constexpr ui::ThemeColour kUndoFill{{0.30f, 0.42f, 0.95f, 1}, {0.22f, 0.34f, 0.84f, 1}};
inline constexpr ui::ThemeColour kUndoBorder{{0.70f, 0.78f, 1.0f, 0.7f}, {0.12f, 0.20f, 0.58f, 1}};
inline constexpr ui::ThemeColour kUndoDisabled{{0.45f, 0.48f, 0.62f, 0.55f},
                                               {0.60f, 0.64f, 0.78f, 0.8f}};
inline constexpr Color kBadgeBorder{1, 1, 1, 0.85f};
// The undo count's badge: a warm gold in both themes, under a dark count.
inline constexpr ui::ThemeColour kBadgeFill{{1.0f, 0.84f, 0.42f, 1}, {1.0f, 0.78f, 0.30f, 1}};
inline constexpr Color kUndoCount{0.12f, 0.10f, 0.22f, 1};
inline constexpr float kUndoSpin = 0.45f;

// The tutorial: the blocker reaches this far beyond the board; the hand's picture is kHand of
// the pitch across, its fingertip kHandTip of the pitch below the cell's centre. In the icon
// the fingertip lies at (0.44, 0.085) of the picture from its top left, so the picture's centre
// is kHandOffset of it right of and below the fingertip.
inline constexpr float kBlockerMargin = 40;
inline constexpr float kHand = 1.5f;
inline constexpr float kHandTip = 0.12f;
inline constexpr Vec2 kHandOffset{0.06f, 0.415f};
inline constexpr float kHandFade = 0.35f;
// The guide's card over the board's first two rows: its caption, never under kTutorialLeastFont
// points, and the skip control.
inline constexpr float kTutorialMargin = 24;
inline constexpr float kTutorialPad = 40;
inline constexpr float kTutorialFont = 52;
inline constexpr float kTutorialLeastFont = 15;
inline constexpr Vec2 kTutorialSkip{420, 130};
inline constexpr float kTutorialSkipWidth = 2.8f;  // of a finger's size: "Überspringen"
// The card takes no presses but Skip's: while it shows the last words the board is the
// player's, its first rows included.
inline constexpr ui::CardStyle kTutorialCard{"tutorialCard",         48, ui::colors::noticeCard,
                                             ui::colors::goldBorder, 4,  false};

}  // namespace Zarnel::scenes::play
