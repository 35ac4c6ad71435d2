/*
 * Builds two hidden screens on a canvas, the leaderboard and the player-name panel, and hands back
 * their controlling components. Each builder sizes its parts from the canvas height, the board's
 * fit and a least size in points, creates the objects, then stores references to them in the
 * component's fields. Clicks go from the buttons through small callbacks to that component. Rows
 * are not made here: the leaderboard component gets a factory and calls it when it needs a row.
 * Both roots are switched off once everything is wired.
 */
#include "content/scenes/LeaderboardLayer.h"

#include <algorithm>
#include <string>

#include "content/art/Art.h"
#include "content/scenes/Layout.h"
#include "content/scenes/LeaderboardLayout.h"
#include "content/scenes/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/ui/FitWithin.h"
#include "engine/ui/InlineIcon.h"
#include "engine/ui/InputField.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"

namespace Zarnel::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace leaderboard;
using ui::kCentre;
using ui::kTop;

// An alpha tween from 0 to 1, applied at 0 at once. `group`: the whole subtree fades, not just the
// object's own graphic.
engine::TweenAlpha& fade(GameObject& o, float duration, bool group) {
    // A CanvasGroup already on the object is reused, so a second is not added.
    if (group && !o.getComponent<engine::CanvasGroup>()) o.addComponent<engine::CanvasGroup>();
    auto& tw = ui::fadeIn(o, duration);
    tw.sample(0);
    return tw;
}

// A one-line text.
engine::Text& line(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   float fontSize, Color colour, TextAnchor align, bool bold) {
    auto& t = ui::label(parent, name, anchor, pos, size, "", fontSize, colour, bold, align);
    // Texts made here stay on one line; a caller that wants several turns wrap back on afterwards.
    t.wrap = false;
    return t;
}

