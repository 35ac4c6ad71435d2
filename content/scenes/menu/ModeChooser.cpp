// The mode chooser: one button per mode with its name and its gems, the
// later modes locked until the chooser reads their unlock keys, the daily
// game with today's date (or its score once played), and Back
// (to the main menu or, after a game, to the game-over screen).
#include <algorithm>
#include <functional>
#include <string>

#include "content/scenes/GemPictures.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/menus/MenuControl.h"
#include "game/menus/UI_NewGame.h"
#include "game/rules/LineDetection.h"

namespace Zarnel::scenes::menu {

using namespace chooser;
using engine::GameObject;

namespace {

// Dims a mode button's contents while it is locked (the button tints only its face).
class LockedLook : public engine::Component {
public:
    const char* typeName() const override { return "LockedLook"; }
    engine::Button* button = nullptr;
    engine::CanvasGroup* contents = nullptr;
    void lateUpdate() override {
        if (button && contents) contents->alpha = button->interactable() ? 1.0f : kLockedAlpha;
    }
};

// Where the chooser's buttons go and how their contents are drawn: one column on an upright
// screen, two beside the board.
struct Geometry {
    bool wide = false;
    Vec2 button = kButton;
    float font = kFont;
    float gem = kGem, gemStep = kGemStep, lastGemX = kLastGemX;
    // The centre of the button in `row` of the column (0 on the left, 1 on the right).
    Vec2 at(int column, int row) const {
        if (!wide) return {0, kFirstY - float(row) * kStep};
        return {(column == 0 ? -1.0f : 1.0f) * kWideColumnX,
                kWideFirstTop - float(row) * (button.y + kWideGap) - button.y / 2};
    }
    // The mode's name between the button's left side and its gems.
    Vec2 labelPos(int gems) const {
        return wide ? Vec2{kWideInset + labelWidth(gems) / 2, 0} : kLabelPos;
    }
    Vec2 labelSize(int gems) const { return wide ? Vec2{labelWidth(gems), button.y} : kLabelSize; }
    float labelWidth(int gems) const {
        return button.x - 2 * kWideInset - kWideInset / 2 - (float(gems - 1) * gemStep + gem);
    }
};

Geometry geometryFor(bool wide) {
    Geometry g;
    g.wide = wide;
    if (!wide) return g;
    g.button = {kWideButton.x, std::max(kWideButton.y, layout::points(layout::kLeastButtonPoints))};
    g.font = kWideFont;
    g.gem = kWideGem;
    g.gemStep = kWideGemStep;
    g.lastGemX = -kWideInset - kWideGem / 2;
    return g;
}

engine::Button& modeButton(GameObject& card, int mode, const Geometry& g,
                           engine::TextSizeGroup& names, std::function<void()> onClick) {
    const Vec2 at = g.wide ? g.at(mode / 3, mode % 3) : g.at(0, mode);
    GameObject& o = ui::node(card, "btn_" + std::to_string(mode), ui::kTop, at, g.button);
    engine::Button& b = ui::button(o, ui::pillFaces(g.button, mode == 0), std::move(onClick));
    GameObject& inner = ui::fill(o, "Contents");
    auto& group = inner.addComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    const int colours = 4 + mode;
    names.add(caption(inner, "Label", "Level_" + std::to_string(mode), ui::kLeft,
                      g.labelPos(colours), g.labelSize(colours), g.font, ui::colors::text, true,
                      engine::TextAnchor::MiddleLeft));
    for (int i = 0; i < colours; ++i) {
        gemPicture(inner, "Gem" + std::to_string(i), ui::kRight,
                   {g.lastGemX - float(colours - 1 - i) * g.gemStep, 0}, g.gem, i + 1);
    }
    auto& look = o.addComponent<LockedLook>();
    look.button = &b;
    look.contents = &group;
    auto& hint = o.addComponent<LockedModeHint>();
    hint.mode = mode;
    hint.button = &b;
    return b;
}

// Today's daily game, dimmed once played.
engine::Button& dailyButton(GameObject& card, const Geometry& g, UI_NewGame& chooser,
                            engine::TextSizeGroup& names, std::function<void()> onClick) {
    GameObject& o =
        ui::node(card, "btn_daily", ui::kTop, g.wide ? g.at(1, 1) : Vec2{0, kDailyY}, g.button);
    engine::Button& b = ui::button(o, ui::pillFaces(g.button, false), std::move(onClick));
    GameObject& inner = ui::fill(o, "Contents");
    auto& group = inner.addComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    // Beside the board the name takes the left half of the button and the state the right.
    const float half = (g.button.x - 3 * kWideInset) * kWideLabelShare;
    const Vec2 labelPos = g.wide ? Vec2{kWideInset + half / 2, 0} : kDailyLabelPos;
    const Vec2 labelSize = g.wide ? Vec2{half, g.button.y} : kDailyLabelSize;
    const Vec2 statePos = g.wide ? Vec2{-kWideInset - half / 2, 0} : kDailyStatePos;
    const Vec2 stateSize = g.wide ? Vec2{half, g.button.y} : kDailyStateSize;
    names.add(caption(inner, "Label", "NewGame_Daily", ui::kLeft, labelPos, labelSize, g.font,
                      ui::colors::text, true, engine::TextAnchor::MiddleLeft));
    chooser.txt_daily =
        &ui::fitBox(ui::label(inner, "State", ui::kRight, statePos, stateSize, "",
                              std::max(kDailyStateFont, layout::points(kLeastText)),
                              ui::colors::text, false, engine::TextAnchor::MiddleRight));
    auto& look = o.addComponent<LockedLook>();
    look.button = &b;
    look.contents = &group;
    return b;
}

}  // namespace

void buildModeChooser(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_NewGame");
    L.menu.Menu_NewGame = &panel;
    const Geometry g = geometryFor(layout::fitScreen().beside);
    const Vec2 card = g.wide ? Vec2{kWideWidth, -g.at(0, 2).y + g.button.y / 2 + kWideFoot} : kCard;
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, card, layout::kMenuCard);
    cardTitle(c, "NewGame_Title", kCardTitleWidth, layout::kTitleSize);
    auto& chooser = panel.addComponent<UI_NewGame>();
    L.menu.ui_newgame = &chooser;
    engine::Button** fields[] = {&chooser.btn_0, &chooser.btn_1, &chooser.btn_2, &chooser.btn_3};
    const std::function<void()> handlers[] = {
        [m] { m->onClick_NewGame_ForKid(); },
        [m] { m->onClick_NewGame_Relax(); },
        [m] { m->onClick_NewGame_Classic(); },
        [m] { m->onClick_NewGame_Hard(); },
    };
    // The names share one size.
    auto& names = ui::sizeGroup(c);
    for (int mode = 0; mode < 4; ++mode)
        *fields[mode] = &modeButton(c, mode, g, names, handlers[mode]);
    // Modes after the first stay locked until the chooser reads the unlock keys.
    for (int mode = 1; mode < 4; ++mode) (*fields[mode])->setInteractable(false);
    chooser.btn_daily = &dailyButton(c, g, chooser, names, [m] { m->onClick_NewGame_Daily(); });
    withNumbers(caption(c, "Locked", "NewGame_Locked", ui::kTop,
                        g.wide ? g.at(1, 2) : Vec2{0, kLockedY}, g.wide ? g.button : kLockedSize,
                        std::max(kLockedFont, layout::points(kLeastText)), ui::colors::textDim),
                {UNLOCK_SCORE});
    L.menu.NewGame_btn_Back = &backButton(c, "NewGame_btn_Back", [m] { m->OnClick_Back(); });
    L.menu.NewGame_btn_BackToEndGame =
        &backButton(c, "NewGame_btn_BackToEndGame", [m] { m->BackToEndGame(); });
    L.menu.NewGame_btn_BackToEndGame->gameObject().setActive(false);
    // Beside the board Back stands beside the title, out of the columns' way.
    if (g.wide) {
        backBesideTitle(c, *L.menu.NewGame_btn_Back, card.x);
        backBesideTitle(c, *L.menu.NewGame_btn_BackToEndGame, card.x);
    }
}

}  // namespace Zarnel::scenes::menu
