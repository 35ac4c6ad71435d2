#include "content/scenes/LeaderboardLayer.h"

#include <algorithm>
#include <string>

#include "content/art/Art.h"
#include "content/scenes/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/InputField.h"
#include "game/core/PlayScene.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/UI_InputName.h"
#include "game/online/UI_LeaderBoard.h"

namespace Zarnel::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

// An alpha tween from 0 to 1, applied at 0 at once. `group`: the whole subtree fades, not just the
// object's own graphic (the choice is fixed here, before any children exist).
engine::TweenAlpha& fade(GameObject& o, float duration, bool group) {
    if (group && !o.getComponent<engine::CanvasGroup>()) o.addComponent<engine::CanvasGroup>();
    auto& tw = o.addComponent<engine::TweenAlpha>();
    tw.from = 0;
    tw.to = 1;
    tw.duration = duration;
    tw.ease = engine::Ease::OutQuad;
    tw.sample(0);
    tw.setEnabled(false);
    return tw;
}

engine::Text& label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& value, float fontSize, Color colour, TextAnchor align,
                    bool bold) {
    GameObject& o = ui::node(parent, name, anchor, pos, size);
    auto& t = ui::text(o, value, fontSize, colour, align, bold);
    t.wrap = false;
    return t;
}

// A label showing the text of `id` in the current language, following language changes.
engine::Text& localised(engine::Text& t, const std::string& id) {
    t.setText(ResourceManager::getText(id));
    auto& h = t.gameObject().addComponent<HandleMutilLanguagesItem>();
    h.txt = &t;
    h.textName = id;
    return t;
}

// One row of the list: a rounded band with rank, country, name, level and score.
GameObject& makeRow(GameObject& container, float width, float rowH) {
    int index = 0;
    for (auto& ch : container.children())
        if (!ch->destroyPending() && !ch->destroyed()) ++index;
    const float bandH = rowH * 0.88f;
    GameObject& row =
        ui::node(container, "Entry", kTop, {0, -rowH * (float(index) + 0.5f)}, {width, bandH});
    const bool even = index % 2 == 0;
    auto& bg =
        ui::image(row, ui::roundedSprite(even ? "rowEven" : "rowOdd", {width, bandH}, bandH * 0.3f,
                                         even ? Color{0.17f, 0.20f, 0.42f, 0.92f}
                                              : Color{0.13f, 0.15f, 0.34f, 0.92f},
                                         Color{0.45f, 0.52f, 0.85f, even ? 0.35f : 0.2f}, 2));
    auto& tw = fade(row, 0.25f, true);
    const float left = -width / 2;
    const float big = rowH * 0.42f, small = rowH * 0.32f;
    const Color rankColour = index < 3 ? ui::colors::gold : ui::colors::textDim;
    auto& rank = label(row, "txt_rank", kCentre, {left + 80, 0}, {120, bandH}, "", big, rankColour,
                       TextAnchor::MiddleCenter, true);
    auto& nation = label(row, "txt_nation", kCentre, {left + 175, 0}, {70, bandH}, "", small,
                         ui::colors::textDim, TextAnchor::MiddleCenter, false);
    auto& name = label(row, "txt_name", kCentre, {left + 215 + 240, 0}, {480, bandH}, "", big,
                       ui::colors::text, TextAnchor::MiddleLeft, false);
    name.bestFit = true;
    auto& level = label(row, "txt_level", kCentre, {left + 700 + 110, 0}, {220, bandH}, "", small,
                        ui::colors::textDim, TextAnchor::MiddleLeft, false);
    auto& score = label(row, "txt_score", kCentre, {width / 2 - 40 - 170, 0}, {340, bandH}, "", big,
                        ui::colors::text, TextAnchor::MiddleRight, true);
    auto& unit = row.addComponent<UI_LeaderBoard_Unit>();
    unit.twa_img_bg = &tw;
    unit.img_bg = &bg;
    unit.txt_rank = &rank;
    unit.txt_nation = &nation;
    unit.txt_name = &name;
    unit.txt_level = &level;
    unit.txt_score = &score;
    return row;
}

