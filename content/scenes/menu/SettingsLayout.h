#pragma once
// Geometry and type sizes of the settings panel and the statistics screen, in
// canvas units. Both cards share the height the canvas leaves between rows of
// a pitch within bounds, so they fit short screens and breathe on tall ones.
// Positions are of centres, from the anchor named beside them; y grows upwards.
#include "content/scenes/Layout.h"

namespace Zarnel::scenes::menu {

using engine::Vec2;

namespace settings {
inline constexpr float kTitleWidth = 1000;
inline constexpr float kCardWidth = 1400;
inline constexpr float kScreenMargin = 40;  // canvas height the card leaves free above and below
inline constexpr float kHead = 205;         // card top to the first row
inline constexpr float kPreview = 105;      // the gems under the symbols row
inline constexpr float kStatsRow = 175;     // the statistics button's row
inline constexpr float kFoot = 235;         // the last row to the card's foot
inline constexpr int kRows = 8;
inline constexpr int kStackedRows = 2;
inline constexpr float kMinPitch = 116, kMaxPitch = 165;
// A row: the label on the left, the options on the right; the label takes what they leave.
inline constexpr float kInset = 60;  // from the card's sides
inline constexpr float kOptionsWidth = 700;
// A row of three options takes the card's whole width on a line of its own, under its label
// (a line of kStackedLabel of the pitch), so its longer words keep the type size.
inline constexpr float kStackedLabel = 0.62f;
inline constexpr float kOptionGap = 18;
inline constexpr float kOptionHeight = 0.78f;      // of the pitch
inline constexpr float kMostOptionHeight = 0.92f;  // of the pitch, on a short screen
inline constexpr float kLabelFont = 0.34f;         // of the pitch, at most kMaxFont
inline constexpr float kOptionFont = 0.3f;
inline constexpr float kMaxFont = 50;
inline constexpr float kPreviewGem = 84;
inline constexpr float kPreviewStep = 104;
inline constexpr Vec2 kStatsButton{760, 130};
inline constexpr float kStatsFont = 50;
// Beside the board (a short, wide screen): Back and the statistics on either side of the title,
// and the rows in two columns of four under it: sound, language, the symbols with their gems and
// the reachable cells on the left; the theme and the speed (each under its label, on a line of
// kWideLabelLine) and less motion and vibration on the right.
inline constexpr float kWideWidth = 1460;
inline constexpr float kWideColumn = 680;
inline constexpr float kWideColumnX = 355;  // the columns' centres from the card's middle
inline constexpr float kWideHead = 180;     // card top to the first row
inline constexpr float kWideFoot = 30;
inline constexpr float kWideLabelLine = 40;
inline constexpr float kWidePreview = 70;
inline constexpr float kWidePreviewGem = 56;
inline constexpr float kWidePreviewStep = 70;
inline constexpr float kWideOptionsWidth = 330;  // a row of two options beside its label
inline constexpr float kWideStatsWidth = 400;
inline constexpr float kWideTitleFont = 64;
inline constexpr float kWideOptionMaxFont = 37;
inline constexpr int kWidePerColumn = 4;
}  // namespace settings

namespace stats {
inline constexpr float kTitleWidth = 1000;
inline constexpr float kCardWidth = 1400;
inline constexpr float kScreenMargin = 40;
inline constexpr float kHead = 200;  // card top to the mode tabs' top
// The mode tabs, two by two, so that every language's names keep one line at one size.
inline constexpr float kTabs = 250;  // the tabs' two rows
inline constexpr Vec2 kTab{620, 100};
inline constexpr Vec2 kTabStep{640, 116};
inline constexpr float kTabFont = 42;
inline constexpr int kRows = 6;  // two columns of counts
inline constexpr float kMinPitch = 66, kMaxPitch = 96;
inline constexpr float kColumnX[2] = {60, 730};  // each column's left edge from the card's left
inline constexpr float kLabelWidth = 420;
inline constexpr float kValueWidth = 190;
// The counts stand in one column when the least text size passes this share of kMaxFont.
inline constexpr float kOneColumnBelow = 1.2f;
inline constexpr float kLabelFont = 0.44f;  // of the pitch, at most kMaxFont
inline constexpr float kMaxFont = 40;
inline constexpr float kChartCaption = 80;  // the chart's caption row
// The caption's share of the row; the highest score takes the rest, on the right.
inline constexpr float kChartCaptionShare = 0.68f;
inline constexpr float kChart = 300;  // the chart's box
inline constexpr float kChartWidth = 1280;
inline constexpr float kChartPad = 24;  // inside the box
inline constexpr float kBarGap = 0.3f;  // of a bar's step
inline constexpr float kChartFont = 36;
inline constexpr float kFoot = 235;
inline constexpr float kFootX = 310;  // Back on the left, Reset on the right of the foot's middle
inline constexpr Vec2 kReset{520, 130};
inline constexpr float kResetFont = 50;
// Beside the board (a short, wide screen): Back and Reset on either side of the title; on the
// left the tabs and the chart under them, on the right the counts in two columns, the watch
// button in the last cell.
inline constexpr float kWideWidth = 1460;
inline constexpr float kWideColumn = 680;
inline constexpr float kWideColumnX = 355;  // the halves' centres from the card's middle
inline constexpr float kWideHead = 180;     // card top to the tabs and counts
inline constexpr float kWideFoot = 30;
inline constexpr float kWideTabGap = 20;
inline constexpr float kWideValueWidth = 100;
inline constexpr float kWideMaxFont = 34;  // the counts' cells are half as wide
// The counts' names there, one size for all: the longest ("Самая длинная линия", "Begonnene
// Spiele") keeps 90 % of it in its narrow cell.
inline constexpr float kWideLabelMaxFont = 29;
inline constexpr float kWideCellGap = 20;  // between the two columns of counts
inline constexpr float kWideChartCaption = 60;
inline constexpr float kWideLeastChart = 120;  // the chart's box, at least
inline constexpr float kWideResetWidth = 400;
inline constexpr float kWideTitleFont = 64;
inline constexpr int kWideRows = 6;
inline constexpr ui::ThemeColour kBar{{1.0f, 0.80f, 0.36f, 1}, {0.90f, 0.60f, 0.10f, 1}};
inline constexpr ui::ThemeColour kChartFill{{0.07f, 0.08f, 0.20f, 0.9f}, {0.93f, 0.95f, 0.99f, 1}};
inline constexpr ui::ThemeColour kChartBorder{{0.45f, 0.52f, 0.85f, 0.45f},
                                              {0.45f, 0.52f, 0.74f, 0.6f}};
}  // namespace stats

}  // namespace Zarnel::scenes::menu