// A row of the list; with `columns` of rows (a short, wide screen) the page's first half stands
// on the left.
GameObject& makeRow(GameObject& container, float width, float rowH, int columns) {
    // The new row's place is the number of live rows already in the container. Rows being
    // destroyed may still be among the children, so they are skipped; counting them would start a
    // refilled page too low. Nothing but rows may be put in the container.
    int index = 0;
    for (auto& ch : container.children())
        if (!ch->destroyPending() && !ch->destroyed()) ++index;
    // Rows fill the first column from top to bottom, then the next. With 10 rows a page and 2
    // columns, perColumn is 5, and index 7 lands in column 1 at place 2. The min keeps any surplus
    // row in the last column.
    const int perColumn = LocalLeaderboard::ROWS_PER_PAGE / columns;
    const int column = std::min(index / perColumn, columns - 1);
    const float step = width + kColumnGap;
    // The columns are centred as a group on the container: one column gives x = 0, two give half a
    // step either way. Rows 600 wide with the gap of 40 stand at -320 and 320.
    const float x = (float(column) - float(columns - 1) / 2) * step;
    const float bandH = rowH * kBand;
    GameObject& row =
        ui::node(container, "Entry", kTop, {x, -rowH * (float(index - column * perColumn) + 0.5f)},
                 {width, bandH});
    const bool even = index % 2 == 0;
    auto& bg = ui::image(
        row, ui::roundedSprite(even ? "rowEven" : "rowOdd", {width, bandH}, bandH * kBandRadius,
                               even ? kEvenRow : kOddRow,
                               kRowBorder.withAlpha(even ? kEvenBorderAlpha : kOddBorderAlpha),
                               kRowBorderWidth));
    auto& tw = fade(row, kRowFade, true);
    const float left = -width / 2;
    // Where the row's pitch would make its texts too small to read (a phone), they keep an eye's
    // size, and the row keeps rank, name, day and score: the mode is the card's header already.
    const float least = layout::points(kLeastRowText);
    // At the greatest pitch of 104 the small font is 33.28 units, so a row turns narrow once a
    // point is longer than about 2.2 canvas units.
    const bool narrow = rowH * kSmallFont < least;
    const float big = std::max(rowH * kBigFont, least), small = std::max(rowH * kSmallFont, least);
    const Color rankColour = index < kGoldRanks ? ui::colors::gold : ui::colors::textDim;
    // Each box is as high as the band, so the texts share its middle line and only their widths
    // and x differ.
    const auto at = [bandH](float w) { return Vec2{w, bandH}; };
    const float rankW = narrow ? layout::points(kNarrowRank) : kRankW;
    const float rankX = narrow ? rankW / 2 : kRankX;
    const float scoreW = narrow ? layout::points(kNarrowScore) : kScoreW;
    // A narrow row is packed from the right edge inwards: gap, score, day. In points the score's
    // centre is 10 + 32 = 42 from the edge, and the day's is 42 + 32 + 53 = 127 from it, so the
    // two boxes touch without overlapping.
    const float scoreRight = narrow ? layout::points(kNarrowGap) + scoreW / 2 : kScoreRight;
    const float dateW = narrow ? layout::points(kNarrowDate) : kDateW;
    const float dateX = narrow ? width - scoreRight - scoreW / 2 - dateW / 2 : kDateX;
    const float nameLeft = narrow ? rankW : kNameX - kNameW / 2;
    // The name gets what the fixed boxes leave: the width less 36 + 8 + 106 + 64 + 10 = 224
    // points. A row 1240 wide at 3 units a point leaves 1240 - 672 = 568 units. If a narrow box is
    // widened, the name pays for it.
    const float nameW =
        narrow ? dateX - dateW / 2 - nameLeft - layout::points(kNarrowNameGap) : kNameW;
    auto& rank = line(row, "txt_rank", kCentre, {left + rankX, 0}, at(rankW), big, rankColour,
                      TextAnchor::MiddleCenter, true);
    ui::fitBox(rank);
    auto& nation = line(row, "txt_nation", kCentre, {left + kNationX, 0}, at(kNationW), small,
                        ui::colors::textDim, TextAnchor::MiddleCenter, false);
    auto& name = line(row, "txt_name", kCentre, {left + nameLeft + nameW / 2, 0}, at(nameW), big,
                      ui::colors::text, TextAnchor::MiddleLeft, false);
    ui::fitBox(name);
    auto& level = line(row, "txt_level", kCentre, {left + kLevelX, 0}, at(kLevelW), small,
                       ui::colors::textDim, TextAnchor::MiddleLeft, false);
    ui::fitBox(level);
    auto& date = line(row, "txt_date", kCentre, {left + dateX, 0}, at(dateW), small,
                      ui::colors::textDim, TextAnchor::MiddleLeft, false);
    ui::fitBox(date);
    auto& score = line(row, "txt_score", kCentre, {width / 2 - scoreRight, 0}, at(scoreW), big,
                       ui::colors::text, TextAnchor::MiddleRight, true);
    ui::fitBox(score);
    if (narrow) {
        // Hidden rather than left out, because the unit below is given references to both texts in
        // either form of row.
        nation.gameObject().setActive(false);
        level.gameObject().setActive(false);
    }
    // Rows are made while the leaderboard is up: the unit wakes at once, with its texts in place.
    auto& unit = row.addComponent<UI_LeaderBoard_Unit>();
    unit.twa_img_bg = &tw;
    unit.mainPlayerColour = kMainPlayerColour;
    unit.img_bg = &bg;
    unit.txt_rank = &rank;
    unit.txt_nation = &nation;
    unit.txt_name = &name;
    unit.txt_level = &level;
    unit.txt_score = &score;
    unit.txt_date = &date;
    // Set for narrow rows only; a full row keeps the unit's own default.
    if (narrow) unit.leastNameWidth = layout::points(kNarrowNameLeast);
    return row;
}

