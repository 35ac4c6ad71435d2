// The play scene: the night-sky background with the layer of the background
// bursts, the score band, the 81 cells, the gems and their glow, the undo,
// menu and leaderboard buttons, the tutorial's blocker and hand, the undo
// bonus stars, the menu layer, the leaderboard and, above everything, the
// dialog and the banner. Everything is laid out
// for the aspect class the controller picks, so the band and the buttons
// never overlap the board.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "content/art/Art.h"
#include "content/scenes/EffectsLayer.h"
#include "content/scenes/GemPictures.h"
#include "content/scenes/LeaderboardLayer.h"
#include "content/scenes/MenuLayer.h"
#include "content/scenes/PlayClips.h"
#include "content/scenes/PlayLayout.h"
#include "content/scenes/ReplayBar.h"
#include "content/scenes/SceneContent.h"
#include "content/scenes/ShellWidgets.h"
#include "content/scenes/Theme.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/AccessMirror.h"
#include "game/core/BoardCursor.h"
#include "game/core/PlayScene.h"
#include "game/core/ReplayControl.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/PanelFocus.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"

namespace Zarnel::scenes {

namespace {

using namespace play;
using engine::GameObject;
using ui::kCentre;
using ui::kTop;

engine::SpritePtr gemLayer(const char* key, float size, engine::Bitmap (*draw)(int)) {
    return ui::artSprite(key, size, draw);
}

// One gem: the object is the hit area (imageGem) at the gem's place; the body
// draws the shadow under the tinted sphere (imageGemC) and the gloss, and plays the clips.
GameObject& makeGem(GameObject& parent, const BoardLayout& layout) {
    const float cell = layout.GAPX;
    const float size = cell * kGemBody;
    const Vec2 touch{std::max(layout.GAPX, layout.touch), std::max(layout.GAPY, layout.touch)};
    GameObject& o = ui::node(parent, "Gem", kCentre, {0, 0}, touch);
    auto& hit = ui::image(o, nullptr, ui::colors::clear, true);
    GameObject& body = ui::node(o, "Body", kCentre, {0, 0}, {size, size});
    // Layers with sizes of their own (not stretched), so placing them never asks the parents.
    auto layer = [&](const char* name) -> GameObject& {
        return ui::node(body, name, kCentre, {0, 0}, {size, size});
    };
    ui::image(body, gemLayer("gemShadow", size, art::gemShadow));
    auto& tint = ui::image(layer("GemC"), gemLayer("gemBody", size, art::gemBody));
    ui::image(layer("Gloss"), gemLayer("gemGloss", size, art::gemGloss));
    GemSymbolView& symbol = addGemSymbol(body, size, 0);
    auto& btn = o.addComponent<engine::Button>();
    btn.targetGraphic = &tint;
    btn.normalColor = Color::white();
    btn.highlightedColor = Color::white();
    btn.pressedColor = kGemPressed;
    btn.disabledColor = Color::white();
    // The clips move the body only, so the hit area stays put while a gem pops in or bounces.
    auto& anim = body.addComponent<engine::Animation>();
    addGemClips(anim, GemControl::SMALL_SCALE);
    auto& gem = o.addComponent<GemControl>();
    gem.imageGem = &hit;
    gem.imageGemC = &tint;
    gem.btn = &btn;
    gem.body = &body;
    gem.anim = &anim;
    gem.symbol = &symbol;
    return o;
}

// One cell: the object is the hit area of the whole pitch (or more, where a pitch is less than
// a finger); the face is the drawn rounded rectangle, leaving the same gap to its neighbours
// across as down.
GameObject& makeSlot(GameObject& parent, const BoardLayout& layout) {
    const float gap = layout.GAPX * (1 - kCellFace);
    const engine::Vec2 face{layout.GAPX - gap, layout.GAPY - gap};
    GameObject& o = ui::node(parent, "Slot", kCentre, {0, 0}, {layout.GAPX, layout.GAPY});
    ui::image(o, nullptr, ui::colors::clear, true);
    GameObject& f = ui::node(o, "Face", kCentre, {0, 0}, face);
    auto cellArt = [face](const char* key, art::CellState state) {
        return ui::sprite2(key, face, [state](int w, int h) { return art::cell(w, h, state); });
    };
    auto& img = ui::image(f, cellArt("cell", art::CellState::normal));
    auto& btn = o.addComponent<engine::Button>();
    btn.targetGraphic = &img;
    // The pictures light the cell up under the pointer and more while pressed.
    btn.highlightedSprite = cellArt("cellHover", art::CellState::hover);
    btn.pressedSprite = cellArt("cellPressed", art::CellState::pressed);
    btn.normalColor = btn.highlightedColor = btn.pressedColor = Color::white();
    btn.disabledColor = kCellDisabled;
    auto& anim = o.addComponent<engine::Animation>();
    addSlotClips(anim, "Face");
    // The mark of a cell the picked gem can reach: a soft light inside the face's edge, which
    // leaves the middle (and a small gem there) clear.
    GameObject& mark = ui::node(f, "Reach", kCentre, {0, 0}, face);
    ui::image(mark, ui::sprite2("reach", face, [](int w, int h) { return art::reachMark(w, h); }));
    mark.setActive(false);
    // The flash of a cell the picked gem cannot reach: a red light fading out.
    GameObject& refused = ui::node(o, "Refused", kCentre, {0, 0}, face);
    ui::image(refused, ui::sprite2("refused", face, [](int w, int h) {
                  return art::roundedRect(w, h, std::min(w, h) * kRefusedRadius, kRefusedFill,
                                          kRefusedBorder, std::max(2.0f, w * kRefusedBorderWidth));
              }));
    auto& refusedFade = ui::tween<engine::TweenAlpha>(refused, kRefusedFade);
    refusedFade.from = 1;
    refusedFade.to = 0;
    refusedFade.addOnFinished([&refused] { refused.setActive(false); });
    refused.setActive(false);
    auto& slot = o.addComponent<SlotControl>();
    slot.refusedMark = &refused;
    slot.refusedFade = &refusedFade;
    slot.image = &img;
    slot.btn = &btn;
    slot.anim = &anim;
    slot.reachMark = &mark;
    return o;
}

// A round icon button of the play screen.
engine::Button& iconButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                           float size, engine::Bitmap (*icon)(int), std::function<void()> onClick) {
    return ui::roundIconButton(parent, name, anchor, pos, size, name + "Icon", icon,
                               layout::kCornerIconScale, std::move(onClick))
        .button;
}

// A score box of the band: an icon on the left, the number on the right.
engine::Text& scoreBox(GameObject& band, const std::string& name, const std::string& textName,
                       float x, float y, Vec2 size, engine::Bitmap (*icon)(int), Color iconColour,
                       Color numberColour) {
    GameObject& box = ui::node(band, name, kCentre, {x, y}, size);
    ui::image(box, ui::roundedSprite("scoreBox", size, size.y * kBoxRadius, kBoxFill, kBoxBorder));
    float is = size.y * kBoxIcon;
    GameObject& ic = ui::node(box, "Icon", ui::kLeft, {size.y * kBoxIconX, 0}, {is, is});
    ui::image(ic, ui::artSprite(name + "Icon", is, icon), iconColour);
    GameObject& num = ui::node(box, textName, kCentre, {size.y * kBoxNumberX, 0},
                               {size.x - size.y * kBoxNumberInset, size.y});
    auto& t =
        ui::text(num, "0", size.y * kBoxFont, numberColour, engine::TextAnchor::MiddleRight, true);
    t.shadow = true;
    return t;
}

// The tutorial's hand: the object sits on the cell it points at and takes
// presses over the whole cell; its picture points up with the fingertip just
// below the cell's centre. It plays "hand_tap" and "hand_idle" and fades with its alpha tween.
GameObject& makeTutorialHand(GameObject& canvas, float cell) {
    GameObject& o = ui::node(canvas, "tutorialHand", kTop, {0, 0}, {cell, cell});
    ui::image(o, nullptr, ui::colors::clear, true);
    auto& btn = o.addComponent<engine::Button>();
    btn.addListener([] {
        if (PlayScene::instance) PlayScene::instance->OnClick_HandTutorial();
    });
    const float size = cell * kHand;
    const Vec2 tip{0, -cell * kHandTip};
    GameObject& picture =
        ui::node(o, "Picture", kCentre,
                 {tip.x + size * kHandOffset.x, tip.y - size * kHandOffset.y}, {size, size});
    ui::image(picture, ui::artSprite("iconHand", size, art::iconHand), Color::white(), true);
    auto& anim = o.addComponent<engine::Animation>();
    addHandClips(anim, "Picture");
    ui::fadeIn(o, kHandFade);
    o.setActive(false);
    return o;
}

// Beside the board the guided game's card takes the band's place: the band's mode name and boxes
// step aside while it shows (they showed through its texts), and come back after it.
class CoversWhileShown : public engine::Component {
public:
    const char* typeName() const override { return "CoversWhileShown"; }
    std::vector<GameObject*> covered;
    void onEnable() override {
        was_.clear();
        for (GameObject* o : covered) {
            was_.push_back(o->activeSelf());
            o->setActive(false);
        }
    }
    void onDisable() override {
        for (size_t i = 0; i < covered.size() && i < was_.size(); ++i)
            covered[i]->setActive(was_[i]);
    }

private:
    std::vector<bool> was_;
};

// The guided game's card: a caption on the left and the skip control on the right, over the
// board's first two rows, which the guided move leaves alone and the hand never reaches (its
// picture hangs below the cells it points at, rows 6 and 4). Beside the board it takes the
// column's top instead (the band's place), where it covers no cell at all.
GameObject& makeTutorialCard(GameObject& canvas, const layout::ScreenFit& fit, float boardTop,
                             float columnTop) {
    const float s = fit.boardScale();
    const Vec2 size = fit.beside ? Vec2{fit.columnWidth, columnTop - BoardLayout::kBesideMargin}
                                 : Vec2{float(PlayScene::NUMCOL) * fit.gapx * s - kTutorialMargin,
                                        2 * fit.gapy * s - kTutorialMargin};
    const Vec2 at = fit.beside ? Vec2{fit.columnX, -BoardLayout::kBesideMargin - size.y / 2}
                               : Vec2{fit.boardX, -(boardTop + fit.gapy * s)};  // rows 0, 1
    GameObject& card = ui::card(canvas, "TutorialCard", kTop, at, size, kTutorialCard);
    const float font = std::max(kTutorialFont, layout::points(kTutorialLeastFont));
    // The caption on the left and Skip on the right; in the column, the caption above Skip, no
    // wider than the card.
    const bool above = fit.beside;
    const float skipWidth =
        std::max(kTutorialSkip.x, layout::points(kLeastButton) * kTutorialSkipWidth);
    const Vec2 skip{above ? std::min(skipWidth, size.x - 2 * kTutorialPad) : skipWidth,
                    std::max(kTutorialSkip.y, layout::points(kLeastButton))};
    const float textWidth = above ? size.x - 2 * kTutorialPad : size.x - skip.x - 3 * kTutorialPad;
    const float textHeight = above ? size.y - skip.y - 3 * kTutorialPad : size.y - kTutorialPad;
    auto& caption = ui::label(
        card, "Caption", above ? kTop : ui::kLeft,
        above ? Vec2{0, -kTutorialPad - textHeight / 2} : Vec2{kTutorialPad + textWidth / 2, 0},
        {textWidth, textHeight}, "", font, ui::colors::text, true,
        above ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    ui::fitBox(caption);
    // Upright, the card has the room to keep an eye's size; a short wide screen may shrink it.
    if (fit.controlsBelow || above)
        caption.minFitScale = std::min(1.0f, layout::points(kTutorialLeastFont - 1) / font);
    ui::textButton(
        card, "BtnSkipTutorial", "Tutorial_Skip", above ? ui::kBottom : ui::kRight,
        above ? Vec2{0, kTutorialPad + skip.y / 2} : Vec2{-kTutorialPad - skip.x / 2, 0}, skip,
        false,
        [] {
            if (PlayScene::instance) PlayScene::instance->OnClick_SkipTutorial();
        },
        font);
    card.setActive(false);
    return card;
}

// The keyboard's focus ring: four bars along the edges of its rect, which takes the size of the
// focused button, so any button gets a crisp frame.
GameObject& makeFocusRing(GameObject& canvas) {
    GameObject& ring = ui::node(canvas, "KeyFocus", kCentre, {0, 0}, {0, 0});
    const struct {
        const char* name;
        Vec2 min, max, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0, kFocusWidth}},
                 {"Bottom", {0, 0}, {1, 0}, {0, kFocusWidth}},
                 {"Left", {0, 0}, {0, 1}, {kFocusWidth, 0}},
                 {"Right", {1, 0}, {1, 1}, {kFocusWidth, 0}}};
    for (const auto& e : edges) {
        GameObject& bar = ui::node(ring, e.name, kCentre, {0, 0}, e.size);
        bar.transform().setAnchors(e.min, e.max);
        bar.transform().pivot = {e.min.x == e.max.x ? e.min.x : 0.5f,
                                 e.min.y == e.max.y ? e.min.y : 0.5f};
        ui::image(bar, nullptr, kFocusColour);
    }
    ring.setActive(false);
    return ring;
}

}  // namespace

