// The play scene: the night-sky background with the layer of the background
// bursts, the score band, the 81 cells, the gems and their glow, the undo,
// menu and leaderboard buttons, the tutorial's blocker and hand, the undo
// bonus stars and, above everything, the menu layer. Everything is laid out
// for the aspect class the controller picks, so the band and the buttons
// never overlap the board.
#include <algorithm>

#include "content/art/Art.h"
#include "content/scenes/EffectsLayer.h"
#include "content/scenes/LeaderboardLayer.h"
#include "content/scenes/MenuLayer.h"
#include "content/scenes/PlayClips.h"
#include "content/scenes/SceneContent.h"
#include "content/scenes/ShellWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"

namespace Zarnel::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

engine::SpritePtr gemLayer(const char* key, float size, engine::Bitmap (*draw)(int)) {
    return ui::sprite(key, size, [draw](int p) { return draw(p); });
}

// One gem: the object is the hit area (imageGem) at the gem's place; the body
// draws the shadow under the tinted sphere (imageGemC) and the gloss, and plays the clips.
GameObject& makeGem(GameObject& parent) {
    const float cell = PlayScene::GAPX;
    const float size = cell * 0.92f;
    GameObject& o = ui::node(parent, "Gem", kCentre, {0, 0}, {PlayScene::GAPX, PlayScene::GAPY});
    auto& hit = ui::image(o, nullptr, Color{1, 1, 1, 0}, true);
    GameObject& body = ui::node(o, "Body", kCentre, {0, 0}, {size, size});
    // Layers with sizes of their own (not stretched), so placing them never asks the parents.
    auto layer = [&](const char* name) -> GameObject& {
        return ui::node(body, name, kCentre, {0, 0}, {size, size});
    };
    ui::image(body, gemLayer("gemShadow", size, art::gemShadow));
    auto& tint = ui::image(layer("GemC"), gemLayer("gemBody", size, art::gemBody));
    ui::image(layer("Gloss"), gemLayer("gemGloss", size, art::gemGloss));
    auto& btn = o.addComponent<engine::Button>();
    btn.targetGraphic = &tint;
    btn.normalColor = Color::white();
    btn.highlightedColor = Color::white();
    btn.pressedColor = Color{0.86f, 0.86f, 0.9f, 1};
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
    return o;
}

// One cell: the object is the hit area of the whole pitch; the face is the drawn rounded square.
GameObject& makeSlot(GameObject& parent) {
    const float face = PlayScene::GAPX * 0.93f;
    GameObject& o = ui::node(parent, "Slot", kCentre, {0, 0}, {PlayScene::GAPX, PlayScene::GAPY});
    ui::image(o, nullptr, Color{1, 1, 1, 0}, true);
    GameObject& f = ui::node(o, "Face", kCentre, {0, 0}, {face, face});
    auto& img = ui::image(
        f, ui::sprite("cell", face, [](int p) { return art::cell(p, art::CellState::normal); }));
    auto& btn = o.addComponent<engine::Button>();
    btn.targetGraphic = &img;
    btn.normalColor = Color{0.92f, 0.93f, 0.97f, 1};
    btn.highlightedColor = Color{1.15f, 1.15f, 1.2f, 1};
    btn.pressedColor = Color{0.78f, 0.8f, 0.9f, 1};
    btn.disabledColor = Color{0.9f, 0.9f, 0.95f, 1};
    auto& anim = o.addComponent<engine::Animation>();
    addSlotClips(anim, "Face");
    auto& slot = o.addComponent<SlotControl>();
    slot.image = &img;
    slot.btn = &btn;
    slot.anim = &anim;
    return o;
}

// A round icon button of the play screen.
engine::Button& iconButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                           float size, engine::Bitmap (*icon)(int), std::function<void()> onClick) {
    GameObject& o = ui::node(parent, name, anchor, pos, {size, size});
    auto& b = ui::button(
        o,
        ui::roundedSprite("roundButton", {size, size}, size * 0.32f,
                          Color{0.16f, 0.19f, 0.40f, 0.96f}, Color{0.50f, 0.58f, 0.95f, 0.6f}),
        std::move(onClick));
    GameObject& ic = ui::node(o, "Icon", kCentre, {0, 0}, {size * 0.58f, size * 0.58f});
    ui::image(ic, ui::sprite(name + "Icon", size * 0.58f, [icon](int p) { return icon(p); }),
              ui::colors::text);
    return b;
}