UI_LeaderBoard& buildLeaderboard(GameObject& canvas, bool compact) {
    const float canvasH = engine::Engine::current().canvasHeight();
    GameObject& root = ui::fill(canvas, "UI_LeaderBoard");

    // The background: a dark veil over the board and the card with the list.
    GameObject& bg = ui::fill(root, "Bg");
    ui::image(bg, nullptr, ui::colors::backdrop, true);
    auto& twaBg = fade(bg, 0.35f, true);

    const float cardTop = compact ? 150.0f : 220.0f;
    const float cardW = 1340, cardH = canvasH - cardTop - (compact ? 50.0f : 90.0f);
    GameObject& panel = ui::node(bg, "Card", kTop, {0, -cardTop - cardH / 2}, {cardW, cardH});
    ui::image(panel, ui::roundedSprite("boardCard", {cardW, cardH}, 56,
                                       ui::colors::panel.withAlpha(1), ui::colors::panelBorder));

    const float titleY = -95;
    GameObject& titleRow = ui::node(panel, "Title", kTop, {0, titleY}, {cardW - 120, 110});
    auto& title = label(titleRow, "Text", kCentre, {44, 0}, {760, 110}, "", 80, ui::colors::text,
                        TextAnchor::MiddleCenter, true);
    title.shadow = true;
    localised(title, "Board_Title");
    GameObject& trophy = ui::node(titleRow, "Trophy", kCentre, {-300, 0}, {96, 96});
    ui::image(trophy, ui::sprite("boardTrophy", 96, [](int p) { return art::iconTrophy(p); }),
              ui::colors::gold);

    auto& mode = label(panel, "game_mode", kTop, {0, -185}, {800, 70}, "", 50, ui::colors::gold,
                       TextAnchor::MiddleCenter, true);
    fade(mode.gameObject(), 0.3f, false);

    GameObject& rule = ui::node(panel, "Rule", kTop, {0, -238}, {cardW - 160, 4});
    ui::image(rule, nullptr, Color{0.45f, 0.52f, 0.85f, 0.35f});

    // The list: a stretched area under the header, inset at the bottom for the loading line.
    const float listTop = 268, listBottom = 110;
    GameObject& area =
        ui::node(panel, "ListArea", kTop, {0, -listTop - (cardH - listTop - listBottom) / 2},
                 {cardW - 80, cardH - listTop - listBottom});
    GameObject& scroll = area.createChild("scrollview");
    auto& sr = scroll.transform();
    sr.anchorMin = {0, 0};
    sr.anchorMax = {1, 1};
    sr.pivot = {0.5f, 1};
    sr.sizeDelta = {0, -40};
    sr.anchoredPosition = {0, 0};
    GameObject& container = ui::node(scroll, "container", kTop, {0, 0}, {cardW - 80, 0});
    const float listH = cardH - listTop - listBottom - 40;
    const float rowH = std::min(104.0f, listH / float(LocalLeaderboard::PAGE_SIZE));
    const float rowW = cardW - 100;

    auto& empty = label(area, "Empty", kTop, {0, -160}, {cardW - 200, 120}, "", 46,
                        ui::colors::textDim, TextAnchor::MiddleCenter, false);
    empty.wrap = true;
    localised(empty, "Board_Empty");
    empty.gameObject().setActive(false);

    // The loading line at the foot of the card; it fades once the rows are in.
    auto& loading = label(root, "icon_load", {0.5f, 0}, {0, (compact ? 50.0f : 90.0f) + 60},
                          {700, 64}, "", 40, ui::colors::textDim, TextAnchor::MiddleCenter, false);
    localised(loading, "Board_Loading");
    auto& twLoad = fade(loading.gameObject(), 0.3f, false);

    // Back sits where the menu button is (moved there by Show).
    const float corner = compact ? 104.0f : 132.0f;
    GameObject& back = ui::node(
        root, "BtnBack", kTop,
        {-engine::Engine::current().canvasWidth() / 2 + 40 + corner / 2, -110}, {corner, corner});
    auto& twBack = fade(back, 0.3f, true);

    auto& board = root.addComponent<UI_LeaderBoard>();
    engine::Ref<UI_LeaderBoard> self(&board);
    ui::button(
        back,
        ui::roundedSprite("roundButton", {corner, corner}, corner * 0.32f,
                          Color{0.16f, 0.19f, 0.40f, 0.96f}, Color{0.50f, 0.58f, 0.95f, 0.6f}),
        [self] {
            if (self) self->OnClick_Back();
        });
    GameObject& backIcon =
        ui::node(back, "Icon", kCentre, {0, 0}, {corner * 0.56f, corner * 0.56f});
    ui::image(backIcon,
              ui::sprite("backIcon", corner * 0.56f, [](int p) { return art::iconBack(p); }),
              ui::colors::text);

    board.game_mode = &mode;
    board.scrollview = &sr;
    board.pf_entry = [rowW, rowH](GameObject& parent) -> GameObject& {
        return makeRow(parent, rowW, rowH);
    };
    board.icon_load = &twLoad;
    board.twa_bg = &twaBg;
    board.twa_btn_back = &twBack;
    board.container = &container;
    board.go_empty = &empty.gameObject();
    root.setActive(false);
    return board;
}