void buildPlayScene(engine::Scene&) {
    auto& eng = engine::Engine::current();
    engine::LifecycleDefer defer;
    // Laid out for the screen's shape as it is now (it may have turned since the canvas was
    // locked).
    eng.takeScreenShape();
    applyLook();

    // The text table first: labels look their texts up when they wake.
    eng.createObject("ResourceManager").addComponent<ResourceManager>();
    // A copy of the persistent sound manager: it removes itself when the intro's one lives.
    eng.createObject("SoundManager").addComponent<SoundManager>();

    GameObject& canvas = eng.createObject("Canvas");
    canvas.transform().stretch();
    addBackground(canvas);
    // The background colour bursts of line clears lie behind the board.
    buildBgEffectLayer(canvas);

    // The same fitting the controller makes on creation, for sizing the band and the buttons.
    const layout::ScreenFit fit = layout::fitScreen();
    const float gapx = fit.gapx, gapy = fit.gapy, heightScrore = fit.heightScrore;
    const bool compact = fit.compact;
    const float canvasH = eng.canvasHeight();
    const float boardScale = fit.boardScale();
    const float boardRows = float(PlayScene::NUMROW);
    const float boardBottom = fit.topInset + (heightScrore + kBoardBelowBand + gapy * boardRows) *
                                                 boardScale;  // below the top edge

    GameObject& tableContainer = ui::node(canvas, "go_tableContainer", kTop, {0, 0}, {0, 0});
    GameObject& gemContainer = ui::node(canvas, "go_gemContainer", kTop, {0, 0}, {0, 0});

    // The glow under the picked gem lives among the gems.
    const float glowSize = gapx * kGlow;
    GameObject& glow = ui::node(gemContainer, "r_Glow", kCentre, {0, 0}, {glowSize, glowSize});
    auto& glowAnim = glow.addComponent<engine::Animation>();
    addGlowClips(glowAnim);
    GameObject& pulse = ui::fill(glow, "Pulse");
    ui::image(pulse, ui::sprite("glow", glowSize, [](int p) { return art::glow(p); }));
    addGlowPulse(pulse.addComponent<engine::Animation>());
    glow.setActive(false);

    // The keyboard's cell cursor lies above the gems.
    const float cursorSize = gapx * boardScale;
    GameObject& cursorMark =
        ui::node(canvas, "boardCursor", kCentre, {0, 0}, {cursorSize, cursorSize});
    ui::image(cursorMark, ui::sprite("boardCursor", cursorSize, [](int p) {
                  return art::roundedRect(p, p, p * kCursorRadius, Color{0, 0, 0, 0}, kCursorColour,
                                          std::max(2.0f, p * kCursorWidth));
              }));
    cursorMark.setActive(false);

    // The score band: score on the left, best score on the right, the mode name between.
    // Beside the board the band is the column's top: the mode name, then the boxes one under
    // the other.
    const bool beside = fit.beside;
    const float margin = BoardLayout::kBesideMargin;
    const float columnBoxTop = margin + kColumnModeH + kColumnGap;  // the score box's top edge
    GameObject& top =
        ui::node(canvas, "topContainer", kTop, beside ? Vec2{fit.columnX, 0} : Vec2{0, 0},
                 {beside ? fit.columnWidth : eng.canvasWidth(), heightScrore});
    // On the wide classes the band is short and drawn at 80 %: the boxes move up
    // into one row with the corner buttons and the mode name.
    const Vec2 boxSize = compact  ? kBoxCompact
                         : beside ? Vec2{std::min(kBox.x, fit.columnWidth), kBox.y}
                                  : kBox;
    const float boxY = compact ? kBoxYCompact : kBoxY;
    const float boxX = compact ? kBoxXCompact : kBoxX;
    const Vec2 scoreAt = beside ? Vec2{0, -columnBoxTop - boxSize.y / 2} : Vec2{-boxX, boxY};
    const Vec2 bestAt = beside ? Vec2{0, scoreAt.y - boxSize.y - kColumnGap} : Vec2{boxX, boxY};
    engine::Text& txtScore = scoreBox(top, "ScoreBox", "txtScore", scoreAt.x, scoreAt.y, boxSize,
                                      art::iconStar, kStarTint, ui::colors::text);
    engine::Text& txtScoreBest =
        scoreBox(top, "BestBox", "txtScoreBest", bestAt.x, bestAt.y, boxSize, art::iconTrophy,
                 ui::colors::gold, ui::colors::gold);

    // On the wide classes the name sits between the two boxes (scaled with the band), so long
    // mode names shrink to the gap instead of running under the boxes.
    const float modeWidth =
        compact  ? (boxX - boxSize.x / 2) * 2 * layout::kCompactScale - kModeGapMargin
        : beside ? fit.columnWidth
                 : kModeWidth;
    GameObject& mode =
        beside ? ui::node(canvas, "txtGameMode", kTop, {fit.columnX, -margin - kColumnModeH / 2},
                          {modeWidth, kColumnModeH})
               : ui::node(canvas, "txtGameMode", kTop, {0, -heightScrore / 2},
                          {modeWidth, heightScrore});
    auto& txtGameMode = ui::text(mode, "", compact ? kModeFontCompact : kModeFont,
                                 ui::colors::textDim, engine::TextAnchor::MiddleCenter, true);
    txtGameMode.shadow = true;
    txtGameMode.wrap = false;
    ui::fitBox(txtGameMode);

    // The undo button, centred in the space under the board, at least a finger's size. On the
    // upright classes menu and leaderboard share its row, in the thumb's reach; on the wide
    // ones they lie in the top corners, level with the mode name.
    // Beside the board they share one row at the column's foot.
    const float free =
        beside ? canvasH - columnBoxTop - 2 * (boxSize.y + kColumnGap) : canvasH - boardBottom;
    const float undoBase = std::clamp(free * kUndoShare, kUndoMin, kUndoMax);
    // A column too narrow for the three at their size puts menu and leaderboard in a row above
    // undo.
    const bool oneRow = 3 * kColumnButton + 2 * kColumnButtonGap <= fit.columnWidth;
    const float columnButton = std::max(
        oneRow ? kColumnButton : std::min(kColumnButton, (fit.columnWidth - kColumnButtonGap) / 2),
        layout::points(kLeastButton));
    const float undoSize = beside ? columnButton
                                  : std::min(std::max(undoBase, layout::points(kLeastButton)),
                                             std::max(undoBase, free * kUndoMostShare));
    const bool below = fit.controlsBelow || beside;
    // (The wide classes' corners grow by kCornerGrowth at most: a short landscape canvas has no
    // room for a finger's size in its band.)
    const float cornerSize =
        below ? undoSize
              : std::clamp(layout::points(kLeastButton), layout::cornerSize(compact),
                           layout::cornerSize(compact) * kCornerGrowth);
    const Vec2 anchor = below ? ui::kBottom : kTop;
    const float cornerY = beside  ? margin + undoSize / 2
                          : below ? free / 2
                                  : layout::cornerY(compact);
    const Vec2 undoAt = beside ? Vec2{fit.columnX, cornerY} : Vec2{0, free / 2};
    auto cornerAt = [&](int side) {
        const float step = undoSize + kColumnButtonGap;
        if (!beside) return Vec2{layout::cornerX(side, cornerSize), cornerY};
        return oneRow ? Vec2{undoAt.x + float(side) * step, cornerY}
                      : Vec2{undoAt.x + float(side) * step / 2, cornerY + step};
    };
    engine::Button& menu =
        iconButton(canvas, "btn_menu", anchor, cornerAt(-1), cornerSize, art::iconMenu, [] {
            if (PlayScene::instance) PlayScene::instance->OnClick_Menu();
        });
    engine::Button& board =
        iconButton(canvas, "LeaderBoard", anchor, cornerAt(1), cornerSize, art::iconTrophy, [] {
            if (PlayScene::instance) PlayScene::instance->OnClick_LeaderBoard();
        });
    GameObject& marker = ui::node(board.gameObject(), "noti_btn_leadboard", ui::kTopRight,
                                  kMarkerPos, {kMarker, kMarker});
    ui::image(marker, ui::sprite("marker", kMarker, [](int p) {
                  return art::roundedRect(p, p, p / 2.0f, kMarkerFill, kMarkerBorder, 2);
              }));
    marker.setActive(false);

    // The undo button's count sits on a badge.
    GameObject& undoObj = ui::node(canvas, "btnUndo", ui::kBottom, undoAt, {undoSize, undoSize});
    const ui::CardStyle undoFace{"undoButton", undoSize * kUndoRadius, kUndoFill, kUndoBorder, 3,
                                 true};
    auto& undoBtn = ui::button(undoObj, ui::cardFaces({undoSize, undoSize}, undoFace), [] {
        if (PlayScene::instance) PlayScene::instance->onClickUndo();
    });
    undoBtn.disabledColor = kUndoDisabled;
    const float undoIconSize = undoSize * kUndoIcon;
    GameObject& undoIcon = ui::node(undoObj, "Icon", kCentre, {0, 0}, {undoIconSize, undoIconSize});
    ui::image(undoIcon, ui::artSprite("undoIcon", undoIconSize, art::iconUndo), Color::white());
    auto& spin = ui::tween<engine::TweenRotation>(undoIcon, kUndoSpin);
    spin.from = 0;
    spin.to = 360;
    const float badge =
        std::max({undoSize * kUndoBadge, layout::points(kLeastBadge), kUndoBadgeMin});
    GameObject& badgeObj =
        ui::node(undoObj, "UndoBadge", ui::kTopRight,
                 {-badge * kUndoBadgeInset, -badge * kUndoBadgeInset}, {badge, badge});
    ui::image(badgeObj, ui::sprite("undoBadge", badge, [](int p) {
                  return art::roundedRect(p, p, p / 2.0f, kBadgeFill, kBadgeBorder, 2);
              }));
    GameObject& count = ui::fill(badgeObj, "txt_undo");
    auto& txtUndo = ui::text(count, "3", std::max(badge * kUndoCountFont, kUndoCountMin),
                             kUndoCount, engine::TextAnchor::MiddleCenter, true);

    // The replay viewer's bar takes the undo button's place while a replay runs; where menu and
    // leaderboard share that row, it stays between them.
    const float barGap = cornerSize * 0.2f;
    const float barWidth =
        beside  ? fit.columnWidth
        : below ? 2 * (std::abs(layout::cornerX(-1, cornerSize)) - cornerSize / 2 - barGap)
                : eng.canvasWidth();
    GameObject& replayBar = buildReplayBar(canvas, free, barWidth);
    if (beside) {
        auto& bar = replayBar.transform();
        bar.anchoredPosition = {fit.columnX, margin + bar.sizeDelta.y / 2};
    }

    // The tutorial: a blocker over the board (the band and its buttons stay
    // pressable) and the hand above it, which takes the presses the board would.
    const float boardWidth = float(PlayScene::NUMCOL) * gapx * boardScale;
    GameObject& blocker = ui::node(
        canvas, "preventClick", kTop,
        {fit.boardX,
         -fit.topInset - (heightScrore + kBoardBelowBand + gapy * (boardRows / 2)) * boardScale},
        {beside ? boardWidth + kBlockerMargin : eng.canvasWidth(),
         gapy * boardRows * boardScale + kBlockerMargin});
    ui::image(blocker, nullptr, Color{0, 0, 0, 0}, true);
    blocker.setActive(false);
    GameObject& tutorialCard =
        makeTutorialCard(canvas, fit, fit.topInset + (heightScrore + kBoardBelowBand) * boardScale,
                         columnBoxTop + 2 * (boxSize.y + kColumnGap));
    GameObject& hand = makeTutorialHand(canvas, gapx * boardScale);
    if (beside) tutorialCard.addComponent<CoversWhileShown>().covered = {&top, &mode};

    // The stars of the undo bonus fly above the board to the undo button; the menu layer covers
    // all.
    buildUndoBonusLayer(canvas, &undoObj.transform());
    MenuControl& menuControl = buildMenuLayer(canvas);

    // The controller, wired last; it fits the board when the defer ends.
    GameObject& ctl = eng.createObject("PlayScene");
    auto& play = ctl.addComponent<PlayScene>();
    play.txtScore = &txtScore;
    play.txtScoreBest = &txtScoreBest;
    play.txtGameMode = &txtGameMode;
    play.txt_undo = &txtUndo;
    play.btnUndo = &undoBtn;
    play.tweenRotation_Undo = &spin;
    play.topContainer = &top;
    play.go_tableContainer = &tableContainer;
    play.go_gemContainer = &gemContainer;
    play.pf_slot = makeSlot;
    play.pf_gem = makeGem;
    play.r_Glow = &glow.transform();
    play.r_GlowAnim = &glowAnim;
    play.btn_menu = &menu;
    play.anim_menu = &menu.gameObject();
    play.noti_btn_leadboard = &marker;
    LeaderboardLayer boardLayer = buildLeaderboardLayer(canvas);
    play.leaderboard = boardLayer.leaderboard;
    play.ui_inputName = boardLayer.ui_inputName;
    play.ui_languages = canvas.findDeep("UI_Languages")->getComponent<UI_Languages>();
    if (auto* keys = menuControl.getComponent<MenuKeys>()) {
        keys->leaderboard = boardLayer.leaderboard;
        keys->namePanel = boardLayer.ui_inputName;
    }
    addShareControl(canvas);
    // Questions and notices above every panel.
    buildMessageLayer(canvas, menuControl);
    const float hitZone = cornerSize + (beside ? kColumnButtonGap : layout::kCornerHitExtra);
    addHitZone(menu, hitZone, hitZone);
    addHitZone(board, hitZone, hitZone);
    play.preventClick = &blocker;
    play.tutorialHand = &hand;
    play.tutorialCard = &tutorialCard;
    play.txtTutorial = tutorialCard.findDeep("Caption")->getComponent<engine::Text>();
    Color* colours[] = {&play.color1, &play.color2, &play.color3, &play.color4,
                        &play.color5, &play.color6, &play.color7, &play.color8};
    for (int i = 0; i < 8; ++i) *colours[i] = art::gemBaseColour(i + 1);

    auto& replayControl = ctl.addComponent<ReplayControl>();
    wireReplayBar(replayBar, replayControl, undoObj);
    if (beside) replayControl.alsoHidden = {&menu.gameObject(), &board.gameObject()};

    ctl.addComponent<ThemeFollower>();

    auto& cursor = ctl.addComponent<BoardCursor>();
    cursor.play = &play;
    cursor.mark = &cursorMark;

    // Tab through the buttons of the open panel; the ring lies above everything.
    GameObject& ring = makeFocusRing(canvas);
    auto& focus = ctl.addComponent<PanelFocus>();
    focus.ring = &ring;
    focus.margin = kFocusMargin;
    MenuControl& layer = *canvas.findDeep("Menu_Container")->getComponent<MenuControl>();
    focus.panels = {play.ui_languages->twa ? &play.ui_languages->twa->gameObject() : nullptr,
                    layer.Menu_PopUp,
                    play.ui_inputName ? &play.ui_inputName->gameObject() : nullptr,
                    play.leaderboard ? &play.leaderboard->gameObject() : nullptr,
                    &layer.Menu_EndGame->gameObject(),
                    layer.Menu_Statistics,
                    layer.Menu_Settings,
                    layer.Menu_NewGame,
                    layer.Menu_LoadGame,
                    layer.Menu_SaveGame,
                    layer.Menu_MoreInfo,
                    layer.ImageBlack};

    // The screen as a screen reader walks it; panels are named by their titles (the dialog by
    // the title it shows).
    auto& mirror = ctl.addComponent<AccessMirror>();
    mirror.play = &play;
    mirror.cursor = &cursor;
    mirror.focus = &focus;
    const char* panelIds[] = {"Lang_Title",     "",
                              "Input_Title",    "Board_Title",
                              "End_Title",      "Stats_Title",
                              "Settings_Title", "NewGame_Title",
                              "Load_Title",     "Save_Title",
                              "Info_Title",     "Menu_Title"};
    for (size_t i = 0; i < focus.panels.size() && i < std::size(panelIds); ++i)
        mirror.panelNames.emplace_back(focus.panels[i], panelIds[i]);
    mirror.screenButtons = {&menu, &board, &undoBtn};
}

}  // namespace Zarnel::scenes