// Builds from the back to the front: veil, card, header, list, loading line, Back. The component
// is added halfway, because the tabs' and Back's callbacks need a reference to it, and most of its
// fields are filled at the end, when the objects they point to exist. The canvas's object tree
// holds the result; the returned reference is not an owner.
UI_LeaderBoard& buildLeaderboard(GameObject& canvas, bool compact) {
    const float canvasH = engine::Engine::current().canvasHeight();
    GameObject& root = ui::fill(canvas, "UI_LeaderBoard");

    // The background: a dark veil over the board and the card with the list.
    GameObject& bg = ui::backdrop(root, "Bg", ui::colors::backdrop);
    // The card is a child of the veil, so this group fade carries the card and all in it. The
    // loading line and Back hang from the root instead and have fades of their own.
    auto& twaBg = fade(bg, kVeilFade, true);

    const bool wide = layout::fitScreen().beside;
    const float cardTop = wide ? kWideMargin : compact ? kCardTopCompact : kCardTop;
    const float cardFoot = wide ? kWideMargin : compact ? kCardFootCompact : kCardFoot;
    // With the usual margins on a canvas 2000 high, cardH is 2000 - 220 - 90 = 1690, and the
    // card's centre lies 220 + 845 = 1065 below the top.
    const float cardW = kCardWidth, cardH = canvasH - cardTop - cardFoot;
    GameObject& panel =
        ui::card(bg, "Card", kTop, {0, -cardTop - cardH / 2}, {cardW, cardH}, kBoardCard);

    // Back sits where the menu button is (moved there by Show); beside the board, left of the
    // title. A finger's size, as the menu button it stands in for (the wide classes' corners grow
    // less; under the board, on a phone, it has no larger touch area to lean on).
    const float finger = layout::points(layout::kLeastButtonPoints);
    // Where the controls are not below the board, the button may grow by a quarter at most: from
    // 104 to 130 when compact, from 132 to 165 otherwise. Below the board there is no upper limit.
    const float corner =
        layout::fitScreen().controlsBelow
            ? std::max(finger, layout::cornerSize(compact))
            : std::clamp(finger, layout::cornerSize(compact), layout::cornerSize(compact) * 1.25f);
    // The title is centred, so the room Back takes on the left is left free on the right as well.
    // With a corner of 104 the row is 1340 - 2 * (30 + 104 + 20) = 1032 wide.
    const float titleRowW =
        wide ? cardW - 2 * (kWideBackInset + corner + kWideTitleGap) : cardW - kTitleRowInset;
    GameObject& titleRow = ui::node(panel, "Title", kTop, {0, wide ? kWideTitleY : kTitleY},
                                    {titleRowW, kTitleHeight});
    const Vec2 titleText{std::min(kTitleText.x, titleRowW), kTitleText.y};
    auto& title = ui::localise(line(titleRow, "Text", kCentre, {0, 0}, titleText, kTitleFont,
                                    ui::colors::text, TextAnchor::MiddleCenter, true),
                               "Board_Title");
    title.shadow = true;
    ui::fitBox(title);
    GameObject& trophy = ui::node(titleRow, "Trophy", kCentre, {0, 0}, {kTrophy, kTrophy});
    ui::image(trophy, ui::artSprite("boardTrophy", kTrophy, art::iconTrophy), ui::colors::gold);
    // Text and trophy both start at the row's centre; this component sets them side by side, so
    // neither position above is final.
    auto& pair = titleRow.addComponent<engine::InlineIcon>();
    pair.text = &title;
    pair.icon = &trophy.transform();
    pair.gap = kTrophyGap;

    auto& mode = line(panel, "game_mode", kTop, {0, wide ? kWideModeY : kModeY}, kModeSize,
                      std::max(kModeFont, layout::points(kLeastRowText)), ui::colors::gold,
                      TextAnchor::MiddleCenter, true);
    fade(mode.gameObject(), kFade, false);

    // The board tabs take the mode's place while a service is set (UI_LeaderBoard shows them).
    auto& board = root.addComponent<UI_LeaderBoard>();
    // The click callbacks hold this Ref and test it before they call the component.
    engine::Ref<UI_LeaderBoard> self(&board);
    GameObject& tabs =
        ui::node(panel, "Tabs", kTop, {0, wide ? kWideModeY : kTabsY}, {cardW, kTab.y});
    board.tabChosen = ui::pillFace(kTab, true);
    board.tabOther = ui::pillFace(kTab, false);
    auto& tabNames = ui::sizeGroup(tabs);
    for (int i = 0; i < UI_LeaderBoard::TABS; ++i) {
        // The index links a tab's caption, its slot in the component's arrays and the number
        // passed to OnClick_Tab. The daily tab has its own text id; the others use Level_ and
        // their index, so reordering tabs changes their captions too.
        const std::string id =
            i == UI_LeaderBoard::DAILY_TAB ? "Board_Daily" : "Level_" + std::to_string(i);
        // The tabs are centred as a group. With five of them the centres run from -2 * 238 = -476
        // to 476, and the outer edges reach 589, inside the card's half width of 670.
        engine::Button& tab = ui::textButton(
            tabs, "Tab_" + std::to_string(i), id, kCentre,
            {(float(i) - float(UI_LeaderBoard::TABS - 1) / 2) * kTabStep, 0}, kTab, false,
            [self, i] {
                if (self) self->OnClick_Tab(i);
            },
            kTabFont);
        engine::Text& name = ui::captionOf(tab);
        name.maxWrapLines = 1;
        tabNames.add(name);
        board.tabs[size_t(i)] = &tab;
        board.tabFaces[size_t(i)] = tab.gameObject().getComponent<engine::Image>();
    }
    tabs.setActive(false);

    GameObject& rule = ui::node(panel, "Rule", kTop, {0, wide ? kWideRuleY : kRuleY},
                                {cardW - kRuleInset, kRuleHeight});
    ui::image(rule, nullptr, kRuleColour);

    const float listTop = wide ? kWideListTop : kListTop;
    const float scrollInset = wide ? kWideScrollInset : kScrollInset;
    // The list takes what the header and foot leave. A card 1690 high gives 1690 - 268 - 110 =
    // 1312, or 1272 for the scrolled area after its inset of 40.
    const float listH = cardH - listTop - (wide ? kWideListBottom : kListBottom);
    GameObject& area =
        ui::node(panel, "ListArea", kTop, {0, -listTop - listH / 2}, {cardW - kListInset, listH});
    GameObject& scroll = area.createChild("scrollview");
    auto& sr = scroll.transform();
    // Stretched over the list area, so sizeDelta is a difference from the area's size, not a size.
    // With the pivot on the top edge the whole inset comes off the foot, and the first row stays
    // at the top of the list.
    sr.anchorMin = {0, 0};
    sr.anchorMax = {1, 1};
    sr.pivot = {0.5f, 1};
    sr.sizeDelta = {0, -scrollInset};
    sr.anchoredPosition = {0, 0};
    // No height of its own: top, middle and foot coincide, and rows are placed downwards from that
    // line.
    GameObject& container = ui::node(scroll, "container", kTop, {0, 0}, {cardW - kListInset, 0});
    // Beside the board the list is short: its rows stand in two columns.
    const int columns = wide ? 2 : 1;
    // The pitch lets a full page fit without scrolling, up to the greatest height. With 10 rows a
    // page, 1272 / 10 = 127.2 is cut to 104; in two columns with 420 units of height, 420 / 5 = 84
    // is used.
    const float rowH = std::min(
        kMaxRowHeight, (listH - scrollInset) / float(LocalLeaderboard::ROWS_PER_PAGE / columns));
    // The gap between columns comes out of the rows: one column gives 1340 - 100 = 1240, two give
    // (1240 - 40) / 2 = 600 each. makeRow adds the same gap again when it spaces the columns.
    const float rowW = (cardW - kRowInset - float(columns - 1) * kColumnGap) / float(columns);

    auto& empty =
        ui::localise(line(area, "Empty", kTop, {0, kEmptyY}, {cardW - kEmptyInset, kEmptyHeight},
                          kEmptyFont, ui::colors::textDim, TextAnchor::MiddleCenter, false),
                     "Board_Empty");
    empty.wrap = true;
    empty.gameObject().setActive(false);
    auto& shortLine = ui::localise(
        line(scroll, "Short", kTop, {0, 0},
             {cardW - kEmptyInset, std::max(kShortHeight, layout::points(kShortLeast))},
             std::max(kShortFont, layout::points(kLeastRowText)), ui::colors::textDim,
             TextAnchor::MiddleCenter, false),
        "Board_Short");
    shortLine.wrap = true;
    ui::fitBox(shortLine);
    shortLine.gameObject().setActive(false);

    // The loading line at the foot of the card; it fades once the rows are in.
    auto& loading =
        ui::localise(line(root, "icon_load", ui::kBottom, {0, cardFoot + kLoadingAboveFoot},
                          kLoadingSize, std::max(kLoadingFont, layout::points(kLeastRowText)),
                          ui::colors::textDim, TextAnchor::MiddleCenter, false),
                     "Board_Loading");
    auto& twLoad = fade(loading.gameObject(), kFade, false);
    // The offline or failed line heads the list; the rows move down a row while it shows.
    auto& status = line(scroll, "txt_status", kTop, {0, -rowH / 2}, {cardW - kEmptyInset, rowH},
                        kStatusFont, ui::colors::text, TextAnchor::MiddleCenter, false);
    ui::fitBox(status);
    status.gameObject().setActive(false);

    // Back is a child of the root, not of the card, so beside the board the card's offsets are
    // added by hand. With a corner of 104, x is -670 + 30 + 52 = -588 and y is -16 - 62 = -78,
    // level with the title. A change to the card's place must be repeated here.
    const Vec2 backAt = wide
                            ? Vec2{-cardW / 2 + kWideBackInset + corner / 2, -cardTop + kWideTitleY}
                            : Vec2{layout::cornerX(-1, corner), layout::cornerY(compact)};
    GameObject& back = ui::roundIconButton(root, "BtnBack", kTop, backAt, corner, "backIcon",
                                           art::iconBack, kBackIconScale,
                                           [self] {
                                               if (self) self->OnClick_Back();
                                           })
                           .button.gameObject();
    auto& twBack = fade(back, kFade, true);

    board.game_mode = &mode;
    board.scrollview = &sr;
    // Both start at the pitch worked out above; makeRow is given rowPitch, not fullPitch.
    board.fullPitch = board.rowPitch = rowH;
    board.columns = columns;
    board.backInMenuPlace = !wide;
    board.card = &panel;
    board.backInset = kBackInset;
    // The row width and column count are fixed here, but rowPitch is read at each call. A pitch
    // changed later shapes only the rows made after it, so rows already in the container must be
    // remade to match.
    board.pf_entry = [rowW, self, columns](GameObject& parent) -> GameObject& {
        return makeRow(parent, rowW, self->rowPitch, columns);
    };
    board.icon_load = &twLoad;
    board.twa_bg = &twaBg;
    board.twa_btn_back = &twBack;
    board.container = &container;
    board.go_empty = &empty.gameObject();
    board.go_short = &shortLine.gameObject();
    board.shortGap = kShortGap;
    board.go_tabs = &tabs;
    board.txt_status = &status;
    // One full pitch, the height of the status line, so shifted rows start right under it.
    board.statusShift = rowH;
    root.setActive(false);
    return board;
}