// A score box of the band: an icon on the left, the number on the right.
engine::Text& scoreBox(GameObject& band, const std::string& name, const std::string& textName,
                       float x, float y, Vec2 size, engine::Bitmap (*icon)(int), Color iconColour,
                       Color numberColour) {
    GameObject& box = ui::node(band, name, kCentre, {x, y}, size);
    ui::image(box,
              ui::roundedSprite("scoreBox", size, size.y * 0.42f, Color{0.10f, 0.12f, 0.28f, 0.92f},
                                Color{0.45f, 0.52f, 0.85f, 0.45f}));
    float is = size.y * 0.62f;
    GameObject& ic = ui::node(box, "Icon", {0, 0.5f}, {size.y * 0.55f, 0}, {is, is});
    ui::image(ic, ui::sprite(name + "Icon", is, [icon](int p) { return icon(p); }), iconColour);
    GameObject& num =
        ui::node(box, textName, kCentre, {size.y * 0.3f, 0}, {size.x - size.y * 1.4f, size.y});
    auto& t =
        ui::text(num, "0", size.y * 0.52f, numberColour, engine::TextAnchor::MiddleRight, true);
    t.shadow = true;
    return t;
}

// The tutorial's hand: the object sits on the cell it points at and takes
// presses over the whole cell; its picture points up with the fingertip just
// below the cell's centre. It plays "hand_tap" and "hand_idle" and fades with its alpha tween.
GameObject& makeTutorialHand(GameObject& canvas, float cell) {
    GameObject& o = ui::node(canvas, "tutorialHand", kTop, {0, 0}, {cell, cell});
    ui::image(o, nullptr, Color{1, 1, 1, 0}, true);
    auto& btn = o.addComponent<engine::Button>();
    btn.addListener([] {
        if (PlayScene::instance) PlayScene::instance->OnClick_HandTutorial();
    });
    // In the icon the fingertip lies at (0.44, 0.085) of the picture from its top left.
    const float size = cell * 1.5f;
    const Vec2 tip{0, -cell * 0.12f};
    GameObject& picture = ui::node(o, "Picture", kCentre,
                                   {tip.x + size * 0.06f, tip.y - size * 0.415f}, {size, size});
    ui::image(picture, ui::sprite("iconHand", size, [](int p) { return art::iconHand(p); }),
              Color::white(), true);
    auto& anim = o.addComponent<engine::Animation>();
    addHandClips(anim, "Picture");
    auto& fade = o.addComponent<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.35f;
    fade.ease = engine::Ease::OutQuad;
    fade.setEnabled(false);
    o.setActive(false);
    return o;
}

}  // namespace

