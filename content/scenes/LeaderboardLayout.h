#pragma once
// Geometry, type sizes, colours and timings of the leaderboard screen and the
// player-name panel, in canvas units and seconds. Positions are of centres,
// from the anchor the builder names; y grows upwards.
#include "content/scenes/UiKit.h"

namespace Zarnel::scenes::leaderboard {

using engine::Color;
using engine::Vec2;

// Timings of the fades, in seconds.
inline constexpr float kVeilFade = 0.35f;
inline constexpr float kRowFade = 0.25f;
inline constexpr float kFade = 0.3f;

// The leaderboard's card: below the corner buttons, down to near the foot of the canvas.
inline constexpr float kCardWidth = 1340;
inline constexpr float kCardTop = 220, kCardTopCompact = 150;
inline constexpr float kBackInset = 30;  // Back inside the card's left edge, on phones
inline constexpr float kCardFoot = 90, kCardFootCompact = 50;
inline constexpr ui::CardStyle kBoardCard{
    "boardCard", 56, ui::colors::card, ui::colors::panelBorder, 3, false};
// Its header: the trophy and title, the mode, a rule.
inline constexpr float kTitleY = -95;
inline constexpr float kTitleHeight = 110;
inline constexpr float kTitleRowInset = 120;
// The title and its trophy are centred as a pair; the title shrinks within its box.
inline constexpr Vec2 kTitleText{1080, 110};
inline constexpr float kTitleFont = 80;
inline constexpr float kTrophy = 96;
inline constexpr float kTrophyGap = 24;
inline constexpr float kModeY = -185;
inline constexpr Vec2 kModeSize{800, 70};
inline constexpr float kModeFont = 50;
// The board tabs in the mode's row, while a service is set: the four modes and today's game.
inline constexpr float kTabsY = -182;
inline constexpr Vec2 kTab{226, 84};
inline constexpr float kTabStep = 238;
inline constexpr float kTabFont = 34;
inline constexpr float kRuleY = -238;
inline constexpr float kRuleInset = 160;
inline constexpr float kRuleHeight = 4;
inline constexpr ui::ThemeColour kRuleColour{{0.45f, 0.52f, 0.85f, 0.35f},
                                             {0.45f, 0.52f, 0.74f, 0.45f}};
// The list under the header, inset at the bottom for the loading line.
inline constexpr float kListTop = 268, kListBottom = 110;
inline constexpr float kListInset = 80;    // of the list's width from the card's
inline constexpr float kScrollInset = 40;  // of the scrolled area's height from the list's
inline constexpr float kRowInset = 100;    // of a row's width from the card's
inline constexpr float kMaxRowHeight = 104;
inline constexpr float kColumnGap = 40;  // between two columns of rows
inline constexpr float kEmptyY = -160;
inline constexpr float kEmptyInset = 200;
inline constexpr float kEmptyHeight = 120;
inline constexpr float kEmptyFont = 46;
// The friendly line under a short table.
inline constexpr float kShortGap = 30;
inline constexpr float kShortHeight = 110;
inline constexpr float kShortFont = 40;
inline constexpr float kLoadingAboveFoot = 60;
inline constexpr Vec2 kLoadingSize{700, 64};
inline constexpr float kLoadingFont = 40;
// The offline or failed line over the rows.
inline constexpr float kStatusFont = 40;
inline constexpr float kBackIconScale = 0.56f;
// Beside the board (a short, wide screen): the card takes the screen's height, its header is
// shorter, Back stands left of the title, and the list keeps the rest for its two columns.
inline constexpr float kWideMargin = 16;  // the card from the canvas's top and foot
inline constexpr float kWideTitleY = -62, kWideModeY = -128, kWideRuleY = -168;
inline constexpr float kWideListTop = 182, kWideListBottom = 56;
inline constexpr float kWideScrollInset = 10;
inline constexpr float kWideBackInset = 30;  // Back from the card's left edge
inline constexpr float kWideTitleGap = 20;   // between Back and the title's box

// One row: a rounded band with rank, country, name, mode, day and score; the boxes' centres are
// from the row's left edge, the score's from its right edge.
inline constexpr float kBand = 0.88f;  // of the row pitch
inline constexpr float kBandRadius = 0.3f;
inline constexpr ui::ThemeColour kEvenRow{{0.17f, 0.20f, 0.42f, 0.92f}, {0.90f, 0.93f, 0.99f, 1}},
    kOddRow{{0.13f, 0.15f, 0.34f, 0.92f}, {0.96f, 0.97f, 1.0f, 1}};
// The player's own row: green texts, a deep green by day.
inline constexpr ui::ThemeColour kMainPlayerColour{{0, 1, 0, 1}, {0.0f, 0.45f, 0.16f, 1}};
inline constexpr ui::ThemeColour kRowBorder{{0.45f, 0.52f, 0.85f, 1}, {0.45f, 0.52f, 0.74f, 1}};
inline constexpr float kEvenBorderAlpha = 0.35f, kOddBorderAlpha = 0.2f;
inline constexpr float kRowBorderWidth = 2;
inline constexpr float kBigFont = 0.42f, kSmallFont = 0.32f;  // of the row pitch
inline constexpr int kGoldRanks = 3;
// The rank takes seven characters ("123,456") before it shrinks.
inline constexpr float kRankX = 92, kRankW = 156;
inline constexpr float kNationX = 204, kNationW = 60;
inline constexpr float kNameX = 413, kNameW = 326;  // a gap before the mode
inline constexpr float kLevelX = 705, kLevelW = 210;
inline constexpr float kDateX = 915, kDateW = 200;
inline constexpr float kScoreRight = 125, kScoreW = 190;
// The least size of a row's texts, in points, and a narrow row's boxes (rank, day and score
// widths, the gap at the right), in points.
inline constexpr float kLeastRowText = 15;
inline constexpr float kNarrowRank = 36, kNarrowDate = 106, kNarrowScore = 64, kNarrowGap = 10;
// The least gap between a narrow row's name and its day, in points; a page whose long ranks or
// scores would leave its names less than kNarrowNameLeast points drops the day.
inline constexpr float kNarrowNameGap = 8, kNarrowNameLeast = 100;
// The least height of the friendly line under a short table, in points: two lines.
inline constexpr float kShortLeast = 40;

// The name panel: above the middle, so that an on-screen keyboard leaves it visible.
inline constexpr Vec2 kNameCard{1180, 920};
inline constexpr float kNameCardRaise = 0.1f;  // of the canvas height
inline constexpr ui::CardStyle kNameCardStyle{
    "nameCard", 56, ui::colors::panel, ui::colors::panelBorder, 3, false};
inline constexpr float kBadge = 130, kBadgeY = -110, kBadgeIcon = 80;
inline constexpr ui::CardStyle kBadgeStyle{
    "nameBadge", 65,   {{0.22f, 0.27f, 0.56f, 1}, {1.0f, 0.96f, 0.84f, 1}}, ui::colors::goldBorder,
    4,           false};
inline constexpr float kCaptionY = -235, kCaptionInset = 120, kCaptionHeight = 90,
                       kCaptionFont = 64;
inline constexpr Vec2 kField{920, 132};
inline constexpr float kFieldY = 60;
inline constexpr ui::CardStyle kFieldStyle{
    "nameField", 36,  {{0.06f, 0.07f, 0.18f, 1}, {1.0f, 1.0f, 1.0f, 1}}, ui::colors::primaryBorder,
    4,           true};
inline constexpr float kFieldTextInset = 80;
inline constexpr float kSelectionHeight = 76;
inline constexpr ui::ThemeColour kSelectionColour{{0.36f, 0.50f, 1.0f, 0.55f},
                                                  {0.36f, 0.50f, 1.0f, 0.35f}};
inline constexpr Vec2 kCaret{5, 70};
inline constexpr float kClose = 96;
inline constexpr float kCloseIconScale = 0.5f;
inline constexpr float kFieldFont = 58;
inline constexpr ui::ThemeColour kHintColour{{0.55f, 0.60f, 0.78f, 0.6f},
                                             {0.38f, 0.43f, 0.60f, 0.75f}};
inline constexpr int kNameLimit = 16;
inline constexpr Vec2 kOk{520, 124};
inline constexpr float kOkY = 110;  // above the card's foot
inline constexpr ui::CardStyle kOkStyle{
    "nameOk", 62, ui::colors::primary, ui::colors::primaryBorder, 3, true};
inline constexpr float kOkFont = 56;
// What the service is told, in one line under the field.
inline constexpr float kPrivacyY = -120;  // from the card's centre
inline constexpr Vec2 kPrivacy{1060, 170};
inline constexpr float kPrivacyFont = 46;

}  // namespace Zarnel::scenes::leaderboard