// Sizes come first, because the field and OK may outgrow their design and the card must grow with
// them; then the parts are built and handed to the component. The root's group fade covers the
// backdrop and the card together.
UI_InputName& buildNamePanel(GameObject& canvas) {
    const float canvasH = engine::Engine::current().canvasHeight();
    GameObject& root = ui::fill(canvas, "UI_InputName");
    auto& tw = fade(root, kFade, true);
    ui::backdrop(root, "Backdrop", ui::colors::backdrop);

    // A finger's height for the field, OK and close; the card grows by what they grow.
    const float finger = layout::points(layout::kLeastButtonPoints);
    const Vec2 fieldSize{kField.x, std::max(kField.y, finger)};
    const Vec2 okSize{kOk.x, std::max(kOk.y, finger)};
    // With a finger of 144 units the field grows by 12 and OK by 20, so the card becomes 920 + 32
    // = 952 high. Both are 0 when the design sizes are large enough.
    const float growField = fieldSize.y - kField.y, growOk = okSize.y - kOk.y;
    const Vec2 cardSize{kNameCard.x, kNameCard.y + growField + growOk};
    const float least = layout::points(kLeastRowText);
    // Raised above the keyboard's way, as far as a short screen leaves room for the card.
    const auto& eng = engine::Engine::current();
    // The height as drawn, after the card is scaled down to fit the canvas; the raise is measured
    // on the canvas, so the unscaled height would be wrong there.
    const float shown = cardSize.y * engine::FitWithin::scaleFor(
                                         cardSize, {eng.canvasWidth(), canvasH}, ui::kCardRoom);
    // Beside the board it stays centred, and keeps the room its top moves up by when the
    // privacy line is taken away (UI_InputName keeps the top edge where it was).
    const bool beside = layout::fitScreen().beside;
    // Up to a tenth of the canvas height, but never so far that less than kCardRoom is left above
    // the card. If that room were 20, a card 920 high would rise 200 on a canvas of 2000, but only
    // 40 - 20 = 20 on one of 1000. The max stops a card that fills the screen from being pushed
    // down.
    const float raise = beside ? 0
                               : std::min(canvasH * kNameCardRaise,
                                          std::max(0.0f, (canvasH - shown) / 2 - ui::kCardRoom));
    GameObject& panel = ui::card(root, "Card", kCentre, {0, raise}, cardSize, kNameCardStyle);
    // Half the privacy line's height, 85, is added to the margin. The refit must come before the
    // close button is sized below, since that reads the card's scale.
    if (auto* fit = panel.getComponent<engine::FitWithin>(); fit && beside) {
        fit->margin = ui::kCardRoom + kPrivacy.y / 2;
        fit->fit();
    }
    GameObject& badge = ui::card(panel, "Badge", kTop, {0, kBadgeY}, {kBadge, kBadge}, kBadgeStyle);
    GameObject& trophy = ui::node(badge, "Icon", kCentre, {0, 0}, {kBadgeIcon, kBadgeIcon});
    ui::image(trophy, ui::artSprite("nameTrophy", kBadgeIcon, art::iconTrophy), ui::colors::gold);

    auto& caption = ui::localise(
        line(panel, "txt_caption", kTop, {0, kCaptionY},
             {cardSize.x - kCaptionInset, kCaptionHeight}, std::max(kCaptionFont, least),
             ui::colors::text, TextAnchor::MiddleCenter, true),
        "Input_Title");
    caption.shadow = true;

    // The card grows evenly about its centre, so half of OK's growth is added to keep the field's
    // distances to the card's top and to OK. In the example of 12 and 20 the field's top is at 70
    // + 72 = 142 and the card's at 476: still 334 apart, as in the plain design.
    GameObject& field =
        ui::card(panel, "InputField", kCentre, {0, kFieldY + growOk / 2}, fieldSize, kFieldStyle);
    // The typed text, the hint and the marks share this one box, so the caret and selection are
    // measured from the same left edge as the letters.
    const Vec2 textBox{fieldSize.x - kFieldTextInset, fieldSize.y};
    // The selection behind the text and the caret after it, placed by the field.
    GameObject& marks = ui::node(field, "Marks", kCentre, {0, 0}, textBox);
    GameObject& selection = ui::node(marks, "Selection", ui::kLeft, {0, 0}, {0, kSelectionHeight});
    // With its pivot on the left edge, the selection grows to the right from its start when it is
    // given a width.
    selection.transform().pivot = {0, 0.5f};
    ui::image(selection, nullptr, kSelectionColour);
    GameObject& caret = ui::node(marks, "Caret", ui::kLeft, {0, 0}, kCaret);
    ui::image(caret, nullptr, ui::colors::text);
    const float fieldFont = std::max(kFieldFont, least);
    auto& typed = line(field, "Text", kCentre, {0, 0}, textBox, fieldFont, ui::colors::text,
                       TextAnchor::MiddleLeft, false);
    auto& hint = ui::localise(line(field, "Placeholder", kCentre, {0, 0}, textBox, fieldFont,
                                   kHintColour, TextAnchor::MiddleLeft, false),
                              "Input_Name");
    hint.italic = true;
    auto& input = field.addComponent<engine::InputField>();
    input.textComponent = &typed;
    input.placeholder = &hint;
    input.characterLimit = kNameLimit;
    input.caret = &caret.transform();
    input.selection = &selection.transform();
    input.selectAllOnFocus = true;

    auto& panelCtl = root.addComponent<UI_InputName>();
    engine::Ref<UI_InputName> self(&panelCtl);
    auto& privacy = ui::localise(
        line(panel, "txt_privacy", kCentre, {0, kPrivacyY}, kPrivacy, std::max(kPrivacyFont, least),
             ui::colors::textDim, TextAnchor::MiddleCenter, false),
        "Input_Privacy");
    // Turned back on after line() switched it off, so a long translation can break before fitBox
    // has to shrink it.
    privacy.wrap = true;
    ui::fitBox(privacy);

    // Measured from the card's foot: half the growth is added so that OK's lower edge stays 110 -
    // 62 = 48 above it and the button grows upwards only.
    GameObject& ok = ui::node(panel, "BtnContinue", ui::kBottom, {0, kOkY + growOk / 2}, okSize);
    ui::button(ok, ui::cardFaces(okSize, kOkStyle), [self] {
        if (self) self->OnClick_continue();
    });
    ui::localise(line(ok, "Text", kCentre, {0, 0}, okSize, std::max(kOkFont, least),
                      ui::colors::text, TextAnchor::MiddleCenter, true),
                 "OK");

    // The close control in the card's top right corner cancels.
    // A finger's size at the scale the card is drawn.
    const float closeSide = std::max(kClose, finger / panel.transform().localScale.y);
    // The side was divided by the card's scale, so a finger of 144 on a card drawn at 0.5 becomes
    // 288 here and 144 on the canvas. cornerControlAt then moves the centre to 160 from both
    // edges, instead of 110, to keep the larger button inside the card.
    ui::roundIconButton(panel, "BtnClose", ui::kTopRight,
                        layout::cornerControlAt(closeSide, layout::kTitleY), closeSide, "closeIcon",
                        art::iconClose, kCloseIconScale, [self] {
                            if (self) self->OnClick_close();
                        });

    panelCtl.twA_container = &tw;
    panelCtl.inputField = &input;
    panelCtl.txt_caption = &caption;
    panelCtl.txt_privacy = &privacy;
    panelCtl.card = &panel.transform();
    panelCtl.field = &field.transform();
    // The full height of the privacy line's box, the same figure the wider margin above was taken
    // from.
    panelCtl.privacyRoom = kPrivacy.y;
    root.setActive(false);
    return panelCtl;
}

}  // namespace

// The name panel is built second so that it lies over the leaderboard. The pointers returned refer
// to components on the canvas's objects and are valid only as long as those exist.
LeaderboardLayer buildLeaderboardLayer(GameObject& canvas) {
    // Beside the board the screen is short: the card keeps the compact margins.
    const layout::ScreenFit fit = layout::fitScreen();
    // Beside the board the leaderboard card takes its margins from kWideMargin; there this flag
    // only picks the smaller base size of Back.
    const bool compact = fit.compact || fit.beside;
    LeaderboardLayer layer;
    layer.leaderboard = &buildLeaderboard(canvas, compact);
    layer.ui_inputName = &buildNamePanel(canvas);
    return layer;
}

}  // namespace Zarnel::scenes
