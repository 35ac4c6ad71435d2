#pragma once
// Geometry, type sizes and timings of the menu layer's panels, in canvas
// units and seconds. Positions are of centres, from the anchor named beside
// them; y grows upwards.
#include "content/scenes/Layout.h"

namespace Zarnel::scenes::menu {

using engine::Vec2;

inline constexpr float kCardTitleWidth = 1000;
// Points: on a phone no caption, label or body text of the panels is smaller (see
// layout::points); the desktop keeps the design sizes, which are larger there.
inline constexpr float kLeastText = 15;

// Back: an arrow at its left, the caption right of the middle.
inline constexpr float kBackIconSize = 70;
inline constexpr float kBackIconX = 80;
inline constexpr Vec2 kBackLabelPos{30, 0};
inline constexpr Vec2 kBackLabelSize{320, 100};
inline constexpr float kBackFont = 54;

namespace mainmenu {
inline constexpr Vec2 kCard{1300, 1560};
inline constexpr float kTitleWidth = 900;
inline constexpr float kTitleSize = 84;
// The six choices, from the card's top.
inline constexpr Vec2 kButton{1140, 136};
inline constexpr float kFirstTop = -250;  // the first button's top edge
inline constexpr float kStep = 158;
inline constexpr float kFont = 60;
// Under them the sound switch across the card, then the fan page and rating side by side: wide
// enough that every language's captions keep one line at one size.
inline constexpr Vec2 kSound{1140, 130};
inline constexpr float kSoundGap = 50;  // between the last choice and the switch
inline constexpr Vec2 kSmall{561, 130};
inline constexpr float kSmallX = 289.5f;
inline constexpr float kSmallFont = 44;
inline constexpr float kSoundIcon = 56;
inline constexpr float kSoundIconX = 56;
inline constexpr Vec2 kSoundLabelSize{800, 110};  // centred in the switch
inline constexpr float kSoundFont = 44;
inline constexpr float kBattery = 112;
// The language, beside the title on the other side.
inline constexpr float kLanguage = 112;
inline constexpr float kLanguageIconScale = 0.62f;
inline constexpr float kCornerPad = 40;  // the corner buttons from the card's sides, at least
inline constexpr float kCardFoot = 80;   // under the last row
// Beside the board: two columns of choices, then the sound switch, fan page and rating in a row.
inline constexpr Vec2 kWideCard{1440, 0};
inline constexpr float kWideButton = 620;
inline constexpr float kWideGap = 40;
inline constexpr float kWideSmall = 420, kWideSound = 480;
inline constexpr float kWideFirstTop = -190, kWideFoot = 60;
}  // namespace mainmenu

namespace chooser {
inline constexpr Vec2 kCard{1200, 1790};
// One button per mode, from the card's top.
inline constexpr Vec2 kButton{1040, 200};
inline constexpr float kFirstY = -295;
inline constexpr float kStep = 222;
inline constexpr Vec2 kLabelPos{270, 0};  // from the button's left edge
inline constexpr Vec2 kLabelSize{420, 120};
inline constexpr float kFont = 70;
// The mode's gems, right-aligned in the button.
inline constexpr float kGem = 80;
inline constexpr float kGemStep = 70;
inline constexpr float kLastGemX = -76;  // from the button's right edge
inline constexpr float kLockedY = -1195;
// The daily game under the note: its name, and today's date or its score once played.
inline constexpr float kDailyY = -1420;
inline constexpr Vec2 kDailyLabelPos{320, 0};  // from the button's left edge
inline constexpr Vec2 kDailyLabelSize{500, 120};
inline constexpr Vec2 kDailyStatePos{-245, 0};  // from the button's right edge
inline constexpr Vec2 kDailyStateSize{430, 100};
inline constexpr float kDailyStateFont = 50;
inline constexpr Vec2 kLockedSize{1080, 240};  // three lines of the least text
inline constexpr float kLockedFont = 44;
// A locked mode's contents are drawn at this alpha.
inline constexpr float kLockedAlpha = 0.38f;
// Beside the board (a short, wide screen): Back beside the title, and two columns of three rows
// under it: Kid, Relax and Normal on the left, Hard, the daily game and the note on the right.
inline constexpr float kWideWidth = 1460;
inline constexpr Vec2 kWideButton{690, 130};
inline constexpr float kWideColumnX = 360;  // the columns' centres from the card's middle
inline constexpr float kWideFirstTop = -200;
inline constexpr float kWideGap = 20;
inline constexpr float kWideFoot = 30;
inline constexpr float kWideFont = 60;
inline constexpr float kWideInset = 30;  // the label and the last gem from the button's sides
inline constexpr float kWideGem = 48;
inline constexpr float kWideGemStep = 42;
inline constexpr float kWideLabelShare = 0.5f;  // of the daily button, for its name
}  // namespace chooser

namespace slots {
inline constexpr int kCount = 5;
inline constexpr float kCardWidth = 1200;
inline constexpr float kWidth = 1040;
inline constexpr float kGap = 24;
// Slots share the height the canvas leaves, within these bounds.
inline constexpr float kMinHeight = 170;
inline constexpr float kMaxHeight = 290;  // room for the record's three lines at 15 points
inline constexpr float kReserved = 620;   // canvas height not given to the slots
inline constexpr float kHead = 200;       // card top to the first slot
inline constexpr float kFoot = 220;       // last slot to the card's foot
inline constexpr Vec2 kLabelInset{80, 24};
inline constexpr float kFont = 44;
// Beside the board (a short, wide screen): Back beside the title, and the slots in two rows of
// three (1 to 3, then 4 and 5) sharing the height under it, so that a slot keeps the room for a
// record's lines.
inline constexpr float kWideCardWidth = 1460;
inline constexpr float kWideWidth = 456;
inline constexpr float kWideColumnStep = 476;  // between the columns' centres
inline constexpr int kWidePerRow = 3;
inline constexpr int kWideRows = 2;
inline constexpr float kWideHead = 195;  // card top to the first slot
inline constexpr float kWideFoot = 30;
// A record wraps to four lines in a slot this narrow: its text keeps clear of the pill's
// rounded ends and of its top and bottom.
inline constexpr Vec2 kWideLabelInset{110, 50};
inline constexpr float kWideLeastText = 14;  // points: a record may shrink to a body's least
}  // namespace slots

namespace info {
inline constexpr float kCardWidth = 1400;
inline constexpr float kMaxHeight = 2600;
inline constexpr float kScreenMargin = 140;  // canvas height the card leaves free
inline constexpr float kHead = 200;
inline constexpr float kFoot = 240;
inline constexpr float kBodyTop = -215;
inline constexpr float kBodyWidth = 1260;
inline constexpr float kFont = 54;
inline constexpr float kLineSpacing = 1.2f;
inline constexpr float kParagraphSpacing = 0.55f;  // of a line, between two rules
// Beside the board: a wider card, Back beside the title, the body at kWideFont points.
inline constexpr float kWideWidth = 1460;
inline constexpr float kWideMargin = 40;
inline constexpr float kWideFont = 16;
inline constexpr float kWideShare = 0.75f;  // of kFont, where that is more
}  // namespace info

// Beside the board a card's Back stands in its top left corner, beside the title, this far from
// the card's edge.
inline constexpr float kBackBesideMargin = 40;

namespace over {
// A card at the foot of the screen, so that the final board stays in sight above it; its lines
// and buttons stand in one column from its top, and it is as tall as they need.
inline constexpr float kCardWidth = 1300;
inline constexpr float kFootMargin = 24;  // from the canvas's foot
inline constexpr float kPad = 44;         // above the first line and below the last
inline constexpr float kTextWidth = 1100;
inline constexpr float kLineRoom = 1.25f;  // a line's height for its type size, at least
inline constexpr float kTitleH = 100, kTitleFont = 80;
inline constexpr float kNewBestH = 96, kNewBestFont = 56;
inline constexpr Vec2 kNewBest{720, 96};
inline constexpr float kNewBestPop = 0.45f, kNewBestFade = 0.3f;
inline constexpr float kDesH = 70, kDesFont = 46;
inline constexpr float kDesLines = 2;  // the reason may take two lines ("Plus de place pour…")
inline constexpr float kModeH = 80, kModeFont = 58;
inline constexpr float kYourScoreH = 60, kYourScoreFont = 44;
inline constexpr float kScoreH = 150, kScoreFont = 130;
inline constexpr float kButtonsGap = 20;
// Play again, New game and Load game in one row across the card.
inline constexpr Vec2 kAgain{390, 150};
inline constexpr float kAgainGap = 20;
// The card is drawn as small as its least text (kLeastDesign) and its buttons allow, so that
// on a large screen it covers as little of the final board as on a phone.
inline constexpr float kLeastDesign = 42;
inline constexpr float kRankH = 56, kRankFont = 42;
inline constexpr float kAgainFont = 62;
inline constexpr float kRowGap = 18;
inline constexpr Vec2 kSmall{508, 130};  // New game and Load game, side by side
inline constexpr float kSmallFont = 52;
inline constexpr float kLeastButton = 48;  // points
inline constexpr float kCamera = 120;
inline constexpr float kCameraIcon = 0.6f;  // of the camera button
inline constexpr ui::ThemeColour kBackdrop{{0.01f, 0.02f, 0.07f, 0.3f},
                                           {0.10f, 0.13f, 0.28f, 0.14f}};
}  // namespace over

namespace dialog {
inline constexpr float kFade = 0.22f;
inline constexpr Vec2 kCard{1140, 760};
// Opaque, so the panel under a question never shows through its text.
inline constexpr ui::CardStyle kCardStyle{"dialogCard",           64, ui::colors::card,
                                          ui::colors::cardBorder, 4,  true};
inline constexpr float kTitleY = -120;
inline constexpr Vec2 kTitleSize{1000, 120};
inline constexpr float kTitleFont = 72;
inline constexpr Vec2 kTextPos{0, 30};
inline constexpr Vec2 kTextSize{1000, 280};
inline constexpr float kTextFont = 54;
inline constexpr Vec2 kButton{440, 150};
inline constexpr float kButtonY = 130;  // above the card's foot
inline constexpr float kButtonX = 250;  // No on the left, Yes on the right; OK in the middle
inline constexpr Vec2 kCaptionInset{60, 20};
inline constexpr float kButtonFont = 60;
}  // namespace dialog

namespace banner {
inline constexpr Vec2 kSize{1320, 270};
inline constexpr float kHiddenY = 320;  // above the canvas's top edge
inline constexpr float kTopGap = 40;    // between the shown banner and the top edge
inline constexpr float kSlide = 0.35f;
inline constexpr Vec2 kText{1320, 180};
// A plain banner only informs: presses go through it to the buttons below. The rating prompt
// invites a press, so its card takes the presses on it.
inline constexpr ui::CardStyle kTextCard{"bannerCard",           60, ui::colors::noticeCard,
                                         ui::colors::goldBorder, 4,  false};
inline constexpr ui::CardStyle kRateCard{"bannerRate",           60, ui::colors::noticeCard,
                                         ui::colors::goldBorder, 4,  true};
inline constexpr Vec2 kTextBox{1200, 150};
inline constexpr float kFont = 50;
// The rating prompt: a star, the question and two buttons on the right.
inline constexpr float kStar = 130;
inline constexpr float kStarX = 110;
inline constexpr Vec2 kQuestionPos{510, 40};  // from the left edge
inline constexpr Vec2 kQuestionSize{620, 170};
inline constexpr float kQuestionFont = 46;
inline constexpr float kButtonsX = -200;  // from the right edge
inline constexpr float kRateY = 48;
inline constexpr Vec2 kRate{320, 110};
inline constexpr float kRateFont = 46;
inline constexpr float kLaterY = -72;
inline constexpr Vec2 kLater{320, 100};
inline constexpr float kLaterFont = 42;
}  // namespace banner

namespace languages {
inline constexpr float kFade = 0.3f;
inline constexpr float kCardWidth = 1000;
inline constexpr float kHead = 250;  // card top to the first row's top, with the rows' gaps
inline constexpr float kFoot = 60;
inline constexpr float kGem = 100;
inline constexpr float kGemY = -90;
inline constexpr int kGemColour = 6;
inline constexpr float kTitleY = -195;
inline constexpr Vec2 kTitleSize{900, 90};
inline constexpr float kTitleFont = 60;
inline constexpr float kFirstTop = -260;
inline constexpr Vec2 kRow{800, 140};
inline constexpr float kGap = 26;
inline constexpr Vec2 kCaptionInset{60, 20};
inline constexpr float kFont = 60;
inline constexpr float kClose = 96;
inline constexpr float kCloseY = -90;
inline constexpr float kCloseIconScale = 0.5f;
inline constexpr float kTitleCloseGap = 8;  // between the close control and the title under it
// Beside the board (a short, wide screen): the title along the top between the gem on its left
// and the close control on its right, and the languages in two columns under it.
inline constexpr float kWideCardWidth = 1240;
inline constexpr Vec2 kWideRow{560, 120};
inline constexpr float kWideColumnX = 300;  // the columns' centres from the card's middle
inline constexpr float kWideGap = 20;
inline constexpr float kWideHead = 200;  // card top to the first row's top
inline constexpr float kWideFoot = 40;
inline constexpr float kWideTitleY = -100;
inline constexpr float kWideTitleWidth = 820;
}  // namespace languages

}  // namespace Zarnel::scenes::menu