UI_InputName& buildNamePanel(GameObject& canvas) {
    const float canvasH = engine::Engine::current().canvasHeight();
    GameObject& root = ui::fill(canvas, "UI_InputName");
    auto& tw = fade(root, 0.3f, true);
    ui::image(ui::fill(root, "Backdrop"), nullptr, ui::colors::backdrop, true);

    // Above the middle, so that an on-screen keyboard leaves it visible.
    const Vec2 size{1180, 700};
    GameObject& panel = ui::node(root, "Card", kCentre, {0, canvasH * 0.1f}, size);
    ui::image(panel,
              ui::roundedSprite("nameCard", size, 56, ui::colors::panel, ui::colors::panelBorder));

    GameObject& badge = ui::node(panel, "Badge", kTop, {0, -110}, {130, 130});
    ui::image(badge, ui::roundedSprite("nameBadge", {130, 130}, 65, Color{0.22f, 0.27f, 0.56f, 1},
                                       Color{1.0f, 0.84f, 0.42f, 0.8f}, 4));
    GameObject& trophy = ui::node(badge, "Icon", kCentre, {0, 0}, {80, 80});
    ui::image(trophy, ui::sprite("nameTrophy", 80, [](int p) { return art::iconTrophy(p); }),
              ui::colors::gold);

    auto& caption = label(panel, "txt_caption", kTop, {0, -235}, {size.x - 120, 90}, "", 64,
                          ui::colors::text, TextAnchor::MiddleCenter, true);
    caption.shadow = true;
    localised(caption, "Input_Title");

    const Vec2 fieldSize{920, 132};
    GameObject& field = ui::node(panel, "InputField", kCentre, {0, -45}, fieldSize);
    ui::image(field,
              ui::roundedSprite("nameField", fieldSize, 36, Color{0.06f, 0.07f, 0.18f, 1},
                                Color{0.36f, 0.50f, 1.0f, 0.9f}, 4),
              Color::white(), true);
    auto& typed = label(field, "Text", kCentre, {0, 0}, {fieldSize.x - 80, fieldSize.y}, "", 58,
                        ui::colors::text, TextAnchor::MiddleLeft, false);
    auto& hint = label(field, "Placeholder", kCentre, {0, 0}, {fieldSize.x - 80, fieldSize.y}, "",
                       58, Color{0.55f, 0.60f, 0.78f, 0.6f}, TextAnchor::MiddleLeft, false);
    hint.italic = true;
    localised(hint, "Input_Name");
    auto& input = field.addComponent<engine::InputField>();
    input.textComponent = &typed;
    input.placeholder = &hint;
    input.characterLimit = 16;

    auto& panelCtl = root.addComponent<UI_InputName>();
    engine::Ref<UI_InputName> self(&panelCtl);
    const Vec2 okSize{520, 124};
    GameObject& ok = ui::node(panel, "BtnContinue", {0.5f, 0}, {0, 110}, okSize);
    ui::button(ok,
               ui::roundedSprite("nameOk", okSize, 62, ui::colors::primary,
                                 Color{0.75f, 0.82f, 1.0f, 0.8f}),
               [self] {
                   if (self) self->OnClick_continue();
               });
    localised(label(ok, "Text", kCentre, {0, 0}, okSize, "", 56, Color::white(),
                    TextAnchor::MiddleCenter, true),
              "OK");

    panelCtl.twA_container = &tw;
    panelCtl.inputField = &input;
    panelCtl.txt_caption = &caption;
    root.setActive(false);
    return panelCtl;
}

}  // namespace

LeaderboardLayer buildLeaderboardLayer(GameObject& canvas) {
    const auto& eng = engine::Engine::current();
    const double aspect = double(eng.screenWidth()) / double(eng.screenHeight());
    float gapx = 0, gapy = 0, heightScrore = 0, offY = 0;
    bool compact = false;
    PlayScene::fitToAspect(aspect, gapx, gapy, heightScrore, offY, compact);
    LeaderboardLayer layer;
    layer.leaderboard = &buildLeaderboard(canvas, compact);
    layer.ui_inputName = &buildNamePanel(canvas);
    return layer;
}

}  // namespace Zarnel::scenes