void buildPlayScene(engine::Scene&) {
    auto& eng = engine::Engine::current();
    engine::LifecycleDefer defer;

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
    const double aspect = double(eng.screenWidth()) / double(eng.screenHeight());
    float gapx = 0, gapy = 0, heightScrore = 0, offY = 0;
    bool compact = false;
    PlayScene::fitToAspect(aspect, gapx, gapy, heightScrore, offY, compact);
    const float canvasH = eng.canvasHeight();
    const float boardScale = aspect >= 0.74 ? 0.8f : 1.0f;
    const float boardBottom = (heightScrore + 100 + gapy * 9) * boardScale;  // below the top edge

    GameObject& tableContainer = ui::node(canvas, "go_tableContainer", kTop, {0, 0}, {0, 0});
    GameObject& gemContainer = ui::node(canvas, "go_gemContainer", kTop, {0, 0}, {0, 0});

    // The glow under the picked gem lives among the gems.
    const float glowSize = gapx * 1.55f;
    GameObject& glow = ui::node(gemContainer, "r_Glow", kCentre, {0, 0}, {glowSize, glowSize});
    auto& glowAnim = glow.addComponent<engine::Animation>();
    addGlowClips(glowAnim);
    GameObject& pulse = ui::fill(glow, "Pulse");
    ui::image(pulse, ui::sprite("glow", glowSize, [](int p) { return art::glow(p); }));
    addGlowPulse(pulse.addComponent<engine::Animation>());
    glow.setActive(false);

    // The score band: score on the left, best score on the right, the mode name between.
    GameObject& top =
        ui::node(canvas, "topContainer", kTop, {0, 0}, {eng.canvasWidth(), heightScrore});
    // On the wide classes the band is short and drawn at 80 %: the boxes move up
    // into one row with the corner buttons and the mode name.
    const Vec2 boxSize = compact ? Vec2{400, 90} : Vec2{470, 118};
    const float boxY = compact ? 110.0f : -92.0f;
    const float boxX = compact ? 420.0f : 430.0f;
    engine::Text& txtScore = scoreBox(top, "ScoreBox", "txtScore", -boxX, boxY, boxSize,
                                      art::iconStar, Color::white(), ui::colors::text);
    engine::Text& txtScoreBest = scoreBox(top, "BestBox", "txtScoreBest", boxX, boxY, boxSize,
                                          art::iconTrophy, ui::colors::gold, ui::colors::gold);

    // On the wide classes the name sits between the two boxes (scaled to 80 % with the band),
    // so long mode names shrink to the gap instead of running under the boxes.
    const float modeWidth = compact ? (boxX - boxSize.x / 2) * 2 * 0.8f - 20 : 760.0f;
    GameObject& mode =
        ui::node(canvas, "txtGameMode", kTop, {0, -heightScrore / 2}, {modeWidth, heightScrore});
    auto& txtGameMode = ui::text(mode, "", compact ? 54.0f : 66.0f, ui::colors::textDim,
                                 engine::TextAnchor::MiddleCenter, true);
    txtGameMode.shadow = true;
    txtGameMode.wrap = false;
    txtGameMode.bestFit = true;

    // Menu and leaderboard in the top corners, level with the mode name.
    const float cornerSize = compact ? 104.0f : 132.0f;
    const float cornerY = compact ? -62.0f : -110.0f;
    engine::Button& menu = iconButton(canvas, "btn_menu", kTop,
                                      {-eng.canvasWidth() / 2 + 40 + cornerSize / 2, cornerY},
                                      cornerSize, art::iconMenu, [] {
                                          if (PlayScene::instance)
                                              PlayScene::instance->OnClick_Menu();
                                      });
    engine::Button& board = iconButton(canvas, "LeaderBoard", kTop,
                                       {eng.canvasWidth() / 2 - 40 - cornerSize / 2, cornerY},
                                       cornerSize, art::iconTrophy, [] {
                                           if (PlayScene::instance)
                                               PlayScene::instance->OnClick_LeaderBoard();
                                       });
    GameObject& marker =
        ui::node(board.gameObject(), "noti_btn_leadboard", {1, 1}, {-14, -14}, {30, 30});
    ui::image(marker, ui::sprite("marker", 30, [](int p) {
                  return art::roundedRect(p, p, p / 2.0f, Color{1.0f, 0.36f, 0.42f, 1},
                                          Color{1, 1, 1, 0.9f}, 2);
              }));
    marker.setActive(false);

    // The undo button, centred in the space under the board, with its count on a badge.
    const float free = canvasH - boardBottom;
    const float undoSize = std::clamp(free * 0.5f, 120.0f, 170.0f);
    GameObject& undoObj =
        ui::node(canvas, "btnUndo", {0.5f, 0}, {0, free / 2}, {undoSize, undoSize});
    auto& undoBtn = ui::button(
        undoObj,
        ui::roundedSprite("undoButton", {undoSize, undoSize}, undoSize * 0.34f,
                          Color{0.30f, 0.42f, 0.95f, 1}, Color{0.70f, 0.78f, 1.0f, 0.7f}),
        [] {
            if (PlayScene::instance) PlayScene::instance->onClickUndo();
        });
    undoBtn.disabledColor = Color{0.45f, 0.48f, 0.62f, 0.55f};
    GameObject& undoIcon =
        ui::node(undoObj, "Icon", kCentre, {0, 0}, {undoSize * 0.56f, undoSize * 0.56f});
    ui::image(undoIcon,
              ui::sprite("undoIcon", undoSize * 0.56f, [](int p) { return art::iconUndo(p); }),
              Color::white());
    auto& spin = undoIcon.addComponent<engine::TweenRotation>();
    spin.from = 0;
    spin.to = 360;
    spin.duration = 0.45f;
    spin.ease = engine::Ease::OutQuad;
    spin.setEnabled(false);
    const float badge = undoSize * 0.42f;
    GameObject& badgeObj =
        ui::node(undoObj, "UndoBadge", {1, 1}, {-badge * 0.2f, -badge * 0.2f}, {badge, badge});
    ui::image(
        badgeObj, ui::sprite("undoBadge", badge, [](int p) {
            return art::roundedRect(p, p, p / 2.0f, ui::colors::gold, Color{1, 1, 1, 0.85f}, 2);
        }));
    GameObject& count = ui::fill(badgeObj, "txt_undo");
    auto& txtUndo = ui::text(count, "3", badge * 0.58f, Color{0.12f, 0.10f, 0.22f, 1},
                             engine::TextAnchor::MiddleCenter, true);

    // The tutorial: a blocker over the board (the band and its buttons stay
    // pressable) and the hand above it, which takes the presses the board would.
    GameObject& blocker = ui::node(canvas, "preventClick", kTop,
                                   {0, -(heightScrore + 100 + gapy * 4.5f) * boardScale},
                                   {eng.canvasWidth(), gapy * 9 * boardScale + 40});
    ui::image(blocker, nullptr, Color{0, 0, 0, 0}, true);
    blocker.setActive(false);
    GameObject& hand = makeTutorialHand(canvas, gapx * boardScale);

    // The stars of the undo bonus fly above the board to the undo button; the menu layer covers
    // all.
    buildUndoBonusLayer(canvas, &undoObj.transform());
    buildMenuLayer(canvas);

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
    addShareControl(canvas);
    addHitZone(menu, cornerSize + 60, cornerSize + 60);
    addHitZone(board, cornerSize + 60, cornerSize + 60);
    play.preventClick = &blocker;
    play.tutorialHand = &hand;
    Color* colours[] = {&play.color1, &play.color2, &play.color3, &play.color4,
                        &play.color5, &play.color6, &play.color7, &play.color8};
    for (int i = 0; i < 8; ++i) *colours[i] = art::gemBaseColour(i + 1);
}

}  // namespace Zarnel::scenes
